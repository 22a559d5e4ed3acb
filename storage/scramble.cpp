/*
 * Turns plain lines into the content of a scrambled file and back. Reading splits the raw content
 * first and then decodes line by line; writing encodes a copy of the list and then joins it.
 * Splitting has to come first, because the line ends are stored unscrambled and a decoded byte may
 * itself be a CR or LF.
 */
#include "storage/scramble.h"

namespace dozura {

namespace {

// With a shift of 240, "AB" is reversed to "BA" and then 66 and 65 become 50 and 49, giving "21".
std::string shiftReversed(const std::string &text, unsigned shift)
{
    std::string result(text.rbegin(), text.rend());
    for (char &c : result)
        c = static_cast<char>((static_cast<unsigned char>(c) + shift) & 0xFFu);
    return result;
}

} // namespace

std::string EncodeLine(const std::string &plain)
{
    return shiftReversed(plain, ScrambleOffset);
}

std::string DecodeLine(const std::string &stored)
{
    // The two shifts add up to 256, which the mask turns into 0, so decoding adds 16: "21" becomes
    // "12" and then "AB".
    return shiftReversed(stored, 256u - ScrambleOffset);
}

bool isStorableByte(unsigned char c)
{
    const unsigned stored = (c + ScrambleOffset) & 0xFFu;
    return stored != 0 && stored != '\n' && stored != '\r';
}

bool isStorableText(const std::string &plain)
{
    if (plain.size() > 255)
        return false;
    for (const char ch : plain) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            return false;
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return false;
        // With an offset of 240 the control check above has already refused 16, 26 and 29; this
        // test matters when the offset changes.
        if (!isStorableByte(c))
            return false;
    }
    return true;
}

LineList splitLines(const std::string &content)
{
    const std::size_t end = content.find('\0') == std::string::npos ? content.size() : content.find('\0');
    LineList list;
    std::vector<std::string> &lines = list.lines();
    std::size_t start = 0;
    bool lastEnded = false;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(content.substr(start, i - start));
        // CR LF counts as one line end; without the skip the LF would add an empty line.
        if (c == '\r' && i + 1 < end && content[i + 1] == '\n')
            ++i;
        start = i + 1;
        lastEnded = true;
    }
    // Text after the last line end is a line of its own: "a\r\nb" gives two lines and no final
    // line end, "a\r\n" gives one line with it.
    if (start < end) {
        lines.push_back(content.substr(start, end - start));
        lastEnded = false;
    }
    list.setEndsWithLineEnd(lastEnded);
    return list;
}

std::string joinLines(const LineList &list)
{
    std::string out;
    const auto &lines = list.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += lines[i];
    }
    // An empty list gives empty content even when the flag is set.
    if (!lines.empty() && list.endsWithLineEnd())
        out += "\r\n";
    return out;
}

LineList decodeLines(const std::string &content)
{
    LineList lines = splitLines(content);
    for (std::string &line : lines.lines())
        line = DecodeLine(line);
    return lines;
}

std::string encodeLines(const LineList &plain)
{
    LineList stored = plain;
    for (std::string &line : stored.lines())
        line = EncodeLine(line);
    return joinLines(stored);
}

void ReadScrambledFile(const FileSystem &files, const std::string &path, LineList &list)
{
    // The assignment comes after reading and decoding, so an exception leaves the list untouched.
    list = decodeLines(files.readAll(path));
}

void WriteScrambledFile(FileSystem &files, const std::string &path, const LineList &list)
{
    files.writeAll(path, encodeLines(list));
}

} // namespace dozura
