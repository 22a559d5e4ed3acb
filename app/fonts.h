#pragma once
// The program's own font configuration. Every text of the program is drawn
// in one of two families: "Arial", drawn with Liberation Sans (the same
// widths letter for letter), and DejaVu Sans (with DejaVu Sans Mono in the
// help). Rather than reading the system's whole font configuration and its
// list of every installed font before the first text shows, the program
// hands the font library a configuration of its own that knows those two
// families' folders, the same rendering choices as the system's defaults and
// no more. It is built on a thread of its own while the display connection
// is made. Without those fonts on the machine, the system's configuration
// is used as before.

#include <thread>

namespace dozura {

class FontConfiguration {
public:
    // Starts building the configuration.
    FontConfiguration();
    // Waits for it, if wait() has not.
    ~FontConfiguration();
    FontConfiguration(const FontConfiguration &) = delete;
    FontConfiguration &operator=(const FontConfiguration &) = delete;

    // Waits until the configuration is in use (or given up). Call before the
    // first text is measured or drawn.
    void wait();

    // Whether the program's own configuration is the one in use.
    static bool inUse();

private:
    std::thread worker_;
};

} // namespace dozura
