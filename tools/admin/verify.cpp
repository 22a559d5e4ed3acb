// verify: whether a record is one the program could have written.

#include "tools/admin/commands.h"

#include "storage/cp1252.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/recordfiles.h"
#include "tools/admin/recordsummary.h"
#include "tools/admin/translation.h"

#include <QtGlobal>

#include <sstream>

namespace dozura::admin {

namespace {

// The counts told here (97 lines, 84 slots, 255 characters) describe what the checks called from
// verify() look for; the "of 84 solved" message below repeats one of them.
const char *const VerifyHelp = QT_TRANSLATE_NOOP("dozura-admin", R"(Usage: dozura-admin verify RECORD...
Tells whether each RECORD (a record file or a folder holding id.txt) is well
formed, and what is wrong with it otherwise. A well-formed record has at
least 97 lines (0 to 96); each of its 84 exercise slots, lines 13 to 96,
holds "0" or a result such as "1//3///2 min 5 s" (attempts of at least 1,
seconds from 0 to 60); and every line can be stored: at most 255
characters, none of them a control character.

Options:
  -h, --help  show this help

Exit status: 0 when every RECORD is well formed; 1 when some RECORD is not
or cannot be read; 2 when the arguments are wrong.
)");

} // namespace

int verify(const Args &args)
{
    int status = ExitOk;
    const std::optional<ParsedOptions> options = commandOptions(args, {}, "verify", VerifyHelp, status);
    if (!options)
        return status;
    if (options->operands.empty())
        return usageError("verify", "no RECORD given");
    for (const std::string &operand : options->operands) {
        const RecordRead read = readRecord(operand);
        if (!read.record) {
            complain(read.path + ": " + read.reason);
            status = ExitFailure;
            continue;
        }
        std::vector<RecordProblem> problems;
        if (std::optional<RecordProblem> p = contentProblem(read.content))
            problems.push_back(std::move(*p));
        for (RecordProblem &p : findRecordProblems(*read.record))
            problems.push_back(std::move(p));
        using bankc::numeral;
        using bankc::words;
        std::ostringstream out;
        if (problems.empty()) {
            const RecordSummary summary = summarizeRecord(*read.record);
            const bankc::Message lines = numeral(static_cast<long long>(summary.lineCount));
            if (summary.fresh)
                out << say("%1: well formed, %2 lines, a blank disk", {words(read.path), lines}) << '\n';
            else
                out << say("%1: well formed, %2 lines, the record of %3 %4, %5 of 84 solved",
                           {words(read.path), lines, words(shownText(summary.firstName)),
                            words(shownText(summary.surname)), numeral(summary.solved())})
                    << '\n';
        } else {
            status = ExitFailure;
            out << say("%1: not well formed, %2",
                       {words(read.path), bankc::counted(static_cast<long long>(problems.size()), "%1 problem",
                                                         "%1 problems")})
                << '\n';
            for (const RecordProblem &p : problems) {
                out << "  ";
                if (p.line)
                    out << say("line %1: %2", {numeral(static_cast<long long>(*p.line)), p.message});
                else
                    out << text(p.message);
                out << '\n';
            }
        }
        if (!writeStandardOutput(out.str()))
            return ExitFailure;
    }
    return status;
}

} // namespace dozura::admin
