#pragma once
// The five-form rule of the symbolization banks (data/banks/FORMAT.md): from
// an exercise's first answer, the formulas a student is most likely to type,
// in the rule's order.

#include <vector>

#include "tools/bankc/formula.h"

namespace dozura::bankc {

// Every candidate of the rule, in its order, without repetitions; the first
// is `first` itself. An exercise stores the first five of them (all of them
// when there are fewer).
std::vector<FormulaPtr> fiveFormCandidates(const FormulaPtr &first, Calculus calculus);

inline constexpr std::size_t FiveForms = 5;

} // namespace dozura::bankc
