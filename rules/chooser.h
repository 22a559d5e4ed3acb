#pragma once
// The exercise chooser apart from its widgets: its labels, read from the
// record.

#include <array>
#include <string>

#include "storage/linelist.h"
#include "rules/exercisetypes.h"

namespace dozura {

// "Exercício N" or "Exercício N - já resolvido": each of the 24 texts is a
// stored literal.
const std::string &ChooserLabel(int exercise, bool solved);
// The twelve labels of the chooser for the type, from its slots in the record.
std::array<std::string, ExercisesPerType> ChooserLabels(const LineList &record, const ExerciseType &type);

} // namespace dozura
