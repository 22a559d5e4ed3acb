#pragma once
// The check protocol that the three answer checkers share: the disk gate, the
// time stamp, counting and rating an attempt, the wrong-answer phrase, the
// answer log, the recording of a solved exercise and the step to the next one.
//
// A checker runs, in this order:
//   1. PassDiskGate       (false: the module menu is showing; stop)
//   2. StampCheckTime
//   3. its own completeness test (an incomplete answer: message, stop)
//   4. RateAttempt
//   5. its comparison; wrong: ShowWrongAnswerPhrase, LogWrongAnswer, stop
//   6. right: AnnounceSolve, RecordSolvedExercise, FinishSolvedExercise

#include <array>
#include <cstddef>
#include <string>

#include "app/run.h"
#include "engines/answerlog.h"
#include "navigation/exercisetypes.h"

namespace dozura {

// What the protocol asks of the screen whose answer it checks: its exercise
// selector (SpinCS1, SpinTb or SpinDem) and the two ways back to the module
// menu. The exercise screens implement it.
class CheckScreen {
public:
    virtual ~CheckScreen() = default;
    virtual int selectorValue() const = 0;
    virtual int selectorMaximum() const = 0;
    // Gives the selector a new value; a change presents that exercise.
    virtual void setSelectorValue(int exercise) = 0;
    // The chooser's "Menu": hides the chooser, the exercise panels and the log.
    virtual void BtnSairChangeClick() = 0;
    // The "Menu" command of the main menu: closes the open exercise panel.
    virtual void Menu1Click() = 0;
    // The greeting label of the module menu (LBNome1).
    virtual void setGreeting(const std::string &cp1252Text) = 0;
};

// One row of the rating bands: the highest AttemptCount that still earns
// "Excelente", "Ótimo", "Bom" and "Regular"; above the last, "Fraco".
struct RatingBands {
    std::array<int, 4> upTo;
    bool countsSteps; // proofs: StepAttemptCount rises with AttemptCount
};

// Translation, symbolization and truth tables.
inline constexpr RatingBands SingleAnswerBands{{1, 2, 3, 4}, false};
// Proofs of "Cálculo Sentencial" (3 student steps).
inline constexpr RatingBands SententialProofBands{{6, 12, 18, 24}, true};
// Proofs of "Cálculo de Predicados" (4 student steps).
inline constexpr RatingBands PredicateProofBands{{8, 16, 24, 32}, true};

const RatingBands &ratingBands(Kind kind, Module module);
// The rating word for a count of attempts.
const std::string &RatingWord(const RatingBands &bands, int attempts);

// The wrong-answer phrases, indexed from 0 (line 0 is never shown).
const LineList &FrasMemo();

// The last-exercise message of an engine (translation and symbolization share
// one; truth tables and proofs share the other).
const std::string &LastExerciseMessage(Kind kind);

// Sets AttemptCount and the exercise clock to 0, as every presentation of an
// exercise does. StepAttemptCount keeps its value.
void ResetExerciseCounters(Run &run);

// Step 1. CheckStudentDisk with StudentKey; when the disk is missing or
// another student's, the "Menu" command runs and the answer is dropped. An
// adopted disk's first name alone becomes the module menu's greeting.
bool PassDiskGate(Run &run, CheckScreen &screen);

// Step 2. TimeText from the exercise clock into run.CheckTimeText.
void StampCheckTime(Run &run);

// Step 4. Adds 1 to AttemptCount (and, for proofs, to StepAttemptCount) and
// sets RatingText from the bands.
void RateAttempt(Run &run, const RatingBands &bands);

// Shows FrasMemo line `attemptCounter`, or line 5 above 5. The counter is
// AttemptCount (translation, symbolization, truth tables) or
// StepAttemptCount (proofs).
void ShowWrongAnswerPhrase(Run &run, int attemptCounter);

// Shows PanelRend and appends the entry as the last line of MemoRend.
void LogWrongAnswer(Run &run, const LogText &entry);

// Empties MemoRend and hides PanelRend.
void ClearAnswerLog(Run &run);

// Step 6: shows the engine's success message and adds 1 to SolvedCount.
void AnnounceSolve(Run &run, const std::string &successMessage);

// The record slot of exercise N of the open type (none open: a line that no
// record has, so nothing is written).
std::size_t SolvedSlot(const Run &run, int exercise);

// Writes ResultEntry(AttemptCount, CheckTimeText) into the slot when it holds
// exactly "0", then saves the record whether or not a line was written.
// False when the checker stops there: the save failed twice and the program
// is ending, or it found another student's disk, which is then the run's,
// and the "Menu" command has run as after the disk gate.
bool RecordSolvedExercise(Run &run, CheckScreen &screen, std::size_t slot);

// After a solve: on the last exercise (12, or the selector's maximum for a
// shorter bank) shows the message and returns to the module menu with
// BtnSairChangeClick; otherwise raises the selector by 1, which presents the
// next exercise.
void FinishSolvedExercise(Run &run, CheckScreen &screen, const std::string &lastExerciseMessage);

} // namespace dozura
