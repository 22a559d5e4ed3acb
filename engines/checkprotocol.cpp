/*
 * Takes an answer check from the disk gate to the next exercise in free functions that hold no
 * state of their own beyond constant texts. What one step works out stays in the Run for the later
 * ones: RatingText is set from the raised AttemptCount, and that count goes into the student's
 * record together with CheckTimeText. The screen is reached only through CheckScreen. A false
 * result from PassDiskGate or RecordSolvedExercise means that the checker must stop at once.
 */
#include "engines/checkprotocol.h"

#include "storage/cp1252.h"

#include <algorithm>

namespace dozura {

using namespace literals;

const RatingBands &ratingBands(Kind kind, Module module)
{
    // The module makes a difference only for proofs; the other kinds share one row of bands in
    // both modules.
    if (kind != Kind::Proof)
        return SingleAnswerBands;
    return module == Module::Sentential ? SententialProofBands : PredicateProofBands;
}

const std::string &RatingWord(const RatingBands &bands, int attempts)
{
    static const std::array<std::string, 5> words = {"Excelente", "Ótimo"_cp, "Bom", "Regular", "Fraco"};
    std::size_t band = 0;
    // A count equal to a limit still earns the better word. With the limits 8, 16, 24 and 32, nine
    // attempts pass 8 but not 16, which gives index 1, "Ótimo"; 33 attempts pass all four and give
    // index 4, "Fraco".
    while (band < bands.upTo.size() && attempts > bands.upTo[band])
        ++band;
    return words[band];
}

const LineList &FrasMemo()
{
    static const LineList phrases({
        "0000000",
        "Sua resposta não está correta. Tente outra vez."_cp,
        "Ainda não foi desta vez. Tente de novo."_cp,
        "Confira a digitação e tente mais uma vez!"_cp,
        "Você errou, mas não desanime!"_cp,
        "Tente mais uma vez, você poderá acertar!"_cp,
    });
    return phrases;
}

const std::string &LastExerciseMessage(Kind kind)
{
    static const std::string typed =
        "Este é o último exercício do módulo. Aperte \"enter\" para retornar ao Menu Principal."_cp;
    static const std::string back = "Este é o último exercício do módulo. Vamos retornar agora ao Menu Principal."_cp;
    return kind == Kind::Translation || kind == Kind::Symbolization ? typed : back;
}

void ResetExerciseCounters(Run &run)
{
    // StepAttemptCount is left alone: only a right proof line and a solved
    // proof set it back to 0.
    run.AttemptCount = 0;
    run.exercise.reset();
}

namespace {

// The way back to the module menu when the disk gate or the save found
// another student's disk (adopted) or none.
void BackToModuleMenu(Run &run, CheckScreen &screen, bool adopted)
{
    if (adopted)
        screen.setGreeting(run.firstName());
    screen.Menu1Click();
}

} // namespace

bool PassDiskGate(Run &run, CheckScreen &screen)
{
    const Run::DiskGate gate = run.checkDisk();
    if (gate == Run::DiskGate::GoOn)
        return true;
    BackToModuleMenu(run, screen, gate == Run::DiskGate::Adopted);
    return false;
}

void StampCheckTime(Run &run)
{
    run.CheckTimeText = TimeText(run.exercise);
}

void RateAttempt(Run &run, const RatingBands &bands)
{
    // The count rises before the answer is compared, so an answer that is right the first time is
    // rated with 1, not 0.
    ++run.AttemptCount;
    if (bands.countsSteps)
        ++run.StepAttemptCount;
    run.RatingText = RatingWord(bands, run.AttemptCount);
}

void ShowWrongAnswerPhrase(Run &run, int attemptCounter)
{
    // Line 0 is a placeholder: a counter below 1 shows the first phrase.
    const int index = std::clamp(attemptCounter, 1, 5);
    run.user().showMessage(FrasMemo().line(static_cast<std::size_t>(index)));
}

void LogWrongAnswer(Run &run, const LogText &entry)
{
    run.MemoRend.append(entry);
}

void ClearAnswerLog(Run &run)
{
    run.MemoRend.clear();
}

void AnnounceSolve(Run &run, const std::string &successMessage)
{
    run.user().showMessage(successMessage);
    ++run.SolvedCount;
}

std::size_t SolvedSlot(const Run &run, int exercise)
{
    // Converted to std::size_t, -1 becomes the largest index there is.
    if (!run.openType)
        return static_cast<std::size_t>(-1);
    return exerciseType(*run.openType).slotOf(exercise);
}

bool RecordSolvedExercise(Run &run, CheckScreen &screen, std::size_t slot)
{
    // The entry has to be in IdMemo before save() runs. AttemptCount must still be this
    // exercise's, so the selector may move only afterwards.
    putResultEntry(run.IdMemo, slot, ResultEntry(run.AttemptCount, run.CheckTimeText));
    switch (run.save()) {
    case Run::SaveOutcome::Saved:
        return true;
    case Run::SaveOutcome::Adopted:
        BackToModuleMenu(run, screen, true);
        return false;
    case Run::SaveOutcome::Ending:
        return false;
    }
    return false;
}

void FinishSolvedExercise(Run &run, CheckScreen &screen, const std::string &lastExerciseMessage)
{
    const int n = screen.selectorValue();
    // With a selector maximum of 8, solving exercise 7 moves on to 8, and solving 8 leaves for the
    // menu.
    if (n >= ExercisesPerType || n >= screen.selectorMaximum()) {
        run.user().showMessage(lastExerciseMessage);
        screen.BtnSairChangeClick();
        return;
    }
    screen.setSelectorValue(n + 1);
}

} // namespace dozura
