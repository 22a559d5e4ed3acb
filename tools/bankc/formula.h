#pragma once
// Formulas of the course's notation, as the banks, the help and the students
// write them, and the one strict parser that reads them.
//
// Spelling (see data/NOTATION.md): `~` negation, `&`, `v`, `->`, `<->` with
// exactly one blank on each side, no blank after `~` or a quantifier, a
// nested binary connective always in parentheses, no parentheses anywhere
// else (not around the whole formula, not around a negation, an atom or a
// quantified formula). Predicate calculus: `Hx`, `Amb` (a capital followed
// directly by its terms), variables x, y, z, constants a..t, `(x)` and `(Ex)`.
// A formula is accepted only in exactly this spelling, so printing a parsed
// formula gives back the same text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bankc/message.h"

namespace dozura::bankc {

enum class Calculus { Sentential, Predicate };

enum class Op { Atom, Not, And, Or, Implies, Iff, ForAll, Exists };

struct Formula;
using FormulaPtr = std::shared_ptr<const Formula>;

struct Formula {
    Op op = Op::Atom;
    char letter = 0;       // Atom: the sentence or predicate letter
    std::string terms;     // Atom: its terms, one character each ("" for a sentence letter)
    char variable = 0;     // ForAll, Exists: the quantified variable
    FormulaPtr left;       // Not, ForAll, Exists: the operand; binary: the left side
    FormulaPtr right;      // binary: the right side
};

FormulaPtr makeAtom(char letter, std::string terms = {});
FormulaPtr makeNot(FormulaPtr operand);
FormulaPtr makeBinary(Op op, FormulaPtr left, FormulaPtr right);
FormulaPtr makeQuantifier(Op op, char variable, FormulaPtr body);

bool sameFormula(const Formula &a, const Formula &b);
inline bool sameFormula(const FormulaPtr &a, const FormulaPtr &b) { return sameFormula(*a, *b); }

bool isVariable(char c);  // x, y, z
bool isConstant(char c);  // a..t
inline bool isTerm(char c) { return isVariable(c) || isConstant(c); }

// The formula in the notation's spelling.
std::string print(const Formula &f);
inline std::string print(const FormulaPtr &f) { return print(*f); }

inline constexpr std::size_t MaxFormulaLength = 255;

struct ParseResult {
    FormulaPtr formula;  // set when the text is a formula
    std::string error;   // otherwise why not, with the 1-based column
    Message why;         // the same, for a translation
};

// Reads a whole formula. In the sentential calculus atoms are capitals
// without terms and there are no quantifiers.
ParseResult parseFormula(std::string_view text, Calculus calculus);

// Terms occurring free (variables not bound at their place) and constants,
// in order of first occurrence.
std::string freeVariables(const Formula &f);
std::string constantsOf(const Formula &f);

// Finds the term t such that `instance` is `general` with the free
// occurrences of v replaced by t (and no quantifier of `general` capturing t
// there). When `general` has no free v, it matches only itself (`vacuous`).
struct InstanceMatch {
    bool matched = false;
    bool vacuous = false; // general has no free v (instance is general itself)
    char term = 0;
};
InstanceMatch matchInstance(const FormulaPtr &general, char v, const FormulaPtr &instance);

} // namespace dozura::bankc
