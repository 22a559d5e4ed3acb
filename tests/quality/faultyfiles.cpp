#include "tests/quality/faultyfiles.h"

#include <cerrno>

namespace dozura::test {

namespace {

// "id.txt" for the temporary ".id.txt.new" of a write.
std::string targetOf(const std::string &tempPath)
{
    std::string name = fileNameOf(tempPath);
    if (name.size() > 5 && name.front() == '.' && name.compare(name.size() - 4, 4, ".new") == 0)
        name = name.substr(1, name.size() - 5);
    return name;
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
    log_.push_back({op, file, phase});
    return failAt && *failAt == log_.size() - 1;
}

bool FaultyFiles::onDrive(const std::string &path) const
{
    return !driveFolder.empty() && path.rfind(driveFolder, 0) == 0;
}

bool FaultyFiles::exists(const std::string &path) const
{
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
int FaultyFiles::openForAppend(const std::string &path, unsigned mode)
{
    writing_ = fileNameOf(path);
    writingOnDrive_ = onDrive(path);
    if (fails(Op::Create, writing_) || (disk == Disk::ReadOnly && writingOnDrive_)) {
        errno = EROFS;
        return -1;
    }
    return PosixFileSystem::openForAppend(path, mode);
}

int FaultyFiles::createTemporary(const std::string &tempPath, unsigned mode)
{
    writing_ = targetOf(tempPath);
    writingOnDrive_ = onDrive(tempPath);
    const bool readOnly = disk == Disk::ReadOnly && writingOnDrive_;
    if (fails(Op::Create, writing_) || readOnly) {
        errno = EROFS;
        return -1;
    }
    return PosixFileSystem::createTemporary(tempPath, mode);
}

bool FaultyFiles::writeBytes(int fd, const char *data, std::size_t size)
{
    const bool full = disk == Disk::Full && writingOnDrive_;
    if (fails(Op::Write, writing_) || full) {
        // As a full disk does: part of the bytes, then no room.
        PosixFileSystem::writeBytes(fd, data, size / 2);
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

int FaultyFiles::openTarget(const std::string &path)
{
    if (fails(Op::Confirm, writing_)) {
        errno = EIO;
        return -1;
    }
    return PosixFileSystem::openTarget(path);
}

bool FaultyFiles::replace(const std::string &tempPath, const std::string &path)
{
    if (fails(Op::Replace, writing_)) {
        errno = EIO;
        return false;
    }
    return PosixFileSystem::replace(tempPath, path);
}

} // namespace dozura::test
