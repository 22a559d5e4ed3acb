/*
 * Passes file operations on to PosixFileSystem, but logs each one first and can make it fail,
 * either at a chosen place in the log or because the drive plays a full or read-only disk. Opening
 * or creating a file remembers its name and whether it lies on the drive; the later write, flush,
 * confirm and replace steps are logged under that name. A test can therefore count the operations
 * of one run and let a chosen one fail in the next.
 */
#include "tests/quality/faultyfiles.h"

#include <cerrno>

namespace dozura::test {

namespace {

// "id.txt" for the temporary ".id.txt.XXXXXXXX.new" of a write.
std::string targetOf(const std::string &tempName)
{
    // The tail ".XXXXXXXX.new" has 13 characters. ".id.txt.0a1b2c3d.new" has 20, so end is 7 and
    // the six characters from index 1 are "id.txt". Names of up to 14 characters are too short for
    // this form and are returned unchanged.
    const std::size_t end = tempName.size() > 14 ? tempName.size() - 13 : 0;
    if (end > 1 && tempName.front() == '.' && PosixFileSystem::isTemporaryNameOf(tempName, tempName.substr(1, end - 1)))
        return tempName.substr(1, end - 1);
    return tempName;
}

} // namespace

const char *FaultyFiles::name(Op op)
{
    switch (op) {
    case Op::Exists:
        return "exists";
    case Op::Read:
        return "read";
    case Op::Create:
        return "create";
    case Op::Write:
        return "write";
    case Op::Flush:
        return "flush";
    case Op::Confirm:
        return "confirm";
    case Op::Replace:
        return "replace";
    }
    return "?";
}

std::string describe(const FaultyFiles::Operation &operation)
{
    return operation.phase + ": " + FaultyFiles::name(operation.op) + " " + operation.file;
}

bool FaultyFiles::fails(Op op, const std::string &file) const
{
    // Logged before the decision, so a failing operation has its entry too and failAt counts from
    // 0: with 0 the very first operation fails.
    log_.push_back({op, file, phase});
    return failAt && *failAt == log_.size() - 1;
}

bool FaultyFiles::onDrive(const std::string &path) const
{
    // With no drive folder set, no path counts as being on the drive.
    return !driveFolder.empty() && path.rfind(driveFolder, 0) == 0;
}

bool FaultyFiles::exists(const std::string &path) const
{
    // A failure here looks like a missing file, not like an error.
    if (fails(Op::Exists, fileNameOf(path)))
        return false;
    return PosixFileSystem::exists(path);
}

std::string FaultyFiles::readAll(const std::string &path) const
{
    if (fails(Op::Read, fileNameOf(path)))
        throw FileError("Cannot open file " + fileNameOf(path));
    return PosixFileSystem::readAll(path);
}

// Opening the file that lines are added to counts as its creation.
int FaultyFiles::openForAppend(const OpenFolder &folder, const std::string &name, unsigned mode)
{
    writing_ = name;
    writingOnDrive_ = onDrive(joinPath(folder.path, name));
    // fails() stands first in the condition so that the operation is logged on a read-only disk as
    // well.
    if (fails(Op::Create, writing_) || (disk == Disk::ReadOnly && writingOnDrive_)) {
        errno = EROFS;
        return -1;
    }
    return PosixFileSystem::openForAppend(folder, name, mode);
}

int FaultyFiles::createTemporary(const OpenFolder &folder, const std::string &tempName, unsigned mode)
{
    // Logged under the name of the final file, because the random digits would make the log differ
    // from run to run.
    writing_ = targetOf(tempName);
    writingOnDrive_ = onDrive(joinPath(folder.path, tempName));
    const bool readOnly = disk == Disk::ReadOnly && writingOnDrive_;
    if (fails(Op::Create, writing_) || readOnly) {
        errno = EROFS;
        return -1;
    }
    return PosixFileSystem::createTemporary(folder, tempName, mode);
}

bool FaultyFiles::writeBytes(int fd, const char *data, std::size_t size)
{
    const bool full = disk == Disk::Full && writingOnDrive_;
    // Half of the bytes really reach the file: of 5 bytes, 2 are written.
    if (fails(Op::Write, writing_) || full) {
        // As a full disk does: part of the bytes, then no room.
        PosixFileSystem::writeBytes(fd, data, size / 2);
        // Set after the partial write, which may change errno itself.
        errno = ENOSPC;
        return false;
    }
    return PosixFileSystem::writeBytes(fd, data, size);
}

bool FaultyFiles::flushToDisk(int fd)
{
    if (fails(Op::Flush, writing_)) {
        errno = EIO;
        return false;
    }
    return PosixFileSystem::flushToDisk(fd);
}

int FaultyFiles::openTarget(const OpenFolder &folder, const std::string &name)
{
    if (fails(Op::Confirm, writing_)) {
        errno = EIO;
        return -1;
    }
    return PosixFileSystem::openTarget(folder, name);
}

int FaultyFiles::openBeside(const OpenFolder &folder, const std::string &name)
{
    // Logged as the same kind of operation as openTarget, so the two differ in the log only by
    // their place.
    if (fails(Op::Confirm, writing_)) {
        errno = EIO;
        return -1;
    }
    return PosixFileSystem::openBeside(folder, name);
}

bool FaultyFiles::replace(const OpenFolder &folder, const std::string &tempName, const std::string &name)
{
    // On failure the base class is not called, so the temporary file is not moved over its target
    // here.
    if (fails(Op::Replace, writing_)) {
        errno = EIO;
        return false;
    }
    return PosixFileSystem::replace(folder, tempName, name);
}

} // namespace dozura::test
