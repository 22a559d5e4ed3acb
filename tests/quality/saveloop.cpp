// The child of the crash test: reads the record on the drive folder, then
// saves the records savedRecord(start + 1), savedRecord(start + 2), ... there
// with the program's own SaveStudentRecord, for ever, and writes the number
// of each record to its standard output once the save has returned. The test
// kills it at random.
//
//   dozura-saveloop DRIVE-FOLDER START

#include <cstdio>
#include <cstdlib>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "storage/filesystem.h"
#include "storage/record.h"
#include "tests/quality/savedrecords.h"

namespace {

// A message means that a save failed: the test counts it as a fault.
class StderrUser : public dozura::UserPort {
public:
    void showMessage(const std::string &text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    void requestTermination() override { std::_Exit(3); }
};

void report(long k)
{
    const std::string line = std::to_string(k) + "\n";
    // One write per record, unbuffered, so that a kill never leaves a
    // number that was not saved.
#ifdef _WIN32
    if (::_write(1, line.data(), static_cast<unsigned>(line.size())) != static_cast<int>(line.size()))
        std::_Exit(4);
#else
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        std::_Exit(4);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: dozura-saveloop DRIVE-FOLDER START\n");
        return 2;
    }
#ifdef _WIN32
    ::_setmode(1, _O_BINARY);
#endif
    StderrUser user;
    dozura::StudentDisk disk(dozura::defaultFileSystem(), dozura::DataDrive{'A', argv[1]}, user);
    // The save writes only over the record this run knows the disk by.
    try {
        disk.readRecord();
    } catch (const dozura::FileError &) {
        return 3;
    }
    for (long k = std::atol(argv[2]) + 1;; ++k) {
        dozura::LineList record = dozura::test::savedRecord(k);
        if (disk.SaveStudentRecord(record) != dozura::StudentDisk::SaveOutcome::Saved)
            return 3;
        report(k);
    }
}
