#pragma once
// The operating system's files with a log of every operation the program
// makes through the file seam, any one of which can be made to fail, and a
// data drive that can become read-only or full from some moment on.

#include <optional>
#include <string>
#include <vector>

#include "storage/filesystem.h"

namespace dozura::test {

class FaultyFiles : public PosixFileSystem {
public:
    // Each step of reading or replacing a file.
    // Confirm: the look at the record (the file itself, or the record beside
    // it) right before the file is replaced.
    enum class Op { Exists, Read, Create, Write, Flush, Confirm, Replace };
    struct Operation {
        Op op;
        std::string file;  // the file's name, as messages name it
        std::string phase; // what the run was doing, as the test named it
    };
    enum class Disk {
        Working,
        ReadOnly, // no file of the drive can be created (reads still work)
        Full      // every write on the drive stops half-way
    };

    // What the run is doing from now on, for the log.
    std::string phase;
    // The operation, counted from 0, that fails once: an existence test
    // answers no, a read or a step of a write fails.
    std::optional<std::size_t> failAt;
    // The state of the data drive (the folder given), changeable at any time.
    Disk disk = Disk::Working;
    std::string driveFolder;

    const std::vector<Operation> &log() const { return log_; }

    bool exists(const std::string &path) const override;
    std::string readAll(const std::string &path) const override;

    static const char *name(Op op);

protected:
    int createTemporary(const OpenFolder &folder, const std::string &tempName, unsigned mode) override;
    bool writeBytes(int fd, const char *data, std::size_t size) override;
    bool flushToDisk(int fd) override;
    int openTarget(const OpenFolder &folder, const std::string &name) override;
    int openBeside(const OpenFolder &folder, const std::string &name) override;
    bool replace(const OpenFolder &folder, const std::string &tempName, const std::string &name) override;
    int openForAppend(const OpenFolder &folder, const std::string &name, unsigned mode) override;

private:
    // Logs the operation; true when it is the one to fail.
    bool fails(Op op, const std::string &path) const;
    bool onDrive(const std::string &path) const;

    mutable std::vector<Operation> log_;
    std::string writing_; // the file being replaced
    bool writingOnDrive_ = false;
};

std::string describe(const FaultyFiles::Operation &operation);

} // namespace dozura::test
