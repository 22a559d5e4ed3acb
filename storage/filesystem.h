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
    // When set, another file of the same folder (`besideName`, such as
    // "id.txt" beside "Backup.txt") must still be what the caller knows: it
    // is read as late as `unchanged` is, through the same folder, and must be
    // a regular file whose content this accepts; else nothing is written.
    std::string besideName;
    std::function<bool(const std::string &content)> besideUnchanged;
};

// How lines are added at the end of a file.
struct Addition {
    // The permission bits of a file that is created; unset: 0644 less the umask.
    std::optional<unsigned> permissions;
    // The file is never made longer than this.
    std::size_t sizeLimit = MaxFileSize;
    // As for a replacement: when set, another file of the same folder must
    // still be what the caller knows, read through the same folder right
    // before the bytes are written; else nothing is written.
    std::string besideName;
    std::function<bool(const std::string &content)> besideUnchanged;
};

enum class AppendOutcome {
    Appended,
    NotAllowed, // `besideUnchanged` said no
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
    // or `how.besideUnchanged` refused what it was shown, and nothing was
    // written; throws FileError on failure (a file that must be there and is
    // missing, a link, a file that may not be written, content of more than
    // MaxFileSize bytes, which no reader would take back, included).
    virtual bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) = 0;

    // Adds the bytes, whole lines each ending with LF, at the end of the
    // regular file at the path, creating it when it is missing, and flushes
    // them to the disk. A last line that a write cut short (no LF after it)
    // is cut off first, so that the bytes always begin a line of their own
    // and a cut write never runs into the next. Nothing is written when the
    // file would pass `how.sizeLimit` or `how.besideUnchanged` says no. Throws
    // FileError on failure (a link or any other file at the name included);
    // a failed write leaves at most a cut last line.
    virtual AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) = 0;

    // replaceFile with the defaults.
    void writeAll(const std::string &path, const std::string &bytes) { replaceFile(path, bytes, {}); }
};

// The operating system's files (POSIX).
//
// How replaceFile replaces a file, so that no one who can write in the
// folder (another program, another user of a shared folder, a disk swapped
// at the wrong moment) can make it put anything but the caller's bytes in
// place, or make it write elsewhere:
// - The folder is opened once, when the replacement begins; every later
//   step goes through that open folder and never through its path again,
//   so that a disk swapped in the middle gets nothing.
// - The new content goes to a temporary file of a name of its own
//   (".NAME.XXXXXXXX.new", eight random hexadecimal digits), created
//   exclusively (never an existing file, never through a link), held with
//   an exclusive flock while it exists, flushed to the disk.
// - The guard (`unchanged`, `besideUnchanged`) reads the files through the
//   same open folder, right before the rename.
// - The temporary file is renamed (renameat) over the target only while
//   its name still holds the very file written; then the folder is flushed.
//   A temporary file that is not the one just written (a leftover of a
//   killed write, a file put there by anyone) is never renamed into place.
// - Leftovers of this user's killed writes of the same file (a temporary
//   name no live write holds the lock of, or the ".NAME.new" of earlier
//   versions) are removed when the next replacement of the file begins;
//   a link there is removed, never followed.
// The folder stands for the data drive; it is trusted as a whole: the
// program's own folders are made for their user alone (0700).
class PosixFileSystem : public FileSystem {
public:
    bool exists(const std::string &path) const override;
    std::string readAll(const std::string &path) const override;
    std::optional<unsigned> permissions(const std::string &path) const override;
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override;
    AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override;

    // Whether `entry` is the name of a temporary file of a replacement of
    // the file named `name` (of this version or an earlier one).
    static bool isTemporaryNameOf(const std::string &entry, const std::string &name);

    // The folder of one replacement, opened when it begins.
    struct OpenFolder {
        int fd = -1;
        std::string path; // as given, for messages and tests
    };

protected:
    // The steps of a write, one by one, so that a test can fail any of them.
    // Creates `tempName` in the folder, exclusively; -1 when it cannot.
    virtual int createTemporary(const OpenFolder &folder, const std::string &tempName, unsigned mode);
    virtual bool writeBytes(int fd, const char *data, std::size_t size);
    virtual bool flushToDisk(int fd);
    // Opens the file about to be replaced for reading, without following a
    // link; -1 when it is missing, not a regular file, or not writable.
    virtual int openTarget(const OpenFolder &folder, const std::string &name);
    // Opens another file of the folder for the guard's reading, without
    // following a link; -1 when it is missing or not a regular file.
    virtual int openBeside(const OpenFolder &folder, const std::string &name);
    virtual bool replace(const OpenFolder &folder, const std::string &tempName, const std::string &name);
    // Opens (creating it with the mode when it is missing) the file that
    // lines are added to, for reading and writing, without following a
    // link; -1 on failure.
    virtual int openForAppend(const OpenFolder &folder, const std::string &name, unsigned mode);
};

FileSystem &defaultFileSystem();

// The last path component, as messages name a file.
std::string fileNameOf(const std::string &path);
// Joins a folder and a file name with one separator.
std::string joinPath(const std::string &folder, const std::string &name);

} // namespace dozura
