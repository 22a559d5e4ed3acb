/*
 * Turns a written proof into the slots of an exercise record while checking it as logic, and turns
 * such a record back into source fields. On the way in, ProofExercise gathers given and student
 * lines into one list, then runs checks that lean on one another: where the assumption stands,
 * whether each student line is justified, how the proof ends, and whether the hints agree.
 * Problems are reported through the draft, and a stage whose input is unusable is not entered. On
 * the way out, ProofCompiler reads the slots and undoes the line format. Both directions must
 * agree on the ProofRecord layout and on the stored and source separators.
 */
#include "tools/bankc/exercisecompiler.h"

#include "rules/banklayout.h"
#include "tools/bankc/proof.h"

namespace dozura::bankc {

namespace {

// Predicate exercises 11 and 12 are shown as indirect proofs.
bool isIndirect(const ExerciseType &type, int exercise)
{
    // The kind and module tests matter as much as the number: a sentential proof numbered 11 stays
    // direct.
    return type.kind == Kind::Proof && type.module == Module::Predicate && exercise >= 11;
}

// One proof exercise being compiled: every line justified by its rule,
// the proof ending where it should, each hint pinning down its line.
class ProofExercise {
public:
    explicit ProofExercise(ExerciseDraft &draft) : draft_(draft) {}

    void compile()
    {
        const ProofRecord layout = proofRecord(draft_.type().module);
        // Later code relies on these counts: `prove` is dereferenced without a null test, and the
        // hints are indexed by step. Only the note is optional.
        if (!draft_.fieldCounts({{"note", {0, 1}}, {"prove", {1, 1}}, {"hint", {layout.steps, layout.steps}},
                          {"given", {layout.given(), layout.given()}}, {"step", {layout.steps, layout.steps}}}))
            return;
        draft_.put(ProofRecord::Note, field("note"));
        const Field *prove = field("prove");
        draft_.put(ProofRecord::Statement, prove);
        const FormulaPtr statement = draft_.formula(prove->line, prove->value);
        // One running slot index covers the hints, then the given lines, then the steps, so the
        // layout must keep these three groups adjacent and in that order. With 2 given lines and 3
        // steps, the hints take FirstHint+0 to +2, the given lines +3 and +4, and the steps start
        // at +5.
        std::size_t index = ProofRecord::FirstHint;
        for (const Field *h : fields("hint"))
            draft_.put(index++, h);

        std::vector<ProofLine> lines;
        std::vector<const Field *> where;
        // Cleared by any fault that makes the logical checks pointless, while parsing goes on so
        // that the remaining lines still report their own errors.
        bool complete = statement != nullptr;
        auto addLine = [&](const Field *f, bool given) {
            const std::size_t cut = f->value.find(SourceSeparator);
            where.push_back(f);
            if (cut == std::string::npos) {
                error(f->line, "a proof line is written 'FORMULA // JUSTIFICATION'");
                complete = false;
                lines.push_back({});
                return;
            }
            const std::string text = f->value.substr(0, cut);
            const std::string justificationText = f->value.substr(cut + SourceSeparator.size());
            const FormulaPtr parsed = draft_.formula(f->line, text);
            Message why;
            const auto justification = parseJustification(justificationText, why);
            if (!justification)
                error(f->line, say("justification '%1': %2", {words(justificationText), why}));
            const int number = static_cast<int>(lines.size()) + 1;
            if (justification && given && justification->kind != Justification::Kind::Premise) {
                error(f->line, "a given line is justified 'Premissa'");
                complete = false;
            }
            if (justification && !given && justification->kind == Justification::Kind::Premise) {
                error(f->line, say("line %1 is a student's line: only given lines are premises", {numeral(number)}));
                complete = false;
            }
            if (!parsed || !justification) {
                complete = false;
                lines.push_back({});
                return;
            }
            lines.push_back({parsed, *justification});
            // Only given lines carry their number in the record: a first given line 'Fa //
            // Premissa' is stored as '1. Fa', the stored separator, then 'Premissa'. proofLine
            // below expects exactly this prefix.
            const std::string storedText = (given ? std::to_string(number) + ". " : std::string()) + text
                                         + std::string(StoredSeparator) + justificationText;
            if (auto s = draft_.stored(f->line, storedText))
                draft_.record[index] = *s;
        };
        for (const Field *g : fields("given")) {
            addLine(g, true);
            // Advanced here rather than inside addLine, whose early returns would otherwise shift
            // the following lines into the wrong slots.
            ++index;
        }
        for (const Field *s : fields("step")) {
            addLine(s, false);
            ++index;
        }
        // Past this point the statement and all line formulas are non-null, which the dereferences
        // and comparisons below need.
        if (!complete)
            return;

        const bool indirect = isIndirect(draft_.type(), draft_.exercise().number);
        const std::size_t firstStep = layout.given();
        for (std::size_t i = firstStep; i < lines.size(); ++i) {
            const bool assumption = lines[i].justification.kind == Justification::Kind::Assumption;
            // This rejects a misplaced assumption; that an indirect proof actually has one at
            // firstStep is tested separately below.
            if (assumption && !(indirect && i == firstStep)) {
                error(where[i]->line, indirect ? "'PI' justifies only the first student line, the assumption"
                                               : "'PI' belongs to the indirect proofs, predicate exercises 11 and 12");
                return;
            }
        }
        if (indirect) {
            const ProofLine &assumption = lines[firstStep];
            if (assumption.justification.kind != Justification::Kind::Assumption) {
                error(where[firstStep]->line, "an indirect proof begins with the negation of the statement, "
                                              "justified 'PI'");
                return;
            }
            if (!sameFormula(assumption.formula, makeNot(statement))) {
                error(where[firstStep]->line, say("the assumption of an indirect proof is the negation of the "
                                                  "statement: '%1'",
                                                  {words(print(makeNot(statement)))}));
                return;
            }
        }
        // Every line is checked, each against the lines before it as they
        // are written, so that one run tells every line that does not follow.
        bool justified = true;
        // Starts after the given lines, which are premises and need no rule to support them.
        for (std::size_t i = firstStep; i < lines.size(); ++i) {
            if (const std::optional<Message> why = checkLine(lines, i, statement, draft_.calculus())) {
                error(where[i]->line, *why);
                justified = false;
            }
        }
        // The ending is examined even when a line above failed, so both kinds of error appear in
        // one run.
        const ProofLine &last = lines.back();
        if (indirect && !isContradiction(*last.formula))
            error(where.back()->line, "an indirect proof ends with a contradiction 'A & ~A'");
        // Unlike the indirect case this returns, because the hint check is told that the last line
        // of a direct proof is the statement.
        if (!indirect && !sameFormula(last.formula, statement)) {
            error(where.back()->line, say("the last line is not the statement to prove ('%1')", {words(prove->value)}));
            return;
        }
        // The hints are read against a proof whose every line holds.
        if (!justified)
            return;
        // Each hint pins down its line: the comparison holds one line per step.
        const std::vector<const Field *> hints = fields("hint");
        for (std::size_t i = firstStep; i < lines.size(); ++i) {
            // Hints are counted from the first student line: with 2 given lines, hints[0] belongs
            // to lines[2].
            const Field *hint = hints[i - firstStep];
            // The final flag excuses a hint from naming the rule's choice, and is true only for
            // the last line of a direct proof. An indirect proof ends in a contradiction that the
            // statement does not determine, so its last hint gets no such allowance.
            if (const std::optional<Message> why
                = hintDisagreement(hint->value, lines, i, !indirect && i + 1 == lines.size()))
                error(hint->line, say("hint for line %1: %2", {numeral(static_cast<long long>(i + 1)), *why}));
        }
    }

private:
    ExerciseDraft &draft_;

    void error(int line, Message reason) { draft_.error(line, std::move(reason)); }
    void error(int line, std::string reason) { draft_.error(line, std::move(reason)); }
    std::vector<const Field *> fields(const std::string &name) const { return draft_.fields(name); }
    const Field *field(const std::string &name) const { return draft_.field(name); }
};

class ProofCompiler final : public KindCompiler {
public:
    void compile(ExerciseDraft &draft) const override { ProofExercise(draft).compile(); }

    // Emits the fields in a form compile accepts, with the given lines before the steps, since
    // citations count through both groups.
    void dump(RecordReader &record) const override
    {
        const ProofRecord layout = proofRecord(record.type().module);
        record.emitIfAny("note", ProofRecord::Note);
        record.emit("prove", record.text(ProofRecord::Statement));
        for (std::size_t i = 0; i < layout.steps; ++i)
            record.emit("hint", record.text(ProofRecord::FirstHint + i));
        int number = 1;
        for (std::size_t i = 0; i < layout.given(); ++i)
            record.emit("given", proofLine(record, layout.firstGiven() + i, number++, true));
        for (std::size_t i = 0; i < layout.steps; ++i)
            record.emit("step", proofLine(record, ProofRecord::FirstStep + i, number++, false));
    }

private:
    // "FORMULA//JUSTIFICATION" as "FORMULA // JUSTIFICATION"; a given line
    // also loses its number.
    static std::string proofLine(RecordReader &record, std::size_t relative, int number, bool given)
    {
        std::string value = record.text(relative);
        if (given) {
            const std::string prefix = std::to_string(number) + ". ";
            // A value shorter than the prefix also compares unequal, so the erase below never runs
            // on text lacking the number. The second given line, for example, must begin with '2.
            // '.
            if (value.compare(0, prefix.size(), prefix) != 0) {
                record.error(relative, say("exercise %1: a given line begins with its number, '%2'",
                                           {numeral(record.exercise()), words(prefix)}));
                // The raw text is returned after the error, so the dump still shows the faulty
                // line and continues.
                return value;
            }
            value.erase(0, prefix.size());
        }
        const std::size_t cut = value.find(StoredSeparator);
        if (cut == std::string::npos) {
            record.error(relative, say("exercise %1: a proof line without '//'", {numeral(record.exercise())}));
            return value;
        }
        return value.substr(0, cut) + std::string(SourceSeparator) + value.substr(cut + StoredSeparator.size());
    }
};

} // namespace

const KindCompiler &proofCompiler()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; sharing it works because the compiler holds no state of its own.
    static const ProofCompiler compiler;
    return compiler;
}

} // namespace dozura::bankc
