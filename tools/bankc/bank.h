#pragma once
// The bank compiler: from a source (data/banks/FORMAT.md) to the plain lines
// of a bank, with every exercise's logic proved right first; and back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/exercisetypes.h"
#include "storage/linelist.h"
#include "tools/bankc/formula.h"
#include "tools/bankc/source.h"

namespace dozura::bankc {

// A bank by its name ("CSTEEX"): its row of the type table.
const ExerciseType *bankType(std::string_view name);
// "CSTEEX" for "CSTEEX.txt".
std::string bankName(const ExerciseType &type);
Calculus calculusOf(const ExerciseType &type);

struct Compiled {
    std::string bank;                // the name on the bank: line
    LineList lines;                  // plain Windows-1252 lines, when no errors
    std::vector<int> origins;        // the source line of each of them
    std::vector<Diagnostic> errors;  // in source order
    // Translation forms of the phrasing library that did not fit in their
    // exercise's answer lines, one for each form, at the exercise's heading.
    std::vector<Diagnostic> overCap;
    // Symbolization answers that are not the five-form rule's choice, at the
    // answer where they leave it: said, not refused, so that a teacher may
    // store a form that the class really types (the shipped banks follow
    // the rule to the letter).
    std::vector<Diagnostic> notes;
    bool ok() const { return errors.empty(); }
};

// Compiles a whole UTF-8 source.
Compiled compileBank(std::string_view source);

struct Dumped {
    std::string source; // UTF-8, when no errors
    std::vector<Diagnostic> errors;
    bool ok() const { return errors.empty(); }
};

// The source of a bank's plain lines (line numbers of errors count from 1
// in the bank file). A bank that this compiler could not have written (a
// different number of lines, stray text on unused lines, answers it would
// have merged) is refused rather than dumped wrongly.
Dumped dumpBank(const ExerciseType &type, const LineList &lines);

} // namespace dozura::bankc
