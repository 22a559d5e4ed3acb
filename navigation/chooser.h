#pragma once
// The opening of an exercise type and the exercise chooser, apart from their
// widgets: the chooser's labels read from the record, and the bank loaded
// into ExMemo with the selector's range it gives.

#include <array>
#include <string>

#include "app/run.h"
#include "navigation/exercisetypes.h"

namespace dozura {

// "Exercício N" or "Exercício N - já resolvido": each of the 24 texts is a
// stored literal.
const std::string &ChooserLabel(int exercise, bool solved);
// The twelve labels of the chooser for the type, from its slots in the record.
std::array<std::string, ExercisesPerType> ChooserLabels(const LineList &record, const ExerciseType &type);

// Steps 2 and 5 of the opening, without the widgets: the type becomes the
// open one and the attempt count and exercise clock start from 0.
void BeginOpening(Run &run, TypeId type);

// Step 8 and 9: empties ExMemo, fills it from the type's bank file in the
// working directory, and gives the selector's maximum (1 to 12). A bank that
// cannot be read throws FileError and leaves ExMemo empty.
int LoadBank(Run &run, const ExerciseType &type);

} // namespace dozura
