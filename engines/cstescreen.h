#pragma once
// PanelCSTE: the translation and symbolization exercises of both modules.
// The screen shows what the rules (engines/cste.h) give for the exercise on
// the selector and runs the check protocol on the typed answer.

#include <QObject>

#include <memory>

#include "engines/cste.h"
#include "engines/exerciseselector.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dozura {

class Run;
class Shell;

class CsteScreen : public QObject {
    Q_OBJECT

public:
    // Builds the panel's widgets inside the frame; owned by the window. The
    // answer log lies over the frame when shown; the exercise's text makes
    // room for it.
    CsteScreen(QFrame *frame, Shell &shell, QWidget *answerLog);
    ~CsteScreen() override;

    // Presents the exercise whose number SpinCS1 holds.
    void SpinCS1Change();
    // "Conferir": checks the answer.
    void BtOKTEClick();
    // Enter in EditResCS.
    void EditResCSKeyPress();
    // "Menu": back to the module menu.
    void BtCSTESairClick();

    QLabel *LbTitTipo = nullptr;
    QLabel *LbTitExer = nullptr;
    QLabel *LBExCSTE = nullptr;
    ExerciseSelector *SpinCS1 = nullptr;
    QLabel *LbTENome = nullptr;
    QLabel *LBConven = nullptr;
    QLabel *LbFra1 = nullptr;
    QLabel *LbFra2 = nullptr;
    QLabel *LbTra = nullptr;
    QLabel *LbExp = nullptr;
    QLineEdit *EditResCS = nullptr;
    QPushButton *BtOKTE = nullptr;
    QPushButton *BtCSTESair = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The open type when it is one of this panel's four.
    const ExerciseType *openType() const;
    // Places the exercise's text lines (LbFra1, LbFra2, LbTra, LbExp).
    void layOutExerciseText();

    QFrame *frame_;
    QWidget *answerLog_;
    CsteTexts texts_;
    Shell &shell_;
    Run &run_;
    std::unique_ptr<SelectorCheckScreen> checkScreen_;
};

} // namespace dozura
