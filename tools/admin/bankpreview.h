#pragma once
// A bank seen as the student sees it: each exercise presented by the
// program's own window, headless, with a registered student and the bank in
// its working directory. The window is reached through its public entry
// points and the object names of its widgets only.

#include <string>
#include <vector>

#include "tools/bankc/bank.h"

namespace dozura::admin {

// The text lines of a compiled bank that its screen cannot show on one
// line, or that it breaks inside a formula or a quoted phrase, at their
// source lines.
std::vector<bankc::Diagnostic> screenWarnings(const bankc::Compiled &compiled);

// bank preview: a picture of every exercise of a source or a bank in
// `outDir`, with the same warnings.
int preview(const std::string &input, const std::string &outDir);

} // namespace dozura::admin
