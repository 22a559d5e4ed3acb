#pragma once
// One exercise screen as the rest of the program reaches it: the module menu
// opens a type on it, the chooser picks an exercise on it, and the exercise
// session's presentations and outcomes go through it. PanelCSTE, PnlTable
// and PanelDem each implement it.

#include "rules/exercises/exercisesession.h"
#include "rules/exercisetypes.h"

namespace dozura {

class ExerciseView {
public:
    virtual ~ExerciseView() = default;

    // The opening of a type on the screen: its titles in the module's colour,
    // the layout of its kind, no exercise yet; the panel shows.
    virtual void openFor(const ExerciseType &type) = 0;
    // The selector's range, 1 to `maximum`, without presenting anything.
    virtual void setExerciseRange(int maximum) = 0;
    // Presents exercise n afresh, also when the selector holds it already.
    virtual void present(int exercise) = 0;
    // The chooser's pick: the selector takes n (a change presents it).
    virtual void select(int exercise) = 0;
    // Where the keyboard goes once an exercise has been picked.
    virtual void focusFirstInput() = 0;
    // The screen's "Menu": the exercise is left and the panel hides.
    virtual void leave() = 0;

    // Shows what the session gives for the exercise.
    virtual void show(const Presentation &presentation) = 0;
    // The answer on the screen, for the session to check.
    virtual Answer answer() const = 0;
    // What a check leaves on the screen's own widgets.
    virtual void apply(const CheckOutcome &outcome) = 0;
};

} // namespace dozura
