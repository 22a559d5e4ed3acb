/*
 * Limits the spin box to single steps and lets a panel present an exercise that is already
 * selected. The range is set with signals blocked, so a caller sets the range first and then
 * presents, which notifies the listeners once. SelectorCheckScreen gives access to the selector's
 * value and maximum and forwards its other calls to the shell.
 */
#include "engines/exerciseselector.h"

#include "app/shell.h"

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
    // A smaller maximum can clamp the value, as from 12 down to 5, and the signal for that would
    // announce an exercise before presentExercise asks for it.
    const QSignalBlocker quiet(&selector);
    selector.setRange(1, maximum);
}

void presentExercise(QSpinBox &selector, int exercise)
{
    const int target = qBound(selector.minimum(), exercise, selector.maximum());
    // setValue emits nothing when the value stays the same, so presenting 1 on a selector already
    // at 1 needs the signal sent by hand.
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
    event->ignore();
}

int SelectorCheckScreen::selectorValue() const
{
    return selector_.value();
}

int SelectorCheckScreen::selectorMaximum() const
{
    return selector_.maximum();
}

void SelectorCheckScreen::setSelectorValue(int exercise)
{
    selector_.setValue(exercise);
}

void SelectorCheckScreen::BtnSairChangeClick()
{
    shell_.BtnSairChangeClick();
}

void SelectorCheckScreen::Menu1Click()
{
    shell_.Menu1Click();
}

void SelectorCheckScreen::setGreeting(const std::string &cp1252Text)
{
    shell_.setGreeting(cp1252Text);
}

} // namespace dozura
