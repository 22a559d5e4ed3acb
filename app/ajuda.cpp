// The "Aj&uda" menu of the main window: the help contents and the About box.
// Both commands stay available during the registration.

#include "app/helpwindow.h"
#include "app/udozura.h"
#include "app/usobre.h"

namespace dozura {

// "&Conteúdo" (F1): the contents page of the help, in the viewer the
// services give or in the program's own help window.
void TFormInicial::Contedo1Click()
{
    HelpViewer *viewer = services_.help;
    if (!viewer) {
        if (!ownHelp_)
            ownHelp_ = std::make_unique<HelpWindowViewer>(this, services_.drive.letter);
        viewer = ownHelp_.get();
    }
    viewer->showContents();
}

// "S&obre": the About box, modal; the timers go on ticking behind it.
void TFormInicial::Sobre1Click()
{
    TAboutBox box(this);
    box.exec();
}

} // namespace dozura
