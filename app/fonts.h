#pragma once
// The program's own font configuration. Every text of the program is drawn
// in one of two families: "Arial", drawn with Liberation Sans (the same
// widths letter for letter), and DejaVu Sans (with DejaVu Sans Mono in the
// help). Rather than reading the system's whole font configuration and its
// list of every installed font before the first text shows, the program
// hands the font library a configuration of its own that knows those two
// families' folders, the same rendering choices as the system's defaults and
// no more. Without those fonts on the machine, the system's configuration is
// used as before.

namespace dozura {

class FontConfiguration {
public:
    // Puts the configuration in use. Construct it before the first text is
    // measured or drawn.
    FontConfiguration();

    // Whether the program's own configuration is the one in use.
    static bool inUse();
};

} // namespace dozura
