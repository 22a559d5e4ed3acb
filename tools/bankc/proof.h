#pragma once
// Proof lines and the rules that justify them (data/NOTATION.md).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bankc/formula.h"
#include "tools/bankc/message.h"

namespace dozura::bankc {

enum class RuleKind {
    Inference,   // the line follows from the cited lines
    Replacement, // the line is equivalent to the one cited line
    Quantifier,  // IU, GU, IE, GE, with their own conditions
};

struct ProofLine;

// One use of a rule in a proof: line `index` (from 0) of `lines`, the
// formulas of the lines it cites, in the order cited, and the statement the
// proof proves.
struct RuleUse {
    const std::vector<ProofLine> &lines;
    std::size_t index;
    const std::vector<FormulaPtr> &cited;
    const FormulaPtr &line;
    const FormulaPtr &statement;
};

// What a rule asks of the form of a use beyond what its kind asks (an
// inference that follows, a replacement that is equivalent); nullopt when
// the use has that form, otherwise what it lacks.
using RuleForm = std::optional<Message> (*)(const RuleUse &use);

struct Rule {
    const char *abbreviation; // as written in a justification: "MP"
    const char *name;         // UTF-8: "Modus Ponens"
    RuleKind kind;
    int fewestCited;
    int mostCited;
    RuleForm form = nullptr; // none: any use of its kind is one of the rule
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
std::optional<Justification> parseJustification(std::string_view text, Message &error);

struct ProofLine {
    FormulaPtr formula;
    Justification justification;
};

// Checks line `index` (from 0) of `lines`, whose earlier lines were already
// checked. `statement` is what the proof proves. nullopt when the line is
// justified, otherwise why not.
std::optional<Message> checkLine(const std::vector<ProofLine> &lines, std::size_t index, const FormulaPtr &statement,
                                 Calculus calculus);

// A & ~A.
bool isContradiction(const Formula &f);

// What the hint shown for line `index` says against that line, or what it
// leaves open; nullopt when it agrees and pins the line down. Only what a hint
// written in the banks' phrasing states is read: the rule, as
// "(ABBREVIATION)"; the lines, as "na linha 3" or "nas linhas 2 e 5" (in a
// Conjunction in the order of the conjuncts, otherwise any order); the term
// of an instantiation, as "com a constante a", "com a constante nova b" or
// "com a variável y"; a generalization, as "trocando b pela variável y";
// the result, as "obtendo o antecedente da linha 2" or "obtendo a negação do
// consequente da linha 3"; an assumption, as "Suponha ~Fa,". A hint that
// names its rule must also name the choice the rule leaves (which side
// Simp keeps, what Ad adds, the term of IU and IE, what GE generalizes),
// unless `last` is set: the last line of a direct proof is the statement.
// `hint` is UTF-8.
std::optional<Message> hintDisagreement(std::string_view hint, const std::vector<ProofLine> &lines, std::size_t index,
                                        bool last);

} // namespace dozura::bankc
