#include "storage/filesystem.h"

#include <cerrno>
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
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string PosixFileSystem::readAll(const std::string &path) const
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError("Cannot open file " + fileNameOf(path));
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            throw FileError("Cannot read file " + fileNameOf(path));
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

std::string PosixFileSystem::temporaryPathFor(const std::string &path)
{
    return joinPath(folderOf(path), "." + fileNameOf(path) + ".new");
}

int PosixFileSystem::createTemporary(const std::string &tempPath)
{
    // A temporary file left by a write that never finished (the program was
    // killed, the machine lost power) is removed first: it may belong to
    // another user or be read-only, and a link there must not be followed.
    ::unlink(tempPath.c_str());
    return ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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

bool PosixFileSystem::replace(const std::string &tempPath, const std::string &path)
{
    return ::rename(tempPath.c_str(), path.c_str()) == 0;
}

void PosixFileSystem::writeAll(const std::string &path, const std::string &bytes)
{
    const std::string tempPath = temporaryPathFor(path);
    const int fd = createTemporary(tempPath);
    if (fd < 0)
        throw FileError("Cannot create file " + fileNameOf(path));
    const bool written = writeBytes(fd, bytes.data(), bytes.size()) && flushToDisk(fd);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || !replace(tempPath, path)) {
        ::unlink(tempPath.c_str());
        throw FileError("Cannot write file " + fileNameOf(path));
    }
    syncFolder(folderOf(path));
}

FileSystem &defaultFileSystem()
{
    static PosixFileSystem files;
    return files;
}

} // namespace dozura
