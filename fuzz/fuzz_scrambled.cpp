// Any file read as a scrambled line file: reading never fails on content,
// and what was read is written back and read again unchanged.

#include <cstdint>

#include "fuzz/fuzzsupport.h"
#include "storage/scramble.h"

using namespace dozura;
using namespace dozura::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    MemoryFiles files;
    files.writeAll("in.txt", std::string(reinterpret_cast<const char *>(data), size));
    LineList read;
    ReadScrambledFile(files, "in.txt", read);
    for (const std::string &line : read.lines())
        require(DecodeLine(EncodeLine(line)) == line, "every line read comes back through EncodeLine and DecodeLine");

    WriteScrambledFile(files, "out.txt", read);
    const std::string written = files.readAll("out.txt");
    LineList again;
    ReadScrambledFile(files, "out.txt", again);
    require(again == read, "a file written from the lines read reads as the same lines");
    WriteScrambledFile(files, "again.txt", again);
    require(files.readAll("again.txt") == written, "writing the same lines twice gives the same bytes");
    return 0;
}
