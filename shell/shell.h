#pragma once
// What a screen may ask of the main window that owns it. TFormInicial
// implements this; a screen is built inside the panel frame the window gives
// it and reaches the rest of the program only through here.

#include <string>

namespace dozura {

class ExerciseSession;
class Run;

class Shell {
public:
    virtual ~Shell() = default;

    virtual Run &run() = 0;
    // The exercise on show.
    virtual ExerciseSession &session() = 0;
    // The "Menu" command of the main menu: closes whatever exercise screen
    // or chooser is open and shows the module menu.
    virtual void Menu1Click() = 0;
    // The chooser's "Menu": hides the chooser, the exercise panels, the
    // answer log and the closing summary.
    virtual void BtnSairChangeClick() = 0;
    // The greeting label LBNome1 of the module menu.
    virtual void setGreeting(const std::string &cp1252Text) = 0;
    // Empties every plain single-line edit box of the window.
    virtual void LimpaEdit() = 0;
};

} // namespace dozura
