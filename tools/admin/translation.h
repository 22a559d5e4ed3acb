#pragma once
// The language dozura-admin speaks: that of the locale's messages
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), Portuguese under pt_BR and English
// otherwise. The texts are translated by Qt's translation system; each
// further language is one more file in tools/admin/i18n.
//
// Every text the tool shows is an English template: a fixed text goes
// through tr(), one with arguments through say() with its places %1 to %9,
// a text kept for later (a help text, a table's summary) is marked
// QT_TRANSLATE_NOOP("dozura-admin", ...). The bank compiler's messages come
// as bankc::Message and are shown with text().

#include <string>
#include <vector>

#include "tools/bankc/message.h"

namespace dozura::admin {

// The English text (UTF-8) in the tool's language.
std::string tr(const char *english);
// The template with its arguments in the tool's language:
// say("%1: no such folder", {bankc::words(folder)}).
std::string say(const char *englishTemplate, std::vector<bankc::Message> args = {});
// A message of the tool's or of the compiler's in the tool's language.
std::string text(const bankc::Message &message);
// A file fault of the program's storage code ("Cannot open file id.txt")
// in the tool's language.
std::string fileFault(const std::string &what);
// The translation of a template, the tool's own or the compiler's.
const bankc::Translator &bankTranslator();

} // namespace dozura::admin
