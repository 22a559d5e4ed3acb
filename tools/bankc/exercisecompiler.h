#pragma once
// One exercise between its source and its record in a bank: what every kind
// of exercise shares, and the one compiler of each kind (translation,
// symbolization, truth table, proof; each for both calculi) behind one
// small interface.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rules/exercisetypes.h"
#include "storage/linelist.h"
#include "tools/bankc/formula.h"
#include "tools/bankc/source.h"

namespace dozura::bankc {

// What a build finds in a source besides the bank's lines.
struct Findings {
    std::vector<Diagnostic> &errors;  // faults: the bank is not written
    std::vector<Diagnostic> &overCap; // library forms with no answer line left
    std::vector<Diagnostic> &notes;   // said, not refused
};

// The fields a kind's exercise takes: at least and at most so many of each.
using FieldCounts = std::map<std::string, std::pair<std::size_t, std::size_t>>;

// One exercise of a source on its way into a record: its fields read, the
// record's lines and the source line each comes from, the faults found.
class ExerciseDraft {
public:
    ExerciseDraft(const ExerciseType &type, const ExerciseSource &exercise, Findings findings);

    const ExerciseType &type() const { return type_; }
    const ExerciseSource &exercise() const { return exercise_; }
    Calculus calculus() const { return calculus_; }

    std::vector<std::string> record; // the record's plain lines
    std::vector<int> origins;        // the source line of each

    void error(int line, Message reason);
    void error(int line, std::string reason);
    void note(int line, Message reason);
    void overCap(int line, Message reason);
    std::size_t errorCount() const { return findings_.errors.size(); }

    // Checks the names and counts of the fields; false when they are wrong.
    bool fieldCounts(const FieldCounts &allowed);
    std::vector<const Field *> fields(const std::string &name) const;
    const Field *field(const std::string &name) const;
    // The value of the first field of the name, "" when there is none.
    std::string textOf(const std::string &name) const;

    // The text as a stored line; nullopt (with the error added) when it
    // does not fit in one.
    std::optional<std::string> stored(int line, const std::string &utf8);
    // Adds the fault of UTF-8 text, written on source line `line`, that holds
    // a character Windows-1252 has no place for: the character, and its
    // column on that line when the line's field holds it.
    void cannotStore(int line, const std::string &utf8);
    // The field's value at record line `index` (nothing for no field).
    void put(std::size_t index, const Field *f);
    // A formula of the notation; null (with the error added) otherwise.
    FormulaPtr formula(int line, const std::string &text);
    // "a / b / c" with `least` to `most` parts, none empty; nullopt (error
    // added) otherwise.
    std::optional<std::vector<std::string>> slashParts(const Field &f, const std::string &text, std::size_t least,
                                                       std::size_t most);

private:
    const ExerciseType &type_;
    const ExerciseSource &exercise_;
    Findings findings_;
    Calculus calculus_;
};

// One record of a bank on its way back into its source: its lines read as
// UTF-8 field values, the fields written out, the faults found (at lines of
// the bank file, counted from 1).
class RecordReader {
public:
    RecordReader(const ExerciseType &type, const LineList &lines, int exercise, std::vector<Diagnostic> &errors,
                 std::string &out);

    const ExerciseType &type() const { return type_; }
    int exercise() const { return exercise_; }
    Calculus calculus() const { return calculus_; }

    void error(std::size_t relative, Message reason);
    void error(std::size_t relative, std::string reason);
    // The record's line as UTF-8, for a field value.
    std::string text(std::size_t relative);
    // Writes "name: value" (a comment as it is: `line` ends with '\n').
    void emit(const char *name, const std::string &value);
    void comment(const std::string &lines);
    void emitIfAny(const char *name, std::size_t relative);
    void mustBeEmpty(std::size_t relative);
    // Non-empty lines first..last, with no empty line between them (and,
    // when `distinct`, none twice: the compiler keeps a sentence once).
    std::vector<std::string> packed(std::size_t first, std::size_t last, bool distinct);

private:
    const ExerciseType &type_;
    const LineList &lines_;
    int exercise_;
    std::size_t base_;
    std::vector<Diagnostic> &errors_;
    std::string &out_;
    Calculus calculus_;

    int fileLine(std::size_t relative) const { return static_cast<int>(base_ + relative) + 1; }
};

// The compiler of one kind of exercise.
class KindCompiler {
public:
    virtual ~KindCompiler() = default;
    // Fills the draft's record from its exercise's fields, or adds why not.
    virtual void compile(ExerciseDraft &draft) const = 0;
    // Writes the record's fields back, or adds why it cannot be a record
    // this compiler writes.
    virtual void dump(RecordReader &record) const = 0;
};

const KindCompiler &compilerFor(Kind kind);

const KindCompiler &translationCompiler();
const KindCompiler &symbolizationCompiler();
const KindCompiler &truthTableCompiler();
const KindCompiler &proofCompiler();

// The parts of a proof line, or of a table's first line, in a source:
// "FORMULA // JUSTIFICATION".
inline constexpr std::string_view SourceSeparator = " // ";
// And in a bank: "FORMULA//JUSTIFICATION".
inline constexpr std::string_view StoredSeparator = "//";

} // namespace dozura::bankc
