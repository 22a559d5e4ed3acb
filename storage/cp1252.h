#pragma once
// Windows-1252 text in the rules. Source files are UTF-8, so every literal
// that holds Portuguese text goes through _cp, which gives its code-page bytes.

#include <optional>
#include <string>
#include <string_view>

namespace dozura {

// UTF-8 to Windows-1252; nullopt when a character has no place in the code
// page or the input is not valid UTF-8.
std::optional<std::string> utf8ToCp1252(std::string_view utf8);
// Windows-1252 to UTF-8 (the five undefined bytes map to U+0081 etc.).
std::string cp1252ToUtf8(std::string_view cp1252);

namespace literals {
// "Não"_cp: the literal in Windows-1252. A literal outside the code page is a
// programming error and aborts at once.
std::string operator""_cp(const char *text, std::size_t length);
} // namespace literals

} // namespace dozura
