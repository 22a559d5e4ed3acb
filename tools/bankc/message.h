#pragma once
// The compiler's messages in a form that a tool can show in another
// language: an English template whose places %1 to %9 take the arguments,
// each of which is a message again or words that are never translated (a
// source's own text, a formula, a number). The compiler knows no language
// but English; a tool passes its own translation of the templates when it
// writes a message out.

#include <functional>
#include <string>
#include <vector>

namespace dozura::bankc {

struct Message {
    std::string text;     // UTF-8: a template, or the literal words
    bool literal = false; // the words are shown as they are
    std::vector<Message> args;
    friend bool operator==(const Message &, const Message &) = default;
};

// A template with its arguments: say("line %1 is wrong", {numeral(3)}).
Message say(std::string englishTemplate, std::vector<Message> args = {});
// Words shown as they are (a source's text, a formula, a reason from
// elsewhere that has no template).
Message words(std::string text);
Message numeral(long long n);
// `count` with the template for one or for many: "1 element", "2 elements".
Message counted(long long count, const char *one, const char *many);

// The translation of a template, or "" when there is none.
using Translator = std::function<std::string(const std::string &englishTemplate)>;

// The message as text, each template translated where `translate` has one.
std::string render(const Message &m, const Translator &translate = {});

// Every template of the message and of its arguments, in order.
void templatesOf(const Message &m, std::vector<std::string> &out);

} // namespace dozura::bankc
