// Any bank file, opened by the engine of each exercise type: the bank loaded
// as the opening does it, every exercise of it presented and an arbitrary
// answer checked against it, as the rules of the three engines see them.

#include <cstdint>

#include "storage/run.h"
#include "rules/exercises/exercisesession.h"
#include "rules/exercises/sentences.h"
#include "rules/exercises/exercisetext.h"
#include "rules/exercises/proof.h"
#include "rules/exercises/truthtable.h"
#include "fuzz/fuzzsupport.h"
#include "rules/chooser.h"
#include "storage/record.h"
#include "storage/scramble.h"

using namespace dozura;
using namespace dozura::fuzz;

namespace {

// Most results are dropped on purpose: the calls run the text functions on whatever the bank
// holds, and the one rule checked is that an empty answer is never accepted.
void translationOrSymbolization(const Run &run, const LineList &bank, const ExerciseType &type, int exercise, const std::string &answer)
{
    const SentenceTexts texts = SentenceExerciseTexts(bank, type, exercise);
    (void)texts;
    const bool matches = SentenceAnswerMatches(bank, type, exercise, answer);
    if (answer.empty())
        require(!matches, "an empty answer never matches");
    ExerciseNameLine(run.firstName(), matches);
    SentenceSuccessMessage(type, "Excelente", "0 min 1 s");
    SentenceLogEntry(answer);
}

void truthTable(const LineList &bank, int exercise, const std::string &answer)
{
    const TableExercise table = ReadTableExercise(bank, TableBaseLine(exercise));
    TableCellTexts cells;
    // Cell k starts at byte k and takes two characters if that byte is odd, else one, so
    // neighbours can overlap. "AB" gives "AB" for the odd 65 and "B" for the even 66. Cells past
    // the end of the answer stay empty.
    for (std::size_t k = 0; k < cells.size() && k < answer.size(); ++k)
        cells[k] = answer.substr(k, 1 + (static_cast<unsigned char>(answer[k]) & 1));
    // A bank line may yield no column count at all; the optional must be tested before it is read.
    if (!table.columnCount) {
        TableNotPresentableMessage(exercise);
        return;
    }
    const int columns = *table.columnCount;
    // The count comes from the bank and may be out of range, so it is tested before 4 * columns is
    // used as a bound on the cells.
    if (isTableColumnCount(columns)) {
        // As the check does it: an incomplete table is refused before the
        // comparison.
        if (TableComplete(cells, columns) && TableMatches(cells, table.expected, columns)) {
            for (int k = 0; k < 4 * columns; ++k)
                require(cells[static_cast<std::size_t>(k)].size() == 1, "a table that matches holds one letter a cell");
            TableSuccessMessage(columns, "Bom", "1 min 2 s");
        }
    }
    // The cap of 64 keys keeps a long answer from making a run slow.
    for (std::size_t k = 0; k < answer.size() && k < 64; ++k) {
        // One byte picks the cell, the key and the text. With 2 columns, 65 gives cell 1 + 65 % 8
        // = 2, key 65 % 5 = 0, which is Other, and up to 65 % 3 = 2 characters.
        const auto c = static_cast<unsigned char>(answer[k]);
        // Keys are released only in cells on show.
        const int cell = 1 + c % (isTableColumnCount(columns) ? 4 * columns : TableCells);
        const CellKey keys[] = {CellKey::Other, CellKey::Left, CellKey::Up, CellKey::Right, CellKey::Down};
        const CellRelease after = ReleaseKeyInCell(cell, keys[c % 5], answer.substr(k, c % 3), columns);
        if (isTableColumnCount(columns))
            require(after.focus >= 1 && after.focus <= 4 * columns, "the focus stays on a cell on show");
    }
}

void proof(const LineList &bank, const ExerciseType &type, int exercise, const std::string &answer)
{
    const ProofExercise proof = ReadProofExercise(bank, type.module, ProofBaseLine(type.module, exercise));
    ProofInstruction(type.module, exercise);
    ProofSteps steps;
    steps.restart(type.module);
    // The answer holds the student's lines, formula and justification
    // separated as the bank separates them.
    LineList lines;
    // Cuts the answer at each newline. The rest after the last one is added even if empty, so
    // there is at least one line to judge.
    std::size_t start = 0;
    for (std::size_t end; (end = answer.find('\n', start)) != std::string::npos; start = end + 1)
        lines.append(answer.substr(start, end - start));
    lines.append(answer.substr(start));
    for (std::size_t i = 0; i < lines.count() && i < 8; ++i) {
        // Read again for each line, because a right line moves the proof on while a wrong one
        // leaves the same step to be tried again.
        const int step = steps.step();
        require(step >= 0 && step < steps.stepCount(), "the step on show is one of the proof's");
        const StepLine typed = SplitStepLine(lines.line(i));
        // A step without an expected line is compared with an empty one instead of reading past
        // the end.
        const StepLine expected = static_cast<std::size_t>(step) < proof.expected.size()
                                      ? proof.expected[static_cast<std::size_t>(step)]
                                      : StepLine{};
        ProofLogEntry(type.module, step, LogText(typed.before), LogText(typed.after));
        if (JudgeStep(typed.before, typed.after, expected) == StepVerdict::Right) {
            // stepSolved returns true when that was the last step; the lines left over have no
            // step to be judged against.
            if (steps.stepSolved()) {
                ProofSuccessMessage("Bom", "0 min 3 s");
                break;
            }
            // currentRow has already moved on here, so 1 is taken off to name the row just solved.
            // ProofScreen builds the same message before it calls stepSolved and needs no
            // correction.
            RightStepMessage(steps.currentRow() - 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes bytes(data, size);
    // The first byte picks the type, and the modulo keeps it inside the table. The next piece is
    // the answer and all remaining bytes become the bank, so the order of these reads fixes the
    // input format.
    const ExerciseType &type = exerciseTypes()[bytes.byte() % exerciseTypes().size()];
    const std::string answer = bytes.piece();

    MemoryFiles files;
    SilentUser user;
    const DataDrive drive{'A', "/media/DOZURA"};
    // A fresh record is put on the drive before start, so the run has one to read and the input
    // can go into the bank alone.
    WriteScrambledFile(files, drive.recordPath(), freshRecord());
    Run run(files, drive, user);
    run.start();
    // The bank must be in place before session.open loads it.
    files.writeAll(type.bankFile, bytes.rest());
    ExerciseSession session(run);
    const int maximum = session.open(type.id).maximum;
    require(maximum >= 1 && maximum <= ExercisesPerType, "the selector's range lies within 1 to 12");
    // The upper bound comes from the opened bank, so only exercises that the selector would offer
    // are tried.
    for (int exercise = 1; exercise <= maximum; ++exercise) {
        require(type.slotOf(exercise) >= FirstSlotLine && type.slotOf(exercise) <= LastSlotLine,
                "every exercise on offer has its slot");
        switch (type.kind) {
        case Kind::Translation:
        case Kind::Symbolization:
            translationOrSymbolization(run, session.ExMemo(), type, exercise, answer);
            break;
        case Kind::TruthTable:
            truthTable(session.ExMemo(), exercise, answer);
            break;
        case Kind::Proof:
            proof(session.ExMemo(), type, exercise, answer);
            break;
        }
    }
    return 0;
}
