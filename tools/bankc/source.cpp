/*
 * Splits the text of an exercise bank into the bank's name and its exercises, and turns a
 * diagnostic into a printable line. The reader goes through the text once, line by line, and small
 * tests without state decide whether a line is blank, a heading or a field. A fault is added to
 * the caller's list with its line number and reading goes on, so one pass can report several. A
 * field belongs to the exercise opened last, so the order of the lines matters.
 */
#include "tools/bankc/source.h"

#include <cctype>

namespace dozura::bankc {

std::string formatDiagnostic(const std::string &file, const Diagnostic &d, const Translator &translate)
{
    return file + ":" + std::to_string(d.line) + ": " + render(d.message, translate);
}

namespace {

bool isBlankLine(std::string_view line)
{
    for (const char c : line)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

// "== exercise N ==": N, or 0 when the line is not such a heading, -1 when
// it looks like one but is misspelt.
int exerciseHeading(std::string_view line)
{
    if (line.substr(0, 2) != "==")
        return 0;
    constexpr std::string_view head = "== exercise ";
    constexpr std::string_view tail = " ==";
    // The length test leaves at least one character between head and tail, so front() below has
    // something to read: "== exercise 12 ==" has 17 characters, and 12 of head and 3 of tail leave
    // the two digits.
    if (line.size() <= head.size() + tail.size() || line.substr(0, head.size()) != head
        || line.substr(line.size() - tail.size()) != tail)
        return -1;
    const std::string_view digits = line.substr(head.size(), line.size() - head.size() - tail.size());
    if (digits.size() > 3 || digits.front() == '0')
        return -1;
    int n = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool validUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // How many continuation bytes the lead byte calls for. 9 marks F5 to FF, which lead no
        // sequence; C0 and C1 are refused together with stray continuation bytes.
        std::size_t extra = 0;
        if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else if (c >= 0xE0)
            extra = c <= 0xEF ? 2 : 9;
        else if (c >= 0xC2)
            extra = 1;
        else if (c >= 0x80)
            return false;
        if (extra == 9 || (extra > 0 && i + extra >= text.size()))
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

bool validFieldName(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))))
            return false;
    return true;
}

} // namespace

BankSource readSource(std::string_view text, std::vector<Diagnostic> &errors)
{
    BankSource source;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3); // a byte-order mark some editors write
    int number = 0;
    bool sawBank = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // Comments and blank lines are dropped before the UTF-8 test, so a comment may hold other
        // bytes. They have already been counted in number.
        if (!line.empty() && line.front() == '#')
            continue;
        if (isBlankLine(line))
            continue;
        if (!validUtf8(line)) {
            errors.push_back({number, say("the line is not UTF-8 text")});
            continue;
        }

        const int heading = exerciseHeading(line);
        if (heading != 0) {
            if (!sawBank) {
                errors.push_back({number, say("the first line must be 'bank: NAME'")});
                sawBank = true;
            }
            if (heading < 0) {
                errors.push_back({number, say("an exercise heading is written '== exercise N =='")});
                continue;
            }
            // Counts the exercises kept so far: after headings 1 and 3 the next one expected is 3.
            // An exercise out of order is reported but still kept, so that its fields have an
            // owner.
            const int expected = static_cast<int>(source.exercises.size()) + 1;
            if (heading != expected)
                errors.push_back({number, say("exercise %1 where exercise %2 was expected", {numeral(heading),
                                                                                            numeral(expected)})});
            source.exercises.push_back({heading, number, {}});
            continue;
        }

        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !validFieldName(line.substr(0, colon))
            || (colon + 1 < line.size() && line[colon + 1] != ' ')) {
            errors.push_back({number, say("expected 'name: value', a comment (#) or '== exercise N =='")});
            continue;
        }
        Field field;
        field.name = std::string(line.substr(0, colon));
        field.line = number;
        // "bank: AB" has its colon at 4 and its value from 6. "name:" with nothing after it keeps
        // an empty value.
        if (colon + 2 <= line.size())
            field.value = std::string(line.substr(colon + 2));
        while (!field.value.empty() && field.value.back() == ' ')
            field.value.pop_back();

        // The flag is set whatever the first field is called, so its fault is reported once. A
        // wrong first field then goes on to the checks below.
        if (!sawBank) {
            sawBank = true;
            if (field.name != "bank") {
                errors.push_back({number, say("the first line must be 'bank: NAME'")});
            } else {
                source.bank = field.value;
                source.bankLine = number;
                continue;
            }
        }
        if (field.name == "bank") {
            errors.push_back({number, say("the bank is named once, on the first line")});
            continue;
        }
        if (source.exercises.empty()) {
            errors.push_back({number, say("a field before '== exercise 1 =='")});
            continue;
        }
        source.exercises.back().fields.push_back(std::move(field));
    }
    source.lastLine = number;
    // An empty text has counted no line, but diagnostics count from 1.
    if (!sawBank)
        errors.push_back({number == 0 ? 1 : number, say("the source is empty: the first line must be 'bank: NAME'")});
    return source;
}

} // namespace dozura::bankc
