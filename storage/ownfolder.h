#pragma once
// The data drive of a build that keeps the record on the machine, one for
// each user: a folder of the user's own, which no other user can enter.

#include <string>

#include "storage/filesystem.h"

namespace dozura {

// The folder `name` in the user's data folder: $XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share (the home from $HOME, or from the
// system's account when it is unset).
std::string userDataFolder(const std::string &name);

// Prepares the user's own drive at the start: the folder, and any missing
// folder above it, is made for this user alone (0700; a folder that is
// already there keeps its permissions, as its user set them), and a folder
// that holds neither a record nor its backup gets a blank record (0600), so
// that the first start asks to register; a record lost beside its backup is
// left missing, for the start to say so. Throws FileError when the folder
// cannot be made or the record cannot be written.
void prepareOwnDrive(FileSystem &files, const std::string &folder);

} // namespace dozura
