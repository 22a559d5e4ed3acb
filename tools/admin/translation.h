#pragma once
// The language dozura-admin speaks: that of the locale's messages
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), Portuguese under pt_BR and English
// otherwise. The texts are translated by Qt's translation system; each
// further language is one more file in tools/admin/i18n.

#include <string>

#include "tools/bankc/message.h"

namespace dozura::admin {

// The English text (UTF-8) in the tool's language.
std::string tr(const char *english);
// The translation of one of the bank compiler's message templates.
const bankc::Translator &bankTranslator();

} // namespace dozura::admin
