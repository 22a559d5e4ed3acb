// refused: the answers the program refused on a class's disks, judged by the
// bank compiler's logic, as a table, CSV, or lines to add to a bank source.

#include "tools/admin/refused.h"

#include "storage/cp1252.h"
#include "storage/filesystem.h"
#include "storage/record.h"
#include "storage/scramble.h"
#include "tools/admin/classlist.h"
#include "tools/admin/installed.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/progress.h"
#include "tools/admin/recordfiles.h"
#include "tools/admin/refusedjudge.h"
#include "tools/admin/translation.h"
#include "tools/bankc/bank.h"

#include <QtGlobal>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>

namespace dozura::admin {

namespace {

// QT_TRANSLATE_NOOP hands the literal back unchanged and marks it for translation. The options
// named in this text must stay in step with the list refused passes to commandOptions, and the
// exit statuses with its return values.
const char *const RefusedHelp = QT_TRANSLATE_NOOP("dozura-admin", R"(Usage: dozura-admin refused [--csv] [--decimal-comma] [--banks FOLDER] [--suggest SOURCE] RECORD-OR-FOLDER...
Lists the answers the program refused on the disks of a class, which it
keeps in respostas.txt beside each id.txt. Each operand is a student disk's
root (a folder holding id.txt and respostas.txt), a record file, or a
respostas.txt itself. For each exercise the answers come most common first:
how many students typed each (two disks of one student count once) and how
many times. Each answer is judged against the bank the class used, with the
bank compiler's own logic:
  symbolization  equivalent to an accepted answer (truth tables; predicate
                 calculus: every interpretation on 1 to 3 elements), not
                 equivalent, or not in the notation
  proof line     a valid line (it follows by the cited rule from the cited
                 lines: the given ones and the bank's lines before it), an
                 invalid line, or not in the notation
  translation    a near miss (an accepted line but for blanks, letter case,
                 accents or the final full stop), or for the teacher
An answer the bank accepts as it is now is marked so.

Options:
  --csv             write CSV to standard output instead of the table, UTF-8,
                    with a header row, as class writes it
  --decimal-comma   separate the CSV fields with ';' (as class does for
                    spreadsheets under Brazilian Portuguese settings)
  --banks FOLDER    the folder of the class's bank files (CSTEEX.txt...);
                    unless given, the banks the installed program reads
                    (the teacher's installed ones before the shipped
                    ones), or the working directory's when none is
                    installed
  --suggest SOURCE  print instead, for the bank source SOURCE (CSSEEX.src...),
                    the lines to add below each exercise's heading to accept
                    the answers judged right, each offered only when the
                    source compiles with it; the source's own exercises
                    judge the answers of its bank; an answer left out is
                    named with the reason the build would refuse it, and
                    where a symbolization already keeps five answers, the
                    one the five-form rule gives up is named and the new
                    one offered in its place
  -h, --help        show this help

Exit status: 0 when the list was written, also when some disks could not be
read (they are named on standard error); 1 when it could not be written or
SOURCE cannot be read or compiled; 2 when the arguments are wrong.
)");

// Who typed the answers of a disk: the registered student of the record
// beside them, or the disk itself.
std::string studentOf(const RefusedRead &read)
{
    // A bare file name has an empty parent folder, so the record is then looked for in "."
    // instead.
    const std::string folder = utf8Path(fsPath(read.path).parent_path());
    const RecordRead record = readRecord(folder.empty() ? "." : folder);
    // A fresh record names no student yet, so such a disk falls through to its path as identity.
    // The "record:" and "disk:" prefixes keep the two kinds of name from meeting, and the line
    // break keeps surname "A B" with first name "C" apart from surname "A" with first name "B C".
    if (record.record && !isFreshRecord(*record.record))
        return "record:" + record.record->line(SurnameLine) + "\n" + record.record->line(FirstNameLine);
    return "disk:" + sameFileKey(read.path);
}

std::string typeTitle(const ExerciseType &type, int exercise)
{
    return say("%1, %2, exercise %3", {bankc::words(cp1252ToUtf8(type.moduleCaption)),
                                        bankc::words(cp1252ToUtf8(type.chooserCaption)), bankc::numeral(exercise)});
}

std::string answerText(const RefusedTally &t)
{
    // Proof answers are shown as the bank stores them, formula and justification joined by "//".
    // The joining happens while both parts are still Windows-1252, so one conversion covers the
    // whole text.
    const std::string text = exerciseType(t.type).kind == Kind::Proof ? t.answer + "//" + t.justification : t.answer;
    return withoutControls(cp1252ToUtf8(text));
}

// Characters of UTF-8 text, as a terminal lays them out.
std::size_t width(const std::string &utf8)
{
    // Counts the bytes that begin a character: in UTF-8 the continuation bytes have the form
    // 10xxxxxx, which the mask finds. "ação" takes six bytes but gives 4, so accented answers
    // still line up in the table.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(const std::string &utf8, std::size_t to)
{
    // The comparison comes before the subtraction because the sizes are unsigned: a text wider
    // than the column would wrap to a huge count. Such a text is returned whole, not cut.
    const std::size_t w = width(utf8);
    return utf8 + std::string(w < to ? to - w : 0, ' ');
}

std::string rightAligned(const std::string &utf8, std::size_t to)
{
    const std::size_t w = width(utf8);
    return std::string(w < to ? to - w : 0, ' ') + utf8;
}

// Where a bank is read for an installed program: the teacher's before the
// shipped one.
std::string installedBank(const InstalledProgram &program, const std::string &bankFile)
{
    // When neither file exists the shipped path is returned, and the failed read that follows is
    // reported under that name.
    const std::string mine = joinPath(program.local, bankFile);
    return defaultFileSystem().exists(mine) ? mine : joinPath(program.shipped, bankFile);
}

// What judge needs to know of the banks. A type whose bank was read has an entry in lines, and one
// whose read failed has its reason in missing; truth tables are entered in neither.
struct Banks {
    std::map<TypeId, LineList> lines;
    std::map<TypeId, std::string> missing; // why a bank could not be read
};

const LineList *bankFor(const Banks &banks, TypeId type)
{
    // The pointer looks into the map, so it holds while the Banks object lives and the entry is
    // not removed. Null means the type has no bank lines to judge by.
    const auto found = banks.lines.find(type);
    return found == banks.lines.end() ? nullptr : &found->second;
}

Judged judge(const Banks &banks, const RefusedTally &t)
{
    const LineList *bank = bankFor(banks, t.type);
    if (!bank) {
        const auto why = banks.missing.find(t.type);
        // The reason the read failed travels as the note, so the listing itself says why these
        // answers have no verdict.
        return {Judgement::NoBank, why == banks.missing.end() ? bankc::say("no bank") : bankc::words(why->second)};
    }
    return judgeRefused(exerciseType(t.type), *bank, t.exercise, t.step, t.answer, t.justification);
}

// Lays the tallies out in one block for each exercise. It relies on the order
// RefusedCount::tallies gives, where the answers of one type and exercise stand together; in
// another order an exercise would get several headings.
std::string table(const std::vector<RefusedTally> &tallies, const Banks &banks, std::size_t disks)
{
    std::string out = text(bankc::counted(static_cast<long long>(disks), "Refused answers on %1 disk",
                                          "Refused answers on %1 disks"))
                    + "\n";
    if (tallies.empty())
        return out + "\n" + tr("None.") + "\n";
    const std::string students = tr("students"), times = tr("times"), line = tr("line");
    // The outer loop has no step of its own: the inner scan finds the end of the block, and the
    // printing loop carries i up to it.
    for (std::size_t i = 0; i < tallies.size();) {
        std::size_t end = i;
        std::size_t answerWidth = 6;
        while (end < tallies.size() && tallies[end].type == tallies[i].type
               && tallies[end].exercise == tallies[i].exercise) {
            // The column grows with the longest answer of the block, from 6 up to 48 characters. A
            // longer answer is still printed in full and pushes its own judgement to the right,
            // without widening the column for its neighbours.
            answerWidth = std::max(answerWidth, std::min<std::size_t>(width(answerText(tallies[end])), 48));
            ++end;
        }
        const bool proof = exerciseType(tallies[i].type).kind == Kind::Proof;
        out += "\n" + typeTitle(exerciseType(tallies[i].type), tallies[i].exercise) + "\n";
        // Counts are right-aligned under their headings.
        out += "  " + rightAligned(students, 8) + "  " + rightAligned(times, 5) + "  "
             + (proof ? rightAligned(line, 4) + "  " : "")
             + padded(tr("answer"), answerWidth) + "  " + tr("judgement") + "\n";
        for (; i < end; ++i) {
            const RefusedTally &t = tallies[i];
            const Judged j = judge(banks, t);
            // The minimum widths fit the English headings, "students" being 8 characters, "times"
            // 5 and "line" 4. A translated heading may be longer, so the larger of the two widths
            // keeps the numbers ending under it: a heading of 10 characters makes a column of 10.
            out += "  " + rightAligned(std::to_string(t.students.size()), std::max<std::size_t>(8, width(students)))
                 + "  " + rightAligned(std::to_string(t.times), std::max<std::size_t>(5, width(times))) + "  "
                 + (proof ? rightAligned(std::to_string(t.step), std::max<std::size_t>(4, width(line))) + "  " : "")
                 + padded(answerText(t), answerWidth) + "  " + withoutControls(text(judgementPhrase(j))) + "\n";
        }
    }
    return out;
}

// Writes one row for each tally, in the order given. The judgement goes out as its short code and
// the explanation in a column of its own, so a spreadsheet can filter on the code.
std::string csv(const std::vector<RefusedTally> &tallies, const Banks &banks, char separator)
{
    std::string out;
    headerRow(out,
              {"module", "type", "exercise", "line", "answer", "justification", "students", "times", "first_date",
               "last_date", "judgement", "note"},
              separator);
    for (const RefusedTally &t : tallies) {
        const ExerciseType &type = exerciseType(t.type);
        const Judged j = judge(banks, t);
        // These fields must keep the order of the header row above. The line field stays empty
        // where the step is not positive, so that translations and symbolizations show no
        // misleading 0.
        csvRow(out,
               {cp1252ToUtf8(type.moduleCaption), cp1252ToUtf8(type.chooserCaption), std::to_string(t.exercise),
                t.step > 0 ? std::to_string(t.step) : "", asText(cp1252ToUtf8(t.answer)),
                asText(cp1252ToUtf8(t.justification)), std::to_string(t.students.size()), std::to_string(t.times),
                t.firstDate, t.lastDate, tr(judgementCode(j.judgement)), text(j.note)},
               separator);
    }
    return out;
}

} // namespace

std::string refusedPathOf(const std::string &operand)
{
    // With an error code passed in, is_directory returns false instead of throwing, so an operand
    // that does not exist goes on to the name tests below.
    std::error_code ec;
    if (std::filesystem::is_directory(fsPath(operand), ec))
        return joinPath(operand, RefusedAnswersFile);
    if (fileNameOf(operand) == RefusedAnswersFile)
        return operand;
    // Another operand is taken as a record file, and its neighbour is meant. For "disk1/id.txt"
    // that is respostas.txt in disk1; for a bare "id.txt" the parent is empty and the plain name
    // is returned, relative to the working directory.
    const std::string folder = utf8Path(fsPath(operand).parent_path());
    return folder.empty() ? std::string(RefusedAnswersFile) : joinPath(folder, RefusedAnswersFile);
}

std::string sameFileKey(const std::string &path)
{
    std::error_code ec;
    // weakly_canonical also resolves a path whose last parts do not exist, which matters for a
    // disk that has no refused answers yet. On an error the path serves as it was written, and two
    // spellings of it then count as two files.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(fsPath(path), ec);
    return ec ? path : utf8Path(canonical);
}

// Tells three outcomes apart for the caller: found is false when there is no file, reason is set
// when there is one that could not be read, and otherwise answers and otherLines share out its
// lines.
RefusedRead readRefused(const std::string &operand)
{
    RefusedRead read;
    read.path = refusedPathOf(operand);
    FileSystem &files = defaultFileSystem();
    std::error_code ec;
    // symlink_status does not follow links, so a link that leads nowhere still counts as present
    // and its failed read is reported. A status that cannot be obtained for another cause, such as
    // missing permission, also goes on to the read, which supplies the reason.
    if (std::filesystem::symlink_status(fsPath(read.path), ec).type() == std::filesystem::file_type::not_found)
        return read;
    read.found = true;
    try {
        // A last line that a cut write left is no answer.
        const LineList lines = ReadRefusedAnswersFile(files, read.path);
        for (const std::string &line : lines.lines()) {
            std::optional<RefusedAnswer> a = parseRefusedAnswerLine(line);
            // An answer is kept only when refusedTypeOf gives it a type. The caller counts on this
            // and dereferences that result without a test.
            if (a && refusedTypeOf(*a))
                read.answers.push_back(std::move(*a));
            else
                ++read.otherLines;
        }
    } catch (const FileError &e) {
        read.reason = fileFault(e.what());
    }
    return read;
}

int refused(const Args &args)
{
    int status = ExitOk;
    const std::optional<ParsedOptions> options = commandOptions(
        args, {{"csv"}, {"decimal-comma"}, {"banks", true}, {"suggest", true}}, "refused", RefusedHelp, status);
    // Without options there is nothing to run, and status holds what to return.
    if (!options)
        return status;
    if (options->operands.empty())
        return usageError("refused", "no RECORD-OR-FOLDER given");
    if (options->has("csv") && options->has("suggest"))
        return usageError("refused", "--csv and --suggest do not go together");
    if (options->has("decimal-comma") && !options->has("csv"))
        return usageError("refused", "--decimal-comma goes with --csv");

    FileSystem &files = defaultFileSystem();
    Banks banks;
    // The banks the class used: those named, or those the installed program
    // reads (the teacher's before the shipped), or the working directory's.
    const std::vector<InstalledProgram> programs =
        options->values.count("banks") ? std::vector<InstalledProgram>() : installedPrograms();
    // Points into programs, which must therefore outlive the loop below. Only the first
    // installation found is used.
    const InstalledProgram *installed = programs.empty() ? nullptr : &programs.front();
    const std::string folder = options->values.count("banks") ? options->values.at("banks") : std::string(".");
    for (const ExerciseType &type : exerciseTypes()) {
        if (type.kind == Kind::TruthTable)
            continue;
        const std::string path = installed ? installedBank(*installed, type.bankFile) : joinPath(folder, type.bankFile);
        // A bank that cannot be read does not stop the command. Its reason is kept here and
        // reported further down, if the disks hold an answer of that type.
        try {
            LineList lines;
            ReadScrambledFile(files, path, lines);
            banks.lines[type.id] = std::move(lines);
        } catch (const FileError &e) {
            banks.missing[type.id] = path + ": " + fileFault(e.what());
        }
    }
    const ExerciseType *suggested = nullptr;
    std::string sourceText;
    std::string sourcePath;
    // The source is read and compiled before a disk is opened, so a faulty source ends the command
    // at once.
    if (options->has("suggest")) {
        sourcePath = options->values.at("suggest");
        try {
            sourceText = files.readAll(sourcePath);
        } catch (const FileError &e) {
            complain(sourcePath + ": " + fileFault(e.what()));
            return ExitFailure;
        }
        const bankc::Compiled compiled = bankc::compileBank(sourceText);
        for (const bankc::Diagnostic &d : compiled.errors)
            std::cerr << bankc::formatDiagnostic(sourcePath, d, bankTranslator()) << '\n';
        if (!compiled.ok()) {
            complain(sourcePath + ": " + tr("the source has faults; nothing suggested"));
            return ExitFailure;
        }
        suggested = bankc::bankType(compiled.bank);
        if (!suggested || suggested->kind == Kind::TruthTable) {
            complain(sourcePath + ": " + tr("truth tables keep no refused answers; nothing to suggest"));
            return ExitFailure;
        }
        // The compiled source takes the place of the bank loaded above for this type, so the
        // answers are judged by the text being edited. Clearing the missing entry avoids a
        // complaint about an installed file that is no longer needed.
        banks.lines[suggested->id] = compiled.lines;
        banks.missing.erase(suggested->id);
    }

    RefusedCount count;
    std::set<std::string> seen;
    std::size_t disks = 0;
    std::set<TypeId> typesMet;
    Progress progress(options->operands.size());
    std::size_t done = 0;
    for (const std::string &operand : options->operands) {
        progress.update(done++);
        RefusedRead read = readRefused(operand);
        // Repeats are recognised by the resolved name of the answers file, so a folder and the
        // id.txt in it count as one disk. Without this the times column would count its answers
        // twice.
        if (!seen.insert(sameFileKey(read.path)).second)
            continue; // one disk named twice
        // Counted before the tests below, so the table's total includes disks that could not be
        // read and disks with no refused answers.
        ++disks;
        if (!read.reason.empty()) {
            // The progress display is cleared before a complaint is written, so that the two do
            // not share a line.
            progress.clear();
            complain(read.path + ": " + say("%1; left out", {bankc::words(read.reason)}));
            continue;
        }
        if (!read.found)
            continue; // no answer refused on this disk yet
        if (read.otherLines > 0)
            progress.clear();
        if (read.otherLines > 0)
            complain(read.path + ": "
                     + text(bankc::counted(static_cast<long long>(read.otherLines),
                                           "%1 line not of the program's layout, left out",
                                           "%1 lines not of the program's layout, left out")));
        // Remembers which types occurred, so that the missing banks of other types are not
        // mentioned.
        for (const RefusedAnswer &a : read.answers)
            typesMet.insert(*refusedTypeOf(a));
        count.add(studentOf(read), read.answers);
    }
    progress.clear();
    // Complains of a missing bank once for its type, not once for each answer. With --suggest the
    // other types are passed over, because their answers are not judged at all.
    for (const TypeId type : typesMet)
        if (suggested && type != suggested->id)
            continue;
        else if (const auto why = banks.missing.find(type); why != banks.missing.end())
            complain(say("%1; its answers are not judged (see --banks)", {bankc::words(why->second)}));

    const std::vector<RefusedTally> tallies = count.tallies();
    std::string output;
    if (suggested)
        output = suggestLines(*suggested, fileNameOf(sourcePath), sourceText, banks.lines.at(suggested->id), tallies,
                              bankTranslator());
    else if (options->has("csv"))
        output = csv(tallies, banks, options->has("decimal-comma") ? ';' : ',');
    else
        output = table(tallies, banks, disks);
    // The output is complete before the first byte is written. Disks left out do not change the
    // exit status, which depends here on the writing alone.
    return writeStandardOutput(output) ? ExitOk : ExitFailure;
}

} // namespace dozura::admin
