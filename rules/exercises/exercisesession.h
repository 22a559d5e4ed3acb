#pragma once
// The exercise on show and the one check protocol of every exercise type.
//
// The session owns the open type and its bank, the exercise on show, the
// proof step, the attempt counts, the rating, the exercise clock and the
// answer log. A screen asks it for what to show (present), hands it the
// answer (check) and applies the outcome to its widgets; it judges nothing
// itself. A check runs, for all seven types:
//   1. the disk gate (the student's own disk still in the drive)
//   2. the time text, from the exercise clock
//   3. the empty answer (or the incomplete table)
//   4. the attempt count and the rating
//   5. the comparison; a wrong answer: the phrase and the log (whose entry
//      is also kept for respostas.txt, Run::gatherRefused)
//   6. a right proof step: on to the next step
//   7. a solve: the success message, the record, then the next exercise or,
//      after the last one, the module menu
// The messages are shown as the check runs (the save's own prompts come
// between the success message and the last-exercise message), and the
// outcome lists them in order.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "storage/run.h"
#include "rules/exercises/answerlog.h"
#include "rules/exercises/feedback.h"
#include "rules/exercises/sentences.h"
#include "rules/exercises/proof.h"
#include "rules/exercises/truthtable.h"
#include "rules/exercisetypes.h"
#include "storage/linelist.h"

namespace dozura {

// One field of an answer: as compared (Windows-1252; a text with a character
// the code page lacks never matches) and as typed, for the answer log.
struct AnswerField {
    std::string compared;
    LogText typed;
};

// What a screen hands over for a check, one type for each kind of screen.
// Translation and symbolization: the answer.
struct SentenceAnswer {
    AnswerField text;
};
// Truth tables: cells 1 to 20.
struct TableAnswer {
    std::array<AnswerField, TableCells> cells;
};
// Proofs: the formula and the justification of the current step.
struct ProofAnswer {
    AnswerField formula;
    AnswerField justification;
};
using Answer = std::variant<SentenceAnswer, TableAnswer, ProofAnswer>;

// What a screen shows for an exercise, one type for each kind of screen.
// Translation and symbolization.
struct SentencePresentation {
    SentenceTexts texts;
};
// Truth tables: the record, and whether its column count is a number.
struct TablePresentation {
    TableExercise table;
    bool presentable = false;
};
// Proofs: the record, the instruction above the statement.
struct ProofPresentation {
    ProofExercise proof;
    std::string instruction;
};

// What the session gives for the exercise: what every screen shows, and
// the part of the open type's kind (a screen of another kind, whose selector
// moved while it is hidden, finds none of its own and shows its part empty).
struct Presentation {
    int exercise = 1;
    // The line with the student's name (LbTENome, LbTbNome, LbDemNome).
    std::string nameLine;
    std::variant<SentencePresentation, TablePresentation, ProofPresentation> kind;
    // Shown once the screen shows the exercise.
    std::vector<std::string> messages;

    // The part of kind T, or an empty one when the exercise is of another kind.
    template <class T> const T &part() const
    {
        static const T none{};
        const T *mine = std::get_if<T>(&kind);
        return mine ? *mine : none;
    }
};

// What Enter in a proof's formula field leads to.
enum class FormulaEntry {
    OnToJustification,
    Empty // the empty-answer message was shown; the field keeps the focus
};

struct CheckOutcome {
    enum class Verdict {
        Dropped,      // the disk gate failed: nothing was checked
        NotCheckable, // the exercise on show could not be presented
        Incomplete,   // an empty answer or an incomplete table: nothing counted
        Wrong,
        RightStep,    // a right proof line before the last
        Solved
    };
    enum class Next {
        Stay,
        Present,      // the next exercise, through the screen's selector
        ModuleMenu,   // after the last exercise: the chooser's "Menu"
        CloseExercise, // another student's disk or none, at the disk gate or
                       // the save (`disk` says which)
        EndProgram    // the record could not be saved
    };

    Verdict verdict = Verdict::Dropped;
    // The messages the check showed, in order.
    std::vector<std::string> messages;
    // The line added to the answer log.
    std::optional<LogText> logEntry;
    // The slot of a solve, and the entry it holds if it held "0".
    std::optional<std::size_t> slot;
    std::string resultEntry;
    Next next = Next::Stay;
    int nextExercise = 0;
    // With CloseExercise: what the disk gate or the save found in the drive.
    Run::DiskGate disk = Run::DiskGate::GoOn;

    friend bool operator==(const CheckOutcome &, const CheckOutcome &) = default;
};

class ExerciseSession {
public:
    explicit ExerciseSession(Run &run) : run_(run) {}

    struct Opening {
        int maximum = 1;                 // the selector's range: 1 to this
        std::optional<std::string> error; // the bank could not be read
    };
    // Opens the type: it becomes the open one, the attempt count and the
    // exercise clock start from 0, and its bank is read from the working
    // directory. A bank that cannot be read leaves the bank empty and gives
    // the error's text.
    Opening open(TypeId type);
    // The exercise screen's "Menu": the log is emptied; `dropBank` also
    // empties the bank and abandons the proof.
    void leave(bool dropBank);

    // Exercise n becomes the one on show: the attempt count and the clock
    // start from 0, a proof from its first step, the log empty.
    Presentation present(int exercise);
    // The check protocol on the answer. `solveShown`, when given, runs right
    // after the success message of a solve, before the record is saved: what
    // the screen changes there is on show behind the save's prompts and the
    // last-exercise message (the truth table empties its cells).
    CheckOutcome check(const Answer &answer, const std::function<void()> &solveShown = {});
    // Enter in a proof's formula field, with the formula as typed: on to the
    // justification, or the empty-answer message when it is empty. Nothing
    // is counted either way.
    FormulaEntry enterFormula(const std::string &formula);

    // One tick of the exercise clock.
    void tick() { clock_.tick(); }

    const std::optional<TypeId> &openType() const { return openType_; }
    const LineList &ExMemo() const { return bank_; }
    int exercise() const { return exercise_; }
    const Presentation &shown() const { return shown_; }
    const ProofSteps &proofSteps() const { return steps_; }
    // ExerciseBaseLine: the first bank line of the exercise's record.
    std::size_t baseLine() const { return baseLine_; }
    int AttemptCount() const { return attempts_; }
    int StepAttemptCount() const { return stepAttempts_; }
    const std::string &RatingText() const { return rating_; }
    // TimeText taken at the latest check.
    const std::string &CheckTimeText() const { return timeText_; }
    const RunClock &clock() const { return clock_; }
    AnswerLog &MemoRend() { return log_; }
    const AnswerLog &MemoRend() const { return log_; }

private:
    const ExerciseType *type() const { return openType_ ? &exerciseType(*openType_) : nullptr; }
    // The outcome so far, with a message shown.
    void say(CheckOutcome &outcome, const std::string &text);
    void rate(const RatingBands &bands);
    // A wrong answer: the phrase, and the log entry of an answer that is
    // logged, which is also kept for "respostas.txt".
    void wrong(CheckOutcome &outcome, int phraseCounter, std::optional<LogText> entry, const AnswerField &first,
               const AnswerField *second = nullptr);
    void solved(CheckOutcome &outcome, const std::string &successMessage);
    CheckOutcome runCheck(const Answer &answer);
    // The counted and compared part of each kind.
    void checkSentence(const ExerciseType &type, const SentenceAnswer &answer, CheckOutcome &outcome);
    void checkTable(const TableAnswer &answer, CheckOutcome &outcome);
    void checkProof(const ProofAnswer &answer, CheckOutcome &outcome);

    Run &run_;
    std::optional<TypeId> openType_;
    LineList bank_;
    int maximum_ = 1;
    int exercise_ = 1;
    Presentation shown_;
    ProofSteps steps_;
    std::size_t baseLine_ = 0;
    int attempts_ = 0;
    int stepAttempts_ = 0;
    std::string rating_;
    std::string timeText_;
    // The check's solveShown, while the check runs.
    std::function<void()> solveShown_;
    RunClock clock_;
    AnswerLog log_;
};

} // namespace dozura
