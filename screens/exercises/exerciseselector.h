#pragma once
// The exercise selector of an exercise panel (SpinCS1, SpinTb, SpinDem): a
// number from 1 to the bank's maximum, changed only with its arrows or the
// Up and Down keys; digits cannot be typed into it. Every change of its
// value (valueChanged) presents the exercise of that number.

#include <QSpinBox>

class QFrame;
class QLabel;

namespace dozura {

class ExerciseSelector : public QSpinBox {
    Q_OBJECT

public:
    ExerciseSelector(QWidget *parent, const char *objectName);

    // The range becomes 1 to `maximum` without presenting anything: a value
    // outside it moves to the nearer end silently, since the opening presents
    // exercise 1 right after.
    void setExerciseRange(int maximum);
    // Presents exercise n: a different value changes the selector, which
    // presents it; the value already held is presented again all the same.
    // Used by the opening, which always shows exercise 1 afresh.
    void present(int exercise);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// The same two operations on any selector, whatever its class.
void setExerciseRange(QSpinBox &selector, int maximum);
void presentExercise(QSpinBox &selector, int exercise);

// The head every exercise panel shares: the panel's info-background look,
// the module caption and the type title, "Exercício" with the selector, and
// the line with the student's name. The names are the widgets' object names.
struct ExercisePanelHead {
    QLabel *module;
    QLabel *title;
    QLabel *exercise;
    ExerciseSelector *selector;
    QLabel *nameLine;
};
struct ExercisePanelHeadNames {
    const char *module;
    const char *title;
    const char *exercise;
    const char *selector;
    const char *nameLine;
};
ExercisePanelHead buildExercisePanelHead(QFrame *frame, const ExercisePanelHeadNames &names);

} // namespace dozura
