#pragma once
// Text pieces that the exercises share: the split of a bank line at its
// first "//", the name line above an exercise, and the lines an exercise's
// text is broken into where it does not fit.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dozura {

// The binary connectives of the notation, as the banks write them between
// blanks: and, or, implies, if and only if.
inline constexpr std::array<std::string_view, 4> BinaryConnectives{"&", "v", "->", "<->"};
bool IsBinaryConnective(std::string_view word);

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

// A piece of an exercise's text that a line break never splits, with the
// blanks that stand before it in the text.
struct TextRun {
    std::string blanks;
    std::string text;
    friend bool operator==(const TextRun &, const TextRun &) = default;
};
// The runs of a text line (Windows-1252): its words, except that a quoted
// phrase ("..." or the curly quotes) is one run, and a binary connective of
// the notation (&, v, ->, <->) or an "=" stands in one run with the words on
// either side of it, so that "(P v Q) -> ~R" and Px = "x é par" are never
// broken.
std::vector<TextRun> UnbreakableRuns(const std::string &line);
// For each character of the line, whether it is a blank that a line break
// must not take: a blank inside one of its runs.
std::vector<bool> UnbreakableBlanks(const std::string &line);

// The line broken into lines no wider than `width` as `measure` gives the
// width of a text, only between runs, as many runs on each line as fit. The
// blanks at a break are dropped; elsewhere they stay as written. A run wider
// than `width` stands alone on its line.
std::vector<std::string> WrapExerciseText(const std::string &line, int width,
                                          const std::function<int(const std::string &)> &measure);

// Where the column header of a truth table may break a formula too long for
// one line: at the blank before its main connective (the first binary
// connective outside every parenthesis, with a blank on either side), or at
// the blank after it, so that each line holds whole subformulas: "(P -> Q)"
// over "<-> (~Q -> ~P)". None for a formula without such a connective.
struct HeaderBreak {
    std::size_t beforeConnective; // index of the blank before it
    std::size_t afterConnective;  // index of the blank after it
    friend bool operator==(const HeaderBreak &, const HeaderBreak &) = default;
};
std::optional<HeaderBreak> HeaderBreakOf(const std::string &formula);

} // namespace dozura
