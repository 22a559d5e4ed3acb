// The system's files on Windows: the same contract as filesystem.cpp, with
// the wide Win32 calls. Paths are UTF-8 and are converted to UTF-16 here;
// every file is read and written as bytes, untranslated (no line-end
// conversion, and byte 0x1A is a byte like any other).
//
// The write hooks keep the C runtime's descriptors of filesystem.h, each
// one wrapping a handle of our own, so that a test can fail any step as it
// does on the other systems.
#include "storage/filesystem.h"
#include "storage/temporarynames.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <utility>
#include <vector>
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
    // With the separator the folder's own name uses, so that a path told to
    // the user reads as one: C:\Lab\banks\CSTEEX.txt, C:/Lab/CSTEEX.txt.
    const auto at = lastSeparator(folder);
    return folder + (at != std::string::npos && folder[at] == '\\' ? "\\" : "/") + name;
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

namespace {


// The volume and the index of an open file or folder: the same for every
// name of it, and another for anything else.
std::optional<std::pair<DWORD, ULONGLONG>> identityOf(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (h == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(h, &info))
        return std::nullopt;
    return std::make_pair(info.dwVolumeSerialNumber, (ULONGLONG(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

std::optional<std::pair<DWORD, ULONGLONG>> identityAt(const std::wstring &path, DWORD flags)
{
    const HANDLE h = ::CreateFileW(path.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, flags | FILE_FLAG_OPEN_REPARSE_POINT,
                                   nullptr);
    const auto identity = identityOf(h);
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    return identity;
}

// Whether the name in the folder still holds the file open at `fd`.
bool nameHolds(const std::string &folder, const std::string &name, int fd)
{
    const auto open = identityOf(handleOf(fd));
    return open && identityAt(wide(joinPath(folder, name)), 0) == open;
}

void removeOurTemporary(const std::string &folder, const std::string &tempName, int fd)
{
    if (nameHolds(folder, tempName, fd))
        removeFile(wide(joinPath(folder, tempName)));
}

bool readAndClose(int fd, std::string &content)
{
    if (fd < 0)
        return false;
    const bool read = readHandle(handleOf(fd), content);
    ::_close(fd);
    return read;
}

// Removes what killed writes left of the file's temporaries. A live write
// holds its temporary file open without sharing it for reading with write
// access, so that such an open fails for it alone; a link is removed, never
// followed.
void removeLeftovers(const std::string &folder, const std::string &name)
{
    WIN32_FIND_DATAW entry{};
    const HANDLE listing = ::FindFirstFileW(wide(joinPath(folder, "." + name + ".*")).c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return;
    std::vector<std::string> leftovers;
    do {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, entry.cFileName, -1, nullptr, 0, nullptr, nullptr);
        if (size <= 1)
            continue;
        std::string utf8(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, entry.cFileName, -1, utf8.data(), size, nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(size - 1));
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && PosixFileSystem::isTemporaryNameOf(utf8, name))
            leftovers.push_back(utf8);
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    for (const std::string &leftover : leftovers) {
        const std::wstring path = wide(joinPath(folder, leftover));
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        const HANDLE h = ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    }
}

// The folder of a write, held without sharing its deletion: it cannot be
// renamed or removed until the write is done.
int openFolder(const std::wstring &folder)
{
    const HANDLE h = folder.empty() ? INVALID_HANDLE_VALUE
        : ::CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return descriptorFor(h, _O_RDONLY);
}

// The length of the file up to the end of its last whole line (its last
// LF); -1 when it cannot be read.
long long wholeLinesLength(HANDLE h, long long size)
{
    char buffer[4096];
    for (long long end = size; end > 0;) {
        const long long start = end > static_cast<long long>(sizeof buffer) ? end - static_cast<long long>(sizeof buffer) : 0;
        const auto want = static_cast<DWORD>(end - start);
        LARGE_INTEGER at{};
        at.QuadPart = start;
        DWORD got = 0;
        if (!::SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !::ReadFile(h, buffer, want, &got, nullptr) || got != want)
            return -1;
        for (DWORD i = want; i > 0; --i)
            if (buffer[i - 1] == '\n')
                return start + i;
        end = start;
    }
    return 0;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::_close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

int PosixFileSystem::createTemporary(const OpenFolder &folder, const std::string &tempName, unsigned)
{
    const std::wstring name = wide(joinPath(folder.path, tempName));
    if (name.empty())
        return -1;
    // Shared for reading and for its rename, never for writing: another
    // write's clean-up cannot take it for a leftover.
    HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS)
        errno = EEXIST;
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

int PosixFileSystem::openTarget(const OpenFolder &folder, const std::string &name)
{
    // Opening for writing asks the system whether this user may write it;
    // the read-only attribute makes it a read-only record for everyone.
    const HANDLE h = openRegular(wide(joinPath(folder.path, name)), GENERIC_READ | GENERIC_WRITE);
    if (h != INVALID_HANDLE_VALUE && isReadOnly(h)) {
        ::CloseHandle(h);
        return -1;
    }
    return descriptorFor(h, _O_RDWR);
}

int PosixFileSystem::openBeside(const OpenFolder &folder, const std::string &name)
{
    return descriptorFor(openRegular(wide(joinPath(folder.path, name)), GENERIC_READ), _O_RDONLY);
}

// The finished temporary file first takes a name of its own, then the
// file's: on a disk where the second rename is not one step (FAT), a file
// at the first name is complete and is put in place when the file is next
// looked for (recoverFinished); a file still at a temporary name never is.
bool PosixFileSystem::replace(const OpenFolder &folder, const std::string &tempName, const std::string &name)
{
    const std::string path = joinPath(folder.path, name);
    const std::wstring finished = wide(finishedPathFor(path));
    const std::wstring target = wide(path);
    if (finished.empty() || target.empty())
        return false;
    if (!moveOver(wide(joinPath(folder.path, tempName)), finished))
        return false;
    if (moveOver(finished, target))
        return true;
    removeFile(finished);
    return false;
}

bool PosixFileSystem::replaceFile(const std::string &path, const std::string &bytes, const Replacement &how)
{
    const std::string name = fileNameOf(path);
    const std::string cannotWrite = "Cannot write file " + name;
    if (bytes.size() > MaxFileSize)
        throw FileError(cannotWrite);
    // The folder is held, without sharing its deletion, until the new file
    // is in place: it cannot be renamed or removed meanwhile, and a disk
    // that is swapped is found by its identity before the rename.
    const std::string folderPath = folderOf(path);
    const std::wstring folderName = wide(folderPath);
    const OpenFolder folder{openFolder(folderName), folderPath};
    const Descriptor folderHeld(folder.fd);
    if (folder.fd < 0 || name.empty())
        throw FileError("Cannot create file " + name);
    const auto folderIdentity = identityOf(handleOf(folder.fd));
    removeLeftovers(folder.path, name);

    std::optional<unsigned> mode = how.permissions;
    if (!mode && !how.unchanged)
        mode = permissions(path);
    std::string tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tempName = freshTemporaryName(name, static_cast<std::uint64_t>(::GetCurrentProcessId()));
        errno = 0;
        fd = createTemporary(folder, tempName, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw FileError("Cannot create file " + name);
    Descriptor held(fd);

    bool written = writeBytes(fd, bytes.data(), bytes.size()) && flushToDisk(fd);
    bool accepted = true;
    if (written && how.unchanged) {
        // As late as can be: the file is compared right before it is
        // replaced (it may be written, so it has no read-only attribute).
        std::string current;
        written = readAndClose(openTarget(folder, name), current);
        if (written)
            accepted = how.unchanged(current);
    }
    if (written && accepted && how.besideUnchanged) {
        std::string beside;
        accepted = readAndClose(openBeside(folder, how.besideName), beside) && how.besideUnchanged(beside);
    }
    if (written && accepted && mode && (*mode & 0222) == 0) {
        FILE_BASIC_INFO info{};
        info.FileAttributes = FILE_ATTRIBUTE_READONLY;
        written = ::SetFileInformationByHandle(handleOf(fd), FileBasicInfo, &info, sizeof info) != 0;
    }
    if (written && !accepted) {
        removeOurTemporary(folder.path, tempName, fd);
        return false;
    }
    // Only the file this write made goes into place, and only in the folder
    // the write began in.
    const bool sameFolder = identityAt(folderName, FILE_FLAG_BACKUP_SEMANTICS) == folderIdentity;
    if (!written || !sameFolder || !nameHolds(folder.path, tempName, fd)) {
        removeOurTemporary(folder.path, tempName, fd);
        throw FileError(cannotWrite);
    }
    // The temporary file is closed before its rename, which opens it again.
    const int ownFd = held.release();
    const auto identity = identityOf(handleOf(ownFd));
    ::_close(ownFd);
    if (!replace(folder, tempName, name)) {
        if (identityAt(wide(joinPath(folder.path, tempName)), 0) == identity)
            removeFile(wide(joinPath(folder.path, tempName)));
        throw FileError(cannotWrite);
    }
    return true;
}

int PosixFileSystem::openForAppend(const OpenFolder &folder, const std::string &name, unsigned)
{
    const std::wstring path = wide(joinPath(folder.path, name));
    if (path.empty())
        return -1;
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))) {
        ::CloseHandle(h);
        return -1;
    }
    return descriptorFor(h, _O_RDWR);
}

// Lines are added in place, in the folder held as for a replacement. A cut
// write leaves at most a last line without its LF, which the next addition
// cuts off before it writes.
AppendOutcome PosixFileSystem::appendLines(const std::string &path, const std::string &bytes, const Addition &how)
{
    const std::string name = fileNameOf(path);
    const std::string cannotWrite = "Cannot write file " + name;
    const OpenFolder folder{openFolder(wide(folderOf(path))), folderOf(path)};
    const Descriptor folderHeld(folder.fd);
    if (folder.fd < 0 || name.empty())
        throw FileError(cannotWrite);
    const std::wstring file = wide(path);
    const bool existed = ::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    const int fd = openForAppend(folder, name, how.permissions.value_or(0644));
    if (fd < 0)
        throw FileError(cannotWrite);
    Descriptor held(fd);
    const HANDLE h = handleOf(fd);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h, &size))
        throw FileError(cannotWrite);
    const long long whole = wholeLinesLength(h, size.QuadPart);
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
        ::_close(held.release());
        if (!existed && size.QuadPart == 0)
            removeFile(file);
        return outcome;
    }
    LARGE_INTEGER at{};
    at.QuadPart = whole;
    bool written = ::SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && (whole == size.QuadPart || ::SetEndOfFile(h))
                && writeBytes(fd, bytes.data(), bytes.size()) && flushToDisk(fd);
    if (written && !existed && how.permissions && (*how.permissions & 0222) == 0) {
        FILE_BASIC_INFO info{};
        info.FileAttributes = FILE_ATTRIBUTE_READONLY;
        written = ::SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof info) != 0;
    }
    if (!written)
        throw FileError(cannotWrite);
    return AppendOutcome::Appended;
}

FileSystem &defaultFileSystem()
{
    static PosixFileSystem files;
    static const bool quiet = (quietDrives(), true);
    (void)quiet;
    return files;
}

} // namespace dozura
