/*
 * Reads a proof's record from the bank, tracks which step is the student's and judges one line at
 * a time. Steps count from 0 and index the hints and expected lines, while rows count from 1 and
 * include the given lines; RowOfStep converts between them.
 */
#include "rules/exercises/proof.h"

#include "rules/banklayout.h"
#include "storage/cp1252.h"

namespace dozura {

using namespace literals;

namespace {

const ExerciseType &proofType(Module module)
{
    return exerciseType(module == Module::Sentential ? TypeId::CsProof : TypeId::CpProof);
}

} // namespace

int StudentStepCount(Module module)
{
    return static_cast<int>(proofRecord(module).steps);
}

int RowOfStep(Module module, int step)
{
    // The given lines take the first rows: with two of them, step 0 stands in row 3.
    return static_cast<int>(proofRecord(module).given()) + 1 + step;
}

std::size_t ProofBaseLine(Module module, int exercise)
{
    return recordBase(proofType(module), exercise);
}

ProofExercise ReadProofExercise(const LineList &bank, Module module, std::size_t baseLine)
{
    const ProofRecord record = proofRecord(module);
    ProofExercise e;
    e.statement = bank.line(baseLine + ProofRecord::Statement);
    for (std::size_t s = 0; s < record.steps; ++s) {
        e.guidance.push_back(bank.line(baseLine + ProofRecord::FirstHint + s));
        e.expected.push_back(SplitStepLine(bank.line(baseLine + ProofRecord::FirstStep + s)));
    }
    for (std::size_t r = 0; r < record.given(); ++r)
        e.given.push_back(SplitStepLine(bank.line(baseLine + record.firstGiven() + r)));
    return e;
}

void ProofSteps::restart(Module module)
{
    module_ = module;
    step_ = 0;
}

RowState ProofSteps::state(int step) const
{
    // With step_ at 1, step 0 is Done, 1 is Current and 2 is Locked.
    if (step < step_)
        return RowState::Done;
    return step == step_ ? RowState::Current : RowState::Locked;
}

bool ProofSteps::stepSolved()
{
    // On the last step nothing moves, so repeated calls cannot push step_ past the end.
    if (onLastStep())
        return true;
    ++step_;
    return false;
}

StepVerdict JudgeStep(const std::string &formula, const std::string &justification, const StepLine &expected)
{
    if (formula.empty() || justification.empty())
        return StepVerdict::Incomplete;
    // Both parts must match exactly, blanks and case included; one wrong part makes the whole line
    // wrong, without telling which.
    return formula == expected.before && justification == expected.after ? StepVerdict::Right : StepVerdict::Wrong;
}

std::string RightStepMessage(int rowJustSolved)
{
    return rowJustSolved == 5 ? "Correto! Passemos agora à última etapa."_cp
                              : "Correto! Passemos agora à etapa seguinte."_cp;
}

std::string ProofSuccessMessage(const std::string &rating, const std::string &timeText)
{
    return "Parabéns! Você terminou este exercício! Rendimento: "_cp + rating
           + ". Tempo gasto para fazer o exercício: "_cp + timeText;
}

std::string ProofInstruction(Module module, int exercise)
{
    // The numbers count only for the predicate module; sentential exercises 11 and 12 keep the
    // usual text.
    if (module == Module::Predicate && (exercise == 11 || exercise == 12))
        return "Usando o método de prova indireta, demonstre que:"_cp;
    return "Com base nas premissas abaixo, prove que:";
}

LogText ProofLogEntry(Module module, int step, const LogText &formula, const LogText &justification)
{
    // The first sentential step has one blank before each dash, all others two.
    const bool single = module == Module::Sentential && step == 0;
    const LogText etapa = single ? "« Etapa - "_cp : "« Etapa  - "_cp;
    const LogText justificativa = single ? " Justificativa - " : " Justificativa  - ";
    // The labels are converted from Windows-1252 as they become LogText, while the typed parts are
    // UTF-8 already, so the pieces must be joined as LogText. Formula "Q" and justification "1,2
    // MP" give "« Etapa - Q Justificativa - 1,2 MP »" in that first step.
    return etapa + formula + justificativa + justification + LogText(" »"_cp);
}

} // namespace dozura
