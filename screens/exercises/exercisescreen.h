#pragma once
// What the three exercise screens share: the panel's head (titles, selector,
// name line), the way a presentation is asked for when the selector moves,
// the way a check is handed to the session, and what comes after a check.

#include <QObject>

#include "screens/exercises/exerciseselector.h"
#include "screens/exercises/exerciseview.h"

class QFrame;
class QLabel;

namespace dozura {

class Shell;

class ExerciseScreen : public QObject, public ExerciseView {
    Q_OBJECT

public:
    ExerciseScreen(QFrame *frame, Shell &shell, const ExercisePanelHeadNames &names);

    void openFor(const ExerciseType &type) final;
    void setExerciseRange(int maximum) final;
    void present(int exercise) final;
    void select(int exercise) final;

protected:
    // The selector's change: presents the exercise of its value.
    void presentSelected();
    // "Conferir" (and Enter where the screen says): the check of the answer
    // on show, and what follows it.
    void checkAnswer();

    // The layout of the type's kind, before any exercise is shown.
    virtual void prepare(const ExerciseType &type) = 0;
    // What the screen changes right after the success message of a solve,
    // before the record is saved.
    virtual void solveShown() {}
    // What comes next after a check: the next exercise, the module menu.
    void follow(const CheckOutcome &outcome);

    QFrame *frame_;
    Shell &shell_;
    ExerciseSession &session_;
    ExercisePanelHead head_;
};

} // namespace dozura
