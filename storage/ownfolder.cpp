#include "storage/ownfolder.h"

#include "storage/record.h"
#include "storage/scramble.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dozura {

namespace {

std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && *home == '/')
        return home;
    if (const passwd *account = ::getpwuid(::getuid()); account && account->pw_dir)
        return account->pw_dir;
    return "/";
}

// Makes each missing folder of the path, for this user alone.
bool makeFolders(const std::string &folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const auto slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash)))
        return false;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // The umask cannot make it wider; a narrower one is widened for its
    // user only, who must be able to enter it.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::chmod(folder.c_str(), 0700) == 0;
}

} // namespace

std::string userDataFolder(const std::string &name)
{
    const char *data = std::getenv("XDG_DATA_HOME");
    const std::string base = data && *data == '/' ? std::string(data) : joinPath(homeFolder(), ".local/share");
    return joinPath(base, name);
}

void prepareOwnDrive(FileSystem &files, const std::string &folder)
{
    if (!makeFolders(folder))
        throw FileError("Cannot create folder " + fileNameOf(folder));
    const DataDrive drive{'C', folder};
    // A folder that keeps a backup has had a record: its loss is told at
    // the start as for any drive, and the backup stays for the teacher,
    // rather than a blank record going over it at the next start.
    if (files.exists(drive.recordPath()) || files.exists(drive.backupPath()))
        return;
    Replacement how;
    how.permissions = 0600;
    files.replaceFile(drive.recordPath(), encodeLines(freshRecord()), how);
}

} // namespace dozura
