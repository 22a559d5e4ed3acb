#pragma once
// The answers the checkers refused during a run, as the answer log shows
// them, and the file "respostas.txt" that keeps them on the student's disk
// for the teacher (dozura-admin refused).
//
// The file is a scrambled line file beside "id.txt", one answer a line:
//
//   DATE|BANK|EXERCISE|STEP|ANSWER
//
// DATE is the day of the answer as AAAA-MM-DD, BANK the name of the type's
// bank ("CSTEEX", "CSSEEX", "CSDEEX", "CPTEEX", "CPSEEX", "CPDEEX"), EXERCISE
// its number (1 to 12), STEP the proof line the student was writing (3 to 6)
// and empty for the other types, and ANSWER the rest of the line: the text
// typed, or for a proof line the formula, "//" and the justification, as a
// bank stores a proof line.
//
// Each save adds only the new lines at the end of the file. The file never
// grows past RefusedAnswersCap bytes, so that on a 1.44 MB disk the record,
// its backup and the temporary copies their saves write always have room:
// when the new lines would take it past the cap, the file is written again
// with its newest lines only, within RefusedAnswersKept bytes. A last line
// that a cut write left without its line end is no answer: the reader skips
// it and the next addition cuts it off.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "storage/filesystem.h"
#include "storage/linelist.h"

namespace dozura {

// At most this many answers wait in memory for the disk.
inline constexpr std::size_t MaxRefusedAnswers = 5000;
// The size of the file on the disk, line ends included.
inline constexpr std::size_t RefusedAnswersCap = 512 * 1024;
inline constexpr std::size_t RefusedAnswersKept = RefusedAnswersCap / 2;
inline constexpr const char *RefusedAnswersFile = "respostas.txt";

struct RefusedAnswer {
    std::string date; // AAAA-MM-DD
    std::string bank; // "CSTEEX"...
    int exercise = 1;
    int step = 0;              // proofs: the proof line, 3 to 6; otherwise 0
    std::string answer;        // Windows-1252; proofs: the formula
    std::string justification; // proofs only

    bool isProofLine() const { return step > 0; }
    friend bool operator==(const RefusedAnswer &, const RefusedAnswer &) = default;
};

// Text as typed (UTF-8) as the file can keep it: a character that
// Windows-1252 lacks, a control character or a broken sequence becomes "?".
std::string storableTypedText(const std::string &utf8);

// The line of an answer, cut to the 255 characters a line holds.
std::string refusedAnswerLine(const RefusedAnswer &answer);
// The answer of a line, or nothing for a line of another layout. Which banks
// there are is the type table's to say (the reader checks the name).
std::optional<RefusedAnswer> parseRefusedAnswerLine(const std::string &line);

// The file's lines with the answers' lines after them: the newest of them
// that the file holds within RefusedAnswersKept bytes.
LineList withRefusedAnswers(LineList file, const std::vector<RefusedAnswer> &answers);
// The answers' lines as the file stores them, each with its line end, to be
// added at the file's end.
std::string storedRefusedAnswerLines(const std::vector<RefusedAnswer> &answers);
// The lines of the file's content, without a last line that has no line end
// (a write cut short).
LineList refusedAnswerFileLines(const std::string &content);
// The same, read from the file; throws FileError.
LineList ReadRefusedAnswersFile(const FileSystem &files, const std::string &path);

// Today in the local time zone, AAAA-MM-DD.
std::string localDate();

// The answers refused during the run that are not yet on the disk, at most
// the last MaxRefusedAnswers of them.
class RefusedAnswers {
public:
    void add(RefusedAnswer answer);
    const std::vector<RefusedAnswer> &pending() const { return pending_; }
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }

private:
    std::vector<RefusedAnswer> pending_;
};

} // namespace dozura
