#include "tools/admin/outputfile.h"

#include "storage/filesystem.h"
#include "tools/admin/commands.h"
#include "tools/admin/recordfiles.h"
#include "tools/admin/translation.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace dozura::admin {

#ifdef _WIN32
namespace {

// The volume and the file index of what is at the UTF-8 path (a folder
// too), which every name of a file shares.
std::optional<std::pair<DWORD, ULONGLONG>> fileId(const std::string &path)
{
    const int size = static_cast<int>(path.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
    if (path.empty() || length <= 0)
        return std::nullopt;
    std::wstring name(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, name.data(), length);
    const HANDLE h = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(h, &info);
    ::CloseHandle(h);
    if (!known)
        return std::nullopt;
    return std::make_pair(info.dwVolumeSerialNumber, (ULONGLONG(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
}

} // namespace

std::optional<std::string> inputAt(const std::string &out, const std::vector<std::string> &inputs)
{
    const auto target = fileId(out);
    if (!target)
        return std::nullopt;
    for (const std::string &input : inputs)
        if (fileId(input) == target)
            return input;
    return std::nullopt;
}
#else
std::optional<std::string> inputAt(const std::string &out, const std::vector<std::string> &inputs)
{
    struct stat target {};
    if (::stat(out.c_str(), &target) != 0)
        return std::nullopt;
    for (const std::string &input : inputs) {
        struct stat st {};
        if (::stat(input.c_str(), &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino)
            return input;
    }
    return std::nullopt;
}
#endif

std::optional<int> refuseOutputOverInput(const std::string &command, const std::string &out,
                                         const std::vector<std::string> &inputs)
{
    // Replacing a device, a FIFO or a socket by a file would take it from
    // whoever uses it (/dev/null for the whole system, under sudo); a link
    // to one counts as one. A link to nothing is replaced as a file is.
#ifdef _WIN32
    const std::filesystem::path where = fsPath(out);
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(where, ec);
    bool device = false;
    if (!folder) {
        // NUL, CON, a pipe: something that is there but is no file on a disk.
        const HANDLE h = ::CreateFileW(where.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            device = ::GetFileType(h) != FILE_TYPE_DISK;
            ::CloseHandle(h);
        }
    }
    if (folder || device)
        return usageError(command, folder
                                       ? bankc::say("%1 is a folder; give a file to write", {bankc::words(out)})
                                       : bankc::say("%1 is not a regular file (a device, a FIFO or a socket); it is "
                                                    "not written over",
                                                    {bankc::words(out)}));
#else
    struct stat st {};
    if (::lstat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)
        && (!S_ISLNK(st.st_mode) || (::stat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode))))
        return usageError(command, S_ISDIR(st.st_mode)
                                       ? bankc::say("%1 is a folder; give a file to write", {bankc::words(out)})
                                       : bankc::say("%1 is not a regular file (a device, a FIFO or a socket); it is "
                                                    "not written over",
                                                    {bankc::words(out)}));
#endif
    const std::optional<std::string> input = inputAt(out, inputs);
    if (!input)
        return std::nullopt;
    return usageError(command, out == *input ? bankc::say("%1 is an input; it is not written over", {bankc::words(out)})
                                             : bankc::say("%1 is the input %2; it is not written over",
                                                          {bankc::words(out), bankc::words(*input)}));
}

bool writeOutput(const std::function<void(FileSystem &)> &write, std::string &error)
{
    // The atomic replace throws with the file's name alone; the call that
    // failed (a write on a full disk, the rename) left the system's reason
    // in errno, as the clean-up after it succeeds.
    errno = 0;
    try {
        write(defaultFileSystem());
        return true;
    } catch (const FileError &e) {
        const int reason = errno;
        error = fileFault(e.what());
        if (reason != 0)
            error += std::string(" (") + std::strerror(reason) + ")";
        return false;
    }
}

bool writeOutput(const std::string &path, const std::string &bytes, std::string &error)
{
    return writeOutput([&](FileSystem &files) { files.writeAll(path, bytes); }, error);
}

bool writeStandardOutput(const std::string &text)
{
    errno = 0;
    // The flush belongs to the test: text still in the buffer would count as written, and a full
    // disk would show only after true was returned.
    if (std::cout << text << std::flush)
        return true;
    const int reason = errno;
    complain(reason != 0 ? say("standard output could not be written (%1)", {bankc::words(std::strerror(reason))})
                         : tr("standard output could not be written"));
    return false;
}

} // namespace dozura::admin
