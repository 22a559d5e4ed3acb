// bank build, check, dump and install: exercise banks from their sources,
// checked again, written back as sources and put where the programs read
// them.

#include "tools/admin/commands.h"

#include "storage/filesystem.h"
#include "storage/scramble.h"
#include "tools/admin/bankpreview.h"
#include "tools/admin/options.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/translation.h"
#include "tools/bankc/bank.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace dozura::admin {

namespace {

const char *const BankUsage = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank build SOURCE BANK\n"
    "       dozura-admin bank check BANK...\n"
    "       dozura-admin bank dump BANK\n"
    "       dozura-admin bank preview SOURCE-OR-BANK OUTDIR\n"
    "       dozura-admin bank install [--to FOLDER] BANK...\n"
    "Run 'dozura-admin bank SUBCOMMAND --help' for each one.\n");

const char *const BuildHelp = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank build SOURCE BANK\n"
    "Checks every exercise of the source (format in FORMAT.md, notation in\n"
    "NOTATION.md) and writes the scrambled bank file only when all is right;\n"
    "faults are listed as FILE:LINE: reason. Text lines that do not fit on one\n"
    "line of the exercise's screen are warned about in the same form.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help\n"
    "\n"
    "Exit status: 0 when the bank was written; 1 when the source has faults or\n"
    "the bank could not be written; 2 when the arguments are wrong.\n");

const char *const CheckHelp = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank check BANK...\n"
    "Tells whether compiled banks are well formed and pass every check of the\n"
    "compiler: each bank is read back into its source and checked again, so that\n"
    "a damaged or hand-copied bank is caught before it reaches the students. The\n"
    "kind of bank is told by its name (CSTEEX.txt and so on).\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help\n"
    "\n"
    "Exit status: 0 when every bank is right; 1 when some bank is not; 2 when\n"
    "the arguments are wrong.\n");

const char *const DumpHelp = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank dump BANK\n"
    "Prints a bank file back as a source (its kind is told by its name, e.g.\n"
    "CSTEEX.txt). Building the printed source gives the same bank again.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help\n"
    "\n"
    "Exit status: 0 when the source was printed; 1 when the bank could not be\n"
    "read or is not one this tool could have written; 2 when the arguments are\n"
    "wrong.\n");

const char *const PreviewHelp = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank preview SOURCE-OR-BANK OUTDIR\n"
    "Draws every exercise of a bank source (.src) or bank (.txt) as the student\n"
    "sees it, with the program's own screens, one picture each in OUTDIR\n"
    "(exercise-01.png and so on). Warns, as FILE:LINE: warning, where a text\n"
    "line does not fit on one line of its screen, or where a formula or a\n"
    "quoted phrase would be broken.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help\n"
    "\n"
    "Exit status: 0 when the pictures were drawn; 1 when the bank has faults or\n"
    "a picture could not be written; 2 when the arguments are wrong.\n");

const char *const InstallHelp = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank install [--to FOLDER] BANK...\n"
    "Checks each bank as 'bank check' does and, only when every one is right,\n"
    "copies them into the bank folders of the installed programs\n"
    "(/usr/share/dozura-a and /usr/share/dozura-c), replacing the banks of the\n"
    "same name. Those folders belong to root: run it with sudo. The students'\n"
    "solved marks follow the exercise's number: a student who solved the old\n"
    "exercise N sees the new one as solved.\n"
    "\n"
    "Options:\n"
    "  --to FOLDER  install into this folder only\n"
    "  -h, --help   show this help\n"
    "\n"
    "Exit status: 0 when every bank was installed; 1 when a bank is not right\n"
    "or could not be copied (nothing is copied when a bank is not right); 2\n"
    "when the arguments are wrong.\n");

void report(const std::string &file, const std::vector<bankc::Diagnostic> &errors, std::ostream &out = std::cerr)
{
    for (const bankc::Diagnostic &d : errors)
        out << bankc::formatDiagnostic(file, d, bankTranslator()) << '\n';
}

// "CSTEEX" of ".../CSTEEX.src" or ".../CSTEEX.txt".
std::string stem(const std::string &path)
{
    const std::string name = fileNameOf(path);
    return name.substr(0, name.rfind('.'));
}

// The arguments of a subcommand; nullopt after the help or a complaint,
// with the exit code in `exit`.
std::optional<ParsedOptions> arguments(const Args &args, const std::vector<OptionSpec> &specs, const char *help,
                                       int &exit)
{
    bankc::Message error;
    auto parsed = parseOptions(Args(args.begin() + 1, args.end()), specs, error);
    if (!parsed) {
        complain(text(error) + "\n" + tr(help));
        exit = ExitUsage;
        return std::nullopt;
    }
    if (parsed->has("help")) {
        std::cout << tr(help);
        exit = ExitOk;
        return std::nullopt;
    }
    return parsed;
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
        complain(sourcePath + ": " + fileFault(e.what()));
        return ExitFailure;
    }
    bankc::Compiled compiled = bankc::compileBank(text);
    // A source named after one bank that says it is another would put the
    // wrong exercises in the bank file the build names after the source.
    const std::string named = stem(sourcePath);
    if (compiled.ok() && fileNameOf(sourcePath).ends_with(".src") && bankc::bankType(named)
        && named != compiled.bank)
        compiled.errors.push_back({1, bankc::say("the source %1 says 'bank: %2'", {bankc::words(fileNameOf(sourcePath)),
                                                                                  bankc::words(compiled.bank)})});
    if (!compiled.ok()) {
        report(sourcePath, compiled.errors);
        return ExitFailure;
    }
    // Not faults: the library's further forms that found no answer line,
    // symbolization answers other than the five-form rule's choice, and the
    // text lines that the screen cannot show on one line.
    report(sourcePath, compiled.overCap, std::cout);
    report(sourcePath, compiled.notes, std::cout);
    report(sourcePath, screenWarnings(compiled), std::cout);
    std::string error;
    if (!writeOutput([&](FileSystem &out) { WriteScrambledFile(out, bankPath, compiled.lines); }, error)) {
        complain(bankPath + ": " + error);
        return ExitFailure;
    }
    return ExitOk;
}

// A compiled bank read back and checked again; its type when it is right.
const ExerciseType *checked(const std::string &bankPath, LineList &lines)
{
    const ExerciseType *type = bankc::bankType(stem(bankPath));
    if (!type) {
        complain(bankPath + ": "
                 + tr("the kind of bank is told by its name, one of CSTEEX.txt, CSSEEX.txt, CSTBEX.txt, "
                      "CSDEEX.txt, CPTEEX.txt, CPSEEX.txt, CPDEEX.txt"));
        return nullptr;
    }
    try {
        ReadScrambledFile(defaultFileSystem(), bankPath, lines);
    } catch (const FileError &e) {
        complain(bankPath + ": " + fileFault(e.what()));
        return nullptr;
    }
    const bankc::Dumped dumped = bankc::dumpBank(*type, lines);
    if (!dumped.ok()) {
        report(bankPath, dumped.errors);
        return nullptr;
    }
    return type;
}

int check(const Args &banks)
{
    int exit = ExitOk;
    for (const std::string &path : banks) {
        LineList lines;
        if (checked(path, lines))
            std::cout << say("%1: right, every exercise checked", {bankc::words(path)}) << '\n';
        else
            exit = ExitFailure;
    }
    return exit;
}

int dump(const std::string &bankPath)
{
    const ExerciseType *type = bankc::bankType(stem(bankPath));
    if (!type) {
        complain(bankPath + ": "
                 + tr("the kind of bank is told by its name, one of CSTEEX.txt, CSSEEX.txt, CSTBEX.txt, "
                      "CSDEEX.txt, CPTEEX.txt, CPSEEX.txt, CPDEEX.txt"));
        return ExitFailure;
    }
    LineList lines;
    try {
        ReadScrambledFile(defaultFileSystem(), bankPath, lines);
    } catch (const FileError &e) {
        complain(bankPath + ": " + fileFault(e.what()));
        return ExitFailure;
    }
    const bankc::Dumped dumped = bankc::dumpBank(*type, lines);
    if (!dumped.ok()) {
        report(bankPath, dumped.errors);
        return ExitFailure;
    }
    return writeStandardOutput(dumped.source) ? ExitOk : ExitFailure;
}

// The bank folders of the installed programs: beside this tool's own
// folder, as the packages lay them out (/usr/bin and /usr/share/dozura-a).
std::vector<std::string> installedBankFolders()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path share = ec ? std::filesystem::path("/usr/share")
                                           : self.parent_path().parent_path() / "share";
    std::vector<std::string> folders;
    for (const char *program : {"dozura-a", "dozura-c"})
        if (std::filesystem::is_directory(share / program, ec))
            folders.push_back((share / program).string());
    return folders;
}

int install(const ParsedOptions &options)
{
    const std::vector<std::string> &banks = options.operands;
    // Every bank is checked before any is copied.
    std::vector<LineList> contents(banks.size());
    bool allRight = true;
    for (std::size_t i = 0; i < banks.size(); ++i)
        if (!checked(banks[i], contents[i]))
            allRight = false;
    if (!allRight) {
        complain(tr("nothing installed: a bank is not right"));
        return ExitFailure;
    }
    const std::vector<std::string> folders =
        options.values.count("to") ? std::vector<std::string>{options.values.at("to")} : installedBankFolders();
    if (folders.empty()) {
        complain(tr("no installed program found (no /usr/share/dozura-a or /usr/share/dozura-c): name the folder "
                    "with --to FOLDER"));
        return ExitFailure;
    }
    int exit = ExitOk;
    for (const std::string &folder : folders) {
        if (::access(folder.c_str(), W_OK) != 0) {
            const int why = errno;
            struct stat owner {};
            const bool root = ::stat(folder.c_str(), &owner) == 0 && owner.st_uid == 0;
            if ((why == EACCES || why == EPERM) && root) {
                complain(say("%1: this folder belongs to root; installing banks there needs root: run 'sudo "
                             "dozura-admin bank install ...'",
                             {bankc::words(folder)}));
            } else {
                complain(say("%1: the banks cannot be written into this folder (%2)",
                             {bankc::words(folder), bankc::words(std::strerror(why))}));
            }
            exit = ExitFailure;
            continue;
        }
        for (std::size_t i = 0; i < banks.size(); ++i) {
            const std::string target = joinPath(folder, fileNameOf(banks[i]));
            std::string error;
            if (!writeOutput([&](FileSystem &out) { WriteScrambledFile(out, target, contents[i]); }, error)) {
                complain(target + ": " + error);
                exit = ExitFailure;
                continue;
            }
            std::cout << say("%1: installed", {bankc::words(target)}) << '\n';
        }
    }
    return exit;
}

} // namespace

int bank(const Args &args)
{
    const std::string sub = args.empty() ? std::string() : args[0];
    int exit = ExitOk;
    if (sub == "build") {
        const auto parsed = arguments(args, {}, BuildHelp, exit);
        if (!parsed)
            return exit;
        if (parsed->operands.size() != 2) {
            std::cerr << tr(BuildHelp);
            return ExitUsage;
        }
        return build(parsed->operands[0], parsed->operands[1]);
    }
    if (sub == "check") {
        const auto parsed = arguments(args, {}, CheckHelp, exit);
        if (!parsed)
            return exit;
        if (parsed->operands.empty()) {
            std::cerr << tr(CheckHelp);
            return ExitUsage;
        }
        return check(parsed->operands);
    }
    if (sub == "dump") {
        const auto parsed = arguments(args, {}, DumpHelp, exit);
        if (!parsed)
            return exit;
        if (parsed->operands.size() != 1) {
            std::cerr << tr(DumpHelp);
            return ExitUsage;
        }
        return dump(parsed->operands[0]);
    }
    if (sub == "preview") {
        const auto parsed = arguments(args, {}, PreviewHelp, exit);
        if (!parsed)
            return exit;
        if (parsed->operands.size() != 2) {
            std::cerr << tr(PreviewHelp);
            return ExitUsage;
        }
        return preview(parsed->operands[0], parsed->operands[1]);
    }
    if (sub == "install") {
        const auto parsed = arguments(args, {{"to", true}}, InstallHelp, exit);
        if (!parsed)
            return exit;
        if (parsed->operands.empty()) {
            std::cerr << tr(InstallHelp);
            return ExitUsage;
        }
        return install(*parsed);
    }
    if (sub == "--help" || sub == "-h") {
        std::cout << tr(BankUsage);
        return ExitOk;
    }
    std::cerr << tr(BankUsage);
    return ExitUsage;
}

} // namespace dozura::admin
