/*
 * Works out from the running executable's path which of two programs are installed around it and
 * where their shipped and local banks lie. On Windows the programs found share one folder and one
 * entry; elsewhere each has its own. An empty list means that no such layout was recognised.
 */
#include "tools/admin/installed.h"

#include "storage/filesystem.h"
#include "storage/localbanks.h"

#include <filesystem>
#ifdef _WIN32
#include <windows.h>
#endif

namespace dozura::admin {

std::vector<InstalledProgram> installedPrograms()
{
#ifdef _WIN32
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (length == 0)
            return {};
        // A path that does not fit fills the buffer and returns its full size, so only a smaller
        // length is complete; otherwise the buffer doubles.
        if (length < self.size()) {
            self.resize(length);
            break;
        }
        self.resize(self.size() * 2);
    }
    // Both programs read the one folder: it is told and written once.
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    std::error_code found;
    std::string names;
    for (const char *name : {"dozura-a", "dozura-c"})
        if (std::filesystem::is_regular_file(folder / (std::string(name) + ".exe"), found))
            names += (names.empty() ? "" : ", ") + std::string(name);
    if (names.empty())
        return {};
    return {{names, utf8Path(folder), localBanksFolder(utf8Path(self), "dozura-a")}};
#else
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string exe = ec ? std::string("/usr/bin/dozura-admin") : self.string();
    // /usr/bin/dozura-admin leads to /usr/share.
    const std::filesystem::path share = std::filesystem::path(exe).parent_path().parent_path() / "share";
    std::vector<InstalledProgram> programs;
    for (const char *name : {"dozura-a", "dozura-c"}) {
        const std::string local = localBanksFolder(exe, name);
        if (!local.empty() && std::filesystem::is_directory(share / name, ec))
            programs.push_back({name, (share / name).string(), local});
    }
    return programs;
#endif
}

} // namespace dozura::admin
