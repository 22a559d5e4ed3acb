#pragma once
// The save on a disk as slow as a floppy (floppy.cpp).

#include <string>

#include "storage/linelist.h"

namespace dozura::bench {

// Makes, mounts and throttles the disk in the folder `work`, runs `saves`
// saves of the record there and prints the figures; prints why it did not
// when it cannot.
void floppySave(const std::string &work, const LineList &record, int saves);

} // namespace dozura::bench
