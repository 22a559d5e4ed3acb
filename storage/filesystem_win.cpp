// The system's files on Windows: the same contract as filesystem.cpp, with
// the wide Win32 calls. Paths are UTF-8 and are converted to UTF-16 here;
// every file is read and written as bytes, untranslated (no line-end
// conversion, and byte 0x1A is a byte like any other).
//
// The write hooks keep the C runtime's descriptors of filesystem.h, each
// one wrapping a handle of our own, so that a test can fail any step as it
// does on the other systems.
#include "storage/filesystem.h"

#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace dozura {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::size_t lastSeparator(const std::string &path)
{
    const auto at = path.find_last_of("/\\");
    // "a:id.txt" names a file of drive A too.
    if (at == std::string::npos && path.size() >= 2 && path[1] == ':')
        return 1;
    return at;
}

std::string folderOf(const std::string &path)
{
    const auto at = lastSeparator(path);
    if (at == std::string::npos)
        return ".";
    // The root of a drive keeps its separator: "a:/".
    if (at <= 2 && path.size() > 1 && path[1] == ':')
        return path.substr(0, at + 1);
    return at == 0 ? path.substr(0, 1) : path.substr(0, at);
}

// UTF-8 to UTF-16; empty for text that is not UTF-8 (no such file then).
std::wstring wide(const std::string &path)
{
    if (path.empty() || path.size() > 32767)
        return {};
    const int size = static_cast<int>(path.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, text.data(), length);
    return text;
}

// Our own handles let others read, write and rename the file meanwhile, as
// an indexer or an antivirus does with its own.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens what is at the path itself, without following a link or a
// junction there; INVALID_HANDLE_VALUE when it is not a regular file on a
// disk (a link, a folder, a device such as CON or a pipe).
// A file that another program holds without sharing it (an indexer, an
// antivirus, a backup) is waited for, a second at most.
HANDLE openRegular(const std::wstring &path, DWORD access)
{
    if (path.empty())
        return INVALID_HANDLE_VALUE;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0;; ++attempt) {
        h = ::CreateFileW(path.c_str(), access, ShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_SHARING_VIOLATION || attempt == 20)
            break;
        ::Sleep(50);
    }
    if (h == INVALID_HANDLE_VALUE)
        return h;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool regular = ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info)
        && (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
    if (!regular) {
        ::CloseHandle(h);
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

bool isReadOnly(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return !::GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool readHandle(HANDLE h, std::string &content)
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h, &size) || size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > MaxFileSize)
        return false;
    char buffer[8192];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(h, buffer, sizeof buffer, &got, nullptr))
            return false;
        if (got == 0)
            return true;
        if (content.size() + got > MaxFileSize)
            return false;
        content.append(buffer, got);
    }
}

HANDLE handleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// A descriptor of the C runtime that owns the handle from now on.
int descriptorFor(HANDLE h, int flags)
{
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
    if (fd < 0)
        ::CloseHandle(h);
    return fd;
}

void removeFile(const std::wstring &path)
{
    if (path.empty())
        return;
    if (!::DeleteFileW(path.c_str()) && ::GetLastError() == ERROR_ACCESS_DENIED) {
        // A read-only leftover: it goes all the same.
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
    }
}

// Renames `from` over `to`. A file that another program holds open for a
// moment (an indexer, an antivirus, a backup) is waited for, a second at
// most.
bool moveOver(const std::wstring &from, const std::wstring &to)
{
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION && error != ERROR_ACCESS_DENIED)
            || attempt == 20)
            return false;
        ::Sleep(50);
    }
}

// The finished content of a file being replaced, before it takes the
// file's name (see replace below).
std::string finishedPathFor(const std::string &path)
{
    return joinPath(folderOf(path), "." + fileNameOf(path) + ".ready");
}

// On a FAT disk, the rename over a file removes the file first and then
// renames: a machine that stops between the two leaves no file at the name,
// only its finished content. That content is put in its place.
void recoverFinished(const std::string &path)
{
    const std::wstring name = wide(path);
    if (name.empty() || ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES
        || ::GetLastError() != ERROR_FILE_NOT_FOUND)
        return;
    const std::wstring finished = wide(finishedPathFor(path));
    HANDLE h = openRegular(finished, 0);
    if (h == INVALID_HANDLE_VALUE)
        return;
    ::CloseHandle(h);
    ::MoveFileExW(finished.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH);
}

// A missing floppy or an empty card reader is a file that cannot be opened,
// never the system's "insert a disk" dialog.
void quietDrives()
{
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

} // namespace

std::string fileNameOf(const std::string &path)
{
    const auto at = lastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    if (isSeparator(folder.back()) || (folder.size() == 2 && folder[1] == ':'))
        return folder + name;
    return folder + "/" + name;
}

bool PosixFileSystem::exists(const std::string &path) const
{
    recoverFinished(path);
    const std::wstring name = wide(path);
    if (name.empty())
        return false;
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string PosixFileSystem::readAll(const std::string &path) const
{
    recoverFinished(path);
    const HANDLE h = openRegular(wide(path), GENERIC_READ);
    if (h == INVALID_HANDLE_VALUE)
        throw FileError("Cannot open file " + fileNameOf(path));
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h, &size) || static_cast<std::uint64_t>(size.QuadPart) > MaxFileSize) {
        ::CloseHandle(h);
        throw FileError("Cannot open file " + fileNameOf(path));
    }
    std::string content;
    const bool read = readHandle(h, content);
    ::CloseHandle(h);
    if (!read)
        throw FileError("Cannot read file " + fileNameOf(path));
    return content;
}

// Windows knows only whether a file is read-only: 0444 or 0666.
std::optional<unsigned> PosixFileSystem::permissions(const std::string &path) const
{
    const HANDLE h = openRegular(wide(path), 0);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const bool readOnly = isReadOnly(h);
    ::CloseHandle(h);
    return readOnly ? 0444u : 0666u;
}

std::string PosixFileSystem::temporaryPathFor(const std::string &path)
{
    return joinPath(folderOf(path), "." + fileNameOf(path) + ".new");
}

int PosixFileSystem::createTemporary(const std::string &tempPath, unsigned)
{
    // A temporary file left by a write that never finished is removed
    // first; a link there is removed, not followed.
    const std::wstring name = wide(tempPath);
    removeFile(name);
    if (name.empty())
        return -1;
    HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return descriptorFor(h, _O_RDWR);
}

bool PosixFileSystem::writeBytes(int fd, const char *data, std::size_t size)
{
    const HANDLE h = handleOf(fd);
    while (size > 0) {
        const DWORD chunk = size > (1u << 20) ? (1u << 20) : static_cast<DWORD>(size);
        DWORD put = 0;
        if (!::WriteFile(h, data, chunk, &put, nullptr) || put == 0)
            return false;
        data += put;
        size -= put;
    }
    return true;
}

bool PosixFileSystem::flushToDisk(int fd)
{
    return ::FlushFileBuffers(handleOf(fd)) != 0;
}

int PosixFileSystem::openTarget(const std::string &path)
{
    // Opening for writing asks the system whether this user may write it;
    // the read-only attribute makes it a read-only record for everyone.
    const HANDLE h = openRegular(wide(path), GENERIC_READ | GENERIC_WRITE);
    if (h != INVALID_HANDLE_VALUE && isReadOnly(h)) {
        ::CloseHandle(h);
        return -1;
    }
    return descriptorFor(h, _O_RDWR);
}

// The finished temporary file first takes a name of its own, then the
// file's: on a disk where the second rename is not one step (FAT), a file
// at the first name is complete and is put in place when the file is next
// looked for (recoverFinished); a file still at the temporary name never is.
bool PosixFileSystem::replace(const std::string &tempPath, const std::string &path)
{
    const std::wstring finished = wide(finishedPathFor(path));
    const std::wstring name = wide(path);
    if (finished.empty() || name.empty())
        return false;
    if (!moveOver(wide(tempPath), finished))
        return false;
    if (moveOver(finished, name))
        return true;
    removeFile(finished);
    return false;
}

bool PosixFileSystem::replaceFile(const std::string &path, const std::string &bytes, const Replacement &how)
{
    std::optional<unsigned> mode = how.permissions;
    if (!mode && !how.unchanged)
        mode = permissions(path);
    const std::string tempPath = temporaryPathFor(path);
    const int fd = createTemporary(tempPath, 0600);
    if (fd < 0)
        throw FileError("Cannot create file " + fileNameOf(path));
    bool written = writeBytes(fd, bytes.data(), bytes.size()) && flushToDisk(fd);
    bool accepted = true;
    if (written && how.unchanged) {
        // As late as can be: the file is compared right before it is
        // replaced, and keeps its read-only attribute (none, as it may be
        // written).
        const int target = openTarget(path);
        std::string current;
        written = target >= 0 && readHandle(handleOf(target), current);
        if (target >= 0)
            ::_close(target);
        if (written)
            accepted = how.unchanged(current);
    }
    if (written && accepted && how.stillAllowed)
        accepted = how.stillAllowed();
    if (written && accepted && mode && (*mode & 0222) == 0) {
        FILE_BASIC_INFO info{};
        info.FileAttributes = FILE_ATTRIBUTE_READONLY;
        written = ::SetFileInformationByHandle(handleOf(fd), FileBasicInfo, &info, sizeof info) != 0;
    }
    const bool closed = ::_close(fd) == 0;
    if (written && !accepted) {
        removeFile(wide(tempPath));
        return false;
    }
    if (!written || !closed || !replace(tempPath, path)) {
        removeFile(wide(tempPath));
        throw FileError("Cannot write file " + fileNameOf(path));
    }
    return true;
}

FileSystem &defaultFileSystem()
{
    static PosixFileSystem files;
    static const bool quiet = (quietDrives(), true);
    (void)quiet;
    return files;
}

} // namespace dozura
