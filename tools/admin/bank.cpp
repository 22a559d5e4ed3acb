// bank build, check, dump and install: exercise banks from their sources,
// checked again, written back as sources and put where the programs read
// them.

#include "tools/admin/commands.h"

#include "rules/exercisetypes.h"
#include "storage/filesystem.h"
#include "storage/scramble.h"
#include "tools/admin/bankpreview.h"
#include "tools/admin/installed.h"
#include "tools/admin/options.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/recordfiles.h"
#include "tools/admin/translation.h"
#include "tools/bankc/bank.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
// The C runtime of Windows has no links to look past, and Windows no root:
// a refusal is told as any other there.
#define lstat stat
// With 0 as the answer, the test `::geteuid() != 0` in removeBank is false on Windows, so the
// advice to run sudo is not printed there and the system's own reason is told instead.
static unsigned geteuid()
{
    return 0;
}
#endif

namespace dozura::admin {

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation files and leaves it in English; the
// lookup happens when tr() is called at printing. Print these constants through tr(), and remember
// that a changed word makes a new key, whose old translation no longer applies.
const char *const BankUsage = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank build [--verbose] SOURCE BANK\n"
    "       dozura-admin bank check BANK...\n"
    "       dozura-admin bank dump BANK\n"
    "       dozura-admin bank preview SOURCE-OR-BANK OUTDIR\n"
    "       dozura-admin bank install [--to FOLDER] BANK...\n"
    "       dozura-admin bank install [--to FOLDER] --list | --remove KIND\n"
    "Run 'dozura-admin bank SUBCOMMAND --help' for each one.\n");

const char *const BuildHelp = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank build [--verbose] SOURCE BANK\n"
    "Checks every exercise of the source (format in FORMAT.md, notation in\n"
    "NOTATION.md) and writes the scrambled bank file only when all is right;\n"
    "faults are listed as FILE:LINE: reason. What does not stop the build is\n"
    "listed as FILE:LINE: warning: reason: text lines that do not fit on one\n"
    "line of the exercise's screen, symbolization answers other than the\n"
    "five-form rule's; the rare forms of the phrasing library that find no\n"
    "answer line left are counted in one line.\n"
    "\n"
    "Options:\n"
    "  --verbose   list each rare form left out, at its exercise\n"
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

#ifdef _WIN32
// On Windows the laboratory's folder holds the programs, this tool and the
// shipped banks.
const char *const InstallHelp = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank install [--to FOLDER] BANK...\n"
    "       dozura-admin bank install [--to FOLDER] --list | --remove KIND\n"
    "Checks each bank as 'bank check' does and, only when every one is right,\n"
    "puts them all into the folder of the teacher's banks, banks in the\n"
    "laboratory's folder (the folder of the programs and of this tool), or none\n"
    "of them when one cannot be written. The programs read a bank there before\n"
    "the one shipped beside them, which stays as it was. The students' solved\n"
    "marks follow the exercise's number: a student who solved the old exercise\n"
    "N sees the new one as solved.\n"
    "\n"
    "Options:\n"
    "  --to FOLDER    install into, list or remove from this folder only\n"
    "  --list         show which bank of each kind each program reads: the\n"
    "                 teacher's or the shipped one\n"
    "  --remove KIND  take the teacher's bank of this kind away (CSTEEX and so\n"
    "                 on), so that the program reads the shipped one again\n"
    "  -h, --help     show this help\n"
    "\n"
    "Exit status: 0 when every bank was installed (or listed, or removed); 1\n"
    "when a bank is not right or could not be written (nothing is installed\n"
    "then); 2 when the arguments are wrong.\n");
#else
// The Windows text above and this one describe the same options and differ in the folders and in
// the advice about root. A change to an option has to be made in both.
const char *const InstallHelp = QT_TRANSLATE_NOOP(
    "dozura-admin",
    "Usage: dozura-admin bank install [--to FOLDER] BANK...\n"
    "       dozura-admin bank install [--to FOLDER] --list | --remove KIND\n"
    "Checks each bank as 'bank check' does and, only when every one is right,\n"
    "puts them all into the folders of the teacher's banks of the installed\n"
    "programs, /var/lib/dozura-a/banks and /var/lib/dozura-c/banks, or none of\n"
    "them when one cannot be written. The programs read a bank there before the\n"
    "one their package ships in /usr/share/dozura-a and /usr/share/dozura-c; no\n"
    "package owns those folders, so an upgrade or a reinstall keeps the\n"
    "teacher's banks. They belong to root: run it with sudo. The students'\n"
    "solved marks follow the exercise's number: a student who solved the old\n"
    "exercise N sees the new one as solved.\n"
    "\n"
    "Options:\n"
    "  --to FOLDER    install into, list or remove from this folder only\n"
    "  --list         show which bank of each kind each program reads: the\n"
    "                 teacher's or the shipped one\n"
    "  --remove KIND  take the teacher's bank of this kind away (CSTEEX and so\n"
    "                 on), so that the program reads the shipped one again\n"
    "  -h, --help     show this help\n"
    "\n"
    "Exit status: 0 when every bank was installed (or listed, or removed); 1\n"
    "when a bank is not right or could not be written (nothing is installed\n"
    "then); 2 when the arguments are wrong.\n");
#endif

// A diagnostic knows its line but not its file, so the caller hands in the path to print before
// it. Faults go to the error stream by default; build passes std::cout for the screen warnings,
// which are no reason to fail.
void report(const std::string &file, const std::vector<bankc::Diagnostic> &errors, std::ostream &out = std::cerr)
{
    for (const bankc::Diagnostic &d : errors)
        out << bankc::formatDiagnostic(file, d, bankTranslator()) << '\n';
}

// What does not stop a build, told as such: "FILE:LINE: warning: reason".
void warn(const std::string &file, const std::vector<bankc::Diagnostic> &warnings)
{
    // The message becomes the argument of "warning: %1" while the line number is kept, so a
    // diagnostic worded as a plain fault comes out as a warning at the same place. Use report for
    // diagnostics that already carry the word, or it is printed twice.
    for (const bankc::Diagnostic &d : warnings)
        std::cout << bankc::formatDiagnostic(file, {d.line, bankc::say("warning: %1", {d.message})}, bankTranslator())
                  << '\n';
}

// "CSTEEX" of ".../CSTEEX.src" or ".../CSTEEX.txt".
std::string stem(const std::string &path)
{
    // Only the last ending goes: "banks/CSTEEX.old.txt" gives "CSTEEX.old". A name without a dot
    // comes back whole, because rfind then gives npos and substr takes everything.
    const std::string name = fileNameOf(path);
    return name.substr(0, name.rfind('.'));
}

// The arguments of a subcommand; nullopt after the help or a complaint,
// with the exit code in `exit`.
std::optional<ParsedOptions> arguments(const Args &args, const std::vector<OptionSpec> &specs, const char *help,
                                       int &exit)
{
    // args[0] is the subcommand itself, so parsing starts one further on. This needs at least one
    // argument, which holds because bank() has matched args[0] before it calls here.
    bankc::Message error;
    auto parsed = parseOptions(Args(args.begin() + 1, args.end()), specs, error);
    // `exit` is written only on the two ways out that return nullopt; callers may read it only
    // then.
    if (!parsed) {
        complain(text(error) + "\n" + tr(help));
        exit = ExitUsage;
        return std::nullopt;
    }
    // Help asked for is a success and goes to standard output. It is answered before the caller
    // counts the operands, so `bank build --help` works without SOURCE and BANK.
    if (parsed->has("help")) {
        std::cout << tr(help);
        exit = ExitOk;
        return std::nullopt;
    }
    return parsed;
}

int build(const std::string &sourcePath, const std::string &bankPath, bool verbose)
{
    // Asked before anything is read or written: a BANK that names the SOURCE would replace the
    // teacher's text with the scrambled bank. The value that comes back is already the exit code.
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
    // The compiler gets the text alone, without its path, so the check of the file's name against
    // the bank it declares has to be made here.
    bankc::Compiled compiled = bankc::compileBank(text);
    // A source named after one bank that says it is another would put the
    // wrong exercises in the bank file the build names after the source.
    const std::string named = stem(sourcePath);
    if (compiled.ok() && fileNameOf(sourcePath).ends_with(".src") && bankc::bankType(named)
        && named != compiled.bank)
        compiled.errors.push_back({1, bankc::say("the source %1 says 'bank: %2'", {bankc::words(fileNameOf(sourcePath)),
                                                                                  bankc::words(compiled.bank)})});
    // Up to here the bank file has not been touched, so a source with faults leaves an earlier
    // bank as it was.
    if (!compiled.ok()) {
        report(sourcePath, compiled.errors);
        return ExitFailure;
    }
    // Not faults: the library's further forms that found no answer line
    // (rare ones, by their rank: counted unless asked for), symbolization
    // answers other than the five-form rule's choice, and the text lines
    // that the screen cannot show on one line (warnings already).
    if (verbose)
        warn(sourcePath, compiled.overCap);
    else if (!compiled.overCap.empty())
        std::cout << sourcePath << ": "
                  << say("warning: %1",
                         {bankc::counted(static_cast<long long>(compiled.overCap.size()),
                                         "%1 rare form over the cap, not stored (--verbose lists it)",
                                         "%1 rare forms over the cap, not stored (--verbose lists them)")})
                  << '\n';
    // Warnings are printed before the bank is written, so they are seen even when the writing
    // fails, and they do not change the exit code.
    warn(sourcePath, compiled.notes);
    report(sourcePath, screenWarnings(compiled), std::cout);
    std::string error;
    // The bank has to be written through the FileSystem that writeOutput hands in, not through
    // defaultFileSystem(), so that a failure comes back as false with its reason in `error`.
    if (!writeOutput([&](FileSystem &out) { WriteScrambledFile(out, bankPath, compiled.lines); }, error)) {
        complain(bankPath + ": " + error);
        return ExitFailure;
    }
    return ExitOk;
}

// A compiled bank read back and checked again; its type when it is right.
const ExerciseType *checked(const std::string &bankPath, LineList &lines)
{
    // The kind comes from the file's name, since the reading below needs to be told which type of
    // exercises to expect. A right bank under a name that is no kind is therefore refused before
    // it is opened.
    const ExerciseType *type = bankc::bankType(stem(bankPath));
    if (!type) {
        complain(bankPath + ": "
                 + tr("the kind of bank is told by its name, one of CSTEEX.txt, CSSEEX.txt, CSTBEX.txt, "
                      "CSDEEX.txt, CPTEEX.txt, CPSEEX.txt, CPDEEX.txt"));
        return nullptr;
    }
    // `lines` is the second result: install keeps it and writes it out later. It may be used only
    // when the returned type is not null, because a failure can come after it was filled.
    try {
        ReadScrambledFile(defaultFileSystem(), bankPath, lines);
    } catch (const FileError &e) {
        complain(bankPath + ": " + fileFault(e.what()));
        return nullptr;
    }
    // Turning the bank back into a source is the check itself; the source text made on the way is
    // dropped here, while dump() prints it.
    const bankc::Dumped dumped = bankc::dumpBank(*type, lines);
    if (!dumped.ok()) {
        report(bankPath, dumped.errors);
        return nullptr;
    }
    return type;
}

// One bad bank does not end the run. Given three banks of which the second is damaged, the first
// and third are still reported as right, and the failure set by the second stays to the end.
int check(const Args &banks)
{
    int exit = ExitOk;
    for (const std::string &path : banks) {
        // Declared inside the loop, so that each bank is read into an empty list and no lines of
        // the one before are left in it.
        LineList lines;
        if (checked(path, lines))
            std::cout << say("%1: right, every exercise checked", {bankc::words(path)}) << '\n';
        else
            exit = ExitFailure;
    }
    return exit;
}

// Takes the same steps as checked(), but needs the source text that checked() does not hand on. A
// change in how a bank is read or refused belongs in both.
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
    // The source is held in memory until the whole bank has passed, so a damaged bank puts no half
    // source into a file that standard output was redirected to.
    const bankc::Dumped dumped = bankc::dumpBank(*type, lines);
    if (!dumped.ok()) {
        report(bankPath, dumped.errors);
        return ExitFailure;
    }
    // Output is often redirected to a file here, so a write that fails, on a full disk for
    // example, has to show in the exit code.
    return writeStandardOutput(dumped.source) ? ExitOk : ExitFailure;
}

// Told when no program is found where this tool looks for them.
void complainNoProgram()
{
#ifdef _WIN32
    complain(tr("no program found beside this tool (no dozura-a.exe or dozura-c.exe in its folder): name the folder "
                "with --to FOLDER"));
#else
    complain(tr("no installed program found (no /usr/share/dozura-a or /usr/share/dozura-c): name the folder "
                "with --to FOLDER"));
#endif
}

// The programs whose banks a command works on: those installed beside this
// tool, or, with --to, that folder alone.
std::vector<InstalledProgram> programsFor(const ParsedOptions &options)
{
    // With --to the name and the shipped folder stay empty, and later code relies on that: an
    // empty name means the folder is not created and no heading is listed, an empty shipped folder
    // means no shipped path is told. The list then has one entry, so "no program found" can come
    // up only without --to.
    if (options.values.count("to"))
        return {{std::string(), std::string(), options.values.at("to")}};
    return installedPrograms();
}

// Whether the banks can be written into the folder; the reason told when
// not. The folder of the teacher's banks of an installed program is made
// when it is not there yet (`make`), a folder named with --to is not.
bool writableFolder(const std::string &folder, bool make)
{
    // create_directories leaves `ec` clear when the folder is already there. Without `make`
    // nothing is tried and `ec` stays clear as well, so the tests below decide alone.
    std::error_code ec;
    if (make)
        std::filesystem::create_directories(fsPath(folder), ec);
#ifdef _WIN32
    // Windows tells whether a folder takes a file only when one is written
    // there: a refusal then undoes the install as any failed write does.
    if (!ec && std::filesystem::is_directory(fsPath(folder), ec))
        return true;
    // Reached when is_directory says no without giving an error, as for a plain file at that path;
    // the message below needs a reason to show.
    if (!ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    complain(say("%1: the banks cannot be written into this folder (%2)",
                 {bankc::words(folder), bankc::words(ec.message())}));
    return false;
#else
    if (!ec && ::access(folder.c_str(), W_OK) == 0)
        return true;
    // errno is taken at once, before another call can change it. When `ec` is set, access() was
    // not called at all and errno says nothing about this folder, so `ec` goes first.
    const int why = ec ? ec.value() : errno;
    // The nearest folder that is there tells whose it is.
    std::string nearest = folder;
    struct stat owner {};
    // Climbs until stat finds something. If /var/lib/dozura-a/banks and /var/lib/dozura-a are both
    // missing, it stops at /var/lib and takes that folder's owner. The search for a slash starts
    // at index 1, so a path like "/var" or a bare relative name ends the loop.
    while (::stat(nearest.c_str(), &owner) != 0 && nearest.find('/', 1) != std::string::npos)
        nearest = std::filesystem::path(nearest).parent_path().string();
    // Advice to use sudo is given only where it can help: the refusal is about permissions, the
    // folder is root's and the user is not root. A missing --to folder or a read-only file system
    // gets the system's reason instead.
    if ((why == EACCES || why == EPERM) && owner.st_uid == 0 && ::geteuid() != 0) {
        complain(say("%1: this folder belongs to root; installing banks there needs root: run 'sudo "
                     "dozura-admin bank install ...'",
                     {bankc::words(folder)}));
    } else {
        complain(say("%1: the banks cannot be written into this folder (%2)",
                     {bankc::words(folder), bankc::words(std::strerror(why))}));
    }
    return false;
#endif
}

// Works in stages: check every bank, find the folders, test every folder, then write while noting
// what was there before. Faults that can be foreseen are met in the early stages, when no bank has
// been replaced and nothing needs undoing.
int install(const ParsedOptions &options)
{
    const std::vector<std::string> &banks = options.operands;
    // Every bank is checked before any is copied.
    std::vector<LineList> contents(banks.size());
    // A flag instead of an early return, so that the faults of all the banks are told in one run.
    // contents[i] belongs to banks[i], and what is written later is what was checked here, even if
    // the file changes in between.
    bool allRight = true;
    for (std::size_t i = 0; i < banks.size(); ++i)
        if (!checked(banks[i], contents[i]))
            allRight = false;
    if (!allRight) {
        complain(tr("nothing installed: a bank is not right"));
        return ExitFailure;
    }
    const std::vector<InstalledProgram> programs = programsFor(options);
    if (programs.empty()) {
        complainNoProgram();
        return ExitFailure;
    }
    // All the folders are tested before the first write, so a second program's folder that refuses
    // does not leave the first one changed. A program with a name is an installed one, and its
    // folder may be made here; undo takes back bank files, not such a folder.
    for (const InstalledProgram &p : programs)
        if (!writableFolder(p.local, !p.name.empty()))
            return ExitFailure;
    // All or nothing: each bank is put in place whole, and when one cannot
    // be, those put before it are put back as they were.
    struct Done {
        std::string path;
        // nullopt means that no file was there, so undoing removes the new one. An empty string is
        // different: an empty file was there, and it is written back empty.
        std::optional<std::string> before;
    };
    std::vector<Done> done;
    // Goes backwards because two operands can share a target, as a/CSTEEX.txt and b/CSTEEX.txt do.
    // The second step then holds a's bank as `before` and the first holds the original; undone in
    // reverse, the original is written last and stays.
    const auto undo = [&] {
        for (auto d = done.rbegin(); d != done.rend(); ++d) {
            std::string ignored;
            std::error_code ignoredFault;
            // `before` holds the file's bytes as they were read, still scrambled, so they are
            // written back as they are, without WriteScrambledFile. Faults while undoing are
            // dropped, since the failure that led here is already being told.
            if (d->before)
                writeOutput(d->path, *d->before, ignored);
            else
                std::filesystem::remove(fsPath(d->path), ignoredFault);
        }
    };
    // Every program gets every bank: three banks and two programs make six steps, all in the one
    // `done` list, so a failure at the last undoes the first five.
    for (const InstalledProgram &p : programs) {
        for (std::size_t i = 0; i < banks.size(); ++i) {
            // Only the file's name is kept: exams/CSTEEX.txt goes to CSTEEX.txt in the program's
            // folder, the name by which the kind was told in checked().
            const std::string target = joinPath(p.local, fileNameOf(banks[i]));
            Done step{target, std::nullopt};
            // The old bank is read before the new one is written over it. If it is there but
            // cannot be read, the install stops, because it could not be put back later.
            try {
                if (defaultFileSystem().exists(target))
                    step.before = defaultFileSystem().readAll(target);
            } catch (const FileError &e) {
                complain(target + ": " + fileFault(e.what()));
                undo();
                complain(tr("nothing installed"));
                return ExitFailure;
            }
            std::string error;
            // Written anew from the checked lines rather than copied from the operand's file.
            if (!writeOutput([&](FileSystem &out) { WriteScrambledFile(out, target, contents[i]); }, error)) {
                complain(target + ": " + error);
                undo();
                complain(tr("nothing installed"));
                return ExitFailure;
            }
            // Noted only after the write succeeded. A target whose write failed is not in `done`
            // and undo does not touch it, which relies on writeOutput leaving the old file in
            // place when it fails.
            done.push_back(std::move(step));
        }
    }
    // Told only after the last write, so no bank is called installed that is then taken back.
    for (const Done &d : done)
        std::cout << say("%1: installed", {bankc::words(d.path)}) << '\n';
    return ExitOk;
}

// Which bank of each kind each program reads.
int listBanks(const ParsedOptions &options)
{
    const std::vector<InstalledProgram> programs = programsFor(options);
    if (programs.empty()) {
        complainNoProgram();
        return ExitFailure;
    }
    // The whole listing is gathered first and written in one go, so one result tells whether it
    // came out.
    std::string out;
    for (const InstalledProgram &p : programs) {
        if (!p.name.empty())
            out += p.name + ":\n";
        for (const ExerciseType &type : exerciseTypes()) {
            const std::string local = joinPath(p.local, type.bankFile);
            std::string line;
            // The order of the tests follows the order in which the programs read: the teacher's
            // bank hides the shipped one. Only its presence is looked at, not whether the bank is
            // right; the shipped path is put together from the folder and the name without a look
            // at the disk.
            if (defaultFileSystem().exists(local))
                line = say("%1  %2 (the teacher's, installed with bank install)",
                           {bankc::words(type.bankFile), bankc::words(local)});
            else if (!p.shipped.empty())
                line = say("%1  %2 (shipped with the package)",
                           {bankc::words(type.bankFile), bankc::words(joinPath(p.shipped, type.bankFile))});
            else
                line = say("%1  none here: the program reads its shipped bank", {bankc::words(type.bankFile)});
            out += "  " + line + "\n";
        }
    }
    return writeStandardOutput(out) ? ExitOk : ExitFailure;
}

// The teacher's bank of one kind taken away: the program reads the shipped
// one again.
int removeBank(const ParsedOptions &options)
{
    // Both endings are four characters long, so "CSTEEX.txt" and "CSTEEX.src" become "CSTEEX". A
    // folder in front is not taken off. at() relies on the caller having seen --remove, and the
    // complaint below quotes the word as it was typed.
    std::string kind = options.values.at("remove");
    if (kind.ends_with(".txt") || kind.ends_with(".src"))
        kind = kind.substr(0, kind.size() - 4);
    const ExerciseType *type = bankc::bankType(kind);
    if (!type)
        return usageError("bank", bankc::say("--remove takes a kind of bank, one of CSTEEX, CSSEEX, CSTBEX, CSDEEX, "
                                             "CPTEEX, CPSEEX, CPDEEX, not '%1'",
                                             {bankc::words(options.values.at("remove"))}));
    const std::vector<InstalledProgram> programs = programsFor(options);
    if (programs.empty()) {
        complainNoProgram();
        return ExitFailure;
    }
    // Each program is handled by itself, with no undoing: a failure in one folder is remembered
    // while the others still go on. A bank that is not there is no failure, so removing twice ends
    // well.
    int exit = ExitOk;
    for (const InstalledProgram &p : programs) {
        const std::string local = joinPath(p.local, type->bankFile);
        // Whatever lies at the name is the teacher's (a link is removed,
        // never followed); a folder there is not a bank to remove.
        std::error_code ec;
        // Looks at the link and not at its target, so a link whose target is gone still counts as
        // something to remove. When an entry is found `ec` is clear, and the test further down
        // sees only a fault of the removal.
        const std::filesystem::file_status st = std::filesystem::symlink_status(fsPath(local), ec);
        if (!std::filesystem::exists(st)) {
            std::cout << say("%1: no bank of the teacher's here; the shipped one is read", {bankc::words(local)}) << '\n';
            continue;
        }
        // The folder test is needed because filesystem::remove would delete an empty folder
        // without complaint. It uses the status taken above, so a link to a folder counts as a
        // link and is removed.
        if (std::filesystem::is_directory(st))
            ec = std::make_error_code(std::errc::is_a_directory);
        else
            std::filesystem::remove(fsPath(local), ec);
        if (ec) {
            // The message names the folder and not the bank, because on Unix it is the right to
            // write in the folder that decides whether an entry can be removed.
            if ((ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted) && ::geteuid() != 0)
                complain(say("%1: this folder belongs to root; removing a bank there needs root: run 'sudo "
                             "dozura-admin bank install --remove ...'",
                             {bankc::words(p.local)}));
            else
                complain(say("%1: the bank could not be removed (%2)", {bankc::words(local), bankc::words(ec.message())}));
            exit = ExitFailure;
            continue;
        }
        // With --to no shipped folder is known, so nothing is said about which bank is read next.
        std::cout << (p.shipped.empty()
                          ? say("%1: removed", {bankc::words(local)})
                          : say("%1: removed; the program reads %2 again",
                                {bankc::words(local), bankc::words(joinPath(p.shipped, type->bankFile))}))
                  << '\n';
    }
    return exit;
}

} // namespace

int bank(const Args &args)
{
    // No argument at all gives an empty name, which matches no branch and falls through to the
    // usage at the end.
    const std::string sub = args.empty() ? std::string() : args[0];
    int exit = ExitOk;
    if (sub == "build") {
        const auto parsed = arguments(args, {{"verbose"}}, BuildHelp, exit);
        if (!parsed)
            return exit;
        // A wrong number of operands prints the help on the error stream, so it does not mix with
        // real output, and gives the usage exit code.
        if (parsed->operands.size() != 2) {
            std::cerr << tr(BuildHelp);
            return ExitUsage;
        }
        return build(parsed->operands[0], parsed->operands[1], parsed->has("verbose"));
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
        // The `true` marks an option that takes a value, later read from options.values; "list" is
        // a plain flag. --to may go with all three uses, since install, listBanks and removeBank
        // find their folders through programsFor.
        const auto parsed = arguments(args, {{"to", true}, {"list"}, {"remove", true}}, InstallHelp, exit);
        if (!parsed)
            return exit;
        const bool list = parsed->has("list"), remove = parsed->has("remove");
        if (list && remove)
            return usageError("bank", "--list and --remove do not go together");
        // The kind is the value of --remove and not an operand, so `--remove CSTEEX` passes, while
        // `--remove CSTEEX CPTEEX` leaves one operand over and is refused rather than half obeyed.
        if ((list || remove) && !parsed->operands.empty())
            return usageError("bank", list ? "--list takes no BANK" : "--remove takes no BANK");
        if (list)
            return listBanks(*parsed);
        if (remove)
            return removeBank(*parsed);
        // Tested after --list and --remove, which are right without operands; a plain install
        // needs at least one bank.
        if (parsed->operands.empty()) {
            std::cerr << tr(InstallHelp);
            return ExitUsage;
        }
        return install(*parsed);
    }
    // Help that was asked for goes to standard output with success; the same text after a missing
    // or unknown subcommand goes to the error stream with the usage code.
    if (sub == "--help" || sub == "-h") {
        std::cout << tr(BankUsage);
        return ExitOk;
    }
    std::cerr << tr(BankUsage);
    return ExitUsage;
}

} // namespace dozura::admin
