#pragma once
// The report commands "Cálculo Sentencial" and "Cálculo de Predicados" of the
// "Relatórios" menu.

#include "rules/exercisetypes.h"

namespace dozura {

class Shell;
class PreviewWindow;

// Saves the run's record on the student's disk, builds the module's report
// from the file just written and shows it in the preview window. A missing
// or foreign disk leads back to the module menu instead.
void OpenPerformanceReport(Shell &shell, PreviewWindow &preview, Module module);

} // namespace dozura
