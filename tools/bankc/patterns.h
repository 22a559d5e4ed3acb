#pragma once
// Answer patterns of translation exercises: one source line stands for every
// sentence it spells.
//
//   [text]      the text may be there or not: the form with it comes first
//   {a|b|c}     one of the alternatives, in the order written
//   \[ \] \{ \} \| \\   the character itself
//
// Parts nest. The sentences come out like a counter whose leftmost choice is
// the slowest-changing digit. Where an omitted part (an optional left out or
// an empty alternative) leaves two blanks they become one, a blank it leaves
// before , . or ; goes, and so does a blank it leaves at the start or the end
// of the sentence. Repeated sentences are kept once, at their first place.

#include "tools/bankc/message.h"

#include <string>
#include <string_view>
#include <vector>

#include "rules/banklayout.h"

namespace dozura::bankc {

// The most accepted answers a translation exercise stores.
inline constexpr std::size_t MaxAnswers = TranslationRecord::Answers;

struct Expansion {
    std::vector<std::string> sentences;
    std::string error; // a malformed pattern, or more sentences than MaxAnswers
    Message why;       // the same, for a translation (when the pattern is malformed)
    // More sentences than MaxAnswers: how many (TooManyToCount and more when
    // the expansion was stopped on the way).
    std::size_t tooMany = 0;
};
inline constexpr std::size_t TooManyToCount = 4097;

Expansion expandPattern(std::string_view pattern);

// The pattern that stands for exactly this sentence (special characters
// escaped).
std::string literalPattern(std::string_view sentence);

} // namespace dozura::bankc
