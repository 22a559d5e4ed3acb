/*
 * Compiles truth-table exercises and dumps their records back as fields. The number of columns is
 * stored with the note in the head record, as "note//count", and dump needs it to know how many
 * column slots are in use. compile parses the formula and the columns, then recomputes the table
 * with evaluate and compares it with the written values, column by column. A formula that fails to
 * parse stays as a null pointer, and the later checks step over it.
 */
#include "tools/bankc/exercisecompiler.h"

#include "rules/banklayout.h"
#include "tools/bankc/semantics.h"

namespace dozura::bankc {

namespace {

// Converts a container's size to the signed number passed to counted, so that compile can hand
// over sizes as they are.
Message plural(std::size_t n, const char *one, const char *many)
{
    return counted(static_cast<long long>(n), one, many);
}

// One truth-table exercise being compiled: its columns over P and Q, and
// every value of the table computed again.
class TableExercise {
public:
    explicit TableExercise(ExerciseDraft &draft) : draft_(draft) {}

    // A truth-table formula: over P and Q only.
    FormulaPtr tableFormula(const Field &f)
    {
        const FormulaPtr parsed = draft_.formula(f.line, f.value);
        if (!parsed)
            return nullptr;
        // evaluate reads a letter it is not given as false, so an R let through here would
        // silently count as F in all four rows. The scan ends at the first such letter, giving one
        // error for the formula.
        for (const char c : f.value) {
            if (c >= 'A' && c <= 'Z' && c != 'P' && c != 'Q') {
                error(f.line, say("the letter %1 is not in the table: truth tables have P and Q only",
                                  {words(std::string(1, c))}));
                return nullptr;
            }
        }
        return parsed;
    }

    void compile()
    {
        if (!draft_.fieldCounts({{"note", {0, 1}}, {"formula", {1, 1}}, {"column", {1, 5}}, {"values", {1, 1}}}))
            return;
        const auto columns = fields("column");
        const Field *note = field("note");
        const std::string noteText = note ? note->value : std::string();
        // dump cuts the head at the first '//', so a note holding one would lose its end to the
        // count. note is not null here, since an empty noteText cannot contain the separator.
        if (noteText.find(StoredSeparator) != std::string::npos)
            error(note->line, "the note cannot hold '//': the column count is stored after the first '//'");
        else if (auto text = draft_.stored(note ? note->line : draft_.exercise().line,
                                    noteText + std::string(StoredSeparator) + std::to_string(columns.size())))
            draft_.record[TableRecord::Head] = *text;
        const Field *main = field("formula");
        draft_.put(TableRecord::Formula, main);
        const FormulaPtr whole = tableFormula(*main);

        std::vector<FormulaPtr> parsed;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            draft_.put(TableRecord::FirstColumn + i, columns[i]);
            // Null results are kept too, so that parsed[c] and columns[c] stay the same column.
            parsed.push_back(tableFormula(*columns[i]));
        }
        // parsed.back() exists because fieldCounts requires at least one column. Formulas are
        // compared, not their text, and an unreadable one has already been told.
        if (whole && parsed.back() && !sameFormula(whole, parsed.back()))
            error(columns.back()->line, say("the last column must be the formula itself ('%1')", {words(main->value)}));

        const Field *values = field("values");
        const std::string &v = values->value;
        // This must come before the cells are read: it guarantees that 4 * c + r lies inside v.
        // Three columns need 12 characters.
        if (v.size() != 4 * columns.size()) {
            error(values->line, say("values: %1 for %2; each column has 4 rows, so %3 are needed",
                                    {plural(v.size(), "%1 character", "%1 characters"),
                                     plural(columns.size(), "%1 column", "%1 columns"),
                                     numeral(static_cast<long long>(4 * columns.size()))}));
            return;
        }
        if (v.find_first_not_of("VF") != std::string::npos) {
            error(values->line, "values are written with V and F only");
            return;
        }
        draft_.record[TableRecord::Values] = v;
        static const char *const rows[4] = {"P=V Q=V", "P=V Q=F", "P=F Q=V", "P=F Q=F"};
        // Parallel to rows: entry r lists the letters true in that row, so row 2, "P=V Q=F", is
        // "P" and the last row is empty. Reordering one array means reordering the other and the
        // meaning of the stored values.
        static const char *const trueLetters[4] = {"PQ", "P", "Q", ""};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!parsed[c])
                continue;
            for (std::size_t r = 0; r < 4; ++r) {
                const char computed = evaluate(*parsed[c], trueLetters[r]) ? 'V' : 'F';
                // The values run down one column before the next begins. For c = 1 and r = 2 the
                // cell is 6, told as cell 7, column 2, row 3, where only Q is true.
                const std::size_t cell = 4 * c + r;
                if (v[cell] != computed) {
                    error(values->line, say("values: cell %1 (column %2 '%3', row %4) is %5, but the column's "
                                            "formula gives %6",
                                            {numeral(static_cast<long long>(cell + 1)),
                                             numeral(static_cast<long long>(c + 1)), words(columns[c]->value),
                                             words(rows[r]), words(std::string(1, v[cell])),
                                             words(std::string(1, computed))}));
                    break; // the first wrong cell of each column is told
                }
            }
        }
    }

private:
    ExerciseDraft &draft_;

    void error(int line, Message reason) { draft_.error(line, std::move(reason)); }
    void error(int line, std::string reason) { draft_.error(line, std::move(reason)); }
    std::vector<const Field *> fields(const std::string &name) const { return draft_.fields(name); }
    const Field *field(const std::string &name) const { return draft_.field(name); }
};

class TruthTableCompiler final : public KindCompiler {
public:
    void compile(ExerciseDraft &draft) const override { TableExercise(draft).compile(); }

    void dump(RecordReader &record) const override
    {
        const std::string head = record.text(TableRecord::Head);
        const std::size_t cut = head.find(StoredSeparator);
        // The 2 is the length of '//'. A head without the separator gives an empty count, which
        // the next test rejects together with a malformed one.
        const std::string count = cut == std::string::npos ? std::string() : head.substr(cut + 2);
        // Exactly one digit from 1 to 5, the range compile accepts; this makes the subtraction of
        // '0' below valid.
        if (count.size() != 1 || count[0] < '1' || count[0] > '5') {
            record.error(TableRecord::Head,
                         say("exercise %1: the first line does not end with '//' and a column count from 1 to 5",
                             {numeral(record.exercise())}));
            return;
        }
        const std::size_t columns = static_cast<std::size_t>(count[0] - '0');
        // A cut at 0 means the head began with the separator, so there was no note to emit.
        if (cut > 0)
            record.emit("note", head.substr(0, cut));
        record.emit("formula", record.text(TableRecord::Formula));
        for (std::size_t c = 0; c < TableRecord::Columns; ++c) {
            if (c < columns)
                record.emit("column", record.text(TableRecord::FirstColumn + c));
            else
                record.mustBeEmpty(TableRecord::FirstColumn + c);
        }
        // Records between the last column slot and the values belong to no field, so they are
        // checked instead of being passed over in silence.
        for (std::size_t r = TableRecord::FirstColumn + TableRecord::Columns; r < TableRecord::Values; ++r)
            record.mustBeEmpty(r);
        record.emit("values", record.text(TableRecord::Values));
    }
};

} // namespace

const KindCompiler &truthTableCompiler()
{
    // One instance can serve all exercises, because the class has no data members and compile
    // builds a new TableExercise each time.
    static const TruthTableCompiler compiler;
    return compiler;
}

} // namespace dozura::bankc
