#include "tools/admin/outputfile.h"

#include "storage/filesystem.h"
#include "tools/admin/commands.h"
#include "tools/admin/recordfiles.h"
#include "tools/admin/translation.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sys/stat.h>

namespace dozura::admin {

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

std::optional<int> refuseOutputOverInput(const std::string &command, const std::string &out,
                                         const std::vector<std::string> &inputs)
{
    // Replacing a device, a FIFO or a socket by a file would take it from
    // whoever uses it (/dev/null for the whole system, under sudo); a link
    // to one counts as one. A link to nothing is replaced as a file is.
    struct stat st {};
    if (::lstat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)
        && (!S_ISLNK(st.st_mode) || (::stat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode))))
        return usageError(command, S_ISDIR(st.st_mode)
                                       ? bankc::say("%1 is a folder; give a file to write", {bankc::words(out)})
                                       : bankc::say("%1 is not a regular file (a device, a FIFO or a socket); it is "
                                                    "not written over",
                                                    {bankc::words(out)}));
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
    if (std::cout << text << std::flush)
        return true;
    const int reason = errno;
    complain(reason != 0 ? say("standard output could not be written (%1)", {bankc::words(std::strerror(reason))})
                         : tr("standard output could not be written"));
    return false;
}

} // namespace dozura::admin
