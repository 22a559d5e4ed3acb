/*
 * Turns an answer pattern into the sentences it stands for. expandPattern works in three stages:
 * PatternParser reads the text into a tree of Sequence and Item, expand and expandItem call each
 * other to multiply the tree out into raw strings, and tidy removes the marks of omitted parts
 * with the blanks they leave. The order of sentences matters, so vectors hold the strings and sets
 * only detect repetitions. A malformed pattern or too many sentences gives an error and no
 * sentences.
 */
#include "tools/bankc/patterns.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace dozura::bankc {

namespace {

// Stands for the place of an omitted part until the blanks around it are
// tidied. Source text never holds it (control characters are refused).
constexpr char Omitted = '\x01';

// Intermediate lists larger than this cannot shrink back to MaxAnswers in
// any pattern a person writes; stop before they grow without bound.
constexpr std::size_t WorkLimit = TooManyToCount - 1;

struct Sequence;

// One piece of a pattern: Text uses `text`, the other kinds use `parts`. A vector may be declared
// with the still incomplete Sequence, which lets the two types contain each other.
struct Item {
    enum class Kind { Text, Optional, Choice } kind = Kind::Text;
    std::string text;
    std::vector<Sequence> parts; // Optional: one; Choice: the alternatives
};

struct Sequence {
    std::vector<Item> items;
};

// Recursive descent with one position shared by all levels. A level stops at the character that
// closes it and leaves its caller to check and skip it.
class PatternParser {
public:
    explicit PatternParser(std::string_view text) : text_(text) {}

    bool parse(Sequence &out, Message &error)
    {
        out = sequence('\0');
        if (!error_ && pos_ < text_.size())
            fail(say(text_[pos_] == ']'   ? "a ']' without its '['"
                     : text_[pos_] == '}' ? "a '}' without its '{'"
                                          : "a '|' outside braces"));
        if (error_)
            error = *error_;
        return !error_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::optional<Message> error_;

    // Bounds the recursion here and, since the tree is no deeper, in expand as well.
    static constexpr int MaxDepth = 16;

    void fail(const Message &why)
    {
        // Keeps the first error only, because the enclosing levels may still move `pos_` on after
        // it.
        if (!error_)
            error_ = say("%1 (column %2)", {why, numeral(static_cast<long long>(pos_ + 1))});
    }

    // Reads up to the closing character of the part we are in (']', '}' or
    // '|' inside braces), which is left unread.
    Sequence sequence(char context)
    {
        Sequence seq;
        std::string text;
        // Stores the plain text gathered so far as an item before a part opens, which keeps the
        // items in written order.
        auto flush = [&] {
            if (!text.empty())
                seq.items.push_back({Item::Kind::Text, std::move(text), {}});
            // A moved-from string has unspecified content, so it is emptied explicitly.
            text.clear();
        };
        while (pos_ < text_.size() && !error_) {
            const char c = text_[pos_];
            if (c == '\\') {
                // A backslash at the very end gives '\0' here and is refused too.
                const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
                if (std::string_view("[]{}|\\").find(next) == std::string_view::npos || next == '\0') {
                    fail(say("a backslash is written only before [ ] { } | or another backslash"));
                    break;
                }
                text += next;
                pos_ += 2;
            } else if ((c == '[' || c == '{') && depth_ == MaxDepth) {
                fail(say("parts nest at most %1 deep", {numeral(MaxDepth)}));
                break;
            } else if (c == '[') {
                flush();
                ++pos_;
                ++depth_;
                Item item{Item::Kind::Optional, {}, {}};
                item.parts.push_back(sequence(']'));
                // Without an inner error, the call above has stopped either at the ']' or at the
                // end of the text.
                if (!error_ && (pos_ >= text_.size() || text_[pos_] != ']'))
                    fail(say("a '[' is not closed"));
                ++pos_;
                --depth_;
                seq.items.push_back(std::move(item));
            } else if (c == '{') {
                flush();
                ++pos_;
                ++depth_;
                Item item{Item::Kind::Choice, {}, {}};
                for (;;) {
                    // A '|' ends one alternative and '}' the last, so `{a|}` has two, the second
                    // of them empty.
                    item.parts.push_back(sequence('}'));
                    if (error_)
                        break;
                    if (pos_ < text_.size() && text_[pos_] == '|') {
                        ++pos_;
                        continue;
                    }
                    if (pos_ >= text_.size() || text_[pos_] != '}')
                        fail(say("a '{' is not closed"));
                    ++pos_;
                    break;
                }
                --depth_;
                seq.items.push_back(std::move(item));
            } else if (c == ']' || c == '}' || c == '|') {
                // The innermost open part decides: in `{a[b|c]}` the '|' is met inside the
                // brackets and is refused.
                if ((c == ']' && context == ']') || ((c == '}' || c == '|') && context == '}'))
                    break;
                if (c == '|')
                    fail(say("a '|' outside braces"));
                else
                    fail(say(c == ']' ? "a ']' without its '['" : "a '}' without its '{'"));
                break;
            } else {
                text += c;
                ++pos_;
            }
        }
        flush();
        return seq;
    }
};

// Appends the strings of `extra` not yet in `list`.
void appendNew(std::vector<std::string> &list, std::set<std::string> &seen, const std::vector<std::string> &extra)
{
    for (const std::string &s : extra)
        if (seen.insert(s).second)
            list.push_back(s);
}

bool expand(const Sequence &seq, std::vector<std::string> &out);

bool expandItem(const Item &item, std::vector<std::string> &out)
{
    out.clear();
    std::set<std::string> seen;
    switch (item.kind) {
    case Item::Kind::Text:
        out.push_back(item.text);
        return true;
    case Item::Kind::Optional: {
        std::vector<std::string> with;
        if (!expand(item.parts[0], with))
            return false;
        appendNew(out, seen, with);
        // A mark rather than an empty string, so that tidy can see where a part was left out.
        appendNew(out, seen, {std::string(1, Omitted)});
        return true;
    }
    case Item::Kind::Choice:
        for (const Sequence &alternative : item.parts) {
            std::vector<std::string> forms;
            if (!expand(alternative, forms))
                return false;
            // An empty alternative counts as an omission and gets the same mark.
            for (std::string &f : forms)
                if (f.empty())
                    f = std::string(1, Omitted);
            appendNew(out, seen, forms);
            if (out.size() > WorkLimit)
                return false;
        }
        return true;
    }
    return true;
}

// Leftmost item slowest: for each form so far, every form of the next item.
bool expand(const Sequence &seq, std::vector<std::string> &out)
{
    // Starting from one empty string makes an empty sequence give one empty form instead of none.
    out.assign(1, std::string());
    for (const Item &item : seq.items) {
        std::vector<std::string> forms;
        if (!expandItem(item, forms))
            return false;
        // Tested before the strings are built, so repetitions count as well: 65 forms times 65
        // make 4225, above the limit of 4096.
        if (out.size() * forms.size() > WorkLimit)
            return false;
        std::vector<std::string> next;
        std::set<std::string> seen;
        // `{a|b} {c|d}` gives "a c", "a d", "b c", "b d" in this order.
        for (const std::string &head : out) {
            for (const std::string &tail : forms) {
                std::string s = head + tail;
                if (seen.insert(s).second)
                    next.push_back(std::move(s));
            }
        }
        out = std::move(next);
    }
    return true;
}

// Removes the omission marks and the blanks they leave behind.
std::string tidy(const std::string &raw)
{
    std::string out;
    bool omitted = false;
    for (const char c : raw) {
        if (c == Omitted) {
            omitted = true;
            continue;
        }
        // Only the first character after a mark is examined, so blanks elsewhere stay as written.
        // Without its option, `a [b] c` loses the second blank and gives "a c", and `a [b], c`
        // drops the blank before the comma and gives "a, c".
        if (omitted) {
            omitted = false;
            if (c == ' ' && (out.empty() || out.back() == ' '))
                continue;
            if ((c == ',' || c == '.' || c == ';') && !out.empty() && out.back() == ' ')
                out.pop_back();
        }
        out += c;
    }
    // A mark at the end has no character after it, so `a [b]` without b loses its last blank here.
    if (omitted && !out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

Expansion expandPattern(std::string_view pattern)
{
    Expansion result;
    Sequence seq;
    if (!PatternParser(pattern).parse(seq, result.why)) {
        result.error = render(result.why);
        return result;
    }
    std::vector<std::string> raw;
    if (!expand(seq, raw)) {
        result.error = "the pattern gives more than " + std::to_string(WorkLimit) + " sentences; at most "
                     + std::to_string(MaxAnswers) + " fit";
        // The work stopped before a full count. A counted excess is at most 4096, so this value
        // tells the two cases apart.
        result.tooMany = TooManyToCount;
        return result;
    }
    std::set<std::string> seen;
    for (const std::string &r : raw) {
        // Raw forms that differ only in their marks or blanks can become equal here, so
        // repetitions are dropped once more.
        std::string s = tidy(r);
        if (seen.insert(s).second)
            result.sentences.push_back(std::move(s));
    }
    if (result.sentences.size() > MaxAnswers) {
        result.tooMany = result.sentences.size();
        result.error = "the pattern gives " + std::to_string(result.tooMany) + " sentences; at most "
                     + std::to_string(MaxAnswers) + " fit";
        // The caller gets no partial list, only the count and the error.
        result.sentences.clear();
    }
    return result;
}

std::string literalPattern(std::string_view sentence)
{
    std::string out;
    for (const char c : sentence) {
        // Escapes the characters that PatternParser treats specially, so `a|b` becomes `a\|b` and
        // is read back as plain text.
        if (std::string_view("[]{}|\\").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace dozura::bankc
