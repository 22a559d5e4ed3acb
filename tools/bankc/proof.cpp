/*
 * Reads the justification written beside a proof line, checks that the line is a proper use of the
 * rule it names, and compares a hint in Portuguese with that line. The table returned by rules()
 * joins the three: parsing stores a pointer into it, checking calls the form function kept there,
 * and hint checking compares those pointers. checkLine first asks the semantics whether an
 * inference or replacement holds, then asks the rule's form whether the step is that rule's. Line
 * numbers are counted from 1 in text and messages but from 0 in the vector of lines.
 * hintDisagreement relies on the parsed citations and on a line that checkLine has accepted.
 */
#include "tools/bankc/proof.h"

#include "tools/bankc/semantics.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace dozura::bankc {

// The match is exact, capitals included. The result points into the static table of rules(), so it
// stays valid for the whole run and can be compared by address.
const Rule *ruleNamed(std::string_view abbreviation)
{
    for (const Rule &r : rules())
        if (abbreviation == r.abbreviation)
            return &r;
    return nullptr;
}

// Returns nothing and fills `error` on failure; on success `error` is left as it was. The two
// fixed words for a premise and an assumption are tried first, since they take no citations and
// are not in the rule table. The limits on how many lines a rule cites are settled here, and the
// form functions index their cited formulas relying on that.
std::optional<Justification> parseJustification(std::string_view text, Message &error)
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
    // Without a blank, substr takes the whole text as the name. A bare "MP" therefore passes the
    // rule lookup and is refused below for its format, while an unknown name gets the message
    // about the name.
    const std::size_t blank = text.find(' ');
    const std::string_view name = text.substr(0, blank);
    j.rule = ruleNamed(name);
    if (!j.rule) {
        error = say("'%1' is not a rule of the notation", {words(std::string(name))});
        return std::nullopt;
    }
    // The example in the messages uses the rule's own name and a count it accepts: "Simp 1" for a
    // rule that cites one line, "MP 1,2" for one that can cite more.
    const std::string example = std::string(j.rule->abbreviation) + (j.rule->mostCited == 1 ? " 1" : " 1,2");
    const Message format = say("a justification is the rule, one blank and the cited lines, in increasing order "
                               "and separated by commas without blanks, e.g. '%1'",
                               {words(example)});
    if (blank == std::string_view::npos || blank + 1 >= text.size()) {
        error = format;
        return std::nullopt;
    }
    std::string_view list = text.substr(blank + 1);
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view number = list.substr(0, comma);
        // A number is one or two digits without a leading zero, so 1 to 99, and stoi below can
        // neither throw nor give 0. "MP 1, 2" fails because the second piece is " 2", and "MP 1,"
        // fails because the second piece is empty.
        if (number.empty() || number.size() > 2 || number.front() == '0'
            || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            error = format;
            return std::nullopt;
        }
        const int n = std::stoi(std::string(number));
        // Comparing with the last number alone is enough, as the list is kept strictly increasing.
        // It also rules out citing one line twice: "MP 2,2" stops here.
        if (!j.cited.empty() && n <= j.cited.back()) {
            error = say("the cited lines are written in increasing order, each once, e.g. '%1'", {words(example)});
            return std::nullopt;
        }
        j.cited.push_back(n);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    const int count = static_cast<int>(j.cited.size());
    // Checked after the whole list is read, so a malformed list is reported before a wrong count.
    // The wording "%2 or %3" fits ranges of two neighbouring values, as the 2 or 3 lines of the
    // dilemmas.
    if (count < j.rule->fewestCited || count > j.rule->mostCited) {
        const Message rule = words(j.rule->abbreviation);
        error = j.rule->fewestCited == j.rule->mostCited
                    ? say(j.rule->fewestCited == 1 ? "%1 cites 1 line" : "%1 cites %2 lines",
                          {rule, numeral(j.rule->fewestCited)})
                    : say("%1 cites %2 or %3 lines", {rule, numeral(j.rule->fewestCited), numeral(j.rule->mostCited)});
        return std::nullopt;
    }
    return j;
}

// Recognizes F & ~F with the negation on the right; ~F & F gives false. The operators are tested
// before the inner sides are read, since an atom has no such sides.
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
    // Indices are permuted instead of the formulas, because next_permutation needs an order to
    // compare by and must start from the sorted arrangement to reach them all. Two cited lines
    // give 2 arrangements, three give 6. Lines holding equal formulas still count as separate
    // ones.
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

// Gives a form without any ~~ in it, to be compared with the same form of another formula. Each
// pair is dropped and the rest examined again, so ~~~P becomes ~P and ~~~~P becomes P. The formula
// passed in is not changed; new nodes are built around the parts that are kept.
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
        // The inside is rewritten before its operator is looked at, because a quantifier may
        // surface only then: in ~~(x)F the inner ~(x)F first becomes (Ex)~F, which the outer
        // negation can then pass.
        const FormulaPtr inner = negationsThroughQuantifiers(f->left);
        if (inner->op == Op::ForAll || inner->op == Op::Exists) {
            const Op dual = inner->op == Op::ForAll ? Op::Exists : Op::ForAll;
            // The negation just moved inward may meet another quantifier, hence the second pass.
            // With F an atom, ~(x)(Ey)F becomes (Ex) over ~(Ey)F, and that becomes (Ex)(y)~F.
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

// Joins the numbers as a justification writes them: 2 and 5 give "2,5".
std::string citedList(const std::vector<int> &cited)
{
    std::string out;
    for (const int n : cited)
        out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

Message letter(char c)
{
    return words(std::string(1, c));
}

bool same(const FormulaPtr &a, const FormulaPtr &b)
{
    return sameFormula(a, b);
}

using Cited = std::vector<FormulaPtr>;

// The forms of the rules, one function each; a rule whose every use of its
// kind is a use of it (Com, Assoc, DM...) has none.

std::optional<Message> modusPonens(const RuleUse &u)
{
    // The arrangement decides which cited line is the conditional, so it may be cited before or
    // after its antecedent. The test of the operator must come first, since the short circuit
    // keeps `left` and `right` from being read on an atom; the other forms keep the same order.
    if (anyOrder(u.cited, [&](const Cited &c) {
            return is(c[0], Op::Implies) && same(c[0]->left, c[1]) && same(c[0]->right, u.line);
        }))
        return std::nullopt;
    return say("MP needs a cited conditional whose antecedent is the other cited line and whose consequent is "
               "this line");
}

// Negations are compared as written, not up to equivalence. From ~P -> Q and ~Q this form gives
// ~~P; reaching P takes a further line by DN.
std::optional<Message> modusTollens(const RuleUse &u)
{
    if (anyOrder(u.cited, [&](const Cited &c) {
            return is(c[0], Op::Implies) && is(c[1], Op::Not) && same(c[0]->right, c[1]->left) && is(u.line, Op::Not)
                && same(c[0]->left, u.line->left);
        }))
        return std::nullopt;
    return say("MT needs a cited conditional, the negation of its consequent, and this line the negation of its "
               "antecedent");
}

std::optional<Message> hypotheticalSyllogism(const RuleUse &u)
{
    if (anyOrder(u.cited, [&](const Cited &c) {
            return is(c[0], Op::Implies) && is(c[1], Op::Implies) && same(c[0]->right, c[1]->left)
                && is(u.line, Op::Implies) && same(u.line->left, c[0]->left) && same(u.line->right, c[1]->right);
        }))
        return std::nullopt;
    return say("SH needs two cited conditionals A -> B and B -> C, and this line A -> C");
}

std::optional<Message> disjunctiveSyllogism(const RuleUse &u)
{
    if (anyOrder(u.cited, [&](const Cited &c) {
            if (!is(c[0], Op::Or) || !is(c[1], Op::Not))
                return false;
            // Either side may be the one denied: P v Q with ~Q gives P. The denied side must
            // appear with a negation in front, so ~P v Q needs ~~P, not P.
            return (same(c[1]->left, c[0]->left) && same(u.line, c[0]->right))
                || (same(c[1]->left, c[0]->right) && same(u.line, c[0]->left));
        }))
        return std::nullopt;
    return say("SD needs a cited disjunction, the negation of one of its sides, and this line its other side");
}

// A dilemma's premises, cited as (A -> B) & (C -> D) and a disjunction, or
// as the two conditionals and the disjunction.
bool dilemma(const RuleUse &u, const std::function<bool(const FormulaPtr &, const FormulaPtr &, const FormulaPtr &)>
                                   &conditionals)
{
    return anyOrder(u.cited, [&](const Cited &c) {
        // With three citations the arrangement hands over any formula in any place, so the
        // `conditionals` callback has to test all three operators before it reads their sides.
        // With two, the conjunction fixes which conditional comes first.
        if (c.size() == 3)
            return conditionals(c[0], c[1], c[2]);
        return is(c[0], Op::And) && conditionals(c[0]->left, c[0]->right, c[1]);
    });
}

// The sides must correspond in order. From (P -> Q) & (R -> S) and R v P no arrangement fits, as
// the conjunction puts P first; with the conditionals cited on separate lines, R v P does give S v
// Q.
std::optional<Message> constructiveDilemma(const RuleUse &u)
{
    const FormulaPtr &line = u.line;
    if (dilemma(u, [&](const FormulaPtr &a, const FormulaPtr &b, const FormulaPtr &disjunction) {
            return is(a, Op::Implies) && is(b, Op::Implies) && is(disjunction, Op::Or) && is(line, Op::Or)
                && same(disjunction->left, a->left) && same(disjunction->right, b->left)
                && same(line->left, a->right) && same(line->right, b->right);
        }))
        return std::nullopt;
    return say("DC needs (A -> B) & (C -> D) and A v C cited, and this line B v D");
}

// Runs the conditionals backwards, with the same correspondence of sides as in the constructive
// dilemma. All four sides of the two disjunctions must be written negations: for P -> ~Q the cited
// side is ~~Q, since Q alone has no negation to take off.
std::optional<Message> destructiveDilemma(const RuleUse &u)
{
    const FormulaPtr &line = u.line;
    if (dilemma(u, [&](const FormulaPtr &a, const FormulaPtr &b, const FormulaPtr &disjunction) {
            return is(a, Op::Implies) && is(b, Op::Implies) && is(disjunction, Op::Or) && is(line, Op::Or)
                && is(disjunction->left, Op::Not) && is(disjunction->right, Op::Not) && is(line->left, Op::Not)
                && is(line->right, Op::Not) && same(disjunction->left->left, a->right)
                && same(disjunction->right->left, b->right) && same(line->left->left, a->left)
                && same(line->right->left, b->left);
        }))
        return std::nullopt;
    return say("DD needs (A -> B) & (C -> D) and ~B v ~D cited, and this line ~A v ~C");
}

// Takes off one conjunction at a time: from (P & Q) & R it gives P & Q or R, and P needs a second
// use.
std::optional<Message> simplification(const RuleUse &u)
{
    const FormulaPtr &c = u.cited[0];
    if (is(c, Op::And) && (same(c->left, u.line) || same(c->right, u.line)))
        return std::nullopt;
    return say("Simp needs a cited conjunction, and this line one of its sides");
}

std::optional<Message> conjunction(const RuleUse &u)
{
    if (anyOrder(u.cited, [&](const Cited &c) {
            return is(u.line, Op::And) && same(u.line->left, c[0]) && same(u.line->right, c[1]);
        }))
        return std::nullopt;
    return say("Conj needs this line to be the conjunction of the two cited lines");
}

// The added side is not looked at, so it can be any formula, on the left or on the right.
std::optional<Message> addition(const RuleUse &u)
{
    if (is(u.line, Op::Or) && (same(u.line->left, u.cited[0]) || same(u.line->right, u.cited[0])))
        return std::nullopt;
    return say("Ad needs this line to be a disjunction with the cited line as one of its sides");
}

// The consequent must have the antecedent on its left: P -> Q gives P -> (P & Q), while P -> (Q &
// P), though it follows, is refused.
std::optional<Message> absorption(const RuleUse &u)
{
    const FormulaPtr &c = u.cited[0];
    const FormulaPtr &line = u.line;
    if (is(c, Op::Implies) && is(line, Op::Implies) && same(line->left, c->left) && is(line->right, Op::And)
        && same(line->right->left, c->left) && same(line->right->right, c->right))
        return std::nullopt;
    return say("Abs needs a cited conditional A -> B, and this line A -> (A & B)");
}

// Comparing the stripped forms accepts a double negation written or removed at any depth, and
// several in one line: P & ~~Q and ~~P & Q both reduce to P & Q. The first test refuses a line
// that merely repeats the cited one.
std::optional<Message> doubleNegation(const RuleUse &u)
{
    if (!same(u.cited[0], u.line) && same(withoutDoubleNegations(u.cited[0]), withoutDoubleNegations(u.line)))
        return std::nullopt;
    return say("DN only writes or removes a double negation ~~");
}

// Both formulas are brought to the same normal form, so the exchange may go in either direction
// and lie inside a larger formula. A bare repetition is refused, as in DN.
std::optional<Message> quantifierExchange(const RuleUse &u)
{
    if (!same(u.cited[0], u.line) && same(negationsThroughQuantifiers(u.cited[0]), negationsThroughQuantifiers(u.line)))
        return std::nullopt;
    return say("TQ only exchanges ~(x)F with (Ex)~F, or ~(Ex)F with (x)~F");
}

// matchInstance looks for one term that turns the body of the cited formula into this line. Any
// term it finds is accepted here, constant or variable, because what holds of everything holds of
// either; IE and GU add their restrictions after the same match.
std::optional<Message> universalInstantiation(const RuleUse &u)
{
    const FormulaPtr &cited = u.cited[0];
    if (!is(cited, Op::ForAll))
        return say("IU instantiates a cited universal formula (x)F");
    if (!matchInstance(cited->left, cited->variable, u.line).matched)
        return say("IU needs this line to be the cited formula without its (%1), with %1 replaced everywhere by "
                   "one constant or variable (not captured by a quantifier)",
                   {letter(cited->variable)});
    return std::nullopt;
}

// The match runs the other way from IU: this line supplies the body and the cited line is the
// instance. From Fa & Ga, both (Ex)(Fx & Gx) and (Ex)(Fx & Ga) are accepted, since the body may
// keep some of the constants.
std::optional<Message> existentialGeneralization(const RuleUse &u)
{
    const FormulaPtr &line = u.line;
    if (!is(line, Op::Exists))
        return say("GE gives an existential formula (Ex)F");
    if (!matchInstance(line->left, line->variable, u.cited[0]).matched)
        return say("GE needs the cited line to be this line without its (E%1), with a constant or variable in "
                   "place of %1",
                   {letter(line->variable)});
    return std::nullopt;
}

// The checks go from shape to term to novelty, so the message names the first condition that
// fails. The term must be new because the existential says that something satisfies F, not that it
// is an individual already spoken of.
std::optional<Message> existentialInstantiation(const RuleUse &u)
{
    const FormulaPtr &cited = u.cited[0];
    if (!is(cited, Op::Exists))
        return say("IE instantiates a cited existential formula (Ex)F");
    const InstanceMatch m = matchInstance(cited->left, cited->variable, u.line);
    if (!m.matched)
        return say("IE needs this line to be the cited formula without its (E%1), with %1 replaced everywhere by "
                   "one new constant",
                   {letter(cited->variable)});
    // A vacuous match is accepted before its term is looked at, so the conditions on the constant
    // do not apply to it.
    if (m.vacuous)
        return std::nullopt;
    if (!isConstant(m.term))
        return say("IE instantiates with a constant (a to t), not with the variable %1", {letter(m.term)});
    for (std::size_t k = 0; k < u.index; ++k)
        if (constantsOf(*u.lines[k].formula).find(m.term) != std::string::npos)
            return say("IE needs a new constant, but %1 occurs in line %2",
                       {letter(m.term), numeral(static_cast<long long>(k + 1))});
    // A constant of the statement is refused even when no line has used it yet. Otherwise (Ex)Fx
    // could lead to Fa as a conclusion about that very a.
    if (constantsOf(*u.statement).find(m.term) != std::string::npos)
        return say("IE needs a new constant, but %1 occurs in the statement to prove", {letter(m.term)});
    return std::nullopt;
}

// Takes the cited line as an instance of this line's body, then makes sure that the variable stood
// for an arbitrary individual. The semantics is not consulted for this rule, so these conditions
// are what keeps Fx from leading to (x)Fx when Fx was merely assumed.
std::optional<Message> universalGeneralization(const RuleUse &u)
{
    const FormulaPtr &line = u.line;
    if (!is(line, Op::ForAll))
        return say("GU gives a universal formula (x)F");
    const InstanceMatch m = matchInstance(line->left, line->variable, u.cited[0]);
    if (!m.matched)
        return say("GU needs the cited line to be this line without its (%1), with a variable in place of %1",
                   {letter(line->variable)});
    if (m.vacuous)
        return std::nullopt;
    if (!isVariable(m.term))
        return say("GU generalizes a variable, not the constant %1", {letter(m.term)});
    // A variable still free in the result was replaced in some places and left in others. From
    // Lyy, (x)Lxx passes, while (x)Lxy keeps a y and is refused.
    if (freeVariables(*line).find(m.term) != std::string::npos)
        return say("GU must replace every free %1 of the cited line", {letter(m.term)});
    for (std::size_t k = 0; k < u.index; ++k) {
        const Justification &j = u.lines[k].justification;
        const bool premise = j.kind != Justification::Kind::Rule;
        // From (y)(Ex)Lxy one gets (Ex)Lxy by IU and Lay by IE. There a was chosen for that y, so
        // generalizing to (y)Lay would wrongly give one a for all; a variable free in a line
        // obtained by IE is therefore blocked. The `premise` case covers assumptions as well as
        // premises.
        const bool fromIE = j.kind == Justification::Kind::Rule && std::string_view(j.rule->abbreviation) == "IE";
        if ((premise || fromIE) && freeVariables(*u.lines[k].formula).find(m.term) != std::string::npos)
            return say(premise ? "GU cannot generalize %1: it is free in line %2, a premise"
                               : "GU cannot generalize %1: it is free in line %2, obtained by IE",
                       {letter(m.term), numeral(static_cast<long long>(k + 1))});
    }
    return std::nullopt;
}

} // namespace

// The list is built on the first call and then shared. Justifications hold pointers to its
// elements, so it must stay in place and unchanged. The kind decides which semantic test checkLine
// runs, and TQ is a replacement because its two sides are equivalent. An entry without a form
// function is accepted on that test alone, and the two numbers are the fewest and most lines a
// rule cites.
const std::vector<Rule> &rules()
{
    static const std::vector<Rule> list = {
        {"MP", "Modus Ponens", RuleKind::Inference, 2, 2, modusPonens},
        {"MT", "Modus Tollens", RuleKind::Inference, 2, 2, modusTollens},
        {"SH", "Silogismo Hipotético", RuleKind::Inference, 2, 2, hypotheticalSyllogism},
        {"SD", "Silogismo Disjuntivo", RuleKind::Inference, 2, 2, disjunctiveSyllogism},
        {"DC", "Dilema Construtivo", RuleKind::Inference, 2, 3, constructiveDilemma},
        {"DD", "Dilema Destrutivo", RuleKind::Inference, 2, 3, destructiveDilemma},
        {"Simp", "Simplificação", RuleKind::Inference, 1, 1, simplification},
        {"Conj", "Conjunção", RuleKind::Inference, 2, 2, conjunction},
        {"Ad", "Adição", RuleKind::Inference, 1, 1, addition},
        {"Abs", "Absorção", RuleKind::Inference, 1, 1, absorption},
        {"DM", "De Morgan", RuleKind::Replacement, 1, 1},
        {"Com", "Comutação", RuleKind::Replacement, 1, 1},
        {"Assoc", "Associação", RuleKind::Replacement, 1, 1},
        {"Dist", "Distribuição", RuleKind::Replacement, 1, 1},
        {"DN", "Dupla Negação", RuleKind::Replacement, 1, 1, doubleNegation},
        {"Transp", "Transposição", RuleKind::Replacement, 1, 1},
        {"Imp", "Implicação Material", RuleKind::Replacement, 1, 1},
        {"Equiv", "Equivalência Material", RuleKind::Replacement, 1, 1},
        {"Exp", "Exportação", RuleKind::Replacement, 1, 1},
        {"IU", "Instanciação Universal", RuleKind::Quantifier, 1, 1, universalInstantiation},
        {"GU", "Generalização Universal", RuleKind::Quantifier, 1, 1, universalGeneralization},
        {"IE", "Instanciação Existencial", RuleKind::Quantifier, 1, 1, existentialInstantiation},
        {"GE", "Generalização Existencial", RuleKind::Quantifier, 1, 1, existentialGeneralization},
        {"TQ", "Troca de Quantificadores", RuleKind::Replacement, 1, 1, quantifierExchange},
    };
    return list;
}


// Returns the reason a line is refused, or nothing when it stands. It judges this one step, taking
// the earlier lines as given, so a whole proof needs a call for each line. Premises and
// assumptions pass at once, having no rule to check.
std::optional<Message> checkLine(const std::vector<ProofLine> &lines, std::size_t index, const FormulaPtr &statement,
                                 Calculus calculus)
{
    const ProofLine &line = lines[index];
    const Justification &j = line.justification;
    if (j.kind != Justification::Kind::Rule)
        return std::nullopt;
    const Message number = numeral(static_cast<long long>(index) + 1);
    std::vector<FormulaPtr> cited;
    for (const int n : j.cited) {
        if (n > static_cast<int>(index))
            return say("line %1 cites line %2, which does not come before it", {number, numeral(n)});
        cited.push_back(lines[static_cast<std::size_t>(n - 1)].formula);
    }
    const Rule &rule = *j.rule;
    switch (rule.kind) {
    case RuleKind::Inference: {
        // The semantic test comes before the form, so a wrong step is answered with its
        // refutation. A step that is valid but not by this rule, such as P v R by MP from Q -> P
        // and Q, passes here and is refused by the form.
        const Verdict v = follows(cited, line.formula, calculus);
        if (!v.holds)
            return say(cited.size() > 1 ? "line %1 does not follow from lines %2%3" : "line %1 does not follow from line %2%3",
                       {number, words(citedList(j.cited)), refutationMessage(v)});
        break;
    }
    case RuleKind::Replacement: {
        const Verdict v = equivalent(cited[0], line.formula, calculus);
        if (!v.holds)
            return say("line %1 is not equivalent to line %2%3", {number, words(citedList(j.cited)), refutationMessage(v)});
        break;
    }
    // IE and GU are not consequences of the cited line in general: Fa does not follow from (Ex)Fx.
    // A semantic test would refuse sound uses of them, so the conditions in the form functions
    // decide.
    case RuleKind::Quantifier:
        break; // its form says it all
    }
    if (!rule.form)
        return std::nullopt;
    // What the rule's form asks that this line does not give, told of the line.
    if (const std::optional<Message> why = rule.form(RuleUse{lines, index, cited, line.formula, statement}))
        return say("line %1: %2", {number, *why});
    return std::nullopt;
}

} // namespace dozura::bankc

namespace dozura::bankc {

namespace {

// The number written at `at` in `text`, or 0.
int numberAt(std::string_view text, std::size_t at)
{
    // The bound is tested before a digit is added, so at most three significant digits are taken
    // and the sum cannot overflow. No digit at `at` gives 0, which the callers read as no number,
    // since lines start at 1.
    int n = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && n < 100)
        n = n * 10 + (text[at++] - '0');
    return n;
}

// The lines a hint names, in its order: "na linha 3", "nas linhas 2 e 5",
// "nas linhas 1, 2 e 3"; empty when it names none.
std::vector<int> hintLines(std::string_view hint)
{
    std::vector<int> out;
    // The singular is tried first and settles the answer. "da linha 3", used to tell what a step
    // obtains, does not contain "na linha " and so is not taken for a cited line.
    if (const std::size_t one = hint.find("na linha "); one != std::string_view::npos) {
        if (const int n = numberAt(hint, one + 9))
            out.push_back(n);
        return out;
    }
    std::size_t at = hint.find("nas linhas ");
    if (at == std::string_view::npos)
        return out;
    at += 11;
    // In "nas linhas 2 e 5, obtendo..." the loop takes 2, skips " e ", takes 5, skips the comma
    // and finds no digit, which ends the list with 2 and 5. `at` moves only over text already
    // matched, so it stays within the bounds substr demands.
    for (;;) {
        const int n = numberAt(hint, at);
        if (!n)
            return out;
        out.push_back(n);
        at += std::to_string(n).size();
        if (hint.substr(at, 2) == ", ")
            at += 2;
        else if (hint.substr(at, 3) == " e ")
            at += 3;
        else
            return out;
    }
}

// The one character after the first of `prefixes` found in `hint`, or 0.
char charAfter(std::string_view hint, std::initializer_list<std::string_view> prefixes)
{
    // The prefixes are tried in the order given, not in the order they occur in the hint. One that
    // begins with another must come first: "com a constante " before "com a constante nova " would
    // read the n of "nova" as the constant.
    for (const std::string_view p : prefixes)
        if (const std::size_t at = hint.find(p); at != std::string_view::npos && at + p.size() < hint.size())
            return hint[at + p.size()];
    return 0;
}

// The line number after `prefix`, or 0.
int lineAfter(std::string_view hint, std::string_view prefix)
{
    const std::size_t at = hint.find(prefix);
    return at == std::string_view::npos ? 0 : numberAt(hint, at + prefix.size());
}

// Writes the numbers as a hint does: 3 alone, "2 e 5", "1, 2 e 3".
std::string listed(const std::vector<int> &numbers)
{
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        out += (i == 0 ? "" : i + 1 == numbers.size() ? " e " : ", ") + std::to_string(numbers[i]);
    return out;
}

} // namespace

// Returns the first point where the hint contradicts the line or leaves a choice open, or nothing.
// It reads cited lines and the sides of formulas without testing their shape, so the line must
// have passed checkLine. `last` waives the demands that the hint settle an open choice, but not
// the comparison of what it does say.
std::optional<Message> hintDisagreement(std::string_view hint, const std::vector<ProofLine> &lines, std::size_t index,
                                        bool last)
{
    const ProofLine &line = lines[index];
    const Justification &j = line.justification;
    if (j.kind == Justification::Kind::Assumption) {
        // The supposed formula runs from after "Suponha " to the next comma, or to the end. It is
        // compared as text with the printed assumption, so other blanks or parentheses count as a
        // difference. A hint without the word is not faulted.
        const std::size_t at = hint.find("Suponha ");
        if (at == std::string_view::npos)
            return std::nullopt;
        const std::size_t from = at + 8;
        const std::size_t end = hint.find(',', from);
        const std::string named(hint.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        const std::string assumption = print(line.formula);
        if (named != assumption)
            return say("the hint supposes '%1', but the assumption is '%2' (written 'Suponha %2, ...')",
                       {words(named), words(assumption)});
        return std::nullopt;
    }
    if (j.kind != Justification::Kind::Rule)
        return std::nullopt;
    // The rule the hint names, if any.
    const Rule *named = nullptr;
    // The parentheses keep a short abbreviation such as Ad from being found inside an ordinary
    // word. If a hint names several rules, the last one in the table's order is kept.
    for (const Rule &r : rules())
        if (hint.find("(" + std::string(r.abbreviation) + ")") != std::string_view::npos)
            named = &r;
    if (!named)
        return std::nullopt;
    const std::string abbreviation = j.rule->abbreviation;
    if (named != j.rule)
        return say("the hint names %1, but the line is justified by %2",
                   {words(named->abbreviation), words(abbreviation)});

    const std::vector<int> said = hintLines(hint);
    std::vector<int> expected = j.cited;
    if (abbreviation == "Conj") {
        // The conjuncts' lines, left one first.
        const auto &f = line.formula;
        const FormulaPtr &first = lines[static_cast<std::size_t>(j.cited[0] - 1)].formula;
        if (!(sameFormula(f->left, first) && !sameFormula(f->right, first)))
            std::swap(expected[0], expected[1]);
    }
    if (said.empty())
        return say("the hint names no lines; it says 'na linha N' or 'nas linhas N e M'");
    if (said != expected) {
        // Sorted copies tell a wrong set of lines from a mere change of order. For rules other
        // than Conj the order is free, so "nas linhas 5 e 2" agrees with "MP 2,5".
        std::vector<int> a = said, b = expected;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b)
            return say(said.size() > 1 ? "the hint names lines %1, but the line cites %2"
                                       : "the hint names line %1, but the line cites %2",
                       {words(listed(said)), words(citedList(j.cited))});
        if (abbreviation == "Conj")
            return say("the hint names lines %1, but the conjunction puts line %2 first: 'nas linhas %3'",
                       {words(listed(said)), numeral(expected[0]), words(listed(expected))});
    }

    // What the rule leaves to choose.
    const FormulaPtr &cited = lines[static_cast<std::size_t>(j.cited[0] - 1)].formula;
    const int antecedentOf = lineAfter(hint, "obtendo o antecedente da linha ");
    const int negatedConsequentOf = lineAfter(hint, "obtendo a negação do consequente da linha ");
    // Naming what the step obtains fixes the line's formula, so it can stand in for naming the
    // term, the side or the disjunct in the checks below.
    const bool result = antecedentOf || negatedConsequentOf;
    if (result) {
        const int n = antecedentOf ? antecedentOf : negatedConsequentOf;
        // The number comes from the hint and may point at any line, even a later one, so its
        // range, the presence of a formula and the operator are tested before the conditional's
        // sides are read.
        if (n < 1 || n > static_cast<int>(lines.size()) || !lines[static_cast<std::size_t>(n - 1)].formula
            || lines[static_cast<std::size_t>(n - 1)].formula->op != Op::Implies)
            return say("the hint speaks of the conditional of line %1, which is not one", {numeral(n)});
        const Formula &conditional = *lines[static_cast<std::size_t>(n - 1)].formula;
        // The negation is put in front of the consequent as it stands: for P -> ~Q the hint asks
        // for ~~Q, and a line Q does not agree with it.
        const FormulaPtr meant = antecedentOf ? conditional.left : makeNot(conditional.right);
        if (!sameFormula(meant, line.formula))
            return say("the hint asks for '%1', but the line is '%2'", {words(print(meant)), words(print(line.formula))});
    }
    if (abbreviation == "IU" || abbreviation == "IE") {
        const InstanceMatch m = matchInstance(cited->left, cited->variable, line.formula);
        const char term = charAfter(hint, {"com a constante nova ", "com a constante ", "com a variável "});
        // A universal or existential formula has many instances, so the hint must give the term
        // unless the match is vacuous, the line is the last or the result is named. A term that is
        // given must still be the right one, even on the last line.
        if (!term && !m.vacuous && !last && !result)
            return say("the hint leaves the term open: it says 'com a constante c' or 'com a variável y'");
        if (term && term != m.term)
            return say("the hint instantiates with %1, but the line with %2", {letter(term), letter(m.term)});
    }
    if (abbreviation == "GE") {
        const char from = charAfter(hint, {"trocando "});
        const char to = charAfter(hint, {" pela variável "});
        const InstanceMatch m = matchInstance(line.formula->left, line.formula->variable, cited);
        if (!from && !last && !result)
            return say("the hint leaves open what GE generalizes: it says 'trocando b pela variável y' or what it gives");
        // Both halves of "trocando b pela variável y" are compared: b with the term found in the
        // cited line, y with the variable this line quantifies. If the second half is absent, `to`
        // is 0 and the message shows '?' in its place.
        if (from && (from != m.term || to != line.formula->variable))
            return say("the hint generalizes %1 with %2, but the line %3 with %4",
                       {letter(from), letter(to ? to : '?'), letter(m.term), letter(line.formula->variable)});
    }
    // These two rules do not fix their result: Simp may take either side, and Ad may join any
    // formula. The lines cited are therefore not enough to tell a student what to write.
    if ((abbreviation == "Simp" || abbreviation == "Ad") && !last && !result)
        return say("the hint leaves open what %1 gives: it says what the line obtains, e.g. "
                   "'obtendo o antecedente da linha 3'",
                   {words(abbreviation)});
    return std::nullopt;
}

} // namespace dozura::bankc
