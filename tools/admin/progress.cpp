/*
 * Draws and wipes a one-line counter, with the time of the last draw and a shown flag deciding
 * whether an update writes anything.
 */
#include "tools/admin/progress.h"

#include "tools/admin/translation.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <utility>

namespace dozura::admin {

Progress::Terminal::Terminal() : out(&std::cerr), isTerminal(::isatty(STDERR_FILENO) == 1) {}

// terminal_ must stay declared before start_, because members are built in declaration order and
// start_ reads its clock.
Progress::Progress(std::size_t total, Terminal terminal)
    : total_(total), terminal_(std::move(terminal)), start_(terminal_.now()), last_(start_)
{
}

Progress::~Progress()
{
    clear();
}

void Progress::update(std::size_t done)
{
    if (!terminal_.isTerminal)
        return;
    const auto now = terminal_.now();
    // Once the line is up, redraws closer than 200 ms are skipped, except when done reaches
    // total_, so the final count appears.
    if (now - start_ < terminal_.after
        || (shown_ && now - last_ < std::chrono::milliseconds(200) && done < total_))
        return;
    last_ = now;
    shown_ = true;
    *terminal_.out << '\r'
                   << say("dozura-admin: %1 of %2 disks read", {bankc::numeral(static_cast<long long>(done)),
                                                                bankc::numeral(static_cast<long long>(total_))})
                   << "\x1b[K" << std::flush;
}

void Progress::clear()
{
    if (!shown_)
        return;
    *terminal_.out << "\r\x1b[K" << std::flush;
    shown_ = false;
}

} // namespace dozura::admin
