#pragma once
// The file seam. Every data file is read and written whole through here, so
// that tests can put the student's disk anywhere and make any step fail.

#include <stdexcept>
#include <string>

namespace dozura {

// A file that cannot be opened, read, created or written. The text is the
// message a user is shown, such as "Cannot open file CSTEEX.txt".
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::string &path) const = 0;
    // The whole content; throws FileError when the file cannot be read.
    virtual std::string readAll(const std::string &path) const = 0;
    // Replaces the file with the bytes in one step: either the new content is
    // in place or the former file is untouched. Throws FileError on failure.
    virtual void writeAll(const std::string &path, const std::string &bytes) = 0;
};

// The operating system's files. Writing goes to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the target.
class PosixFileSystem : public FileSystem {
public:
    bool exists(const std::string &path) const override;
    std::string readAll(const std::string &path) const override;
    void writeAll(const std::string &path, const std::string &bytes) override;

    // Name of the temporary file used while `path` is being replaced.
    static std::string temporaryPathFor(const std::string &path);

protected:
    // The steps of a write, one by one, so that a test can fail any of them.
    virtual int createTemporary(const std::string &tempPath);
    virtual bool writeBytes(int fd, const char *data, std::size_t size);
    virtual bool flushToDisk(int fd);
    virtual bool replace(const std::string &tempPath, const std::string &path);
};

FileSystem &defaultFileSystem();

// The last path component, as messages name a file.
std::string fileNameOf(const std::string &path);
// Joins a folder and a file name with one separator.
std::string joinPath(const std::string &folder, const std::string &name);

} // namespace dozura
