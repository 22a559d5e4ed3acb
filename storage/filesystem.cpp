#include "storage/filesystem.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dozura {

namespace {

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// lstat: a link at the name is not followed.
bool isRegularFileAt(const std::string &path, struct stat &st)
{
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads an open file to its end; false on a read error or when it holds
// more than MaxFileSize bytes.
bool readOpenFile(int fd, std::string &content)
{
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (content.size() + static_cast<std::size_t>(got) > MaxFileSize)
            return false;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

// Only a change is asked for: a FAT disk gives every file the same bits
// and refuses a change to them to anyone but the user it is mounted for.
bool setPermissions(int fd, unsigned mode)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 0777) == mode)
        return true;
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
}

void syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string fileNameOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool PosixFileSystem::exists(const std::string &path) const
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string PosixFileSystem::readAll(const std::string &path) const
{
    const std::string cannotOpen = "Cannot open file " + fileNameOf(path);
    struct stat st {};
    if (!isRegularFileAt(path, st) || static_cast<std::uintmax_t>(st.st_size) > MaxFileSize)
        throw FileError(cannotOpen);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileError(cannotOpen);
    // The file at the name may have been changed since the look above.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string content;
    const bool read = regular && readOpenFile(fd, content);
    ::close(fd);
    if (!regular)
        throw FileError(cannotOpen);
    if (!read)
        throw FileError("Cannot read file " + fileNameOf(path));
    return content;
}

std::optional<unsigned> PosixFileSystem::permissions(const std::string &path) const
{
    struct stat st {};
    if (!isRegularFileAt(path, st))
        return std::nullopt;
    return static_cast<unsigned>(st.st_mode & 0777);
}

std::string PosixFileSystem::temporaryPathFor(const std::string &path)
{
    return joinPath(folderOf(path), "." + fileNameOf(path) + ".new");
}

int PosixFileSystem::createTemporary(const std::string &tempPath, unsigned mode)
{
    // A temporary file left by a write that never finished (the program was
    // killed, the machine lost power) is removed first: it may belong to
    // another user or be read-only, and a link there must not be followed.
    ::unlink(tempPath.c_str());
    return ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
}

bool PosixFileSystem::writeBytes(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool PosixFileSystem::flushToDisk(int fd)
{
    return ::fsync(fd) == 0;
}

int PosixFileSystem::openTarget(const std::string &path)
{
    struct stat st {};
    if (!isRegularFileAt(path, st))
        return -1;
    // Opening for writing asks the system whether this user may write it;
    // a file without any write bit counts as read-only for the
    // administrator too, as a read-only file does on every system.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool PosixFileSystem::replace(const std::string &tempPath, const std::string &path)
{
    return ::rename(tempPath.c_str(), path.c_str()) == 0;
}

bool PosixFileSystem::replaceFile(const std::string &path, const std::string &bytes, const Replacement &how)
{
    std::optional<unsigned> mode = how.permissions;
    if (!mode && !how.unchanged)
        mode = permissions(path);
    // While its final permission bits are still to be set, the new content
    // is readable by this user alone.
    const std::string tempPath = temporaryPathFor(path);
    const int fd = createTemporary(tempPath, mode || how.unchanged ? 0600 : 0644);
    if (fd < 0)
        throw FileError("Cannot create file " + fileNameOf(path));
    bool written = writeBytes(fd, bytes.data(), bytes.size()) && flushToDisk(fd);
    bool accepted = true;
    if (written && how.unchanged) {
        // As late as can be: the file is compared right before it is
        // replaced, and keeps its permission bits.
        const int target = openTarget(path);
        std::string current;
        struct stat st {};
        written = target >= 0 && readOpenFile(target, current) && ::fstat(target, &st) == 0;
        if (target >= 0)
            ::close(target);
        if (written) {
            accepted = how.unchanged(current);
            if (!mode)
                mode = static_cast<unsigned>(st.st_mode & 0777);
        }
    }
    if (written && accepted && how.stillAllowed)
        accepted = how.stillAllowed();
    if (written && accepted && mode)
        written = setPermissions(fd, *mode);
    const bool closed = ::close(fd) == 0;
    if (written && !accepted) {
        ::unlink(tempPath.c_str());
        return false;
    }
    if (!written || !closed || !replace(tempPath, path)) {
        ::unlink(tempPath.c_str());
        throw FileError("Cannot write file " + fileNameOf(path));
    }
    syncFolder(folderOf(path));
    return true;
}

int PosixFileSystem::openForAppend(const std::string &path, unsigned mode)
{
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
}

namespace {

// The length of the file up to the end of its last whole line (its last
// LF); -1 when it cannot be read.
off_t wholeLinesLength(int fd, off_t size)
{
    char buffer[4096];
    for (off_t end = size; end > 0;) {
        const off_t start = end > off_t(sizeof buffer) ? end - off_t(sizeof buffer) : 0;
        const auto want = static_cast<std::size_t>(end - start);
        const ssize_t got = ::pread(fd, buffer, want, start);
        if (got != static_cast<ssize_t>(want))
            return -1;
        for (std::size_t i = want; i > 0; --i)
            if (buffer[i - 1] == '\n')
                return start + static_cast<off_t>(i);
        end = start;
    }
    return 0;
}

} // namespace

AppendOutcome PosixFileSystem::appendLines(const std::string &path, const std::string &bytes, const Addition &how)
{
    const std::string cannotWrite = "Cannot write file " + fileNameOf(path);
    struct stat st {};
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    const int fd = openForAppend(path, how.permissions.value_or(0644));
    if (fd < 0)
        throw FileError(cannotWrite);
    const auto fail = [&] {
        ::close(fd);
        throw FileError(cannotWrite);
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        fail();
    const off_t whole = wholeLinesLength(fd, st.st_size);
    if (whole < 0)
        fail();
    AppendOutcome outcome = AppendOutcome::Appended;
    if (static_cast<std::uintmax_t>(whole) + bytes.size() > how.sizeLimit)
        outcome = AppendOutcome::OverLimit;
    else if (how.stillAllowed && !how.stillAllowed())
        outcome = AppendOutcome::NotAllowed;
    if (outcome != AppendOutcome::Appended) {
        // Nothing written: a file made just now goes again.
        if (!existed && st.st_size == 0)
            ::unlink(path.c_str());
        ::close(fd);
        return outcome;
    }
    const bool written = (whole == st.st_size || ::ftruncate(fd, whole) == 0)
                      && ::lseek(fd, whole, SEEK_SET) == whole
                      && (existed || !how.permissions || setPermissions(fd, *how.permissions))
                      && writeBytes(fd, bytes.data(), bytes.size()) && flushToDisk(fd);
    if (::close(fd) != 0 || !written)
        throw FileError(cannotWrite);
    if (!existed)
        syncFolder(folderOf(path));
    return AppendOutcome::Appended;
}

FileSystem &defaultFileSystem()
{
    static PosixFileSystem files;
    return files;
}

} // namespace dozura
