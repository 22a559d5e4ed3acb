#include "tools/admin/progress.h"

#include "tools/admin/translation.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

namespace dozura::admin {

namespace {

// How long a run goes before its progress shows: 2 s, or what
// DOZURA_ADMIN_PROGRESS_AFTER_MS says (the tests show it at once).
std::chrono::milliseconds delay()
{
    const char *after = std::getenv("DOZURA_ADMIN_PROGRESS_AFTER_MS");
    if (after && *after) {
        char *end = nullptr;
        const long ms = std::strtol(after, &end, 10);
        if (*end == '\0' && ms >= 0)
            return std::chrono::milliseconds(ms);
    }
    return std::chrono::milliseconds(2000);
}

} // namespace

Progress::Progress(std::size_t total)
    : total_(total), terminal_(::isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()),
      last_(start_), delay_(delay())
{
}

Progress::~Progress()
{
    clear();
}

void Progress::update(std::size_t done)
{
    if (!terminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < delay_ || (shown_ && now - last_ < std::chrono::milliseconds(200) && done < total_))
        return;
    last_ = now;
    shown_ = true;
    std::cerr << '\r'
              << say("dozura-admin: %1 of %2 disks read", {bankc::numeral(static_cast<long long>(done)),
                                                           bankc::numeral(static_cast<long long>(total_))})
              << "\x1b[K" << std::flush;
}

void Progress::clear()
{
    if (!shown_)
        return;
    std::cerr << "\r\x1b[K" << std::flush;
    shown_ = false;
}

} // namespace dozura::admin
