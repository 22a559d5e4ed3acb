#pragma once
// The object names by which the tests and the fuzz targets find each exercise
// type's widgets: the module menu's button, the exercise panel with its two
// title labels and its selector, and the field that takes the focus.

#include <cstddef>

#include "rules/exercisetypes.h"

namespace dozura::test {

struct TypeScreenNames {
    const char *button;
    const char *panel;
    const char *moduleLabel;
    const char *titleLabel;
    const char *selector;
    const char *firstInput;
};

inline const TypeScreenNames &screenNames(TypeId id)
{
    static const TypeScreenNames cste{nullptr, "PanelCSTE", "LbTitTipo", "LbTitExer", "SpinCS1", "EditResCS"};
    static const TypeScreenNames names[] = {
        {"BTTraCS", cste.panel, cste.moduleLabel, cste.titleLabel, cste.selector, cste.firstInput},
        {"BTSimCS", cste.panel, cste.moduleLabel, cste.titleLabel, cste.selector, cste.firstInput},
        {"BTTabCS", "PnlTable", "LbTitTipoTb", "LbTitExerTb", "SpinTb", "EdtTb1"},
        {"BTDemCS", "PanelDem", "LbTipoDem", "LbTitDem", "SpinDem", "EditEta1"},
        {"BTTraCP", cste.panel, cste.moduleLabel, cste.titleLabel, cste.selector, cste.firstInput},
        {"BTSimCP", cste.panel, cste.moduleLabel, cste.titleLabel, cste.selector, cste.firstInput},
        {"BTDemCP", "PanelDem", "LbTipoDem", "LbTitDem", "SpinDem", "EditEtaCP"},
    };
    return names[static_cast<std::size_t>(id)];
}

inline const TypeScreenNames &screenNames(const ExerciseType &type)
{
    return screenNames(type.id);
}

} // namespace dozura::test
