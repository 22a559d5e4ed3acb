#pragma once
// What the fuzz targets share: files held in memory, a person at the screen
// who presses OK at once, a reader that cuts the fuzzer's bytes into the
// pieces a target needs, and the check that stops a run on a broken promise.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "storage/filesystem.h"
#include "storage/userport.h"

namespace dozura::fuzz {

// Every file the program would meet, by path, in memory.
class MemoryFiles : public FileSystem {
public:
    bool exists(const std::string &path) const override { return files_.count(path) > 0; }
    std::string readAll(const std::string &path) const override
    {
        const auto found = files_.find(path);
        if (found == files_.end())
            throw FileError("Cannot open file " + fileNameOf(path));
        return found->second;
    }
    std::optional<unsigned> permissions(const std::string &path) const override
    {
        return files_.count(path) > 0 ? std::optional<unsigned>(0644) : std::nullopt;
    }
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
    {
        if (bytes.size() > MaxFileSize)
            throw FileError("Cannot write file " + fileNameOf(path));
        if (how.unchanged) {
            const auto found = files_.find(path);
            if (found == files_.end())
                throw FileError("Cannot write file " + fileNameOf(path));
            if (!how.unchanged(found->second))
                return false;
        }
        if (how.besideUnchanged) {
            const std::string folder = path.substr(0, path.size() - fileNameOf(path).size());
            const auto beside = files_.find(folder + how.besideName);
            if (beside == files_.end() || !how.besideUnchanged(beside->second))
                return false;
        }
        files_[path] = bytes;
        return true;
    }
    AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override
    {
        const auto found = files_.find(path);
        const std::string before = found == files_.end() ? std::string() : found->second;
        const std::size_t whole = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
        if (whole + bytes.size() > how.sizeLimit)
            return AppendOutcome::OverLimit;
        if (how.besideUnchanged) {
            const std::string folder = path.substr(0, path.size() - fileNameOf(path).size());
            const auto beside = files_.find(folder + how.besideName);
            if (beside == files_.end() || !how.besideUnchanged(beside->second))
                return AppendOutcome::NotAllowed;
        }
        std::string &file = files_[path];
        file.resize(whole);
        file += bytes;
        return AppendOutcome::Appended;
    }
    void remove(const std::string &path) { files_.erase(path); }

private:
    std::map<std::string, std::string> files_;
};

// Closes every message at once and notes the request to end.
class SilentUser : public UserPort {
public:
    void showMessage(const std::string &) override { ++messages; }
    void requestTermination() override { ended = true; }
    int messages = 0;
    bool ended = false;
};

// The fuzzer's bytes, taken from the front.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    // A piece whose length is given by the next two bytes.
    std::string piece()
    {
        std::size_t length = byte();
        length = length << 8 | byte();
        return take(length);
    }
    std::string take(std::size_t length)
    {
        if (length > size_)
            length = size_;
        std::string out(reinterpret_cast<const char *>(data_), length);
        data_ += length;
        size_ -= length;
        return out;
    }
    std::string rest() { return take(size_); }

private:
    const std::uint8_t *data_;
    std::size_t size_;
};

// A promise of the code under test that the input broke: a finding.
inline void require(bool holds, const char *promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace dozura::fuzz
