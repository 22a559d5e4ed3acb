#pragma once
// The refused answers kept on student disks ("respostas.txt" beside
// "id.txt"), as dozura-admin refused and class --exercises read them.

#include <string>
#include <vector>

#include "storage/refusedanswers.h"

namespace dozura::admin {

struct RefusedRead {
    std::string path;                  // the respostas.txt read
    bool found = false;                // the disk has one
    std::vector<RefusedAnswer> answers; // each of a type (refusedTypeOf)
    std::size_t otherLines = 0;         // lines of another layout, left out
    std::string reason;                // why it could not be read
};

// The "respostas.txt" an operand names: the file itself, the one in a
// folder (a disk's root), or the one beside a record file.
std::string refusedPathOf(const std::string &operand);
// One name for a file however an operand names it, so that a disk given
// twice counts once.
std::string sameFileKey(const std::string &path);
RefusedRead readRefused(const std::string &operand);

} // namespace dozura::admin
