/*
 * Compiles symbolization exercises into record slots and dumps a stored record back as fields. The
 * fields are stored first; then the answers are parsed in order, and each later one is tested
 * against the first that can be read. When no answer has failed, fiveForms compares the whole list
 * with the candidates derived from the first answer and leaves at most one note. The state of one
 * exercise lives in a SymbolizationExercise; the shared SymbolizationCompiler has none.
 */
#include "tools/bankc/exercisecompiler.h"

#include "rules/banklayout.h"
#include "tools/bankc/fiveforms.h"
#include "tools/bankc/semantics.h"

#include <algorithm>

namespace dozura::bankc {

namespace {

// One symbolization exercise being compiled: its answers, each equivalent
// to the first, and where they leave the five-form rule.
class SymbolizationExercise {
public:
    explicit SymbolizationExercise(ExerciseDraft &draft) : draft_(draft), calculus_(draft.calculus()) {}

    void compile()
    {
        if (!draft_.fieldCounts({{"note", {0, 1}}, {"convention1", {1, 1}}, {"convention2", {1, 1}}, {"sentence", {1, 1}},
                          {"sentence2", {0, 1}}, {"answer", {1, 5}}}))
            return;
        draft_.put(SymbolizationRecord::Note, field("note"));
        draft_.put(SymbolizationRecord::Convention1, field("convention1"));
        draft_.put(SymbolizationRecord::Convention2, field("convention2"));
        draft_.put(SymbolizationRecord::Sentence, field("sentence"));
        draft_.put(SymbolizationRecord::Sentence2, field("sentence2"));
        // The first answer that parses, which need not be the first one written; firstLine tells
        // the reader which answer served as the measure.
        FormulaPtr first;
        int firstLine = 0;
        bool sound = true;
        std::vector<std::pair<const Field *, FormulaPtr>> stored;
        std::size_t index = SymbolizationRecord::FirstAnswer;
        for (const Field *a : fields("answer")) {
            // The slot is taken before parsing, so an answer that cannot be read still uses its
            // place and the later ones keep their positions.
            draft_.put(index++, a);
            const FormulaPtr f = draft_.formula(a->line, a->value);
            if (!f) {
                sound = false;
                continue;
            }
            stored.emplace_back(a, f);
            if (!first) {
                first = f;
                firstLine = a->line;
                continue;
            }
            // holds is also false for an undecided pair, so answers too large to compare are
            // refused as well.
            const Verdict v = equivalent(first, f, calculus_);
            if (!v.holds) {
                sound = false;
                error(a->line, say("the answer is not equivalent to the first one, on line %1%2",
                                   {numeral(firstLine), refutationMessage(v)}));
            }
        }
        // While sound is true, stored has all the answers in their written order, so index k in
        // fiveForms is answer k + 1 and stored.front() exists.
        if (sound && first)
            fiveForms(stored);
    }

    // Whether the stored answers are the five-form rule's choice, in its
    // order: one note, where the answers leave the rule.
    void fiveForms(const std::vector<std::pair<const Field *, FormulaPtr>> &stored)
    {
        const FormulaPtr &first = stored.front().second;
        const std::vector<FormulaPtr> candidates = fiveFormCandidates(first, calculus_);
        const std::size_t wanted = std::min(candidates.size(), FiveForms);
        // Gives list.size() when the formula is absent. The get argument lets one search serve
        // both plain formulas and (field, formula) pairs.
        auto positionIn = [](const auto &list, const FormulaPtr &f, auto get) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (sameFormula(get(list[i]), f))
                    return i;
            return list.size();
        };
        auto candidate = [](const FormulaPtr &f) { return f; };
        auto storedFormula = [](const std::pair<const Field *, FormulaPtr> &s) { return s.second; };
        const Message firstWords = words(print(first));
        // With candidates A, B, C and wanted 3: answers A, C stop at k = 1 with B left out, since
        // B is nowhere in stored; answers A, C, B stop there too, but as a fault of order, since B
        // comes later.
        for (std::size_t k = 0; k < stored.size(); ++k) {
            const auto &[field, f] = stored[k];
            const std::size_t place = positionIn(candidates, f, candidate);
            if (place == candidates.size()) {
                note(field->line, say("'%1' is not a form that the five-form rule takes from the first answer '%2'",
                                       {words(field->value), firstWords}));
                return;
            }
            // Tested before the order, because a repeated answer would otherwise be told as one
            // out of place. For A, A the search finds 0 at k = 1.
            if (positionIn(stored, f, storedFormula) < k) {
                note(field->line, say("'%1' is already an answer of this exercise", {words(field->value)}));
                return;
            }
            // The bound k < wanted also keeps candidates[k] inside the list.
            if (k < wanted && !sameFormula(candidates[k], f)) {
                const Message expected = words(print(candidates[k]));
                if (positionIn(stored, candidates[k], storedFormula) == stored.size())
                    note(field->line, say("'%1' is left out: the five-form rule takes it from the first answer "
                                           "'%2' before '%3'", {expected, firstWords, words(field->value)}));
                else
                    note(field->line, say("the five-form rule takes '%1' here and '%2' later: write the answers "
                                           "in the rule's order", {expected, words(field->value)}));
                return;
            }
        }
        // No note was made, so the answers match the leading candidates one for one. With wanted 5
        // and two answers, the missing form is candidates[2], told as answer 3.
        if (stored.size() < wanted)
            note(stored.back().first->line,
                  say("'%1' is left out: the five-form rule takes it from the first answer '%2' as answer %3",
                      {words(print(candidates[stored.size()])), firstWords,
                       numeral(static_cast<long long>(stored.size() + 1))}));
    }

private:
    // Borrowed, not owned: the exercise object lasts for a single compile call, within the draft's
    // lifetime.
    ExerciseDraft &draft_;
    Calculus calculus_;

    void error(int line, Message reason) { draft_.error(line, std::move(reason)); }
    void note(int line, Message reason) { draft_.note(line, std::move(reason)); }
    std::vector<const Field *> fields(const std::string &name) const { return draft_.fields(name); }
    const Field *field(const std::string &name) const { return draft_.field(name); }
};

class SymbolizationCompiler final : public KindCompiler {
public:
    void compile(ExerciseDraft &draft) const override { SymbolizationExercise(draft).compile(); }

    void dump(RecordReader &record) const override
    {
        // note and sentence2 are the fields that compile lets an exercise omit, hence emitIfAny
        // for these two.
        record.emitIfAny("note", SymbolizationRecord::Note);
        record.emit("convention1", record.text(SymbolizationRecord::Convention1));
        record.emit("convention2", record.text(SymbolizationRecord::Convention2));
        record.emit("sentence", record.text(SymbolizationRecord::Sentence));
        record.emitIfAny("sentence2", SymbolizationRecord::Sentence2);
        for (const std::string &a : record.packed(SymbolizationRecord::FirstAnswer,
                                                  SymbolizationRecord::FirstAnswer + SymbolizationRecord::Answers - 1,
                                                  false))
            record.emit("answer", a);
    }
};

} // namespace

const KindCompiler &symbolizationCompiler()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const SymbolizationCompiler compiler;
    return compiler;
}

} // namespace dozura::bankc
