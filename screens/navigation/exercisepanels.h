#pragma once
// The three exercise screens as the navigation reaches them: the screen of
// each kind of exercise, through its typed interface.

#include "screens/exercises/exerciseview.h"
#include "rules/exercisetypes.h"

namespace dozura {

struct ExerciseViews {
    ExerciseView *sentences = nullptr; // PanelCSTE: translation and symbolization
    ExerciseView *table = nullptr;     // PnlTable
    ExerciseView *proof = nullptr;     // PanelDem

    ExerciseView &of(const ExerciseType &type) const
    {
        switch (type.kind) {
        case Kind::Translation:
        case Kind::Symbolization:
            return *sentences;
        case Kind::TruthTable:
            return *table;
        case Kind::Proof:
            break;
        }
        return *proof;
    }
};

} // namespace dozura
