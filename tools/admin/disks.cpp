// new-disk and show: blank student disks, and what a record holds.

#include "tools/admin/commands.h"

#include "storage/cp1252.h"
#include "storage/record.h"
#include "storage/scramble.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/recordfiles.h"
#include "tools/admin/recordsummary.h"
#include "tools/admin/translation.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace dozura::admin {

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves the English literal in place.
// The refusal rule, the ownership rule and the exit codes told here are kept by newDisk, ownerOf
// and giveTo, so a change to them has to be made here as well.
const char *const NewDiskHelp = QT_TRANSLATE_NOOP("dozura-admin", R"(Usage: dozura-admin new-disk [--owner USER] FOLDER...
Prepares blank student disks: writes the record of a blank disk, id.txt, into
each FOLDER (the root of a mounted student disk, or a folder that stands for
one). The student registers on the first start of the program.

A folder that already holds an id.txt is refused and left as it is: a
student's record is never overwritten. The other folders are prepared all
the same. A record is either written whole or not at all.

The record belongs to whoever runs the command; run with sudo, to the user
who ran sudo, not to root. A disk prepared for one student is given to that
student with --owner: the student's program replaces the record in the
folder, so both become the student's.

Options:
  --owner USER  give each FOLDER and its record to the user USER (a name or
                a number), with the user's group; needs root
  -h, --help    show this help

Exit status: 0 when every disk was prepared; 1 when some folder was refused
or could not be written; 2 when the arguments are wrong.
)");

// The bar between --json and --lines is enforced by show, which refuses the two together.
const char *const ShowHelp = QT_TRANSLATE_NOOP("dozura-admin", R"(Usage: dozura-admin show [--json | --lines] RECORD
Shows a student record: the student and, for each module and exercise type,
the solved exercises with their attempts and time. RECORD is a record file
or a folder holding id.txt (the root of a student disk). The output is
UTF-8; the record itself is Windows-1252.

Options:
  --json      the same as JSON
  --lines     the decoded lines of the record as they are, numbered from 0
  -h, --help  show this help

A record that is not well formed is shown as the program reads it, with a
warning; 'dozura-admin verify' tells what is wrong with it.

Exit status: 0 when the record was shown; 1 when it could not be read; 2
when the arguments are wrong.
)");

// Characters, not bytes, of UTF-8 text, so that columns line up.
std::size_t displayWidth(const std::string &utf8)
{
    std::size_t n = 0;
    for (const char c : utf8) {
        // The second and later bytes of a UTF-8 character have the form 10xxxxxx, so the mask
        // leaves 0x80 for them alone. "ç" is C3 A7: C3 masks to C0 and is counted, A7 masks to 80
        // and is not, which gives 1.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

// Text already as wide as the column comes back whole, never cut. The comparison has to come
// before the subtraction, as the widths are unsigned and width - w would wrap to a huge count.
// "12" in a column of 8 gets six spaces.
std::string padLeft(const std::string &utf8, std::size_t width)
{
    const std::size_t w = displayWidth(utf8);
    return w >= width ? utf8 : std::string(width - w, ' ') + utf8;
}

std::string utf8(const std::string &cp1252)
{
    return cp1252ToUtf8(cp1252);
}

// Record text for the terminal, its control bytes escaped.
std::string shown(const std::string &cp1252)
{
    return shownText(cp1252);
}

// The types have to arrive grouped by module, as a module's heading is printed whenever the module
// differs from that of the type before. Names and record texts go through shown(), so that control
// bytes in a record do not reach the terminal.
void printTable(std::ostream &out, const RecordSummary &summary)
{
    using bankc::numeral;
    using bankc::words;
    if (summary.fresh)
        out << tr("Student: none yet (a blank disk: line 1 is \"teste\")") << '\n';
    else
        out << say("Student: %1 %2", {words(shown(summary.firstName)), words(shown(summary.surname))}) << '\n';
    // Seven types in all: four in the sentential module and three in the other, the same split
    // that ofModule uses below. The three numbers have to change together.
    out << say("Solved: %1 of %2", {numeral(summary.solved()), numeral(7 * ExercisesPerType)}) << '\n';
    // An empty optional is unequal to every module, so the first type gets its heading without a
    // special case.
    std::optional<Module> module;
    for (const TypeSummary &t : summary.types) {
        if (module != t.type->module) {
            module = t.type->module;
            const int ofModule = (*module == Module::Sentential ? 4 : 3) * ExercisesPerType;
            out << '\n'
                << say("%1: %2 of %3 solved",
                       {words(utf8(t.type->moduleCaption)), numeral(summary.solved(*module)), numeral(ofModule)})
                << '\n';
        }
        // Kept as a Message and not yet as text, because it is either printed alone or set as %1
        // into the longer line with attempts and time.
        const bankc::Message counts = bankc::say("%1: %2 of %3 solved", {words(utf8(t.type->chooserCaption)),
                                                                        numeral(t.solved), numeral(ExercisesPerType)});
        // With nothing solved the table would be column heads alone, so the counts are the whole
        // entry.
        if (t.solved == 0) {
            out << "  " << text(counts) << '\n';
            continue;
        }
        // The larger count and not the sum, as an exercise may have both its attempts and its time
        // unread: 3 and 2 give 3, not 5.
        const int unread = std::max(t.unreadAttempts, t.unreadTimes);
        const bankc::Message done
            = bankc::say("%1, %2, %3", {counts, bankc::counted(t.attempts, "%1 attempt", "%1 attempts"),
                                        words(formatSeconds(t.seconds))});
        out << "  "
            << (unread > 0 ? say("%1 (%2 not in the usual form)", {done, numeral(unread)}) : text(done)) << '\n';
        // The column heads, each as wide as its column.
        const std::string exercise = tr("Exercise"), attempts = tr("Attempts");
        // A longer translated head widens its column, and a shorter one still leaves 8 characters.
        // The rows below reuse these widths, and both sides are measured in characters, so
        // accented heads stay aligned.
        const std::size_t exerciseWidth = std::max<std::size_t>(8, displayWidth(exercise));
        const std::size_t attemptsWidth = std::max<std::size_t>(8, displayWidth(attempts));
        out << "    " << padLeft(exercise, exerciseWidth) << "  " << padLeft(attempts, attemptsWidth) << "  "
            << tr("Time") << '\n';
        for (const ExerciseResult &r : t.exercises) {
            if (!r.solved)
                continue;
            // The texts of the record are printed, not the numbers read from them, so an entry in
            // an unusual form can still be seen. A dash stands for an empty text and keeps the
            // columns apart. The time comes last and needs no padding.
            out << "    " << padLeft(std::to_string(r.exercise), exerciseWidth) << "  "
                << padLeft(r.attemptsText.empty() ? "-" : shown(r.attemptsText), attemptsWidth) << "  "
                << (r.timeText.empty() ? "-" : shown(r.timeText)) << '\n';
        }
    }
}

// Returns the text with its quotes. The input has to be UTF-8 already, which is why printJson
// passes record fields through utf8() first. Bytes of other characters are copied one by one, so
// "ã" (C3 A3) passes unchanged.
std::string jsonString(const std::string &utf8Text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8Text.size(); ++i) {
        const char ch = utf8Text[i];
        const auto c = static_cast<unsigned char>(ch);
        // At the last byte next is 0, which lies outside the C1 range below, so a final C2 is
        // copied as it is and nothing is read past the end.
        const auto next = i + 1 < utf8Text.size() ? static_cast<unsigned char>(utf8Text[i + 1]) : 0;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // A C1 control (an undefined byte of Windows-1252) is escaped
            // too: some terminals obey it even in UTF-8.
            out += "\\u00";
            out += hex[next >> 4];
            out += hex[next & 0xF];
            ++i;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// null keeps a value that could not be read apart from a real 0; the raw text stands beside it in
// the output.
std::string jsonNumberOrNull(const std::optional<int> &n)
{
    return n ? std::to_string(*n) : "null";
}

// Writes the JSON by hand, with the nesting opened and closed as the module changes. As in
// printTable, the types have to be grouped by module, or a module would appear twice. There has to
// be at least one type, since the closing text at the end assumes an open module.
void printJson(std::ostream &out, const std::string &path, const RecordSummary &summary)
{
    out << "{\n"
        << "  \"record\": " << jsonString(path) << ",\n"
        << "  \"lines\": " << summary.lineCount << ",\n"
        << "  \"blankDisk\": " << (summary.fresh ? "true" : "false") << ",\n"
        << "  \"firstName\": " << jsonString(utf8(summary.firstName)) << ",\n"
        << "  \"surname\": " << jsonString(utf8(summary.surname)) << ",\n"
        << "  \"solved\": " << summary.solved() << ",\n"
        << "  \"modules\": [";
    std::optional<Module> module;
    bool firstType = true;
    for (const TypeSummary &t : summary.types) {
        if (module != t.type->module) {
            // Closes the previous module, with the comma that separates it from the next. Before
            // the first module nothing is open; the last one is closed after the loop.
            if (module)
                out << "\n      ]\n    },";
            module = t.type->module;
            out << "\n    {\n"
                << "      \"module\": " << jsonString(utf8(t.type->moduleCaption)) << ",\n"
                << "      \"solved\": " << summary.solved(*module) << ",\n"
                << "      \"types\": [";
            // Each module has its own "types" array, so the first type in it must again go without
            // a leading comma.
            firstType = true;
        }
        out << (firstType ? "" : ",") << "\n        {\n"
            << "          \"type\": " << jsonString(utf8(t.type->chooserCaption)) << ",\n"
            << "          \"firstLine\": " << t.type->slotOf(1) << ",\n"
            << "          \"solved\": " << t.solved << ",\n"
            << "          \"attempts\": " << t.attempts << ",\n"
            << "          \"seconds\": " << t.seconds << ",\n"
            << "          \"exercises\": [";
        firstType = false;
        bool firstExercise = true;
        for (const ExerciseResult &r : t.exercises) {
            if (!r.solved)
                continue;
            out << (firstExercise ? "" : ",") << "\n            {\"exercise\": " << r.exercise
                << ", \"line\": " << r.line << ", \"slot\": " << jsonString(utf8(r.slot))
                << ", \"attempts\": " << jsonNumberOrNull(r.attempts)
                << ", \"attemptsText\": " << jsonString(utf8(r.attemptsText))
                << ", \"time\": " << jsonString(utf8(r.timeText)) << ", \"seconds\": " << jsonNumberOrNull(r.seconds)
                << "}";
            firstExercise = false;
        }
        // When no exercise was printed the array closes on the same line, as [].
        out << (firstExercise ? "]" : "\n          ]") << "\n        }";
    }
    out << "\n      ]\n    }\n  ]\n}\n";
}

} // namespace

namespace {

#ifdef _WIN32
// Windows knows no such owners: a record is its creator's, as the system's
// rule gives it, and --owner names no user of this machine.
struct Owner {
    bool folderToo;
};

// No Owner ever comes back here. A given --owner sets failure, so newDisk stops before it writes
// anything.
std::optional<Owner> ownerOf(const ParsedOptions &options, std::optional<int> &failure)
{
    if (options.values.count("owner"))
        failure = usageError("new-disk", bankc::say("--owner: no user named '%1' on this machine",
                                                    {bankc::words(options.values.at("owner"))}));
    return std::nullopt;
}

// Never reached from newDisk, as ownerOf names no owner here; it lets newDisk compile without a
// platform branch of its own. nullopt means success, as in the other version.
std::optional<std::string> giveTo(const Owner &, const std::string &, const std::string &)
{
    return std::nullopt;
}
#else
struct Owner {
    uid_t user;
    gid_t group;
    bool folderToo; // --owner: the folder is the student's as well
};

// Who a new record belongs to: the user --owner names; under sudo, the user
// who ran sudo (the record a teacher prepares with sudo is the teacher's,
// as without it); otherwise nobody is named and the system's rule holds.
std::optional<Owner> ownerOf(const ParsedOptions &options, std::optional<int> &failure)
{
    if (options.values.count("owner")) {
        const std::string &name = options.values.at("owner");
        const passwd *user = ::getpwnam(name.c_str());
        // The name is tried first, so a user whose name is all digits wins over the user with that
        // number. At most nine digits are accepted, up to 999999999, which fits a 32-bit id. The
        // number must have a password entry too, as the group is taken from there.
        if (!user && !name.empty() && name.size() < 10 && name.find_first_not_of("0123456789") == std::string::npos)
            user = ::getpwuid(static_cast<uid_t>(std::strtoul(name.c_str(), nullptr, 10)));
        if (!user) {
            failure = usageError("new-disk", bankc::say("--owner: no user named '%1' on this machine",
                                                        {bankc::words(name)}));
            return std::nullopt;
        }
        return Owner{user->pw_uid, user->pw_gid, true};
    }
    // The sudo variables count only for root. For anyone else the new record already belongs to
    // the user who runs the command.
    if (::geteuid() != 0)
        return std::nullopt;
    const char *uid = std::getenv("SUDO_UID");
    const char *gid = std::getenv("SUDO_GID");
    // Root without sudo has no such variables. An empty one has to be refused here, because
    // strtoul would read it as 0 and the check for leftover characters would pass.
    if (!uid || !gid || !*uid || !*gid)
        return std::nullopt;
    char *end = nullptr;
    const unsigned long u = std::strtoul(uid, &end, 10);
    // strtoul stops at the first character that is no digit, so "1000x" leaves end at the x and
    // the value is not used.
    if (*end != '\0')
        return std::nullopt;
    const unsigned long g = std::strtoul(gid, &end, 10);
    // A user id of 0 means that root itself ran sudo, and there is nobody to hand the record to.
    if (*end != '\0' || u == 0)
        return std::nullopt;
    // Only the record changes hands here; the folder keeps its owner, unlike with --owner.
    return Owner{static_cast<uid_t>(u), static_cast<gid_t>(g), false};
}

// Gives the folder (with --owner) and the record to the owner, without
// following a link; the reason the system gave when it could not.
std::optional<std::string> giveTo(const Owner &owner, const std::string &folder, const std::string &record)
{
    // errno is turned into text at once, before another call can change it.
    if (owner.folderToo && ::lchown(folder.c_str(), owner.user, owner.group) != 0)
        return std::string(std::strerror(errno));
    if (::lchown(record.c_str(), owner.user, owner.group) != 0)
        return std::string(std::strerror(errno));
    return std::nullopt;
}

#endif

} // namespace

// Wrong arguments end the command before any folder is touched. After that each folder stands
// alone: a failure is reported, noted in status, and the loop goes on. A folder given twice is
// prepared the first time and refused the second, as its id.txt is then there.
int newDisk(const Args &args)
{
    int status = ExitOk;
    const std::optional<ParsedOptions> options =
        commandOptions(args, {{"owner", true}}, "new-disk", NewDiskHelp, status);
    if (!options)
        return status;
    if (options->operands.empty())
        return usageError("new-disk", "no FOLDER given");
    // ownerOf returns nullopt both when no owner is named and when --owner is wrong; failure tells
    // the two apart.
    std::optional<int> failure;
    const std::optional<Owner> owner = ownerOf(*options, failure);
    if (failure)
        return *failure;
    for (const std::string &folder : options->operands) {
        // With an error_code the filesystem calls report trouble through their result instead of
        // throwing, so one bad folder does not end the loop.
        std::error_code ec;
        if (!std::filesystem::exists(fsPath(folder), ec)) {
            complain(say("%1: no such folder", {bankc::words(folder)}));
            status = ExitFailure;
            continue;
        }
        if (!std::filesystem::is_directory(fsPath(folder), ec)) {
            complain(say("%1: not a folder", {bankc::words(folder)}));
            status = ExitFailure;
            continue;
        }
        const DataDrive drive{'A', folder};
        // A dangling link or anything else of that name counts as a record.
        const std::filesystem::file_type existing = std::filesystem::symlink_status(fsPath(drive.recordPath()), ec).type();
        // none means that the status could not be read, so nobody knows whether a record is there.
        // This has to be tested before not_found, or the fault would be reported as an existing
        // record.
        if (existing == std::filesystem::file_type::none) {
            complain(drive.recordPath() + ": " + ec.message());
            status = ExitFailure;
            continue;
        }
        if (existing != std::filesystem::file_type::not_found) {
            complain(say("%1 already exists; a student's record is never overwritten",
                         {bankc::words(drive.recordPath())}));
            status = ExitFailure;
            continue;
        }
        std::string error;
        // writeOutput turns a FileError into a message in error, so a full disk costs this folder
        // only.
        if (!writeOutput([&](FileSystem &out) { WriteScrambledFile(out, drive.recordPath(), freshRecord()); },
                         error)) {
            complain(folder + ": " + error);
            status = ExitFailure;
            continue;
        }
        // Ownership comes after the write, since the record has to exist first. When it fails,
        // removing the record also lets a later run prepare the folder, which would otherwise be
        // refused for its id.txt.
        if (owner) {
            // A record its student could not replace is no disk: it goes.
            if (const std::optional<std::string> why = giveTo(*owner, folder, drive.recordPath())) {
                ::unlink(drive.recordPath().c_str());
                complain(say("%1: the disk could not be given to its owner (%2); no record written",
                             {bankc::words(folder), bankc::words(*why)}));
                status = ExitFailure;
            }
        }
    }
    // status is never set back, so one failed folder gives 1 even when later ones succeed.
    return status;
}

int show(const Args &args)
{
    int status = ExitOk;
    const std::optional<ParsedOptions> options
        = commandOptions(args, {{"json"}, {"lines"}}, "show", ShowHelp, status);
    if (!options)
        return status;
    if (options->operands.size() != 1)
        return usageError("show", options->operands.empty() ? "no RECORD given" : "one RECORD at a time");
    if (options->has("json") && options->has("lines"))
        return usageError("show", "--json and --lines do not go together");
    const RecordRead read = readRecord(options->operands[0]);
    if (!read.record) {
        complain(read.path + ": " + read.reason);
        return ExitFailure;
    }
    const LineList &record = *read.record;
    // The whole output is gathered first and written once at the end, so that a failed write to
    // standard output can become the exit code.
    std::ostringstream out;
    if (options->has("lines")) {
        for (std::size_t i = 0; i < record.count(); ++i)
            out << i << '\t' << shown(record.line(i)) << '\n';
    } else {
        const RecordSummary summary = summarizeRecord(record);
        if (options->has("json"))
            printJson(out, read.path, summary);
        else
            printTable(out, summary);
        // Either check is enough: one looks at the decoded lines, the other at the content as
        // read. The warning goes to standard error, which keeps the JSON parseable, and the exit
        // code stays 0. With --lines neither check is made.
        if (!findRecordProblems(record).empty() || contentProblem(read.content))
            complain(say("warning: %1 is not well formed (see dozura-admin verify)", {bankc::words(read.path)}));
    }
    return writeStandardOutput(out.str()) ? ExitOk : ExitFailure;
}

} // namespace dozura::admin
