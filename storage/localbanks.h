#pragma once
// The exercise banks a teacher installs (dozura-admin bank install) beside
// the banks a package ships. The package owns its banks' folder
// (/usr/share/dozura-a), which an upgrade or a reinstall puts back as it
// was; the teacher's banks live in a folder no package owns
// (/var/lib/dozura-a/banks), and the program reads a bank there before the
// shipped one. The laboratory's folder of the Windows build holds them in
// its folder banks, beside the shipped ones, which a new copy of the
// laboratory's folder puts back.

#include "storage/filesystem.h"

#include <set>
#include <string>

namespace dozura {

// The folder of the teacher's banks for the installed program `program`
// ("dozura-a") whose file is at `executable`: for a program installed
// under ROOT/usr (ROOT/usr/lib/PROGRAM/PROGRAM, or ROOT/usr/bin for the
// teachers' tool), ROOT/var/lib/PROGRAM/banks, where ROOT is empty on an
// installed machine and the folder of an unpacked package otherwise. In the
// laboratory's folder of the Windows build (FOLDER\PROGRAM.exe, or the
// teachers' tool FOLDER\dozura-admin.exe beside it), FOLDER\banks, the
// shipped banks being those of FOLDER. Empty for a Linux program that is
// not installed so (a build tree's).
std::string localBanksFolder(const std::string &executable, const std::string &program);

// The file system of the program with the teacher's banks over the shipped
// ones: a bank read by its bare name (the program reads its banks from its
// working directory) is read from `folder` when anything lies there under
// that name, and from the working directory otherwise. A link or another
// odd file there is refused as a bank that cannot be read, as in the
// working directory. Everything else passes through.
class LocalBanksFileSystem : public FileSystem {
public:
    LocalBanksFileSystem(FileSystem &files, std::string folder, std::set<std::string> bankNames);

    bool exists(const std::string &path) const override;
    std::string readAll(const std::string &path) const override;
    std::optional<unsigned> permissions(const std::string &path) const override;
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override;
    AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override;

    // Where a read of `path` goes.
    std::string resolve(const std::string &path) const;

private:
    FileSystem &files_;
    std::string folder_;
    std::set<std::string> names_;
};

} // namespace dozura
