// verify: whether a record is one the program could have written.

#include "tools/admin/commands.h"

#include "storage/cp1252.h"
#include "tools/admin/outputfile.h"
#include "tools/admin/recordfiles.h"
#include "tools/admin/recordsummary.h"

#include <sstream>

namespace dozura::admin {

namespace {

const char *const VerifyHelp = R"(Usage: dozura-admin verify RECORD...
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
)";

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
        std::ostringstream out;
        if (problems.empty()) {
            const RecordSummary summary = summarizeRecord(*read.record);
            out << read.path << ": well formed, " << summary.lineCount << " lines, ";
            if (summary.fresh)
                out << "a blank disk\n";
            else
                out << "the record of " << cp1252ToUtf8(summary.firstName) << ' ' << cp1252ToUtf8(summary.surname)
                    << ", " << summary.solved() << " of 84 solved\n";
        } else {
            status = ExitFailure;
            out << read.path << ": not well formed, " << problems.size()
                << (problems.size() == 1 ? " problem\n" : " problems\n");
            for (const RecordProblem &p : problems) {
                out << "  ";
                if (p.line)
                    out << "line " << *p.line << ": ";
                out << p.text << '\n';
            }
        }
        if (!writeStandardOutput(out.str()))
            return ExitFailure;
    }
    return status;
}

} // namespace dozura::admin
