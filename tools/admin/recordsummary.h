#pragma once
// What the teachers' tool reads out of a student record: the solved
// exercises of each type with their attempts and times, the faults of a
// record that the program would not have written, and the class's view of
// each exercise. Plain values; text is Windows-1252 as in the record.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "rules/exercisetypes.h"
#include "storage/linelist.h"
#include "tools/bankc/message.h"

namespace dozura::admin {

// "0" or a decimal number without leading zeros, of at most nine digits.
std::optional<int> parseWholeNumber(const std::string &text);
// The attempts of a solve: a whole number of at least 1.
std::optional<int> parseAttempts(const std::string &text);
// A time text as the exercise clock writes it, "M min S s" with S from 0 to
// 60, in seconds: "2 min 5 s" is 125, "0 min 60 s" is 60.
std::optional<int> parseTimeText(const std::string &text);
// Seconds as a person reads them: 125 is "2 min 5 s", 60 is "1 min 0 s".
std::string formatSeconds(long long seconds);

// Text of a record (Windows-1252) as a terminal is to show it, in UTF-8:
// every control byte (C0, DEL, and the bytes Windows-1252 leaves undefined,
// which would decode to C1 controls) is written as "\xHH" and a backslash as
// "\\", so that nothing in a record can move the cursor, clear the screen,
// retitle the window or hide what follows, and what is shown tells exactly
// what the disk holds.
std::string shownText(const std::string &cp1252);

// One exercise slot of a record.
struct ExerciseResult {
    int exercise = 0;       // 1 to 12
    std::size_t line = 0;   // the record line of its slot
    std::string slot;       // the slot as stored, plain
    bool solved = false;    // as the reports take it: first character "1"
    std::string attemptsText; // as the reports print them
    std::string timeText;
    std::optional<int> attempts; // when the attempts text is a valid count
    std::optional<int> seconds;  // when the time text reads "M min S s"
};

struct TypeSummary {
    const ExerciseType *type = nullptr;
    std::array<ExerciseResult, ExercisesPerType> exercises{};
    int solved = 0;
    // Sums over the solved exercises whose attempts (time) could be read.
    long long attempts = 0;
    long long seconds = 0;
    // Solved exercises whose attempts (time) could not be read.
    int unreadAttempts = 0;
    int unreadTimes = 0;
};

struct RecordSummary {
    std::string firstName; // line 1
    std::string surname;   // line 2
    bool fresh = false;    // line 1 is "teste": a blank disk
    std::size_t lineCount = 0;
    std::vector<TypeSummary> types; // in the order of the type table

    int solved(Module module) const;
    int solved() const;
};

RecordSummary summarizeRecord(const LineList &record);

// The summary block of the performance reports for a record, computed by
// the reports' own code: solved exercises and points of each module and the
// total score.
struct ScoreLine {
    int sentential = 0;
    int predicate = 0;
    int total = 0;
    std::string sententialPoints;
    std::string predicatePoints;
    std::string totalScore;
    friend bool operator==(const ScoreLine &, const ScoreLine &) = default;
};
ScoreLine scoreLine(const LineList &record, const std::string &decimalSeparator);

// A fault of a record: the line it is on (nullopt for the whole file) and
// what is wrong, an English template whose arguments hold the record's text
// as UTF-8.
struct RecordProblem {
    std::optional<std::size_t> line;
    bankc::Message message;
    friend bool operator==(const RecordProblem &, const RecordProblem &) = default;
};

// Why a slot is neither "0" nor a result "1//N///M min S s"; nullopt when it
// is one of them.
std::optional<bankc::Message> slotProblem(const std::string &slot);
// Everything the program would not have written: fewer than 97 lines, slots
// of another form, lines that cannot be stored. Empty for a sound record.
std::vector<RecordProblem> findRecordProblems(const LineList &record);
// A NUL byte in the file content: the program reads only up to it.
std::optional<RecordProblem> contentProblem(const std::string &fileContent);

// A median kept exactly as twice its value, so that the mean of the two
// middle values of an even count loses nothing.
struct Median {
    long long twice = 0;
    // "2" or "2.5" with the given decimal separator.
    std::string text(char decimalSeparator) const;
    // Rounded to the whole unit, halves upwards.
    long long rounded() const { return (twice + 1) / 2; }
    friend bool operator==(const Median &, const Median &) = default;
};
std::optional<Median> medianOf(std::vector<long long> values);

// How the students of a class did on one exercise.
struct ExerciseClassView {
    const ExerciseType *type = nullptr;
    int exercise = 0;
    std::size_t line = 0;
    int solvedBy = 0;
    std::optional<Median> attempts; // over the solves whose attempts could be read
    std::optional<Median> seconds;  // over the solves whose time could be read
};
// The 84 exercises in the order of the record.
std::vector<ExerciseClassView> classExerciseView(const std::vector<RecordSummary> &students);

// A key under which names sort as a person expects: letters without their
// accents and in lower case ("Álvares" beside "alves"), other bytes as they are.
std::string nameSortKey(const std::string &cp1252);
// Surname, then first name, each by its key, then by its exact bytes.
bool studentBefore(const RecordSummary &a, const RecordSummary &b);

} // namespace dozura::admin
