// Every connection of the main window's events to their handlers, in one
// place.

#include "app/udozura.h"
#include "engines/cstescreen.h"
#include "engines/proofscreen.h"
#include "engines/tablescreen.h"
#include "navigation/chooserscreen.h"
#include "navigation/modulemenu.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace dozura {

// Must run once per window: connect() adds a new connection on every call, so a second run would
// make each click or menu choice call its handler twice.
void TFormInicial::connectEvents()
{
    connect(BtnEnter, &QPushButton::clicked, this, &TFormInicial::BtnEnterClick);
    connect(Sair1, &QAction::triggered, this, &TFormInicial::Sair1Click);
    connect(Menu1, &QAction::triggered, this, &TFormInicial::Menu1Click);
    connect(helpContents_, &QAction::triggered, this, &TFormInicial::showHelpContents);
    connect(Sobre1, &QAction::triggered, this, &TFormInicial::Sobre1Click);
    connect(sententialReport_, &QAction::triggered, this, &TFormInicial::openSententialReport);
    connect(predicateReport_, &QAction::triggered, this, &TFormInicial::openPredicateReport);

    // The tickers take a plain callable instead of a Qt connection, so Qt does not unhook it when
    // the window goes away. The lambdas hold a bare pointer to the window, and neither ticker may
    // fire after it is destroyed.
    wolTimer_->onTick = [this] { WolTimerTimer(); };
    timer1_->onTick = [this] { Timer1Timer(); };
}

// Reads the sender widgets out of the module menu, the chooser and the three exercise screens, so
// all five must be built before this runs. Each of them is also the receiver of its own signals,
// so Qt drops these connections when the screen is destroyed.
void TFormInicial::connectScreenEvents()
{
    // Each selector presents its exercise (engines/exercisescreen.cpp).

    // Module menu and chooser.
    connect(moduleMenu_->BTTraCS, &QPushButton::clicked, moduleMenu_.get(), &ModuleMenu::BTTraCSClick);
    connect(moduleMenu_->BTSimCS, &QPushButton::clicked, moduleMenu_.get(), &ModuleMenu::BTSimCSClick);
    connect(moduleMenu_->BTTabCS, &QPushButton::clicked, moduleMenu_.get(), &ModuleMenu::BTTabCSClick);
    connect(moduleMenu_->BTDemCS, &QPushButton::clicked, moduleMenu_.get(), &ModuleMenu::BTDemCSClick);
    connect(moduleMenu_->BTTraCP, &QPushButton::clicked, moduleMenu_.get(), &ModuleMenu::BTTraCPClick);
    connect(moduleMenu_->BTSimCP, &QPushButton::clicked, moduleMenu_.get(), &ModuleMenu::BTSimCPClick);
    connect(moduleMenu_->BTDemCP, &QPushButton::clicked, moduleMenu_.get(), &ModuleMenu::BTDemCPClick);
    ExerciseChooser *c = chooser_.get();
    // The order here decides which handler a button gets, since the loop below pairs the two
    // arrays by position alone; swapping two entries would swap two exercises without a compile
    // error.
    const std::array<void (ExerciseChooser::*)(), 12> exerciseButtons = {
        &ExerciseChooser::BtnEx1Click, &ExerciseChooser::BtnEx2Click,  &ExerciseChooser::BtnEx3Click,
        &ExerciseChooser::BtnEx4Click, &ExerciseChooser::BtnEx5Click,  &ExerciseChooser::BtnEx6Click,
        &ExerciseChooser::BtnEx7Click, &ExerciseChooser::BtnEx8Click,  &ExerciseChooser::BtnEx9Click,
        &ExerciseChooser::BtnEx10Click, &ExerciseChooser::BtnEx11Click, &ExerciseChooser::BtnEx12Click};
    // Index 0 pairs with BtnEx1Click and index 9 with BtnEx10Click. BtnEx must hold at least
    // twelve buttons.
    for (std::size_t i = 0; i < exerciseButtons.size(); ++i)
        connect(c->BtnEx[i], &QPushButton::clicked, c, exerciseButtons[i]);
    connect(c->BtnSairChange, &QPushButton::clicked, c, &ExerciseChooser::BtnSairChangeClick);

    // Translation and symbolization.
    CsteScreen *t = cste_.get();
    connect(t->BtOKTE, &QPushButton::clicked, t, &CsteScreen::BtOKTEClick);
    // Despite the handler's name, returnPressed comes only for Return or Enter, not for other
    // keys.
    connect(t->EditResCS, &QLineEdit::returnPressed, t, &CsteScreen::EditResCSKeyPress);
    connect(t->BtCSTESair, &QPushButton::clicked, t, &CsteScreen::BtCSTESairClick);

    // Truth tables.
    TableScreen *tb = table_.get();
    connect(tb->BtnOKTB, &QPushButton::clicked, tb, &TableScreen::BtnOKTBClick);
    connect(tb->BtnSairTb, &QPushButton::clicked, tb, &TableScreen::BtnSairTbClick);
    // All cells share the same two handlers, and returnPressed carries no argument, so
    // EdtTbKeyPress is not told which cell sent it. A cell added to EdtTb after this loop would
    // stay unconnected.
    for (TableCell *cell : tb->EdtTb) {
        connect(cell, &QLineEdit::returnPressed, tb, &TableScreen::EdtTbKeyPress);
        connect(cell, &TableCell::keyReleased, tb, &TableScreen::EdtTbKeyUp);
    }

    // Proofs.
    ProofScreen *d = proof_.get();
    connect(d->BtOkDem, &QPushButton::clicked, d, &ProofScreen::BtOkDemClick);
    connect(d->DemSair, &QPushButton::clicked, d, &ProofScreen::DemSairClick);
    // Unlike the table cells, each proof field has its own handler, so the slot itself tells which
    // field was confirmed.
    connect(d->EditEta1, &QLineEdit::returnPressed, d, &ProofScreen::EditEta1KeyPress);
    connect(d->EditEta2, &QLineEdit::returnPressed, d, &ProofScreen::EditEta2KeyPress);
    connect(d->EditEta3, &QLineEdit::returnPressed, d, &ProofScreen::EditEta3KeyPress);
    connect(d->EditEtaCP, &QLineEdit::returnPressed, d, &ProofScreen::EditEtaCPKeyPress);
    connect(d->EditJus1, &QLineEdit::returnPressed, d, &ProofScreen::EditJus1KeyPress);
    connect(d->EditJus2, &QLineEdit::returnPressed, d, &ProofScreen::EditJus2KeyPress);
    connect(d->EditJus3, &QLineEdit::returnPressed, d, &ProofScreen::EditJus3KeyPress);
    connect(d->EditJusCP, &QLineEdit::returnPressed, d, &ProofScreen::EditJusCPKeyPress);
}

} // namespace dozura
