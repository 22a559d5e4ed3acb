/*
 * Builds messages as trees of templates and literal words, and turns them into text by filling the
 * places recursively, translating a template where a translation is given.
 */
#include "tools/bankc/message.h"

namespace dozura::bankc {

Message say(std::string englishTemplate, std::vector<Message> args)
{
    return Message{std::move(englishTemplate), false, std::move(args)};
}

Message words(std::string text)
{
    return Message{std::move(text), true, {}};
}

Message numeral(long long n)
{
    return words(std::to_string(n));
}

// Zero takes the `many` template, like two and more.
Message counted(long long count, const char *one, const char *many)
{
    return say(count == 1 ? one : many, {numeral(count)});
}

std::string render(const Message &m, const Translator &translate)
{
    if (m.literal)
        return m.text;
    std::string shape;
    if (translate)
        shape = translate(m.text);
    // An empty translation means there is none, so the English template is used.
    if (shape.empty())
        shape = m.text;
    // One pass, so that an argument's own text is never read as a place.
    std::string out;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = shape[i];
        if (c == '%' && i + 1 < shape.size() && shape[i + 1] >= '1' && shape[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(shape[i + 1] - '1');
            // A place without an argument is copied unchanged: with two arguments, `%3` stays
            // `%3`.
            if (index < m.args.size()) {
                out += render(m.args[index], translate);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void templatesOf(const Message &m, std::vector<std::string> &out)
{
    if (m.literal)
        return;
    out.push_back(m.text);
    for (const Message &a : m.args)
        templatesOf(a, out);
}

} // namespace dozura::bankc
