#pragma once
// PanelDem: the proof exercises of both modules. The screen shows the proof
// on the selector and the state of its rows (rules/exercises/proof.h), and hands the
// student's current line to the exercise session.

#include <cstddef>
#include <vector>

#include "screens/exercises/exercisescreen.h"
#include "rules/exercises/proof.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dozura {

class ProofScreen : public ExerciseScreen {
    Q_OBJECT

public:
    // Builds the panel's widgets inside the frame; owned by the window.
    ProofScreen(QFrame *frame, Shell &shell);
    ~ProofScreen() override;

    void focusFirstInput() override;
    // "Menu": back to the module menu, greeting the student again.
    void leave() override;
    void show(const Presentation &presentation) override;
    Answer answer() const override;
    void apply(const CheckOutcome &outcome) override;

protected:
    void prepare(const ExerciseType &type) override;

private:
    QLabel *LbBase = nullptr;
    QLabel *LbProva = nullptr;
    QLabel *Lbusa = nullptr;
    QLabel *LbEtapa = nullptr;
    QLabel *LbJustificativa = nullptr;
    QLabel *LbEta1 = nullptr;
    QLabel *LbJus1 = nullptr;
    QLabel *LbEta2 = nullptr;
    QLabel *LbJus2 = nullptr;
    QLabel *LbEta3 = nullptr;
    QLabel *LbJus3 = nullptr;
    QLabel *LbNum4 = nullptr;
    QLabel *LbNum5 = nullptr;
    QLabel *LbNum6 = nullptr;
    QLineEdit *EditEtaCP = nullptr;
    QLineEdit *EditJusCP = nullptr;
    QLineEdit *EditEta1 = nullptr;
    QLineEdit *EditJus1 = nullptr;
    QLineEdit *EditEta2 = nullptr;
    QLineEdit *EditJus2 = nullptr;
    QLineEdit *EditEta3 = nullptr;
    QLineEdit *EditJus3 = nullptr;
    QPushButton *BtOkDem = nullptr;
    QPushButton *DemSair = nullptr;

    // The formula and justification fields of a student row.
    struct Row {
        QLineEdit *formula;
        QLineEdit *justification;
    };
    // The student rows of the module, one for each step.
    std::vector<Row> rows(Module module) const;
    // The row of the step being worked on.
    Row currentRow() const;
    void showRowStates();
    // Enter in a formula field: on to its justification, or the empty-field
    // message.
    void formulaEntered(QLineEdit *formula, QLineEdit *justification);
};

} // namespace dozura
