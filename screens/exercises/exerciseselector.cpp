/*
 * Provides the spin box that picks an exercise, range and presentation functions that work on any
 * spin box, and the builder of the panel head around it. Presenting rests on valueChanged: whoever
 * listens to that signal shows the exercise.
 */
#include "screens/exercises/exerciseselector.h"

#include "shell/look.h"
#include "rules/exercisetypes.h"

#include <QFrame>
#include <QLabel>

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace dozura {

ExerciseSelector::ExerciseSelector(QWidget *parent, const char *objectName) : QSpinBox(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setRange(1, ExercisesPerType);
    setValue(1);
    // The number is shown, never edited.
    lineEdit()->setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAccelerated(false);
}

void ExerciseSelector::setExerciseRange(int maximum)
{
    dozura::setExerciseRange(*this, maximum);
}

void ExerciseSelector::present(int exercise)
{
    presentExercise(*this, exercise);
}

void setExerciseRange(QSpinBox &selector, int maximum)
{
    // Narrowing the range can move the value, which would emit valueChanged and present an
    // exercise. With 9 held and a maximum of 6, the value becomes 6 silently.
    const QSignalBlocker quiet(&selector);
    selector.setRange(1, maximum);
}

void presentExercise(QSpinBox &selector, int exercise)
{
    // Bounded before the comparison: with a range of 1 to 6 and 6 held, a request for 9 becomes 6
    // and is presented again, whereas setValue(9) would change nothing and emit nothing.
    const int target = qBound(selector.minimum(), exercise, selector.maximum());
    // setValue stays silent when the value does not change, so the signal is emitted by hand.
    if (target == selector.value())
        emit selector.valueChanged(target);
    else
        selector.setValue(target);
}

void ExerciseSelector::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        QSpinBox::keyPressEvent(event);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Focus moves on as usual.
        QSpinBox::keyPressEvent(event);
        return;
    default:
        // Digits, Page Up and Down, editing keys: the value stays.
        event->ignore();
        return;
    }
}

void ExerciseSelector::wheelEvent(QWheelEvent *event)
{
    // Ignoring the event keeps the value and lets the parent widget handle the wheel.
    event->ignore();
}

ExercisePanelHead buildExercisePanelHead(QFrame *frame, const ExercisePanelHeadNames &names)
{
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, look::InfoBackground);
    frame->setPalette(p);

    ExercisePanelHead head{};
    head.module = look::label(frame, names.module, {15, 8}, look::arial(27, true), Qt::black);
    head.title = look::label(frame, names.title, {16, 45}, look::arial(21, true), Qt::black);
    head.exercise = look::label(frame, names.exercise, {13, 77}, look::arial(21, true), Qt::black,
                                QString::fromUtf8("Exercício"));
    head.selector = new ExerciseSelector(frame, names.selector);
    head.selector->setGeometry(117, 77, 41, 29);
    head.selector->setFont(look::arial(16, true));
    head.nameLine = look::label(frame, names.nameLine, {16, 115}, look::arial(15, true), Qt::black);
    return head;
}

} // namespace dozura
