#pragma once
// The file seam. Every data file is read and written whole through here, so
// that tests can put the student's disk anywhere and make any step fail.
//
// A file is read only when it is a regular file at its own name: a link
// planted there is not followed, and a FIFO, a device or a folder is refused
// at once instead of blocking the window or filling the memory.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace dozura {

// A file that cannot be opened, read, created or written. The text is the
// message a user is shown, such as "Cannot open file CSTEEX.txt".
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No data file of the system comes near this size (a record has some 25 KB,
// a bank some 15 KB); a larger one is refused as a file that cannot be read.
inline constexpr std::size_t MaxFileSize = std::size_t(8) << 20;

// How a file is replaced.
struct Replacement {
    // The permission bits of the new file. Unset: those of the regular file
    // it replaces, or 0644 (less the umask) when there is none.
    std::optional<unsigned> permissions;
    // When set, the file is replaced only while it is still what the caller
    // knows: it must be there, be a regular file that this user may write
    // and that is not read-only (some write bit set), and this must accept
    // its content, read right before the new content takes its place.
    std::function<bool(const std::string &current)> unchanged;
    // When set, asked as late as `unchanged` is, whether the file may still
    // be replaced (another file of the same disk is still what the caller
    // knows, say); when it says no, nothing is written.
    std::function<bool()> stillAllowed;
};

// How lines are added at the end of a file.
struct Addition {
    // The permission bits of a file that is created; unset: 0644 less the umask.
    std::optional<unsigned> permissions;
    // The file is never made longer than this.
    std::size_t sizeLimit = MaxFileSize;
    // When set, asked right before the bytes are written; when it says no,
    // nothing is written.
    std::function<bool()> stillAllowed;
};

enum class AppendOutcome {
    Appended,
    NotAllowed, // `stillAllowed` said no
    OverLimit   // the file would pass `sizeLimit`
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Whether anything but a folder is at the path. A link or an odd file
    // counts: reading it then fails as a file that cannot be read does.
    virtual bool exists(const std::string &path) const = 0;
    // The whole content of a regular file of at most MaxFileSize bytes;
    // throws FileError for anything else or when it cannot be read.
    virtual std::string readAll(const std::string &path) const = 0;
    // The permission bits of the regular file at the path, or nothing.
    virtual std::optional<unsigned> permissions(const std::string &path) const = 0;
    // Replaces the file with the bytes in one step: either the new content is
    // in place or the former file is untouched. False when `how.unchanged`
    // refused the file's content or `how.stillAllowed` said no, and nothing
    // was written; throws FileError
    // on failure (a file that must be there and is missing, a link, a file
    // that may not be written included).
    virtual bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) = 0;

    // Adds the bytes, whole lines each ending with LF, at the end of the
    // regular file at the path, creating it when it is missing, and flushes
    // them to the disk. A last line that a write cut short (no LF after it)
    // is cut off first, so that the bytes always begin a line of their own
    // and a cut write never runs into the next. Nothing is written when the
    // file would pass `how.sizeLimit` or `how.stillAllowed` says no. Throws
    // FileError on failure (a link or any other file at the name included);
    // a failed write leaves at most a cut last line.
    virtual AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) = 0;

    // replaceFile with the defaults.
    void writeAll(const std::string &path, const std::string &bytes) { replaceFile(path, bytes, {}); }
};

// The operating system's files. Writing goes to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the target.
class PosixFileSystem : public FileSystem {
public:
    bool exists(const std::string &path) const override;
    std::string readAll(const std::string &path) const override;
    std::optional<unsigned> permissions(const std::string &path) const override;
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override;
    AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override;

    // Name of the temporary file used while `path` is being replaced.
    static std::string temporaryPathFor(const std::string &path);

protected:
    // The steps of a write, one by one, so that a test can fail any of them.
    virtual int createTemporary(const std::string &tempPath, unsigned mode);
    virtual bool writeBytes(int fd, const char *data, std::size_t size);
    virtual bool flushToDisk(int fd);
    // Opens the file about to be replaced for reading, without following a
    // link; -1 when it is missing, not a regular file, or not writable.
    virtual int openTarget(const std::string &path);
    virtual bool replace(const std::string &tempPath, const std::string &path);
    // Opens the file that lines are added to for reading and writing,
    // creating it with the mode when it is missing, without following a
    // link; -1 on failure.
    virtual int openForAppend(const std::string &path, unsigned mode);
};

FileSystem &defaultFileSystem();

// The last path component, as messages name a file.
std::string fileNameOf(const std::string &path);
// Joins a folder and a file name with one separator.
std::string joinPath(const std::string &folder, const std::string &name);

} // namespace dozura
