#include "storage/filesystem.h"
#include "storage/temporarynames.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

namespace {


// Whether the name in the folder still holds the file open at `fd`.
bool nameHolds(int folder, const std::string &name, int fd)
{
    struct stat atName {}, open {};
    return ::fstatat(folder, name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
        && atName.st_dev == open.st_dev && atName.st_ino == open.st_ino;
}

// Removes the temporary file of a failed write, only while the name still
// holds the file this write made.
void removeOurTemporary(int folder, const std::string &tempName, int fd)
{
    if (nameHolds(folder, tempName, fd))
        ::unlinkat(folder, tempName.c_str(), 0);
}

// Reads a file opened by a seam and closes it; false when it cannot.
bool readAndClose(int fd, std::string &content, struct stat *st = nullptr)
{
    if (fd < 0)
        return false;
    struct stat own {};
    const bool read = readOpenFile(fd, content) && ::fstat(fd, st ? st : &own) == 0;
    ::close(fd);
    return read;
}

// Removes what killed writes of this user left of the file's temporaries:
// a regular file whose lock no live write holds, or a link (removed, never
// followed). Another user's file, or one still being written, stays.
void removeLeftovers(int folder, const std::string &name)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    std::vector<std::string> leftovers;
    while (const struct dirent *entry = ::readdir(entries))
        if (PosixFileSystem::isTemporaryNameOf(entry->d_name, name))
            leftovers.push_back(entry->d_name);
    ::closedir(entries);
    for (const std::string &leftover : leftovers) {
        struct stat st {};
        if (::fstatat(folder, leftover.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid())
            continue;
        if (S_ISLNK(st.st_mode)) {
            ::unlinkat(folder, leftover.c_str(), 0);
            continue;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        const int fd = ::openat(folder, leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && nameHolds(folder, leftover, fd))
            ::unlinkat(folder, leftover.c_str(), 0);
        ::close(fd);
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

int PosixFileSystem::createTemporary(const OpenFolder &folder, const std::string &tempName, unsigned mode)
{
    return ::openat(folder.fd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    static_cast<mode_t>(mode));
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

int PosixFileSystem::openTarget(const OpenFolder &folder, const std::string &name)
{
    // Opening for writing asks the system whether this user may write it;
    // a file without any write bit counts as read-only for the
    // administrator too, as a read-only file does on every system.
    const int fd = ::openat(folder.fd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int PosixFileSystem::openBeside(const OpenFolder &folder, const std::string &name)
{
    const int fd = ::openat(folder.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool PosixFileSystem::replace(const OpenFolder &folder, const std::string &tempName, const std::string &name)
{
    return ::renameat(folder.fd, tempName.c_str(), folder.fd, name.c_str()) == 0;
}

bool PosixFileSystem::replaceFile(const std::string &path, const std::string &bytes, const Replacement &how)
{
    const std::string name = fileNameOf(path);
    const std::string cannotWrite = "Cannot write file " + name;
    // What is written must be readable again.
    if (bytes.size() > MaxFileSize)
        throw FileError(cannotWrite);
    const OpenFolder folder{::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folderOf(path)};
    const Descriptor folderHeld(folder.fd);
    if (folder.fd < 0 || name.empty())
        throw FileError("Cannot create file " + name);
    removeLeftovers(folder.fd, name);

    std::optional<unsigned> mode = how.permissions;
    if (!mode && !how.unchanged) {
        struct stat st {};
        if (::fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            mode = static_cast<unsigned>(st.st_mode & 0777);
    }
    // While its final permission bits are still to be set, the new content
    // is readable by this user alone.
    std::string tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tempName = freshTemporaryName(name, static_cast<std::uint64_t>(::getpid()));
        fd = createTemporary(folder, tempName, mode || how.unchanged ? 0600 : 0644);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw FileError("Cannot create file " + name);
    const Descriptor held(fd);
    // The lock tells the next write that this file is not a leftover.
    ::flock(fd, LOCK_EX | LOCK_NB);

    bool written = writeBytes(fd, bytes.data(), bytes.size()) && flushToDisk(fd);
    bool accepted = true;
    if (written && how.unchanged) {
        // As late as can be: the file is compared right before it is
        // replaced, and keeps its permission bits.
        std::string current;
        struct stat st {};
        written = readAndClose(openTarget(folder, name), current, &st);
        if (written) {
            accepted = how.unchanged(current);
            if (!mode)
                mode = static_cast<unsigned>(st.st_mode & 0777);
        }
    }
    if (written && accepted && how.besideUnchanged) {
        std::string beside;
        accepted = readAndClose(openBeside(folder, how.besideName), beside) && how.besideUnchanged(beside);
    }
    if (written && accepted && mode)
        written = setPermissions(fd, *mode);
    if (written && !accepted) {
        removeOurTemporary(folder.fd, tempName, fd);
        return false;
    }
    // Only the file this write made goes into place.
    if (!written || !nameHolds(folder.fd, tempName, fd) || !replace(folder, tempName, name)) {
        removeOurTemporary(folder.fd, tempName, fd);
        throw FileError(cannotWrite);
    }
    ::fsync(folder.fd);
    return true;
}

int PosixFileSystem::openForAppend(const OpenFolder &folder, const std::string &name, unsigned mode)
{
    return ::openat(folder.fd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    static_cast<mode_t>(mode));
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

// Lines are added in place: the folder is opened once, as for a
// replacement, and the file and the guard's file are reached through it
// only. A cut write leaves at most a last line without its LF, which the
// next addition cuts off before it writes.
AppendOutcome PosixFileSystem::appendLines(const std::string &path, const std::string &bytes, const Addition &how)
{
    const std::string name = fileNameOf(path);
    const std::string cannotWrite = "Cannot write file " + name;
    const OpenFolder folder{::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folderOf(path)};
    const Descriptor folderHeld(folder.fd);
    if (folder.fd < 0 || name.empty())
        throw FileError(cannotWrite);
    struct stat st {};
    const bool existed = ::fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    const int fd = openForAppend(folder, name, how.permissions.value_or(0644));
    if (fd < 0)
        throw FileError(cannotWrite);
    const Descriptor held(fd);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw FileError(cannotWrite);
    const off_t whole = wholeLinesLength(fd, st.st_size);
    if (whole < 0)
        throw FileError(cannotWrite);
    AppendOutcome outcome = AppendOutcome::Appended;
    if (static_cast<std::uintmax_t>(whole) + bytes.size() > how.sizeLimit) {
        outcome = AppendOutcome::OverLimit;
    } else if (how.besideUnchanged) {
        std::string beside;
        if (!readAndClose(openBeside(folder, how.besideName), beside) || !how.besideUnchanged(beside))
            outcome = AppendOutcome::NotAllowed;
    }
    if (outcome != AppendOutcome::Appended) {
        // Nothing written: a file made just now goes again.
        if (!existed && st.st_size == 0)
            ::unlinkat(folder.fd, name.c_str(), 0);
        return outcome;
    }
    const bool written = (whole == st.st_size || ::ftruncate(fd, whole) == 0)
                      && ::lseek(fd, whole, SEEK_SET) == whole
                      && (existed || !how.permissions || setPermissions(fd, *how.permissions))
                      && writeBytes(fd, bytes.data(), bytes.size()) && flushToDisk(fd);
    if (!written)
        throw FileError(cannotWrite);
    if (!existed)
        ::fsync(folder.fd);
    return AppendOutcome::Appended;
}

FileSystem &defaultFileSystem()
{
    static PosixFileSystem files;
    return files;
}

} // namespace dozura
