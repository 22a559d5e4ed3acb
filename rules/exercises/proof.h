#pragma once
// The proof exercises: the records of "CSDEEX.txt" and "CPDEEX.txt", the
// steps of a proof and the texts that go with them.
//
// A proof has six rows. In "Cálculo Sentencial" rows 1 to 3 are given and the
// student writes rows 4 to 6 (steps 0, 1, 2); in "Cálculo de Predicados" rows
// 1 and 2 are given and the student writes rows 3 to 6 (steps 0 to 3). Each
// step is checked on its own; a right step unlocks the next one.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "rules/exercises/answerlog.h"
#include "rules/exercises/exercisetext.h"
#include "rules/exercisetypes.h"
#include "storage/linelist.h"

namespace dozura {

// A proof line of the bank: the formula, "//", the justification.
using StepLine = SplitLine;
// Formula is `before`, justification is `after`.
inline StepLine SplitStepLine(const std::string &line) { return SplitAtSeparator(line); }

// The number of steps the student writes: 3 or 4.
int StudentStepCount(Module module);
// The proof row (1 to 6) of a student step.
int RowOfStep(Module module, int step);

// The record of one exercise: 11 lines (sentential) or 12 (predicate) from
// (n - 1) * size.
struct ProofExercise {
    std::string statement;             // line 1
    std::vector<std::string> guidance; // lines 2 on: one for each student step
    std::vector<StepLine> given;       // the given rows 1 to 3, or 1 and 2
    std::vector<StepLine> expected;    // lines 8 on: one for each student step
};
std::size_t ProofBaseLine(Module module, int exercise);
ProofExercise ReadProofExercise(const LineList &bank, Module module, std::size_t baseLine);

// The state of a student row.
enum class RowState {
    Current, // enabled, editable, window colour
    Done,    // right already: enabled, read-only, text kept
    Locked   // not reached yet: disabled, grey
};

// The steps of the proof on show.
class ProofSteps {
public:
    // A proof presented afresh: step 0 current, the later steps locked.
    void restart(Module module);
    // Back to step 0 without touching the rows (the panel is being left).
    void abandon() { step_ = 0; }

    Module module() const { return module_; }
    int stepCount() const { return StudentStepCount(module_); }
    // ProofStep: the student step being worked on, from 0.
    int step() const { return step_; }
    int currentRow() const { return RowOfStep(module_, step_); }
    bool onLastStep() const { return step_ == stepCount() - 1; }
    RowState state(int step) const;

    // The current step was right. On the last step the proof is solved and
    // nothing moves; otherwise the next step becomes current. Returns
    // whether the proof is solved.
    bool stepSolved();

private:
    Module module_ = Module::Sentential;
    int step_ = 0;
};

// What a check of a step finds.
enum class StepVerdict { Incomplete, Wrong, Right };
// Incomplete when the formula or the justification is empty; right when both
// equal the expected line's parts exactly (case and spaces count).
StepVerdict JudgeStep(const std::string &formula, const std::string &justification, const StepLine &expected);

// The message after a right step that is not the last one: row 5 announces
// the last step, every other row the next one.
std::string RightStepMessage(int rowJustSolved);
// The success message of a solved proof.
std::string ProofSuccessMessage(const std::string &rating, const std::string &timeText);
// The instruction above the statement: the indirect-proof one for predicate
// exercises 11 and 12.
std::string ProofInstruction(Module module, int exercise);
// The answer log's line for a wrong step: "« Etapa - " and " Justificativa - "
// for the first student step of a sentential proof, with two spaces before
// each hyphen for every other step.
LogText ProofLogEntry(Module module, int step, const LogText &formula, const LogText &justification);

} // namespace dozura
