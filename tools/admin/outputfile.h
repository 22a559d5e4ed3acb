#pragma once
// The files dozura-admin writes: a report, a class list, a bank, a blank
// record. Each is made whole in memory and then put in place through the
// program's own atomic replace (a temporary file beside it, written, flushed
// to the disk and renamed), so that a full disk or any other failure leaves
// no file behind, or the earlier one as it was, and never a truncated one.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dozura {
class FileSystem;
}

namespace dozura::admin {

// The input among `inputs` that `out` names, directly, through a symbolic
// link or as another hard link of the same file: writing `out` would destroy
// it. Paths that do not exist name nothing.
std::optional<std::string> inputAt(const std::string &out, const std::vector<std::string> &inputs);

// Refuses an OUT that is one of the inputs (every file the command reads:
// records, respostas.txt, banks, sources), compared as files on the disk, or
// that is anything but a regular file (a device, a FIFO, a socket, a folder,
// or a link to one): the complaint and ExitUsage, with OUT left as it was,
// or nullopt when OUT may be written.
std::optional<int> refuseOutputOverInput(const std::string &command, const std::string &out,
                                         const std::vector<std::string> &inputs);

// Replaces `path` with `bytes` whole; false with `error` set (the reason the
// system gave, when it gave one) when it cannot, and then nothing is written.
bool writeOutput(const std::string &path, const std::string &bytes, std::string &error);
// The same for a write of the program's own storage code (a scrambled file)
// through the file system it is given.
bool writeOutput(const std::function<void(FileSystem &)> &write, std::string &error);

// Writes the text to standard output; false, after saying why, when it could
// not be written whole (a full disk behind a redirection, say).
bool writeStandardOutput(const std::string &text);

} // namespace dozura::admin
