#pragma once
// Proof lines and the rules that justify them (data/NOTATION.md).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bankc/formula.h"

namespace dozura::bankc {

enum class RuleKind {
    Inference,   // the line follows from the cited lines
    Replacement, // the line is equivalent to the one cited line
    Quantifier,  // IU, GU, IE, GE, with their own conditions
};

struct Rule {
    const char *abbreviation; // as written in a justification: "MP"
    const char *name;         // UTF-8: "Modus Ponens"
    RuleKind kind;
    int fewestCited;
    int mostCited;
};

const std::vector<Rule> &rules();
const Rule *ruleNamed(std::string_view abbreviation);

inline constexpr std::string_view PremiseJustification = "Premissa";
inline constexpr std::string_view AssumptionJustification = "PI";

struct Justification {
    enum class Kind { Premise, Assumption, Rule } kind = Kind::Rule;
    const Rule *rule = nullptr;
    std::vector<int> cited; // line numbers from 1, as written
};

// "MP 1,2", "Simp 3", "PI", "Premissa"; nullopt with `error` set otherwise.
std::optional<Justification> parseJustification(std::string_view text, std::string &error);

struct ProofLine {
    FormulaPtr formula;
    Justification justification;
};

// Checks line `index` (from 0) of `lines`, whose earlier lines were already
// checked. `statement` is what the proof proves. "" when the line is
// justified, otherwise why not.
std::string checkLine(const std::vector<ProofLine> &lines, std::size_t index, const FormulaPtr &statement,
                      Calculus calculus);

// A & ~A.
bool isContradiction(const Formula &f);

} // namespace dozura::bankc
