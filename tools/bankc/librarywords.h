#pragma once
// What a translation exercise gives the phrasing library (data/banks/
// FORMAT.md): the phrasings it goes without, and either the words of its
// sentence letters or the words of a quantifier family; and the library's
// forms that those words make.

#include <optional>
#include <string>
#include <vector>

#include "tools/bankc/exercisecompiler.h"
#include "tools/bankc/phrasings.h"

namespace dozura::bankc {

// The phrasings named by the "without:" lines (the faults added).
std::vector<std::string> excludedPhrasings(ExerciseDraft &draft);

// The words of the "letter:" and "negated:" lines (the faults added).
SententialWords sententialWords(ExerciseDraft &draft);

// The words of the "quantifier:" line and its company for the formula the
// exercise translates (null: not known); nullopt, with the fault added, when
// they cannot give a form.
std::optional<PredicateWords> predicateWords(ExerciseDraft &draft, const Field &quantifier,
                                             const FormulaPtr &translated);

// The library's forms for the exercise; empty when it names no words for
// the library. `letterWords` receives the words of its letters, if any.
std::vector<PhrasedForm> libraryForms(ExerciseDraft &draft, const FormulaPtr &translated,
                                      SententialWords &letterWords);

} // namespace dozura::bankc
