/*
 * Cuts bank lines and decides where exercise text may break. UnbreakableRuns does the main work:
 * it groups words into runs, from which UnbreakableBlanks marks the blanks to keep and
 * WrapExerciseText fills lines. HeaderBreakOf works apart from the runs, by depth of parentheses.
 */
#include "rules/exercises/exercisetext.h"

#include "storage/cp1252.h"

#include <algorithm>

namespace dozura {

using namespace literals;

SplitLine SplitAtSeparator(const std::string &line)
{
    const auto at = line.find("//");
    // The test for an empty line is needed because substr(1) throws on an empty string.
    if (at == std::string::npos)
        return {std::string(), line.empty() ? std::string() : line.substr(1)};
    return {line.substr(0, at), line.substr(at + 2)};
}

std::string ExerciseNameLine(const std::string &firstName, bool solved)
{
    return firstName + (solved ? ", este exercício já foi resolvido."_cp : std::string(","));
}

namespace {

constexpr char OpeningQuote = '\x93'; // “ in Windows-1252
constexpr char ClosingQuote = '\x94'; // ”

// A word that binds the words on either side of it into one run.
bool bindsNeighbours(const std::string &word)
{
    return IsBinaryConnective(word) || word == "=";
}

// How the quotes of a word change the depth of quoting: a straight quote
// opens when none is open and closes otherwise.
int quoteDepthAfter(int depth, const std::string &word)
{
    for (const char c : word) {
        // A straight quote looks the same at both ends, so the depth decides: at 0 it opens, above
        // 0 it closes. A curly closing quote with none open is ignored, which keeps the depth from
        // falling below 0.
        if (c == '"')
            depth = depth > 0 ? depth - 1 : depth + 1;
        else if (c == OpeningQuote)
            ++depth;
        else if (c == ClosingQuote && depth > 0)
            --depth;
    }
    return depth;
}

} // namespace

bool IsBinaryConnective(std::string_view word)
{
    return std::find(BinaryConnectives.begin(), BinaryConnectives.end(), word) != BinaryConnectives.end();
}

std::vector<TextRun> UnbreakableRuns(const std::string &line)
{
    std::vector<TextRun> runs;
    int quoteDepth = 0;
    bool bindNext = false;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t wordStart = line.find_first_not_of(' ', at);
        const std::string blanks = line.substr(at, (wordStart == std::string::npos ? line.size() : wordStart) - at);
        if (wordStart == std::string::npos) {
            // Blanks at the end belong to the last run.
            if (runs.empty())
                runs.push_back({blanks, {}});
            else
                runs.back().text += blanks;
            break;
        }
        // Without a further blank, find gives npos, the largest value, and min turns it into the
        // end of the line.
        const std::size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
        const std::string word = line.substr(wordStart, wordEnd - wordStart);
        // The depth is the one before this word: a word that opens a quote can still start a run,
        // and the word that closes it still joins. In "(P v Q) -> ~R", "v" and "->" join by
        // themselves, "Q)" and "~R" through bindNext, which makes one run.
        const bool joins = !runs.empty() && (quoteDepth > 0 || bindNext || bindsNeighbours(word));
        if (joins)
            runs.back().text += blanks + word;
        else
            runs.push_back({blanks, word});
        quoteDepth = quoteDepthAfter(quoteDepth, word);
        bindNext = bindsNeighbours(word);
        at = wordEnd;
    }
    return runs;
}

std::vector<bool> UnbreakableBlanks(const std::string &line)
{
    std::vector<bool> fixed(line.size(), false);
    std::size_t at = 0;
    for (const TextRun &run : UnbreakableRuns(line)) {
        // Blanks and text of the runs, put end to end, give back the whole line, so `at` stays in
        // step with it. For "P v Q is" the blanks at 1 and 3 are marked, the one at 5 is not.
        at += run.blanks.size();
        for (std::size_t i = 0; i < run.text.size(); ++i)
            fixed[at + i] = run.text[i] == ' ';
        at += run.text.size();
    }
    return fixed;
}

std::optional<HeaderBreak> HeaderBreakOf(const std::string &formula)
{
    int depth = 0;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ' ' && depth == 0 && i > 0) {
            // In "(P -> Q) <-> (~Q -> ~P)" the blank at 2 is skipped at depth 1; the one at 8 is
            // followed by "<->" and the blank at 12, giving {8, 12}. With no blank further on, no
            // later word can have one on either side, so the search ends.
            const std::size_t next = formula.find(' ', i + 1);
            if (next == std::string::npos)
                return std::nullopt;
            if (IsBinaryConnective(std::string_view(formula).substr(i + 1, next - i - 1)))
                return HeaderBreak{i, next};
        }
    }
    return std::nullopt;
}

std::vector<std::string> WrapExerciseText(const std::string &line, int width,
                                          const std::function<int(const std::string &)> &measure)
{
    std::vector<std::string> lines;
    for (const TextRun &run : UnbreakableRuns(line)) {
        if (!lines.empty()) {
            // With characters as the measure and width 8, "If P v Q then R" gives "If P v Q"
            // (exactly 8) and "then R". Only the first line keeps the blanks before its first run.
            const std::string longer = lines.back() + run.blanks + run.text;
            if (measure(longer) <= width) {
                lines.back() = longer;
                continue;
            }
            lines.push_back(run.text);
        } else {
            lines.push_back(run.blanks + run.text);
        }
    }
    // An empty text has no runs but still gives one empty line, so the result is never empty.
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

} // namespace dozura
