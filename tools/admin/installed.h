#pragma once
// The programs installed beside this tool, and where each reads its banks:
// the teacher's folder first, then the shipped one.

#include <string>
#include <vector>

namespace dozura::admin {

struct InstalledProgram {
    std::string name;    // "dozura-a"; "dozura-a, dozura-c" where both read one folder
    std::string shipped; // the shipped banks' folder: "/usr/share/dozura-a"
    std::string local;   // the teacher's banks: "/var/lib/dozura-a/banks"
};

// As the packages lay them out around ROOT/usr/bin/dozura-admin (ROOT/usr/
// share/PROGRAM, the teacher's banks in ROOT/var/lib/PROGRAM/banks), or, on
// Windows, the laboratory's folder that holds this tool, the programs and
// the shipped banks (the teacher's in its folder banks). None when this
// tool is not installed so (a build tree's).
std::vector<InstalledProgram> installedPrograms();

} // namespace dozura::admin
