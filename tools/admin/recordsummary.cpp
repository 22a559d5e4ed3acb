/*
 * Turns the lines of a student record into numbers, complaints and sort keys. Strict text parsers
 * feed a per-record summary, and the summaries of a class feed the medians of each exercise. The
 * fault finder runs the same parsers over every slot, so a count or time that the summary tallies
 * as unread is also one the fault finder complains about. Scores take a separate path through the
 * reports' counting code. Nothing here keeps state between calls, but summaries and class views
 * point into the shared table of exercise types.
 */
#include "tools/admin/recordsummary.h"

#include "rules/reports/reportcontents.h"
#include "storage/cp1252.h"
#include "storage/record.h"
#include "storage/scramble.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace dozura::admin {

std::optional<int> parseWholeNumber(const std::string &text)
{
    // Nine digits give at most 999,999,999, which fits a 32-bit int, so the loop below cannot
    // overflow. "0" passes; "007", "+5" and an empty text do not.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> parseAttempts(const std::string &text)
{
    const std::optional<int> n = parseWholeNumber(text);
    if (!n || *n < 1)
        return std::nullopt;
    return n;
}

std::optional<int> parseTimeText(const std::string &text)
{
    const std::string minutesMark = " min ";
    const std::string secondsMark = " s";
    const auto m = text.find(minutesMark);
    // The length test demands room for both marks without overlap. "2 min s" has 7 characters
    // where 1 + 5 + 2 = 8 are needed; without the test the length computed for the seconds would
    // wrap below zero.
    if (m == std::string::npos || text.size() < m + minutesMark.size() + secondsMark.size()
        || text.compare(text.size() - secondsMark.size(), secondsMark.size(), secondsMark) != 0)
        return std::nullopt;
    const std::optional<int> minutes = parseWholeNumber(text.substr(0, m));
    // For "2 min 5 s" the mark is at 1, so the seconds start at 6 and run for 9 - 2 - 6 = 1
    // character, "5"; the result is 2 * 60 + 5 = 125.
    const std::size_t secondsStart = m + minutesMark.size();
    const std::optional<int> seconds
        = parseWholeNumber(text.substr(secondsStart, text.size() - secondsMark.size() - secondsStart));
    // The cap on minutes keeps the result within int: 9,999,999 * 60 + 60 is 600,000,000.
    if (!minutes || !seconds || *seconds > 60 || *minutes > 9'999'999)
        return std::nullopt;
    return *minutes * 60 + *seconds;
}

std::string formatSeconds(long long seconds)
{
    return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

int RecordSummary::solved(Module module) const
{
    int n = 0;
    for (const TypeSummary &t : types) {
        if (t.type->module == module)
            n += t.solved;
    }
    return n;
}

int RecordSummary::solved() const
{
    return solved(Module::Sentential) + solved(Module::Predicate);
}

RecordSummary summarizeRecord(const LineList &record)
{
    RecordSummary summary;
    summary.firstName = record.line(FirstNameLine);
    summary.surname = record.line(SurnameLine);
    summary.fresh = isFreshRecord(record);
    summary.lineCount = record.count();
    for (const ExerciseType &type : exerciseTypes()) {
        TypeSummary t;
        // A pointer into the type table, not a copy; classExerciseView relies on types standing in
        // the table's order.
        t.type = &type;
        for (int k = 1; k <= ExercisesPerType; ++k) {
            ExerciseResult &r = t.exercises[static_cast<std::size_t>(k - 1)];
            r.exercise = k;
            r.line = type.slotOf(k);
            r.slot = record.line(r.line);
            r.solved = isSolvedSlot(r.slot);
            // Unsolved slots keep their text and line but add nothing to the sums.
            if (!r.solved)
                continue;
            const SolvedSlotText parts = splitSolvedSlot(r.slot);
            r.attemptsText = parts.attempts;
            r.timeText = parts.time;
            r.attempts = parseAttempts(parts.attempts);
            r.seconds = parseTimeText(parts.time);
            ++t.solved;
            // A solve with an unreadable part still counts as solved. With attempts "x" and time
            // "2 min 5 s" it adds 1 to solved, 125 to seconds and 1 to unreadAttempts, so an
            // average must divide by solved less the unread ones.
            if (r.attempts)
                t.attempts += *r.attempts;
            else
                ++t.unreadAttempts;
            if (r.seconds)
                t.seconds += *r.seconds;
            else
                ++t.unreadTimes;
        }
        summary.types.push_back(std::move(t));
    }
    return summary;
}

namespace {

// The first and last record line of a module's slots.
std::pair<std::size_t, std::size_t> slotLinesOf(Module module)
{
    // The bounds start the wrong way round so that the first matching type replaces both. The
    // result is one span from lowest to highest slot, which is right only while a module's types
    // lie together in the record: another module's slots in between would be counted too.
    std::size_t first = LastSlotLine;
    std::size_t last = FirstSlotLine;
    for (const ExerciseType &type : exerciseTypes()) {
        if (type.module != module)
            continue;
        first = std::min(first, type.slotOf(1));
        last = std::max(last, type.slotOf(ExercisesPerType));
    }
    return {first, last};
}

} // namespace

ScoreLine scoreLine(const LineList &record, const std::string &decimalSeparator)
{
    const auto [sententialFirst, sententialLast] = slotLinesOf(Module::Sentential);
    const auto [predicateFirst, predicateLast] = slotLinesOf(Module::Predicate);
    ScoreLine line;
    line.sentential = countSolved(record, sententialFirst, sententialLast);
    line.predicate = countSolved(record, predicateFirst, predicateLast);
    // Counted over the whole slot range rather than added up from the two modules.
    line.total = countSolved(record, FirstSlotLine, LastSlotLine);
    line.sententialPoints = ScoreText(line.sentential, decimalSeparator);
    line.predicatePoints = ScoreText(line.predicate, decimalSeparator);
    line.totalScore = TotalScoreText(line.total, decimalSeparator);
    return line;
}

std::string shownText(const std::string &cp1252)
{
    static const char hex[] = "0123456789abcdef";
    std::string out, run;
    for (const char ch : cp1252) {
        const auto c = static_cast<unsigned char>(ch);
        const bool control = c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        if (!control && c != '\\') {
            run += ch;
            continue;
        }
        // The plain run must go out before the escape to keep the order of the text. Doubling the
        // backslash keeps a typed "\x1b" apart from a real byte 0x1B: the first shows as "\\x1b",
        // the second as "\x1b".
        out += cp1252ToUtf8(run);
        run.clear();
        if (control) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += "\\\\";
        }
    }
    return out + cp1252ToUtf8(run);
}

namespace {

// Record text enters a message only through shownText, so complaints carry no raw control bytes.
bankc::Message quoted(const std::string &cp1252)
{
    return bankc::words("\"" + shownText(cp1252) + "\"");
}

std::string hexByte(unsigned char c)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(c));
    return buffer;
}

bankc::Message number(std::size_t n)
{
    return bankc::numeral(static_cast<long long>(n));
}

// Why the program could not store the line, or nullopt.
std::optional<bankc::Message> unstorableReason(const std::string &line)
{
    using bankc::say;
    if (isStorableText(line))
        return std::nullopt;
    if (line.size() > 255)
        return say("the line has %1 characters; a line holds at most 255", {number(line.size())});
    // Tries each byte as a line of its own to find the first one refused; the position reported
    // counts from 1. The general message after the loop covers a line refused as a whole though
    // each byte passes alone.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!isStorableText(line.substr(i, 1)))
            return say("the line character %1 is the byte %2, which is no printable Windows-1252 character",
                       {number(i + 1), bankc::words(hexByte(static_cast<unsigned char>(line[i])))});
    }
    return say("the line cannot be stored");
}

} // namespace

std::optional<bankc::Message> slotProblem(const std::string &slot)
{
    using bankc::say;
    if (slot == "0")
        return std::nullopt;
    if (slot.empty())
        return say("the slot is empty; an unsolved exercise holds \"0\"");
    if (slot.rfind("1//", 0) != 0)
        return say("%1 is neither \"0\" nor a result such as \"1//3///2 min 5 s\"", {quoted(slot)});
    // The search from 3 skips the slashes of "1//"; in "1//3///2 min 5 s" it finds the mark at 4.
    // The second search catches empty attempts: in "1/////2 min 5 s" the first "///" is at 1,
    // already inside the prefix.
    if (slot.find("///", 3) == std::string::npos || slot.find("///") < 3)
        return say("%1 has no \"///\" after the attempts", {quoted(slot)});
    const SolvedSlotText parts = splitSolvedSlot(slot);
    if (!parseAttempts(parts.attempts))
        return say("%1: the attempts %2 are not a whole number of at least 1", {quoted(slot), quoted(parts.attempts)});
    if (!parseTimeText(parts.time))
        return say("%1: the time %2 does not read \"M min S s\" with S from 0 to 60", {quoted(slot), quoted(parts.time)});
    return std::nullopt;
}

std::vector<RecordProblem> findRecordProblems(const LineList &record)
{
    using bankc::say;
    std::vector<RecordProblem> problems;
    if (record.count() < FreshRecordLineCount) {
        // A record of n lines ends at line n - 1, so the first missing slot is line n, or
        // FirstSlotLine if the record stops before the slots. Both messages share this list, and
        // the second leaves %4 unused.
        const std::vector<bankc::Message> counts = {number(record.count()), number(FreshRecordLineCount),
                                                    number(LastSlotLine),
                                                    number(std::max(record.count(), FirstSlotLine))};
        problems.push_back({std::nullopt, record.count() <= LastSlotLine
                                              ? say("the record has %1 lines; it needs at least %2 (lines 0 to %3), "
                                                    "so the slots of lines %4 to %3 are missing",
                                                    counts)
                                              : say("the record has %1 lines; it needs at least %2 (lines 0 to %3)",
                                                    counts)});
    }
    for (std::size_t i = 0; i < record.count(); ++i) {
        if (i >= FirstSlotLine && i <= LastSlotLine) {
            if (const std::optional<bankc::Message> why = slotProblem(record.line(i))) {
                for (const ExerciseType &type : exerciseTypes()) {
                    // A type's slots are the lines slotBase + 1 to slotBase + ExercisesPerType, so
                    // the line less slotBase is the exercise number.
                    if (i > type.slotBase && i <= type.slotBase + ExercisesPerType) {
                        problems.push_back({i, say("%1, %2, exercise %3: %4",
                                                   {bankc::words(cp1252ToUtf8(type.moduleCaption)),
                                                    bankc::words(cp1252ToUtf8(type.chooserCaption)),
                                                    number(i - type.slotBase), *why})});
                    }
                }
            }
        }
        // Checked for every line, slots included, so one line can yield both a slot problem and a
        // storage problem.
        if (std::optional<bankc::Message> why = unstorableReason(record.line(i)))
            problems.push_back({i, std::move(*why)});
    }
    return problems;
}

std::optional<RecordProblem> contentProblem(const std::string &fileContent)
{
    // Needs the file's bytes as stored, such as RecordRead::content. Only the first NUL is
    // reported, with its offset counted from 0.
    const auto nul = fileContent.find('\0');
    if (nul == std::string::npos)
        return std::nullopt;
    return RecordProblem{std::nullopt, bankc::say("the file holds a NUL byte at offset %1; everything after it is "
                                                  "lost to the program",
                                                  {number(nul)})};
}

std::string Median::text(char decimalSeparator) const
{
    // A twice of 5 gives 5 / 2 = 2, and the odd remainder adds the half: "2.5".
    std::string s = std::to_string(twice / 2);
    if (twice % 2 != 0)
        s += std::string(1, decimalSeparator) + "5";
    return s;
}

std::optional<Median> medianOf(std::vector<long long> values)
{
    if (values.empty())
        return std::nullopt;
    // Sorts its own copy, taken by value. For 5, 1, 3, 2 the middle values are 2 and 3, so twice
    // is 5; for 9, 1, 4 it is 2 * 4 = 8.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n % 2 == 1)
        return Median{2 * values[n / 2]};
    return Median{values[n / 2 - 1] + values[n / 2]};
}

std::vector<ExerciseClassView> classExerciseView(const std::vector<RecordSummary> &students)
{
    std::vector<ExerciseClassView> view;
    for (std::size_t t = 0; t < exerciseTypes().size(); ++t) {
        for (std::size_t k = 0; k < static_cast<std::size_t>(ExercisesPerType); ++k) {
            ExerciseClassView v;
            v.type = &exerciseTypes()[t];
            v.exercise = static_cast<int>(k + 1);
            v.line = v.type->slotOf(v.exercise);
            std::vector<long long> attempts;
            std::vector<long long> seconds;
            for (const RecordSummary &s : students) {
                // Each summary must hold an entry for every type, as summarizeRecord makes it;
                // at() throws for a RecordSummary with fewer.
                const ExerciseResult &r = s.types.at(t).exercises[k];
                if (!r.solved)
                    continue;
                ++v.solvedBy;
                if (r.attempts)
                    attempts.push_back(*r.attempts);
                if (r.seconds)
                    seconds.push_back(*r.seconds);
            }
            // The medians may rest on fewer students than solvedBy, and are nullopt when no solve
            // could be read.
            v.attempts = medianOf(std::move(attempts));
            v.seconds = medianOf(std::move(seconds));
            view.push_back(v);
        }
    }
    return view;
}

namespace {

// The base letter of a Windows-1252 letter, in lower case; any other byte
// stands for itself.
std::string baseLetter(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return std::string(1, static_cast<char>(c - 'A' + 'a'));
    // These bytes must be settled before the folding below: 0xFF less 0x20 would be 0xDF, a
    // different letter, and 0xD7 and 0xF7 are signs, not letters.
    switch (c) {
    case 0x8A: case 0x9A: return "s";
    case 0x8E: case 0x9E: return "z";
    case 0x8C: case 0x9C: return "oe";
    case 0x9F: case 0xDD: case 0xFD: case 0xFF: return "y";
    case 0xDF: return "ss";
    case 0xD7: case 0xF7: return std::string(1, static_cast<char>(c));
    default: break;
    }
    // Small accented letters lie 0x20 above their capitals, so one set of ranges serves both: 0xE9
    // becomes 0xC9 and yields "e".
    const unsigned capital = c >= 0xE0 ? c - 0x20u : c;
    if (capital >= 0xC0 && capital <= 0xC5)
        return "a";
    if (capital == 0xC6)
        return "ae";
    if (capital == 0xC7)
        return "c";
    if (capital >= 0xC8 && capital <= 0xCB)
        return "e";
    if (capital >= 0xCC && capital <= 0xCF)
        return "i";
    if (capital == 0xD0)
        return "d";
    if (capital == 0xD1)
        return "n";
    if ((capital >= 0xD2 && capital <= 0xD6) || capital == 0xD8)
        return "o";
    if (capital >= 0xD9 && capital <= 0xDC)
        return "u";
    if (capital == 0xDE)
        return "th";
    return std::string(1, static_cast<char>(c));
}

} // namespace

std::string nameSortKey(const std::string &cp1252)
{
    // The key can be longer than the name, since some letters give two, so positions in it do not
    // match those in the name.
    std::string key;
    for (const char c : cp1252)
        key += baseLetter(static_cast<unsigned char>(c));
    return key;
}

bool studentBefore(const RecordSummary &a, const RecordSummary &b)
{
    const auto key = [](const RecordSummary &s) {
        // The exact bytes come last and only settle ties: "Álvares" and "alvares" share a key yet
        // keep a fixed order. Two students with identical names compare as equal, neither before
        // the other, as a sort requires.
        return std::make_tuple(nameSortKey(s.surname), nameSortKey(s.firstName), s.surname, s.firstName);
    };
    return key(a) < key(b);
}

} // namespace dozura::admin
