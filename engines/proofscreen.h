#pragma once
// PanelDem: the proof exercises of both modules. The screen shows the proof
// on the selector and the state of its rows (engines/proof.h), and runs the
// check protocol on the student's current line.

#include <QObject>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engines/exerciseselector.h"
#include "engines/proof.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dozura {

class Run;
class Shell;

class ProofScreen : public QObject {
    Q_OBJECT

public:
    // Builds the panel's widgets inside the frame; owned by the window.
    ProofScreen(QFrame *frame, Shell &shell);
    ~ProofScreen() override;

    // Presents the exercise whose number SpinDem holds.
    void SpinDemChange();
    // "Conferir": checks the current line.
    void BtOkDemClick();
    // Enter in a formula field: on to its justification, or the empty-field
    // message.
    void EditEta1KeyPress();
    void EditEta2KeyPress();
    void EditEta3KeyPress();
    void EditEtaCPKeyPress();
    // Enter in a justification field: checks the current line, whichever row
    // the field is on.
    void EditJus1KeyPress();
    void EditJus2KeyPress();
    void EditJus3KeyPress();
    void EditJusCPKeyPress();
    // "Menu": back to the module menu.
    void DemSairClick();

    // The proof on show and its steps.
    const ProofSteps &steps() const { return steps_; }

    QLabel *LbTipoDem = nullptr;
    QLabel *LbTitDem = nullptr;
    QLabel *LBExDem = nullptr;
    ExerciseSelector *SpinDem = nullptr;
    QLabel *LbDemNome = nullptr;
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

private:
    // The formula and justification fields of a student row.
    struct Row {
        QLineEdit *formula;
        QLineEdit *justification;
    };
    // The student rows of the module, one for each step.
    std::vector<Row> rows(Module module) const;
    // The module of the open type: the predicate layout unless the open type
    // is of "Cálculo Sentencial".
    Module openModule() const;
    void showRowStates();
    void formulaEnter(QLineEdit *formula, QLineEdit *justification);
    std::size_t slotOf(int exercise) const;

    QFrame *frame_;
    Shell &shell_;
    Run &run_;
    std::unique_ptr<SelectorCheckScreen> checkScreen_;
    ProofSteps steps_;
    std::size_t baseLine_ = 0; // ExerciseBaseLine
};

} // namespace dozura
