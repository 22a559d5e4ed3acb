// bank build and bank dump: exercise banks from their sources and back.

#include "tools/admin/commands.h"

#include "storage/filesystem.h"
#include "storage/scramble.h"
#include "tools/admin/outputfile.h"
#include "tools/bankc/bank.h"

#include <iostream>

namespace dozura::admin {

namespace {

const char *const BankUsage =
    "Usage: dozura-admin bank build SOURCE BANK\n"
    "       dozura-admin bank dump BANK\n"
    "build: checks every exercise of the source (format in data/banks/FORMAT.md,\n"
    "       notation in data/NOTATION.md) and writes the scrambled bank file only\n"
    "       when all is right; faults are listed as FILE:LINE: reason.\n"
    "dump:  prints a bank file back as a source (its kind is told by its name,\n"
    "       e.g. CSTEEX.txt).\n";

void report(const std::string &file, const std::vector<bankc::Diagnostic> &errors)
{
    for (const bankc::Diagnostic &d : errors)
        std::cerr << bankc::formatDiagnostic(file, d) << '\n';
}

// "CSTEEX" of ".../CSTEEX.src" or ".../CSTEEX.txt".
std::string stem(const std::string &path)
{
    const std::string name = fileNameOf(path);
    return name.substr(0, name.rfind('.'));
}

int build(const std::string &sourcePath, const std::string &bankPath)
{
    if (const std::optional<int> refused = refuseOutputOverInput("bank", bankPath, {sourcePath}))
        return *refused;
    FileSystem &files = defaultFileSystem();
    std::string text;
    try {
        text = files.readAll(sourcePath);
    } catch (const FileError &e) {
        complain(sourcePath + ": " + e.what());
        return ExitFailure;
    }
    bankc::Compiled compiled = bankc::compileBank(text);
    // A source named after one bank that says it is another would put the
    // wrong exercises in the bank file the build names after the source.
    const std::string named = stem(sourcePath);
    if (compiled.ok() && fileNameOf(sourcePath).ends_with(".src") && bankc::bankType(named)
        && named != compiled.bank)
        compiled.errors.push_back({1, "the source " + fileNameOf(sourcePath) + " says 'bank: " + compiled.bank + "'"});
    if (!compiled.ok()) {
        report(sourcePath, compiled.errors);
        return ExitFailure;
    }
    // Not faults: the library's further forms that found no answer line.
    for (const bankc::Diagnostic &d : compiled.overCap)
        std::cout << bankc::formatDiagnostic(sourcePath, d) << '\n';
    std::string error;
    if (!writeOutput([&](FileSystem &out) { WriteScrambledFile(out, bankPath, compiled.lines); }, error)) {
        complain(bankPath + ": " + error);
        return ExitFailure;
    }
    return ExitOk;
}

int dump(const std::string &bankPath)
{
    const ExerciseType *type = bankc::bankType(stem(bankPath));
    if (!type) {
        complain(bankPath + ": the kind of bank is told by its name, one of CSTEEX.txt, CSSEEX.txt, CSTBEX.txt, "
                            "CSDEEX.txt, CPTEEX.txt, CPSEEX.txt, CPDEEX.txt");
        return ExitFailure;
    }
    LineList lines;
    try {
        ReadScrambledFile(defaultFileSystem(), bankPath, lines);
    } catch (const FileError &e) {
        complain(bankPath + ": " + e.what());
        return ExitFailure;
    }
    const bankc::Dumped dumped = bankc::dumpBank(*type, lines);
    if (!dumped.ok()) {
        report(bankPath, dumped.errors);
        return ExitFailure;
    }
    return writeStandardOutput(dumped.source) ? ExitOk : ExitFailure;
}

} // namespace

int bank(const Args &args)
{
    if (!args.empty() && args[0] == "--help") {
        std::cout << BankUsage;
        return ExitOk;
    }
    if (args.size() == 3 && args[0] == "build")
        return build(args[1], args[2]);
    if (args.size() == 2 && args[0] == "dump")
        return dump(args[1]);
    std::cerr << BankUsage;
    return ExitUsage;
}

} // namespace dozura::admin
