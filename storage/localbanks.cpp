#include "storage/localbanks.h"

namespace dozura {

namespace {

bool endsWith(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::string localBanksFolder(const std::string &executable, const std::string &program)
{
    for (const std::string &place : {"/usr/lib/" + program + "/" + program, std::string("/usr/bin/dozura-admin")}) {
        if (endsWith(executable, place))
            return executable.substr(0, executable.size() - place.size()) + "/var/lib/" + program + "/banks";
    }
    // The laboratory's folder of the Windows build, named with either
    // separator: the programs and the tool side by side.
    const std::size_t slash = executable.find_last_of("/\\");
    if (slash != std::string::npos) {
        const std::string name = executable.substr(slash + 1);
        if (name == program + ".exe" || name == "dozura-admin.exe")
            return executable.substr(0, slash + 1) + "banks";
    }
    return std::string();
}

LocalBanksFileSystem::LocalBanksFileSystem(FileSystem &files, std::string folder, std::set<std::string> bankNames)
    : files_(files), folder_(std::move(folder)), names_(std::move(bankNames))
{
}

std::string LocalBanksFileSystem::resolve(const std::string &path) const
{
    if (folder_.empty() || names_.count(path) == 0)
        return path;
    const std::string local = joinPath(folder_, path);
    return files_.exists(local) ? local : path;
}

bool LocalBanksFileSystem::exists(const std::string &path) const
{
    return files_.exists(resolve(path));
}

std::string LocalBanksFileSystem::readAll(const std::string &path) const
{
    return files_.readAll(resolve(path));
}

std::optional<unsigned> LocalBanksFileSystem::permissions(const std::string &path) const
{
    return files_.permissions(resolve(path));
}

bool LocalBanksFileSystem::replaceFile(const std::string &path, const std::string &bytes, const Replacement &how)
{
    return files_.replaceFile(path, bytes, how);
}

AppendOutcome LocalBanksFileSystem::appendLines(const std::string &path, const std::string &bytes, const Addition &how)
{
    return files_.appendLines(path, bytes, how);
}

} // namespace dozura
