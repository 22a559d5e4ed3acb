#pragma once
// Scrambled line files: every data file stores each line reversed, with every
// byte raised by ScrambleOffset (wrapping from 255 to 0).

#include <cstdint>
#include <string>

#include "storage/filesystem.h"
#include "storage/linelist.h"

namespace dozura {

// With 240 the only plain bytes that cannot be stored (their stored code
// would be NUL, LF or CR) are 16, 26 and 29: control characters that no
// name, answer or exercise text holds.
inline constexpr std::uint8_t ScrambleOffset = 240;

std::string EncodeLine(const std::string &plain);
std::string DecodeLine(const std::string &stored);

// Whether the byte survives a write and read: its stored code is not NUL,
// LF or CR.
bool isStorableByte(unsigned char c);
// Printable Windows-1252 text that the program itself may create: at most 255
// bytes, no control character, no byte the code page leaves undefined.
bool isStorableText(const std::string &plain);

// Splits file content into lines: CR LF, a lone CR or a lone LF ends a line,
// a line end after the last line adds no empty line, the text ends at NUL.
LineList splitLines(const std::string &content);
// Joins lines with CR LF, ending with one when the list says so.
std::string joinLines(const LineList &list);

// The plain lines of a scrambled file's content, and the content that
// stores the plain lines.
LineList decodeLines(const std::string &content);
std::string encodeLines(const LineList &plain);

// Replaces the list with the plain lines of the file. On failure the
// FileError goes to the caller and the list keeps its former content.
void ReadScrambledFile(const FileSystem &files, const std::string &path, LineList &list);
// Creates or replaces the file with the stored form of every line.
void WriteScrambledFile(FileSystem &files, const std::string &path, const LineList &list);

} // namespace dozura
