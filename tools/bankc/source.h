#pragma once
// The text of a bank source (data/banks/FORMAT.md): the bank's name, then
// the exercises, each a run of "name: value" fields.

#include <string>
#include <string_view>
#include <vector>

#include "tools/bankc/message.h"

namespace dozura::bankc {

// A fault found in a source or a bank, at a line counted from 1.
struct Diagnostic {
    int line = 0;
    std::string reason; // in English
    Message message;    // the same, for a tool that speaks another language

    Diagnostic() = default;
    Diagnostic(int at, Message m) : line(at), reason(render(m)), message(std::move(m)) {}
    // A reason without arguments: its text is its template.
    Diagnostic(int at, std::string englishText) : Diagnostic(at, say(std::move(englishText))) {}
};

// "FILE:LINE: reason", as the build shows it, in the translator's language.
std::string formatDiagnostic(const std::string &file, const Diagnostic &d, const Translator &translate = {});

struct Field {
    std::string name;
    std::string value; // UTF-8, as written after "name: ", trailing blanks removed
    int line = 0;
};

struct ExerciseSource {
    int number = 0;
    int line = 0; // of its "== exercise N ==" line
    std::vector<Field> fields;
};

struct BankSource {
    std::string bank; // the name after "bank: "
    int bankLine = 0;
    int lastLine = 0; // the number of lines of the text
    std::vector<ExerciseSource> exercises;
};

// Splits the text into its parts. Layout faults (a line that is neither a
// comment, a field nor an exercise heading; exercises out of order; text
// that is not UTF-8) are added to `errors`.
BankSource readSource(std::string_view text, std::vector<Diagnostic> &errors);

} // namespace dozura::bankc
