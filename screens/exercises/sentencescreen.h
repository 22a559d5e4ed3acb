#pragma once
// PanelCSTE: the translation and symbolization exercises of both modules.
// The screen shows what the exercise session gives for the exercise on the
// selector and hands it the typed answer to check.

#include "rules/exercises/sentences.h"
#include "screens/exercises/exercisescreen.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dozura {

class SentenceScreen : public ExerciseScreen {
    Q_OBJECT

public:
    // Builds the panel's widgets inside the frame; owned by the window. The
    // answer log lies over the frame when shown; the exercise's text makes
    // room for it.
    SentenceScreen(QFrame *frame, Shell &shell, QWidget *answerLog);
    ~SentenceScreen() override;

    void focusFirstInput() override;
    // "Menu": back to the module menu, greeting the student again.
    void leave() override;
    void show(const Presentation &presentation) override;
    Answer answer() const override;
    void apply(const CheckOutcome &outcome) override;

protected:
    void prepare(const ExerciseType &type) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Places the exercise's text lines (LbFra1, LbFra2, LbTra, LbExp).
    void layOutExerciseText();

    QLabel *LBConven = nullptr;
    QLabel *LbFra1 = nullptr;
    QLabel *LbFra2 = nullptr;
    QLabel *LbTra = nullptr;
    QLabel *LbExp = nullptr;
    QLineEdit *EditResCS = nullptr;
    QPushButton *BtOKTE = nullptr;
    QPushButton *BtCSTESair = nullptr;
    QWidget *answerLog_;
    SentenceTexts texts_;
};

} // namespace dozura
