// new-disk and show: blank disks and a record's lines.

#include "tools/admin/commands.h"

#include "storage/cp1252.h"
#include "storage/record.h"
#include "storage/scramble.h"

#include <iostream>

namespace dozura::admin {

int newDisk(const Args &args)
{
    if (args.empty() || args[0] == "--help") {
        (args.empty() ? std::cerr : std::cout) << "Usage: dozura-admin new-disk FOLDER...\n"
                                                  "Writes the record of a blank student disk, id.txt, into each "
                                                  "folder. A folder that already holds a record is left alone.\n";
        return args.empty() ? ExitUsage : ExitOk;
    }
    FileSystem &files = defaultFileSystem();
    int status = ExitOk;
    for (const std::string &folder : args) {
        const DataDrive drive{'A', folder};
        if (files.exists(drive.recordPath())) {
            complain(drive.recordPath() + " already exists; a student's record is never overwritten");
            status = ExitFailure;
            continue;
        }
        try {
            WriteScrambledFile(files, drive.recordPath(), freshRecord());
        } catch (const FileError &e) {
            complain(folder + ": " + e.what());
            status = ExitFailure;
        }
    }
    return status;
}

int show(const Args &args)
{
    if (args.size() != 1 || args[0] == "--help") {
        (args.size() == 1 ? std::cout : std::cerr) << "Usage: dozura-admin show RECORD\n"
                                                      "Prints the decoded lines of a record file, numbered from 0, "
                                                      "and its solved exercise slots.\n";
        return args.size() == 1 ? ExitOk : ExitUsage;
    }
    LineList record;
    try {
        ReadScrambledFile(defaultFileSystem(), args[0], record);
    } catch (const FileError &e) {
        complain(args[0] + ": " + e.what());
        return ExitFailure;
    }
    for (std::size_t i = 0; i < record.count(); ++i)
        std::cout << i << '\t' << cp1252ToUtf8(record.line(i)) << '\n';
    std::cout << "solved slots:";
    int solved = 0;
    for (std::size_t i = FirstSlotLine; i <= LastSlotLine; ++i) {
        if (isSolvedSlot(record.line(i))) {
            std::cout << ' ' << i;
            ++solved;
        }
    }
    std::cout << (solved == 0 ? " none" : "") << '\n';
    return ExitOk;
}

} // namespace dozura::admin
