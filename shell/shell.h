#pragma once
// What a screen may ask of the main window that owns it. MainWindow
// implements this; a screen is built inside the panel frame the window gives
// it and reaches the rest of the program only through here.

#include <string>

#include "storage/run.h"

namespace dozura {

class ExerciseSession;

class Shell {
public:
    virtual ~Shell() = default;

    virtual Run &run() = 0;
    // The exercise on show.
    virtual ExerciseSession &session() = 0;
    // A disk check or a save that did not find this student's disk: none in
    // the drive (NoDisk), or another student's, now the run's (Adopted).
    // Whatever exercise screen or chooser is open closes, as by the main
    // menu's "Menu", and the module menu shows; after an adoption it greets
    // the new student by first name alone.
    virtual void closeForDisk(Run::DiskGate found) = 0;
    // The chooser's "Menu" and the way back after the last exercise: hides
    // the chooser, the exercise panels, the answer log and the closing
    // summary, which leaves the module menu on show.
    virtual void hideExercisePanels() = 0;
    // The greeting label LBNome1 of the module menu.
    virtual void setGreeting(const std::string &cp1252Text) = 0;
    // Empties every plain single-line edit box of the window.
    virtual void clearEditBoxes() = 0;
};

} // namespace dozura
