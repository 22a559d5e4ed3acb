#pragma once
// Text pieces that the truth-table and proof exercises share: the split of a
// bank line at its first "//" and the name line above an exercise.

#include <string>

namespace dozura {

// A bank line cut at its first "//": everything before it, and everything
// after it to the end of the line, both exactly as they stand. A line without
// "//" gives nothing before and the line without its first character after.
struct SplitLine {
    std::string before;
    std::string after;
    friend bool operator==(const SplitLine &, const SplitLine &) = default;
};
SplitLine SplitAtSeparator(const std::string &line);

// "Ana," or "Ana, este exercício já foi resolvido.": the line with the
// student's first name above an exercise.
std::string ExerciseNameLine(const std::string &firstName, bool solved);

} // namespace dozura
