// class: the results of a whole class, as CSV or as a printable PDF.

#include "tools/admin/classlist.h"

#include "storage/cp1252.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/progress.h"
#include "tools/admin/refused.h"
#include "tools/admin/refusedjudge.h"
#include "tools/admin/translation.h"

#include <QtGlobal>

#include <algorithm>
#include <set>

namespace dozura::admin {

namespace {

// Turns a list of record paths into one class table and prints it as CSV or hands it to the PDF
// writer. classList parses the options, and buildClassList then pulls records one at a time
// through a callback, reduces each to a row, feeds the exercise tally, and sorts and counts the
// rows. classList adds the refused answers to the finished ClassList before rendering, so a list
// straight from buildClassList has none of them. Cells pass through csvField, which strips control
// characters and quotes where needed.
const char *const ClassHelp = QT_TRANSLATE_NOOP("dozura-admin", R"(Usage: dozura-admin class [--csv | --pdf OUT] [--decimal-comma] [--exercises] RECORD...
Lists a class: one row per student with the solved exercises and the points
of each module and the total score, computed exactly as the performance
reports compute them (1.19 points per solved exercise, "100" when all 84
are solved). Each RECORD is a record file or a folder holding id.txt (the
root of a student disk). Students are sorted by surname, then first name;
blank disks follow them. A RECORD that cannot be read is listed last with
the reason, and named on standard error.

Options:
  --csv            write CSV to standard output (the default), UTF-8, with a
                   header row
  --pdf OUT        write printable US Letter pages to the PDF file OUT
                   instead; OUT is written whole or not at all,
                   and never over a RECORD
  --decimal-comma  write the points with a decimal comma, as the program
                   shows them under Brazilian Portuguese settings, and
                   separate the CSV fields with ';'. Without it the points
                   have a full stop and the fields are separated by ','.
  --exercises      add the class's view of each of the 84 exercises: how
                   many students solved it (blank disks left out), and
                   the median attempts and the median time of those solves
                   (the mean of the two middle values for an even number of
                   solves; the median time in whole seconds, halves rounded
                   up); and how many answers each exercise refused, as
                   respostas.txt beside each record keeps them (a column of
                   the CSV, empty for truth tables, which keep none; a table
                   of its own in the PDF)
  -h, --help       show this help

Exit status: 0 when the list was written, also when it names records that
cannot be read; 1 when it could not be written; 2 when the arguments are
wrong.
)");

// A read without a record gets its reason alone; the summary is then still the default one and is
// not looked at.
std::string remarkOf(const RecordRead &read, const RecordSummary &summary)
{
    if (!read.record)
        return say("cannot be read: %1", {bankc::words(read.reason)});
    std::vector<std::string> notes;
    if (summary.fresh)
        notes.push_back(tr("blank disk, not registered"));
    // Line problems and the content problem share one count, the latter adding at most one: two
    // line problems and a content problem read as "3 problems".
    std::size_t problems = findRecordProblems(*read.record).size();
    if (contentProblem(read.content))
        ++problems;
    if (problems > 0)
        notes.push_back(say("not well formed, %1 (see dozura-admin verify)",
                            {bankc::counted(static_cast<long long>(problems), "%1 problem", "%1 problems")}));
    // Notes are joined with "; ", and a well-formed record of a registered student leaves the
    // remark empty.
    std::string remark;
    for (const std::string &n : notes)
        remark += (remark.empty() ? "" : "; ") + n;
    return remark;
}

} // namespace

// A cell holds no control characters: a hostile record's NUL, CR, escape or
// other C0 byte, DEL, or C1 character (the undefined bytes of Windows-1252
// decode to those) would break rows or reach the reader's terminal.
std::string withoutControls(const std::string &utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F)
            continue;
        // U+0080 to U+009F are the byte pairs C2 80 to C2 9F in UTF-8, so both bytes must go
        // together. C2 AA, the feminine ordinal sign, has a second byte above 9F and is kept. At
        // the end of the text the next byte counts as 0, which leaves a final C2 alone.
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            ++i;
            continue;
        }
        out += utf8[i];
    }
    return out;
}

namespace {

// Quotes are added only if the text holds the separator or a quote; line breaks need no test
// because withoutControls has removed them. With quotes inside, Ana "Bia" becomes "Ana ""Bia""".
std::string csvField(const std::string &utf8, char separator)
{
    const std::string text = withoutControls(utf8);
    if (text.find_first_of(std::string(1, separator) + "\"") == std::string::npos)
        return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

// Text typed by a student (a name) or taken from the command line: a cell
// that begins like a formula is read by a spreadsheet as text, not run.
std::string asText(const std::string &utf8)
{
    // Controls are removed before the first character is tested: a tab followed by =1 would
    // otherwise pass the test and become =1 once csvField strips the tab. As it stands, the cell
    // becomes '=1.
    const std::string text = withoutControls(utf8);
    if (!text.empty() && std::string("=+-@").find(text[0]) != std::string::npos)
        return "'" + text;
    return text;
}

// Appends to the caller's buffer, ending the row with a bare line feed. The separator given here
// also decides which cells csvField quotes.
void csvRow(std::string &out, const std::vector<std::string> &fields, char separator)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        out += csvField(fields[i], separator);
    }
    out += '\n';
}

namespace {

// The class's view of each exercise, gathered one student at a time, so
// that a faculty's records need not all be kept whole: the same counts and
// medians as classExerciseView.
class ExerciseTally {
public:
    // Creates a view for every exercise up front, so one that nobody solved still appears, with a
    // zero count. The order, type by type and exercise by exercise, is what the index in add
    // relies on.
    ExerciseTally()
    {
        for (std::size_t t = 0; t < exerciseTypes().size(); ++t)
            for (int k = 1; k <= ExercisesPerType; ++k) {
                ExerciseClassView v;
                v.type = &exerciseTypes()[t];
                v.exercise = k;
                v.line = v.type->slotOf(k);
                views_.push_back(v);
            }
        attempts_.resize(views_.size());
        seconds_.resize(views_.size());
    }
    void add(const RecordSummary &student)
    {
        // The bound on student.types makes a summary whose types were emptied count for nothing,
        // so add must run before buildClassList clears them.
        for (std::size_t t = 0; t < student.types.size() && t < exerciseTypes().size(); ++t)
            for (std::size_t k = 0; k < static_cast<std::size_t>(ExercisesPerType); ++k) {
                const ExerciseResult &r = student.types[t].exercises[k];
                if (!r.solved)
                    continue;
                // The flat position matches the constructor's order: for the third type (t = 2)
                // and its first exercise (k = 0) it is 2 * ExercisesPerType.
                const std::size_t i = t * static_cast<std::size_t>(ExercisesPerType) + k;
                ++views_[i].solvedBy;
                // Attempts and seconds are each optional, so a median may rest on fewer values
                // than solvedBy says.
                if (r.attempts)
                    attempts_[i].push_back(*r.attempts);
                if (r.seconds)
                    seconds_[i].push_back(*r.seconds);
            }
    }
    // Callable on an rvalue only, because it uses up the tally: the gathered values are moved into
    // medianOf and the views are moved out. Call it once, after the last add.
    std::vector<ExerciseClassView> views() &&
    {
        for (std::size_t i = 0; i < views_.size(); ++i) {
            views_[i].attempts = medianOf(std::move(attempts_[i]));
            views_[i].seconds = medianOf(std::move(seconds_[i]));
        }
        // A member is not moved implicitly on return; without std::move the vector would be
        // copied.
        return std::move(views_);
    }

private:
    std::vector<ExerciseClassView> views_;
    // Both run parallel to views_: the same index means the same exercise in all three.
    std::vector<std::vector<long long>> attempts_, seconds_;
};

} // namespace

// Moving out of reads[i] works because the other overload asks for each index exactly once.
ClassList buildClassList(std::vector<RecordRead> reads, const std::string &decimalSeparator, bool withExercises)
{
    return buildClassList(
        reads.size(), [&](std::size_t i) { return std::move(reads[i]); }, decimalSeparator, withExercises);
}

// Calls readAt once for each index from 0 to count - 1, in order, and keeps only what the list
// shows, so the full records are not all held in memory together.
ClassList buildClassList(std::size_t count, const std::function<RecordRead(std::size_t)> &readAt,
                         const std::string &decimalSeparator, bool withExercises)
{
    ClassList list;
    list.decimalSeparator = decimalSeparator;
    list.withExercises = withExercises;
    std::vector<ClassRow> unreadable;
    ExerciseTally tally;
    for (std::size_t i = 0; i < count; ++i) {
        RecordRead read = readAt(i);
        ClassRow row;
        if (read.record) {
            row.summary = summarizeRecord(*read.record);
            row.scores = scoreLine(*read.record, decimalSeparator);
        }
        // The remark needs the record's lines and its content, so it is made before both are
        // emptied below.
        row.remark = remarkOf(read, row.summary);
        if (read.record) {
            if (withExercises && !row.summary.fresh)
                tally.add(row.summary);
            // What the list shows of a record is taken: the rest goes, as
            // a faculty's records are many.
            row.summary.types = {};
            // An empty LineList is assigned rather than the record being reset, so read.record
            // still tests as present and the row still shows that its record was read.
            read.record = LineList();
            read.content = {};
        }
        row.read = std::move(read);
        (row.isStudent() ? list.rows : unreadable).push_back(std::move(row));
    }
    // Registered students by name; blank disks, which name nobody yet, after
    // them in the order given.
    std::stable_sort(list.rows.begin(), list.rows.end(), [](const ClassRow &a, const ClassRow &b) {
        // When just one of the two is blank, a comes first exactly when b is the blank one.
        if (a.summary.fresh != b.summary.fresh)
            return b.summary.fresh;
        // Two blank disks compare as equal, which lets the stable sort keep their given order.
        return !a.summary.fresh && studentBefore(a.summary, b.summary);
    });
    // Counting comes before the unreadable rows are appended; they would otherwise be counted as
    // students or blank disks.
    for (const ClassRow &row : list.rows) {
        if (row.summary.fresh)
            ++list.blankDisks;
        else
            ++list.students;
    }
    list.unreadable = static_cast<int>(unreadable.size());
    if (withExercises)
        list.exercises = std::move(tally).views();
    // Appended after the sort, these rows stay last and in the order given.
    for (ClassRow &row : unreadable)
        list.rows.push_back(std::move(row));
    return list;
}

namespace {

// An empty cell means that the type keeps no refused answers, while 0 means that none were found
// for this exercise.
std::string refusedCell(const ClassList &list, const ExerciseClassView &v)
{
    if (v.type->kind == Kind::TruthTable)
        return "";
    const auto found = list.refusedAnswers.find({v.type->id, v.exercise});
    return std::to_string(found == list.refusedAnswers.end() ? 0 : found->second);
}

} // namespace

// A header row, in the tool's language.
void headerRow(std::string &out, std::vector<std::string> names, char separator)
{
    for (std::string &name : names)
        name = tr(name.c_str());
    csvRow(out, names, separator);
}

std::string classCsv(const ClassList &list, char fieldSeparator)
{
    std::string out;
    headerRow(out,
           {"surname", "first_name", "sentential_solved", "sentential_points", "predicate_solved", "predicate_points",
            "total_solved", "total_score", "record", "remark"},
           fieldSeparator);
    for (const ClassRow &row : list.rows) {
        if (!row.isStudent()) {
            // Eight empty cells keep the path and the remark under their own headers, the ninth
            // and tenth columns.
            csvRow(out, {"", "", "", "", "", "", "", "", asText(row.read.path), row.remark}, fieldSeparator);
            continue;
        }
        const ScoreLine &s = row.scores;
        // A blank disk's line 1 ("teste") is the mark of a disk nobody has
        // registered on, not a student's name.
        const bool blank = row.summary.fresh;
        // Names are decoded to UTF-8 before asText, since withoutControls looks for control
        // characters as UTF-8 byte pairs.
        csvRow(out,
               {blank ? std::string() : asText(cp1252ToUtf8(row.summary.surname)),
                blank ? std::string() : asText(cp1252ToUtf8(row.summary.firstName)),
                std::to_string(s.sentential), s.sententialPoints, std::to_string(s.predicate), s.predicatePoints,
                std::to_string(s.total), s.totalScore, asText(row.read.path), row.remark},
               fieldSeparator);
    }
    if (!list.withExercises)
        return out;
    // An empty line parts the two tables, which have different columns: ten above, nine below.
    out += '\n';
    headerRow(out,
           {"module", "type", "exercise", "record_line", "solved_by", "median_attempts", "median_seconds",
            "median_time", "refused_answers"},
           fieldSeparator);
    const char decimal = list.decimalSeparator.empty() ? '.' : list.decimalSeparator[0];
    for (const ExerciseClassView &v : list.exercises) {
        // Medians without values give empty cells, not zeros. Two solves of 61 and 64 seconds give
        // 62.5 as median_seconds, while median_time is formatted from the rounded 63.
        csvRow(out,
               {cp1252ToUtf8(v.type->moduleCaption), cp1252ToUtf8(v.type->chooserCaption), std::to_string(v.exercise),
                std::to_string(v.line), std::to_string(v.solvedBy), v.attempts ? v.attempts->text(decimal) : "",
                v.seconds ? v.seconds->text(decimal) : "", v.seconds ? formatSeconds(v.seconds->rounded()) : "",
                refusedCell(list, v)},
               fieldSeparator);
    }
    return out;
}

int classList(const Args &args)
{
    int status = ExitOk;
    const std::optional<ParsedOptions> options = commandOptions(
        args, {{"csv"}, {"pdf", true}, {"decimal-comma"}, {"exercises"}}, "class", ClassHelp, status);
    // Without options the command ends here, with whatever status commandOptions has set.
    if (!options)
        return status;
    if (options->operands.empty())
        return usageError("class", "no RECORD given");
    if (options->has("csv") && options->has("pdf"))
        return usageError("class", "--csv and --pdf do not go together");
    const bool decimalComma = options->has("decimal-comma");
    if (options->has("pdf")) {
        std::vector<std::string> inputs;
        // An operand may be a folder, so the output is checked against the operand itself, the
        // record it leads to and the refused answers beside it. This happens before anything is
        // read or written.
        for (const std::string &operand : options->operands) {
            inputs.push_back(operand);
            inputs.push_back(recordPathOf(operand));
            inputs.push_back(refusedPathOf(operand));
        }
        if (const std::optional<int> refused = refuseOutputOverInput("class", options->values.at("pdf"), inputs))
            return *refused;
    }

    // One record at a time: a faculty's records are many.
    const auto readAt = [&](std::size_t i) {
        // An unreadable record is reported but does not stop the run or change the exit status;
        // its read goes on to become a row.
        RecordRead read = readRecord(options->operands[i]);
        if (!read.record)
            complain(say("%1: %2; listed with the reason", {bankc::words(read.path), bankc::words(read.reason)}));
        return read;
    };
    ClassList list = buildClassList(options->operands.size(), readAt, decimalComma ? "," : ".",
                                    options->has("exercises"));
    if (list.withExercises) {
        std::set<std::string> disks;
        Progress progress(options->operands.size());
        std::size_t done = 0;
        for (const std::string &operand : options->operands) {
            progress.update(done++);
            const RefusedRead refused = readRefused(operand);
            // A folder and the id.txt inside it lead to the same respostas.txt; the key set keeps
            // its answers from being counted twice.
            if (!disks.insert(sameFileKey(refused.path)).second)
                continue;
            if (!refused.reason.empty()) {
                progress.clear();
                complain(refused.path + ": " + say("%1; its refused answers are not counted",
                                                   {bankc::words(refused.reason)}));
            }
            // The key is the pair that refusedCell looks up, type and exercise. A new entry starts
            // at zero, so three refusals of one exercise give 3.
            for (const RefusedAnswer &a : refused.answers)
                ++list.refusedAnswers[{*refusedTypeOf(a), a.exercise}];
        }
    }

    if (options->has("pdf")) {
        const std::string &out = options->values.at("pdf");
        std::string error;
        if (!writeClassPdf(list, out, error)) {
            complain(out + ": " + error);
            return ExitFailure;
        }
        return ExitOk;
    }
    // With a decimal comma the fields are parted by ';', so points such as 1,19 need no quotes.
    return writeStandardOutput(classCsv(list, decimalComma ? ';' : ',')) ? ExitOk : ExitFailure;
}

} // namespace dozura::admin
