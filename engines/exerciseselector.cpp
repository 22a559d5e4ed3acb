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
    const QSignalBlocker quiet(this);
    setRange(1, maximum);
}

void ExerciseSelector::present(int exercise)
{
    const int target = qBound(minimum(), exercise, maximum());
    if (target == value())
        emit valueChanged(target);
    else
        setValue(target);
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

} // namespace dozura
