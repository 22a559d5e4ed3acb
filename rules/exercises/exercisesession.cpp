/*
 * Turns an exercise number into the texts to show, then judges answers against the same bank
 * lines. open fills the bank, present picks the record and restarts the counts, and check relies
 * on both, so the calls must come in that order. Each kind's check turns back an empty or
 * incomplete answer, rates, compares, and ends in solved or wrong; a right proof line before the
 * last only moves the step on. attempts_ spans the whole exercise and feeds the rating and the
 * record, while stepAttempts_ picks the phrase for a wrong proof line.
 */
#include "rules/exercises/exercisesession.h"

#include "rules/exercises/feedback.h"
#include "rules/exercises/exercisetext.h"
#include "storage/scramble.h"

#include <algorithm>

namespace dozura {

ExerciseSession::Opening ExerciseSession::open(TypeId id)
{
    // The type is set before the read, so after a failed read this type is still the open one,
    // with an empty bank.
    openType_ = id;
    attempts_ = 0;
    clock_.reset();
    bank_.clear();
    const ExerciseType &t = exerciseType(id);
    try {
        ReadScrambledFile(run_.files(), t.bankFile, bank_);
    } catch (const FileError &error) {
        bank_.clear();
        return {maximum_, error.what()};
    }
    maximum_ = boundedSelectorMaximum(bank_.count(), t.recordSize);
    return {maximum_, std::nullopt};
}

void ExerciseSession::leave(bool dropBank)
{
    log_.clear();
    if (!dropBank)
        return;
    bank_.clear();
    steps_.abandon();
}

Presentation ExerciseSession::present(int exercise)
{
    exercise_ = exercise;
    // StepAttemptCount is left alone: only a right proof line and a solved
    // proof set it back to 0.
    attempts_ = 0;
    clock_.reset();
    Presentation p;
    p.exercise = exercise;
    p.kind = SentencePresentation{};
    const ExerciseType *t = type();
    const bool solved = t && isSolvedSlot(run_.record().line(t->slotOf(exercise)));
    p.nameLine = ExerciseNameLine(run_.firstName(), solved);
    // With no open type the switch takes the Translation branch, where t is tested again; the
    // other branches are reached only with a type and use t unchecked. A null t gives a
    // presentation with empty texts.
    switch (t ? t->kind : Kind::Translation) {
    case Kind::Translation:
    case Kind::Symbolization:
        if (t)
            p.kind = SentencePresentation{SentenceExerciseTexts(bank_, *t, exercise)};
        log_.clear();
        break;
    case Kind::TruthTable: {
        // checkTable reads the record again from this line, so it has to be set whenever a table
        // is presented.
        baseLine_ = TableBaseLine(exercise);
        TablePresentation table{ReadTableExercise(bank_, baseLine_), false};
        table.presentable = table.table.columnCount.has_value();
        if (!table.presentable)
            p.messages.push_back(TableNotPresentableMessage(exercise));
        p.kind = std::move(table);
        break;
    }
    case Kind::Proof: {
        // Any type but a sentential one shows the predicate layout.
        const Module module = t->module;
        // checkProof takes both the module and the step from steps_, not from the open type, so
        // the restart must come before the first check of a proof.
        steps_.restart(module);
        baseLine_ = ProofBaseLine(module, exercise);
        p.kind = ProofPresentation{ReadProofExercise(bank_, module, baseLine_), ProofInstruction(module, exercise)};
        log_.clear();
        break;
    }
    }
    shown_ = p;
    return p;
}

void ExerciseSession::say(CheckOutcome &outcome, const std::string &text)
{
    outcome.messages.push_back(text);
    run_.user().showMessage(text);
}

void ExerciseSession::rate(const RatingBands &bands)
{
    // Counted before the comparison, so a right first answer is rated on 1, not 0. In a proof each
    // judged line counts, the right ones too: three steps solved without a mistake end with
    // attempts_ at 3, which the sentential bands still call "Excelente" (up to 6).
    ++attempts_;
    if (bands.countsSteps)
        ++stepAttempts_;
    rating_ = RatingWord(bands, attempts_);
}

void ExerciseSession::wrong(CheckOutcome &outcome, int phraseCounter, std::optional<LogText> entry,
                            const AnswerField &first, const AnswerField *second)
{
    outcome.verdict = CheckOutcome::Verdict::Wrong;
    // Line 0 is a placeholder: a counter below 1 shows the first phrase.
    say(outcome, FrasMemo().line(static_cast<std::size_t>(std::clamp(phraseCounter, 1, 5))));
    // A truth table comes without an entry: it gets the phrase, but nothing goes to the log or to
    // the teacher's file.
    if (entry) {
        log_.append(*entry);
        // The move must follow the append above, which copies the entry; after it, entry no longer
        // holds the text.
        outcome.logEntry = std::move(entry);
        // What the log shows is kept for the teacher (dozura-admin refused):
        // a proof line with its row and justification.
        const ExerciseType &t = *type();
        // Only a proof has a current row; the other kinds pass row 0 and an empty second text.
        const bool proof = t.kind == Kind::Proof;
        const std::string bankFile = t.bankFile; // "CSTEEX.txt": the bank "CSTEEX"
        run_.gatherRefused(bankFile.substr(0, bankFile.find('.')), exercise_, proof ? steps_.currentRow() : 0,
                           first.typed.utf8(), second ? second->typed.utf8() : std::string());
    }
}

void ExerciseSession::solved(CheckOutcome &outcome, const std::string &successMessage)
{
    outcome.verdict = CheckOutcome::Verdict::Solved;
    say(outcome, successMessage);
    if (solveShown_)
        solveShown_();
    const ExerciseType &t = *type();
    if (t.kind == Kind::Proof)
        stepAttempts_ = 0;
    const std::size_t slot = t.slotOf(exercise_);
    outcome.slot = slot;
    // timeText_ was taken at the start of the check, so the success message and the record name
    // the same time, however long the messages stay open.
    outcome.resultEntry = ResultEntry(attempts_, timeText_);
    run_.recordSolve(slot, outcome.resultEntry);
    // The solve is put in the record before the save. Only Saved goes on to the next exercise, yet
    // the verdict stays Solved in the other two cases, so a caller must look at `next` and not at
    // the verdict alone.
    switch (run_.save()) {
    case Run::SaveOutcome::Saved:
        break;
    case Run::SaveOutcome::Adopted:
        // Another student's disk in the drive: nothing written, the run is
        // that student's, and the exercise closes as after the disk gate.
        outcome.disk = Run::DiskGate::Adopted;
        outcome.next = CheckOutcome::Next::CloseExercise;
        return;
    case Run::SaveOutcome::Ending:
        outcome.next = CheckOutcome::Next::EndProgram;
        return;
    }
    if (t.kind == Kind::Proof)
        log_.clear();
    // A bank with fewer exercises than ExercisesPerType ends at its own maximum: with maximum_ 8,
    // solving exercise 8 leads to the menu instead of asking for a ninth.
    if (exercise_ >= ExercisesPerType || exercise_ >= maximum_) {
        say(outcome, LastExerciseMessage(t.kind));
        outcome.next = CheckOutcome::Next::ModuleMenu;
        return;
    }
    outcome.next = CheckOutcome::Next::Present;
    outcome.nextExercise = exercise_ + 1;
}

CheckOutcome ExerciseSession::check(const Answer &answer, const std::function<void()> &solveShown)
{
    // Held in a member so that solved can reach it without the functions between passing it along;
    // it is emptied again below, so nothing of the screen is kept after the check.
    solveShown_ = solveShown;
    const CheckOutcome outcome = runCheck(answer);
    solveShown_ = nullptr;
    return outcome;
}

CheckOutcome ExerciseSession::runCheck(const Answer &answer)
{
    CheckOutcome outcome;
    // 1. The disk gate.
    outcome.disk = run_.checkDisk();
    // The verdict keeps its default, Dropped. No attempt is counted, and timeText_ is still that
    // of the check before.
    if (outcome.disk != Run::DiskGate::GoOn) {
        outcome.next = CheckOutcome::Next::CloseExercise;
        return outcome;
    }
    // 2. The time text.
    timeText_ = TimeText(clock_);
    const ExerciseType *t = type();
    if (!t) {
        outcome.verdict = CheckOutcome::Verdict::NotCheckable;
        return outcome;
    }
    // 3 to 7, with what each kind compares; an answer of another kind's
    // screen is not this exercise's.
    switch (t->kind) {
    case Kind::Translation:
    case Kind::Symbolization:
        // get_if gives null for another kind's answer; the case then breaks out to the
        // NotCheckable result at the end, with no attempt counted.
        if (const auto *sentence = std::get_if<SentenceAnswer>(&answer)) {
            checkSentence(*t, *sentence, outcome);
            return outcome;
        }
        break;
    case Kind::TruthTable:
        if (const auto *table = std::get_if<TableAnswer>(&answer)) {
            checkTable(*table, outcome);
            return outcome;
        }
        break;
    case Kind::Proof:
        if (const auto *proof = std::get_if<ProofAnswer>(&answer)) {
            checkProof(*proof, outcome);
            return outcome;
        }
        break;
    }
    outcome.verdict = CheckOutcome::Verdict::NotCheckable;
    return outcome;
}

FormulaEntry ExerciseSession::enterFormula(const std::string &formula)
{
    if (!formula.empty())
        return FormulaEntry::OnToJustification;
    run_.user().showMessage(EmptyAnswerMessage());
    return FormulaEntry::Empty;
}

void ExerciseSession::checkSentence(const ExerciseType &t, const SentenceAnswer &answer, CheckOutcome &outcome)
{
    const std::string &text = answer.text.compared;
    // Returning before rate keeps an empty answer out of the count and the rating.
    if (text.empty()) {
        outcome.verdict = CheckOutcome::Verdict::Incomplete;
        say(outcome, EmptyAnswerMessage());
        return;
    }
    rate(SingleAnswerBands);
    if (SentenceAnswerMatches(bank_, t, exercise_, text))
        solved(outcome, SentenceSuccessMessage(t, rating_, timeText_));
    else
        wrong(outcome, attempts_, SentenceLogEntry(answer.text.typed), answer.text);
}

void ExerciseSession::checkTable(const TableAnswer &answer, CheckOutcome &outcome)
{
    const TableExercise exercise = ReadTableExercise(bank_, baseLine_);
    // present only asks whether there is a column count; here isTableColumnCount must accept it
    // too before it is used to check and compare the cells.
    if (!exercise.columnCount || !isTableColumnCount(*exercise.columnCount)) {
        outcome.verdict = CheckOutcome::Verdict::NotCheckable;
        return;
    }
    const int columns = *exercise.columnCount;
    TableCellTexts cells;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = answer.cells[i].compared;
    if (!TableComplete(cells, columns)) {
        outcome.verdict = CheckOutcome::Verdict::Incomplete;
        say(outcome, TableIncompleteMessage());
        return;
    }
    rate(SingleAnswerBands);
    if (TableMatches(cells, exercise.expected, columns))
        solved(outcome, TableSuccessMessage(columns, rating_, timeText_));
    else
        wrong(outcome, attempts_, std::nullopt, answer.cells[0]); // the table is not logged
}

void ExerciseSession::checkProof(const ProofAnswer &answer, CheckOutcome &outcome)
{
    const Module module = steps_.module();
    baseLine_ = ProofBaseLine(module, exercise_);
    // The expected lines are read in step order, so the step number is the index of its line.
    const int step = steps_.step();
    const ProofExercise proof = ReadProofExercise(bank_, module, baseLine_);
    const StepVerdict verdict =
        JudgeStep(answer.formula.compared, answer.justification.compared, proof.expected[static_cast<std::size_t>(step)]);
    if (verdict == StepVerdict::Incomplete) {
        outcome.verdict = CheckOutcome::Verdict::Incomplete;
        say(outcome, EmptyAnswerMessage());
        return;
    }
    rate(ratingBands(Kind::Proof, module));
    if (verdict == StepVerdict::Wrong) {
        // The phrase follows the tries on this line, the rating those on the whole proof. Starting
        // from zero counts, two wrong tries and a right one on the first line, then a wrong one on
        // the second, give attempts_ 4 but stepAttempts_ 1, so the first phrase is shown again.
        wrong(outcome, stepAttempts_, ProofLogEntry(module, step, answer.formula.typed, answer.justification.typed),
              answer.formula, &answer.justification);
        return;
    }
    if (steps_.onLastStep()) {
        solved(outcome, ProofSuccessMessage(rating_, timeText_));
        return;
    }
    outcome.verdict = CheckOutcome::Verdict::RightStep;
    // The message needs the row just solved, so it must come before stepSolved moves the current
    // row on.
    say(outcome, RightStepMessage(steps_.currentRow()));
    steps_.stepSolved();
    // Only the step's count restarts; attempts_ runs on, since the rating bands cover the whole
    // proof.
    stepAttempts_ = 0;
    log_.clear();
}

} // namespace dozura
