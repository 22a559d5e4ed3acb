#pragma once
// The three exercise panels as the navigation reaches them: each frame, and
// the widgets of a panel that the opening and the chooser touch, found by
// their object names (the engines build them).

#include <QFrame>
#include <QLabel>
#include <QSpinBox>

#include "navigation/exercisetypes.h"

namespace dozura {

struct ExercisePanels {
    QFrame *PanelCSTE = nullptr;
    QFrame *PnlTable = nullptr;
    QFrame *PanelDem = nullptr;

    QFrame *frameOf(const ExerciseType &type) const
    {
        switch (type.panel) {
        case ExercisePanel::PanelCSTE:
            return PanelCSTE;
        case ExercisePanel::PnlTable:
            return PnlTable;
        case ExercisePanel::PanelDem:
            break;
        }
        return PanelDem;
    }
    // A widget of the type's panel; none while its engine has not built it.
    template <class W> W *widget(const ExerciseType &type, const char *objectName) const
    {
        return frameOf(type)->findChild<W *>(QString::fromLatin1(objectName));
    }
    QSpinBox *selectorOf(const ExerciseType &type) const { return widget<QSpinBox>(type, selectorName(type.selector)); }
};

} // namespace dozura
