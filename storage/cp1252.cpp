/*
 * Converts text between UTF-8 and Windows-1252, one character at a time. Going in, the bytes of a
 * character are gathered into a code point and byteFor finds its single byte; the first character
 * that fails ends the conversion with no partial result. Going out, the byte gives the code point
 * and appendUtf8 spells it. Both directions share the HighControls table.
 */
#include "storage/cp1252.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace dozura {

namespace {

// Unicode code points of the bytes 0x80 to 0x9F; the undefined five keep
// their own value, as the platform's codec does.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80 to 0x9F, byte and code point are equal. Inside, the table index decides: U+20AC is
// entry 0 and gives 0x80, while U+0085 is not in the table and has no byte.
std::optional<unsigned char> byteFor(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Three bytes are the most needed, since no table entry exceeds U+2122: 0x20AC gives E2 82 AC.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::optional<std::string> utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t extra = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1Fu;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0Fu;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07u;
            extra = 3;
        } else {
            return std::nullopt;
        }
        // The last continuation byte, at i + extra, must exist before the loop below reads it: a
        // three-byte lead with one byte after it is refused here.
        if (i + extra >= utf8.size() && extra > 0)
            return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        const auto byte = byteFor(cp);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
        i += extra + 1;
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size() * 2);
    for (const char ch : cp1252) {
        // Where char is signed, a byte such as 0x80 would be negative and miss the range test
        // below.
        const auto c = static_cast<unsigned char>(ch);
        const char32_t cp = (c >= 0x80 && c < 0xA0) ? HighControls[c - 0x80u] : c;
        appendUtf8(out, cp);
    }
    return out;
}

namespace literals {

std::string operator""_cp(const char *text, std::size_t length)
{
    auto converted = utf8ToCp1252(std::string_view(text, length));
    if (!converted)
        std::abort();
    return *converted;
}

} // namespace literals

} // namespace dozura
