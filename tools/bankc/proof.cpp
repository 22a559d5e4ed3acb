#include "tools/bankc/proof.h"

#include "tools/bankc/semantics.h"

#include <algorithm>
#include <functional>

namespace dozura::bankc {

const std::vector<Rule> &rules()
{
    static const std::vector<Rule> list = {
        {"MP", "Modus Ponens", RuleKind::Inference, 2, 2},
        {"MT", "Modus Tollens", RuleKind::Inference, 2, 2},
        {"SH", "Silogismo Hipotético", RuleKind::Inference, 2, 2},
        {"SD", "Silogismo Disjuntivo", RuleKind::Inference, 2, 2},
        {"DC", "Dilema Construtivo", RuleKind::Inference, 2, 3},
        {"DD", "Dilema Destrutivo", RuleKind::Inference, 2, 3},
        {"Simp", "Simplificação", RuleKind::Inference, 1, 1},
        {"Conj", "Conjunção", RuleKind::Inference, 2, 2},
        {"Ad", "Adição", RuleKind::Inference, 1, 1},
        {"Abs", "Absorção", RuleKind::Inference, 1, 1},
        {"DM", "De Morgan", RuleKind::Replacement, 1, 1},
        {"Com", "Comutação", RuleKind::Replacement, 1, 1},
        {"Assoc", "Associação", RuleKind::Replacement, 1, 1},
        {"Dist", "Distribuição", RuleKind::Replacement, 1, 1},
        {"DN", "Dupla Negação", RuleKind::Replacement, 1, 1},
        {"Transp", "Transposição", RuleKind::Replacement, 1, 1},
        {"Imp", "Implicação Material", RuleKind::Replacement, 1, 1},
        {"Equiv", "Equivalência Material", RuleKind::Replacement, 1, 1},
        {"Exp", "Exportação", RuleKind::Replacement, 1, 1},
        {"IU", "Instanciação Universal", RuleKind::Quantifier, 1, 1},
        {"GU", "Generalização Universal", RuleKind::Quantifier, 1, 1},
        {"IE", "Instanciação Existencial", RuleKind::Quantifier, 1, 1},
        {"GE", "Generalização Existencial", RuleKind::Quantifier, 1, 1},
        {"TQ", "Troca de Quantificadores", RuleKind::Replacement, 1, 1},
    };
    return list;
}

const Rule *ruleNamed(std::string_view abbreviation)
{
    for (const Rule &r : rules())
        if (abbreviation == r.abbreviation)
            return &r;
    return nullptr;
}

std::optional<Justification> parseJustification(std::string_view text, std::string &error)
{
    Justification j;
    if (text == PremiseJustification) {
        j.kind = Justification::Kind::Premise;
        return j;
    }
    if (text == AssumptionJustification) {
        j.kind = Justification::Kind::Assumption;
        return j;
    }
    const std::size_t blank = text.find(' ');
    const std::string_view name = text.substr(0, blank);
    j.rule = ruleNamed(name);
    if (!j.rule) {
        error = "'" + std::string(name) + "' is not a rule of the notation";
        return std::nullopt;
    }
    const std::string example = std::string(j.rule->abbreviation) + (j.rule->mostCited == 1 ? " 1" : " 1,2");
    const std::string format = "a justification is the rule, one blank and the cited lines, in increasing order "
                               "and separated by commas without blanks, e.g. '" + example + "'";
    if (blank == std::string_view::npos || blank + 1 >= text.size()) {
        error = format;
        return std::nullopt;
    }
    std::string_view list = text.substr(blank + 1);
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view number = list.substr(0, comma);
        if (number.empty() || number.size() > 2 || number.front() == '0'
            || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            error = format;
            return std::nullopt;
        }
        const int n = std::stoi(std::string(number));
        if (!j.cited.empty() && n <= j.cited.back()) {
            error = "the cited lines are written in increasing order, each once, e.g. '" + example + "'";
            return std::nullopt;
        }
        j.cited.push_back(n);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    const int count = static_cast<int>(j.cited.size());
    if (count < j.rule->fewestCited || count > j.rule->mostCited) {
        const std::string n = j.rule->fewestCited == j.rule->mostCited
                                  ? std::to_string(j.rule->fewestCited)
                                  : std::to_string(j.rule->fewestCited) + " or " + std::to_string(j.rule->mostCited);
        error = std::string(j.rule->abbreviation) + " cites " + n + (n == "1" ? " line" : " lines");
        return std::nullopt;
    }
    return j;
}

bool isContradiction(const Formula &f)
{
    return f.op == Op::And && f.right->op == Op::Not && sameFormula(*f.left, *f.right->left);
}

namespace {

bool is(const FormulaPtr &f, Op op)
{
    return f->op == op;
}

// Tries every order of the cited formulas.
bool anyOrder(std::vector<FormulaPtr> cited, const std::function<bool(const std::vector<FormulaPtr> &)> &fits)
{
    std::vector<std::size_t> order(cited.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    do {
        std::vector<FormulaPtr> arranged;
        for (const std::size_t i : order)
            arranged.push_back(cited[i]);
        if (fits(arranged))
            return true;
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

FormulaPtr withoutDoubleNegations(const FormulaPtr &f)
{
    switch (f->op) {
    case Op::Atom:
        return f;
    case Op::Not:
        if (f->left->op == Op::Not)
            return withoutDoubleNegations(f->left->left);
        return makeNot(withoutDoubleNegations(f->left));
    case Op::ForAll:
    case Op::Exists:
        return makeQuantifier(f->op, f->variable, withoutDoubleNegations(f->left));
    default:
        return makeBinary(f->op, withoutDoubleNegations(f->left), withoutDoubleNegations(f->right));
    }
}

// The formula with every negation of a quantified formula carried inside
// it: ~(x)F as (Ex)~F, ~(Ex)F as (x)~F. Two formulas are one exchange of
// quantifiers apart, in either direction and anywhere in them, exactly when
// they give the same formula here.
FormulaPtr negationsThroughQuantifiers(const FormulaPtr &f)
{
    switch (f->op) {
    case Op::Atom:
        return f;
    case Op::Not: {
        const FormulaPtr inner = negationsThroughQuantifiers(f->left);
        if (inner->op == Op::ForAll || inner->op == Op::Exists) {
            const Op dual = inner->op == Op::ForAll ? Op::Exists : Op::ForAll;
            return makeQuantifier(dual, inner->variable, negationsThroughQuantifiers(makeNot(inner->left)));
        }
        return makeNot(inner);
    }
    case Op::ForAll:
    case Op::Exists:
        return makeQuantifier(f->op, f->variable, negationsThroughQuantifiers(f->left));
    default:
        return makeBinary(f->op, negationsThroughQuantifiers(f->left), negationsThroughQuantifiers(f->right));
    }
}

// Whether the inference has the form its rule names; "" when it has.
std::string ruleForm(const Rule &rule, const std::vector<FormulaPtr> &cited, const FormulaPtr &line)
{
    const std::string r = rule.abbreviation;
    auto same = [](const FormulaPtr &a, const FormulaPtr &b) { return sameFormula(a, b); };
    if (r == "MP") {
        if (anyOrder(cited, [&](const auto &c) {
                return is(c[0], Op::Implies) && same(c[0]->left, c[1]) && same(c[0]->right, line);
            }))
            return {};
        return "MP needs a cited conditional whose antecedent is the other cited line and whose consequent is "
               "this line";
    }
    if (r == "MT") {
        if (anyOrder(cited, [&](const auto &c) {
                return is(c[0], Op::Implies) && is(c[1], Op::Not) && same(c[0]->right, c[1]->left)
                    && is(line, Op::Not) && same(c[0]->left, line->left);
            }))
            return {};
        return "MT needs a cited conditional, the negation of its consequent, and this line the negation of its "
               "antecedent";
    }
    if (r == "SH") {
        if (anyOrder(cited, [&](const auto &c) {
                return is(c[0], Op::Implies) && is(c[1], Op::Implies) && same(c[0]->right, c[1]->left)
                    && is(line, Op::Implies) && same(line->left, c[0]->left) && same(line->right, c[1]->right);
            }))
            return {};
        return "SH needs two cited conditionals A -> B and B -> C, and this line A -> C";
    }
    if (r == "SD") {
        if (anyOrder(cited, [&](const auto &c) {
                if (!is(c[0], Op::Or) || !is(c[1], Op::Not))
                    return false;
                return (same(c[1]->left, c[0]->left) && same(line, c[0]->right))
                    || (same(c[1]->left, c[0]->right) && same(line, c[0]->left));
            }))
            return {};
        return "SD needs a cited disjunction, the negation of one of its sides, and this line its other side";
    }
    if (r == "DC") {
        auto conditionals = [&](const FormulaPtr &a, const FormulaPtr &b, const FormulaPtr &disjunction) {
            return is(a, Op::Implies) && is(b, Op::Implies) && is(disjunction, Op::Or) && is(line, Op::Or)
                && same(disjunction->left, a->left) && same(disjunction->right, b->left)
                && same(line->left, a->right) && same(line->right, b->right);
        };
        if (anyOrder(cited, [&](const auto &c) {
                if (c.size() == 3)
                    return conditionals(c[0], c[1], c[2]);
                return is(c[0], Op::And) && conditionals(c[0]->left, c[0]->right, c[1]);
            }))
            return {};
        return "DC needs (A -> B) & (C -> D) and A v C cited, and this line B v D";
    }
    if (r == "DD") {
        auto conditionals = [&](const FormulaPtr &a, const FormulaPtr &b, const FormulaPtr &disjunction) {
            return is(a, Op::Implies) && is(b, Op::Implies) && is(disjunction, Op::Or) && is(line, Op::Or)
                && is(disjunction->left, Op::Not) && is(disjunction->right, Op::Not) && is(line->left, Op::Not)
                && is(line->right, Op::Not) && same(disjunction->left->left, a->right)
                && same(disjunction->right->left, b->right) && same(line->left->left, a->left)
                && same(line->right->left, b->left);
        };
        if (anyOrder(cited, [&](const auto &c) {
                if (c.size() == 3)
                    return conditionals(c[0], c[1], c[2]);
                return is(c[0], Op::And) && conditionals(c[0]->left, c[0]->right, c[1]);
            }))
            return {};
        return "DD needs (A -> B) & (C -> D) and ~B v ~D cited, and this line ~A v ~C";
    }
    if (r == "Simp") {
        if (is(cited[0], Op::And) && (same(cited[0]->left, line) || same(cited[0]->right, line)))
            return {};
        return "Simp needs a cited conjunction, and this line one of its sides";
    }
    if (r == "Conj") {
        if (anyOrder(cited, [&](const auto &c) {
                return is(line, Op::And) && same(line->left, c[0]) && same(line->right, c[1]);
            }))
            return {};
        return "Conj needs this line to be the conjunction of the two cited lines";
    }
    if (r == "Ad") {
        if (is(line, Op::Or) && (same(line->left, cited[0]) || same(line->right, cited[0])))
            return {};
        return "Ad needs this line to be a disjunction with the cited line as one of its sides";
    }
    if (r == "Abs") {
        const FormulaPtr &c = cited[0];
        if (is(c, Op::Implies) && is(line, Op::Implies) && same(line->left, c->left) && is(line->right, Op::And)
            && same(line->right->left, c->left) && same(line->right->right, c->right))
            return {};
        return "Abs needs a cited conditional A -> B, and this line A -> (A & B)";
    }
    if (r == "DN") {
        if (!same(cited[0], line) && same(withoutDoubleNegations(cited[0]), withoutDoubleNegations(line)))
            return {};
        return "DN only writes or removes a double negation ~~";
    }
    if (r == "TQ") {
        if (!same(cited[0], line)
            && same(negationsThroughQuantifiers(cited[0]), negationsThroughQuantifiers(line)))
            return {};
        return "TQ only exchanges ~(x)F with (Ex)~F, or ~(Ex)F with (x)~F";
    }
    return {};
}

std::string citedList(const std::vector<int> &cited)
{
    std::string out;
    for (const int n : cited)
        out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

std::string quantifierRule(const std::vector<ProofLine> &lines, std::size_t index, const FormulaPtr &statement,
                           const std::string &r, const FormulaPtr &cited)
{
    const FormulaPtr &line = lines[index].formula;
    if (r == "IU") {
        if (!is(cited, Op::ForAll))
            return "IU instantiates a cited universal formula (x)F";
        if (!matchInstance(cited->left, cited->variable, line).matched)
            return "IU needs this line to be the cited formula without its (" + std::string(1, cited->variable)
                 + "), with " + std::string(1, cited->variable)
                 + " replaced everywhere by one constant or variable (not captured by a quantifier)";
        return {};
    }
    if (r == "GE") {
        if (!is(line, Op::Exists))
            return "GE gives an existential formula (Ex)F";
        if (!matchInstance(line->left, line->variable, cited).matched)
            return "GE needs the cited line to be this line without its (E" + std::string(1, line->variable)
                 + "), with a constant or variable in place of " + std::string(1, line->variable);
        return {};
    }
    if (r == "IE") {
        if (!is(cited, Op::Exists))
            return "IE instantiates a cited existential formula (Ex)F";
        const InstanceMatch m = matchInstance(cited->left, cited->variable, line);
        if (!m.matched)
            return "IE needs this line to be the cited formula without its (E" + std::string(1, cited->variable)
                 + "), with " + std::string(1, cited->variable) + " replaced everywhere by one new constant";
        if (m.vacuous)
            return {};
        if (!isConstant(m.term))
            return "IE instantiates with a constant (a to t), not with the variable " + std::string(1, m.term);
        for (std::size_t k = 0; k < index; ++k)
            if (constantsOf(*lines[k].formula).find(m.term) != std::string::npos)
                return "IE needs a new constant, but " + std::string(1, m.term) + " occurs in line "
                     + std::to_string(k + 1);
        if (constantsOf(*statement).find(m.term) != std::string::npos)
            return "IE needs a new constant, but " + std::string(1, m.term) + " occurs in the statement to prove";
        return {};
    }
    // GU
    if (!is(line, Op::ForAll))
        return "GU gives a universal formula (x)F";
    const InstanceMatch m = matchInstance(line->left, line->variable, cited);
    if (!m.matched)
        return "GU needs the cited line to be this line without its (" + std::string(1, line->variable)
             + "), with a variable in place of " + std::string(1, line->variable);
    if (m.vacuous)
        return {};
    if (!isVariable(m.term))
        return "GU generalizes a variable, not the constant " + std::string(1, m.term);
    if (freeVariables(*line).find(m.term) != std::string::npos)
        return "GU must replace every free " + std::string(1, m.term) + " of the cited line";
    for (std::size_t k = 0; k < index; ++k) {
        const Justification &j = lines[k].justification;
        const bool premise = j.kind != Justification::Kind::Rule;
        const bool fromIE = j.kind == Justification::Kind::Rule && std::string(j.rule->abbreviation) == "IE";
        if ((premise || fromIE) && freeVariables(*lines[k].formula).find(m.term) != std::string::npos)
            return "GU cannot generalize " + std::string(1, m.term) + ": it is free in line " + std::to_string(k + 1)
                 + (premise ? ", a premise" : ", obtained by IE");
    }
    return {};
}

} // namespace

std::string checkLine(const std::vector<ProofLine> &lines, std::size_t index, const FormulaPtr &statement,
                      Calculus calculus)
{
    const ProofLine &line = lines[index];
    const Justification &j = line.justification;
    if (j.kind != Justification::Kind::Rule)
        return {};
    const int number = static_cast<int>(index) + 1;
    std::vector<FormulaPtr> cited;
    for (const int n : j.cited) {
        if (n >= number)
            return "line " + std::to_string(number) + " cites line " + std::to_string(n)
                 + ", which does not come before it";
        cited.push_back(lines[static_cast<std::size_t>(n - 1)].formula);
    }
    const Rule &rule = *j.rule;
    const std::string from = "line " + std::to_string(number) + " does not follow from line"
                           + (cited.size() > 1 ? "s " : " ") + citedList(j.cited);
    switch (rule.kind) {
    case RuleKind::Inference: {
        const Verdict v = follows(cited, line.formula, calculus);
        if (!v.holds)
            return from + refutationNote(v);
        const std::string form = ruleForm(rule, cited, line.formula);
        return form.empty() ? form : "line " + std::to_string(number) + ": " + form;
    }
    case RuleKind::Replacement: {
        const Verdict v = equivalent(cited[0], line.formula, calculus);
        if (!v.holds)
            return "line " + std::to_string(number) + " is not equivalent to line " + citedList(j.cited)
                 + refutationNote(v);
        const std::string form = ruleForm(rule, cited, line.formula);
        return form.empty() ? form : "line " + std::to_string(number) + ": " + form;
    }
    case RuleKind::Quantifier: {
        const std::string why = quantifierRule(lines, index, statement, rule.abbreviation, cited[0]);
        return why.empty() ? why : "line " + std::to_string(number) + ": " + why;
    }
    }
    return {};
}

} // namespace dozura::bankc
