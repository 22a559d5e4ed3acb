#pragma once
// Truth of formulas: truth tables for the sentential calculus, and every
// interpretation on small domains for the predicate calculus.
//
// Predicate calculus: an inference counts as valid when it holds in every
// interpretation whose domain has 1 to LargestDomain (3) elements, each
// predicate letter (with its number of terms) and each constant read in
// every possible way; a free variable is read as a constant. Without
// identity a counter-example on k elements gives one on every larger domain
// (copy an element), so these small domains refute every inference of the
// course that a reader could refute with a drawing; an inference that only a
// domain of 4 or more elements refutes would be accepted.
//
// The interpretations are not listed one by one: for each domain size and
// each way of naming its elements (up to renaming of the elements) the
// formulas are unfolded over the elements into a sentential formula whose
// letters are the facts "P holds of (e1, e2)", and a search assigns those
// facts one by one, dropping a branch as soon as the formula is decided.
// Before that, the inference is tried as a sentential one (quantified
// formulas and atoms taken as letters); passing that is enough.

#include <string>
#include <vector>

#include "tools/bankc/formula.h"
#include "tools/bankc/message.h"

namespace dozura::bankc {

inline constexpr int LargestDomain = 3;

// The value of a sentential formula for the letters that are true.
// Letters not in `trueLetters` are false.
bool evaluate(const Formula &f, const std::string &trueLetters);

struct Verdict {
    bool holds = true;
    // When it does not hold: the size of the smallest domain found that
    // refutes it (0 for a sentential counter-example).
    int refutingDomain = 0;
    // The formulas were too large to decide within the checker's bounds;
    // `holds` is then false, so that nothing unproved is accepted.
    bool undecided = false;
    // The interpretation that refutes it, in the notation: the truth values
    // of the letters ("P = V, Q = F"), or the domain's elements, the element
    // each name stands for and each predicate's extension
    // ("a = 1; Hx = {1, 2}; Axy = {(1,2)}"), with the domain apart.
    std::string values;
    std::string domain; // "{1, 2}"
};

// Why a verdict that does not hold fails, for a message: " (refuted where
// P = V, Q = F)", " (an interpretation on 2 elements refutes it: domain
// {1, 2}; Hx = {1})", or that it could not be decided.
Message refutationMessage(const Verdict &v);

// Whether `conclusion` is true in every interpretation (of the calculus) in
// which all `premises` are true.
Verdict follows(const std::vector<FormulaPtr> &premises, const FormulaPtr &conclusion, Calculus calculus);
// Whether a and b have the same value in every interpretation.
Verdict equivalent(const FormulaPtr &a, const FormulaPtr &b, Calculus calculus);

} // namespace dozura::bankc
