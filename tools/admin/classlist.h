#pragma once
// The class list of dozura-admin class: one row per record, the students
// sorted by name and the records that could not be read after them, and the
// class's view of each exercise.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/admin/recordfiles.h"
#include "tools/admin/recordsummary.h"

namespace dozura::admin {

struct ClassRow {
    RecordRead read;       // read.record is set for a student (its lines, once summarized, let go)
    RecordSummary summary; // for a student
    ScoreLine scores;      // for a student
    std::string remark;    // UTF-8: blank disk, not well formed, or why it cannot be read

    bool isStudent() const { return read.record.has_value(); }
};

struct ClassList {
    std::string decimalSeparator;
    std::vector<ClassRow> rows;
    int students = 0;    // registered students
    int blankDisks = 0;
    int unreadable = 0;
    bool withExercises = false;
    std::vector<ExerciseClassView> exercises; // when withExercises
    // With the exercises: how many answers each exercise refused, as the
    // disks' respostas.txt keep them (truth tables keep none).
    std::map<std::pair<TypeId, int>, int> refusedAnswers;
};

// The CSV conventions of the tool's lists. A cell loses its control
// characters; text typed by a student or taken from the command line that
// begins like a spreadsheet formula is written as text; a row's fields are
// quoted where they hold the separator or a double quote.
std::string withoutControls(const std::string &utf8);
std::string asText(const std::string &utf8);
void csvRow(std::string &out, const std::vector<std::string> &fields, char separator);
// A header row of English names, in the tool's language.
void headerRow(std::string &out, std::vector<std::string> names, char separator);

ClassList buildClassList(std::vector<RecordRead> reads, const std::string &decimalSeparator, bool withExercises);
// The same, reading the `count` records one at a time: each is summarized
// and let go before the next is read.
ClassList buildClassList(std::size_t count, const std::function<RecordRead(std::size_t)> &readAt,
                         const std::string &decimalSeparator, bool withExercises);

// The list as CSV: a header row and one row per record, then, with the
// exercises, an empty line and the exercise table with its own header.
std::string classCsv(const ClassList &list, char fieldSeparator);

// Writes the list as PDF pages into `path`, whole or not at all; false with
// `error` set when it cannot.
bool writeClassPdf(const ClassList &list, const std::string &path, std::string &error);

} // namespace dozura::admin
