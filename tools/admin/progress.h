#pragma once
// A progress line on standard error for the commands that read a whole
// faculty's disks (class --exercises, refused): shown only when standard
// error is a terminal and the run has lasted a few seconds, rewritten in
// place at most a few times a second, and wiped when the run ends, so that
// what is left on the terminal is the command's own output and messages.

#include <chrono>
#include <cstddef>
#include <functional>
#include <iosfwd>

namespace dozura::admin {

class Progress {
public:
    using Clock = std::chrono::steady_clock;

    // Where the line goes and when: standard error, if it is a terminal,
    // after two seconds of the real clock. A test hands in its own.
    struct Terminal {
        Terminal();
        std::ostream *out;
        bool isTerminal;
        std::chrono::milliseconds after{2000};
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
    };

    // `total` disks to read.
    explicit Progress(std::size_t total, Terminal terminal = Terminal());
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // `done` of the disks read.
    void update(std::size_t done);
    // Wipes the line before a message is written, so that it stands alone.
    void clear();

private:
    std::size_t total_;
    Terminal terminal_;
    bool shown_ = false;
    Clock::time_point start_, last_;
};

} // namespace dozura::admin
