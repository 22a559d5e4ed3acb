#include "storage/refusedanswers.h"

#include "storage/cp1252.h"
#include "storage/scramble.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <ctime>

namespace dozura {

namespace {

// A bank's name: six capital letters.
bool isBankName(const std::string &text)
{
    return text.size() == 6
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A number as the program writes it: digits only, no sign, no leading zero.
std::optional<int> number(const std::string &text)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars alone would accept "-3" and "07" and stop quietly at the "x" of "3x", so the end
    // and the first character are tested too. Overflow comes back as an error.
    if (text.empty() || error != std::errc() || at != end || text.front() < '1' || text.front() > '9')
        return std::nullopt;
    return value;
}

// Checks the shape only, so the "0000-00-00" that localDate falls back on passes.
bool isDate(const std::string &text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

} // namespace

std::string storableTypedText(const std::string &utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Bytes 0x80 to 0xC1 cannot start a character and get length 0.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        for (std::size_t k = 1; length > 0 && k < length; ++k)
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80)
                length = 0;
        if (length == 0) {
            // A broken sequence gives up one byte, and what follows is read
            // again from its own start.
            out += '?';
            ++i;
            continue;
        }
        const std::optional<std::string> byte = utf8ToCp1252(std::string_view(utf8).substr(i, length));
        // A whole character without a storable byte becomes one "?", however many bytes it had: a
        // Greek alpha, CE B1, gives a single one.
        out += byte && byte->size() == 1 && isStorableText(*byte) ? *byte : std::string("?");
        i += length;
    }
    return out;
}

std::string refusedAnswerLine(const RefusedAnswer &answer)
{
    std::string line = answer.date + "|" + answer.bank + "|" + std::to_string(answer.exercise) + "|"
                     + (answer.isProofLine() ? std::to_string(answer.step) : std::string()) + "|" + answer.answer;
    if (answer.isProofLine())
        line += "//" + answer.justification;
    // The cut takes the tail. Leading fields of the shape the parser accepts fill at most 23
    // bytes, bars included, so they stay whole.
    if (line.size() > 255)
        line.resize(255);
    return line;
}

std::optional<RefusedAnswer> parseRefusedAnswerLine(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Only the first four bars separate fields; a later one belongs to the answer.
    for (int i = 0; i < 4; ++i) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string::npos)
            return std::nullopt;
        fields.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
    RefusedAnswer a;
    a.date = fields[0];
    a.bank = fields[1];
    const std::optional<int> exercise = number(fields[2]);
    // number already refuses 0, so this leaves exercises 1 to 12.
    if (!isDate(a.date) || !isBankName(a.bank) || !exercise || *exercise > 12)
        return std::nullopt;
    a.exercise = *exercise;
    std::string rest = line.substr(start);
    if (fields[3].empty()) {
        if (rest.empty())
            return std::nullopt;
        a.answer = std::move(rest);
        return a;
    }
    // A proof line: the formula and the justification, split at the first "//".
    const std::optional<int> step = number(fields[3]);
    // Only the first "//" splits, so a justification may itself hold one.
    const std::size_t cut = rest.find("//");
    if (!step || *step > 6 || cut == std::string::npos)
        return std::nullopt;
    a.step = *step;
    a.answer = rest.substr(0, cut);
    a.justification = rest.substr(cut + 2);
    return a;
}

LineList withRefusedAnswers(LineList file, const std::vector<RefusedAnswer> &answers)
{
    std::vector<std::string> &lines = file.lines();
    for (const RefusedAnswer &a : answers)
        lines.push_back(refusedAnswerLine(a));
    // From the newest back, as many as the kept size holds (a stored line
    // has the plain line's length, and its CR LF).
    std::size_t size = 0;
    auto first = lines.end();
    while (first != lines.begin() && size + std::prev(first)->size() + 2 <= RefusedAnswersKept) {
        --first;
        size += first->size() + 2;
    }
    lines.erase(lines.begin(), first);
    file.setEndsWithLineEnd(true);
    return file;
}

std::string storedRefusedAnswerLines(const std::vector<RefusedAnswer> &answers)
{
    LineList lines;
    for (const RefusedAnswer &a : answers)
        lines.append(refusedAnswerLine(a));
    lines.setEndsWithLineEnd(true);
    return encodeLines(lines);
}

LineList refusedAnswerFileLines(const std::string &content)
{
    LineList lines = decodeLines(content);
    if (!lines.endsWithLineEnd() && lines.count() > 0) {
        lines.lines().pop_back();
        lines.setEndsWithLineEnd(true);
    }
    return lines;
}

LineList ReadRefusedAnswersFile(const FileSystem &files, const std::string &path)
{
    return refusedAnswerFileLines(files.readAll(path));
}

std::string localDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return "0000-00-00";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void RefusedAnswers::add(RefusedAnswer answer)
{
    pending_.push_back(std::move(answer));
    // One answer comes in per call, so one removal brings a full list back to its limit.
    if (pending_.size() > MaxRefusedAnswers)
        pending_.erase(pending_.begin());
}

} // namespace dozura
