/*
 * Runs the cycle the exercise screens share. A change of the selector's value asks the session for
 * a presentation and shows it; a check hands the screen's answer to the session, applies the
 * outcome and then follows it. Following may set the selector, which starts the cycle again.
 */
#include "screens/exercises/exercisescreen.h"

#include "shell/look.h"
#include "shell/shell.h"
#include "shell/textedge.h"

#include <QFrame>
#include <QLabel>

namespace dozura {

ExerciseScreen::ExerciseScreen(QFrame *frame, Shell &shell, const ExercisePanelHeadNames &names)
    : frame_(frame), shell_(shell), session_(shell.session()), head_(buildExercisePanelHead(frame, names))
{
    connect(head_.selector, &QSpinBox::valueChanged, this, &ExerciseScreen::presentSelected);
}

void ExerciseScreen::openFor(const ExerciseType &type)
{
    const QColor colour = look::colourOf(type.colour);
    look::setText(head_.module, toQt(type.moduleCaption));
    look::setTextColour(head_.module, colour);
    look::setText(head_.title, toQt(type.panelTitle));
    look::setTextColour(head_.title, colour);
    prepare(type);
    frame_->show();
}

void ExerciseScreen::setExerciseRange(int maximum)
{
    // The qualifier is needed: without it the member's own name would hide the free function.
    dozura::setExerciseRange(*head_.selector, maximum);
}

void ExerciseScreen::present(int exercise)
{
    presentExercise(*head_.selector, exercise);
}

void ExerciseScreen::select(int exercise)
{
    // Picking the number already held emits no valueChanged, so the exercise on show and what was
    // typed into it stay.
    head_.selector->setValue(exercise);
}

void ExerciseScreen::presentSelected()
{
    const Presentation p = session_.present(head_.selector->value());
    show(p);
    for (const std::string &message : p.messages)
        shell_.run().user().showMessage(message);
}

void ExerciseScreen::checkAnswer()
{
    // A key that reaches the screen after it was left checks nothing.
    if (frame_->isHidden())
        return;
    const CheckOutcome outcome = session_.check(answer(), [this] { solveShown(); });
    // Applied before following, because following may present another exercise, whose fields apply
    // would then alter.
    apply(outcome);
    follow(outcome);
}

void ExerciseScreen::follow(const CheckOutcome &outcome)
{
    switch (outcome.next) {
    case CheckOutcome::Next::Stay:
    case CheckOutcome::Next::EndProgram:
        break;
    case CheckOutcome::Next::Present:
        head_.selector->setValue(outcome.nextExercise);
        break;
    case CheckOutcome::Next::ModuleMenu:
        shell_.hideExercisePanels();
        break;
    case CheckOutcome::Next::CloseExercise:
        shell_.closeForDisk(outcome.disk);
        break;
    }
}

} // namespace dozura
