// Every connection of the main window's events to their handlers, in one
// place.

#include "app/udozura.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace dozura {

void TFormInicial::connectEvents()
{
    connect(EditNome, &QLineEdit::returnPressed, this, &TFormInicial::EditNomeKeyPress);
    connect(EditSobrenome, &QLineEdit::returnPressed, this, &TFormInicial::EditSobrenomeKeyPress);
    connect(BtnEnter, &QPushButton::clicked, this, &TFormInicial::BtnEnterClick);
    connect(Sair1, &QAction::triggered, this, &TFormInicial::Sair1Click);
    connect(Menu1, &QAction::triggered, this, &TFormInicial::Menu1Click);
    wolTimer_->onTick = [this] { WolTimerTimer(); };
    timer1_->onTick = [this] { Timer1Timer(); };
}

} // namespace dozura
