#pragma once
// A progress line on standard error for the commands that read a whole
// faculty's disks (class --exercises, refused): shown only when standard
// error is a terminal and the run has lasted a few seconds, rewritten in
// place at most a few times a second, and wiped when the run ends, so that
// what is left on the terminal is the command's own output and messages.

#include <chrono>
#include <cstddef>

namespace dozura::admin {

class Progress {
public:
    // `total` disks to read.
    explicit Progress(std::size_t total);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // `done` of the disks read.
    void update(std::size_t done);
    // Wipes the line before a message is written, so that it stands alone.
    void clear();

private:
    std::size_t total_;
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_, last_;
    std::chrono::milliseconds delay_;
};

} // namespace dozura::admin
