#include "tools/bankc/fiveforms.h"

#include <functional>

namespace dozura::bankc {
namespace {

bool isQuantifier(const FormulaPtr &f) { return f->op == Op::ForAll || f->op == Op::Exists; }
bool isCommutable(const FormulaPtr &f) { return f->op == Op::And || f->op == Op::Or || f->op == Op::Iff; }

// The negation of f without a double negation: ~A gives A.
FormulaPtr negate(const FormulaPtr &f)
{
    return f->op == Op::Not ? f->left : makeNot(f);
}

// Rebuilds f with its body (below the leading quantifiers, and below a
// negation that stands before a quantifier) replaced by what `change` makes
// of it; nullptr when `change` makes nothing.
FormulaPtr underPrefix(const FormulaPtr &f, const std::function<FormulaPtr(const FormulaPtr &)> &change)
{
    if (isQuantifier(f)) {
        const FormulaPtr body = underPrefix(f->left, change);
        return body ? makeQuantifier(f->op, f->variable, body) : nullptr;
    }
    if (f->op == Op::Not && isQuantifier(f->left)) {
        const FormulaPtr body = underPrefix(f->left, change);
        return body ? makeNot(body) : nullptr;
    }
    return change(f);
}

// Candidate 2: the sides of the main &, v or <-> swapped; in a conditional
// with a conjunctive antecedent, the antecedent's; in an exported
// conditional A -> (B -> C), its two antecedents.
FormulaPtr commuted(const FormulaPtr &f)
{
    return underPrefix(f, [](const FormulaPtr &b) -> FormulaPtr {
        if (isCommutable(b))
            return makeBinary(b->op, b->right, b->left);
        if (b->op != Op::Implies)
            return nullptr;
        if (b->left->op == Op::And)
            return makeBinary(Op::Implies, makeBinary(Op::And, b->left->right, b->left->left), b->right);
        if (b->right->op == Op::Implies)
            return makeBinary(Op::Implies, b->right->left, makeBinary(Op::Implies, b->left, b->right->right));
        return nullptr;
    });
}

// Candidate 3: A -> B gives ~B -> ~A.
FormulaPtr contrapositive(const FormulaPtr &f)
{
    return underPrefix(f, [](const FormulaPtr &b) -> FormulaPtr {
        if (b->op != Op::Implies)
            return nullptr;
        return makeBinary(Op::Implies, negate(b->right), negate(b->left));
    });
}

// Candidate 4: (A & B) -> C and A -> (B -> C), each giving the other.
FormulaPtr exportedOrImported(const FormulaPtr &f)
{
    return underPrefix(f, [](const FormulaPtr &b) -> FormulaPtr {
        if (b->op != Op::Implies)
            return nullptr;
        if (b->left->op == Op::And)
            return makeBinary(Op::Implies, b->left->left, makeBinary(Op::Implies, b->left->right, b->right));
        if (b->right->op == Op::Implies)
            return makeBinary(Op::Implies, makeBinary(Op::And, b->left, b->right->left), b->right->right);
        return nullptr;
    });
}

// The negation of a quantifier's body in the usual form: ~(A -> B) is
// A & ~B, ~(A & B) is A -> ~B, ~~A is A; nullptr when the body is neither a
// negation nor the connective that the usual form of the quantifier uses.
FormulaPtr usualNegation(const FormulaPtr &body, Op quantifier)
{
    if (body->op == Op::Not)
        return body->left;
    if (quantifier == Op::ForAll && body->op == Op::Implies)
        return makeBinary(Op::And, body->left, negate(body->right));
    if (quantifier == Op::Exists && body->op == Op::And)
        return makeBinary(Op::Implies, body->left, negate(body->right));
    return nullptr;
}

Op dual(Op quantifier) { return quantifier == Op::ForAll ? Op::Exists : Op::ForAll; }

// The body of a negated quantifier, negated to pass the negation through:
// in the usual form where there is one, else with a `~` in front.
FormulaPtr negatedBody(const FormulaPtr &body, Op quantifier)
{
    const FormulaPtr usual = usualNegation(body, quantifier);
    return usual ? usual : makeNot(body);
}

// Candidate 5 in the predicate calculus: the quantifier exchange. With two
// quantifiers in a row, the negation passed through one and then through
// both.
std::vector<FormulaPtr> exchanged(const FormulaPtr &f)
{
    if (f->op == Op::Not && isQuantifier(f->left)) {
        const FormulaPtr &q = f->left;
        if (isQuantifier(q->left)) {
            const FormulaPtr &inner = q->left;
            std::vector<FormulaPtr> out{makeQuantifier(dual(q->op), q->variable, makeNot(inner))};
            out.push_back(makeQuantifier(dual(q->op), q->variable,
                                         makeQuantifier(dual(inner->op), inner->variable,
                                                        negatedBody(inner->left, inner->op))));
            return out;
        }
        return {makeQuantifier(dual(q->op), q->variable, negatedBody(q->left, q->op))};
    }
    if (isQuantifier(f)) {
        if (isQuantifier(f->left)) {
            const FormulaPtr &inner = f->left;
            const FormulaPtr body = usualNegation(inner->left, inner->op);
            if (!body)
                return {};
            return {makeQuantifier(f->op, f->variable, makeNot(makeQuantifier(dual(inner->op), inner->variable, body))),
                    makeNot(makeQuantifier(dual(f->op), f->variable,
                                           makeQuantifier(dual(inner->op), inner->variable, body)))};
        }
        if (const FormulaPtr body = usualNegation(f->left, f->op))
            return {makeNot(makeQuantifier(dual(f->op), f->variable, body))};
    }
    return {};
}

// Candidate 5 in the sentential calculus: the course's readings of
// "nem ... nem" (~(A v B), from ~A & ~B and back) and of "a menos que"
// (A v B, from ~B -> A).
std::vector<FormulaPtr> courseReading(const FormulaPtr &f)
{
    if (f->op == Op::And && f->left->op == Op::Not && f->right->op == Op::Not)
        return {makeNot(makeBinary(Op::Or, f->left->left, f->right->left))};
    if (f->op == Op::Not && f->left->op == Op::Or)
        return {makeBinary(Op::And, makeNot(f->left->left), makeNot(f->left->right))};
    if (f->op == Op::Implies && f->left->op == Op::Not)
        return {makeBinary(Op::Or, f->right, f->left->left)};
    return {};
}

// Each formula made from f by swapping the sides of one &, v or <-> (in
// the order of writing).
void innerSwaps(const FormulaPtr &f, const std::function<FormulaPtr(const FormulaPtr &)> &rebuild,
                std::vector<FormulaPtr> &out)
{
    if (f->op == Op::Atom)
        return;
    if (isCommutable(f))
        out.push_back(rebuild(makeBinary(f->op, f->right, f->left)));
    if (f->op == Op::Not || isQuantifier(f)) {
        innerSwaps(f->left, [&](const FormulaPtr &x) {
            return rebuild(f->op == Op::Not ? makeNot(x) : makeQuantifier(f->op, f->variable, x));
        }, out);
        return;
    }
    innerSwaps(f->left, [&](const FormulaPtr &x) { return rebuild(makeBinary(f->op, x, f->right)); }, out);
    innerSwaps(f->right, [&](const FormulaPtr &x) { return rebuild(makeBinary(f->op, f->left, x)); }, out);
}

} // namespace

std::vector<FormulaPtr> fiveFormCandidates(const FormulaPtr &first, Calculus calculus)
{
    std::vector<FormulaPtr> out;
    auto add = [&](const FormulaPtr &f) {
        if (!f)
            return;
        for (const FormulaPtr &g : out)
            if (sameFormula(g, f))
                return;
        out.push_back(f);
    };
    add(first);
    add(commuted(first));
    const FormulaPtr third = contrapositive(first);
    const FormulaPtr fourth = exportedOrImported(first);
    const std::vector<FormulaPtr> fifth = calculus == Calculus::Predicate ? exchanged(first) : courseReading(first);
    add(third);
    add(fourth);
    for (const FormulaPtr &f : fifth)
        add(f);
    // 6: the commuted forms of candidates 3 to 5, then every candidate with
    // the sides of one inner connective swapped.
    if (third)
        add(commuted(third));
    if (fourth)
        add(commuted(fourth));
    for (const FormulaPtr &f : fifth)
        add(commuted(f));
    const std::vector<FormulaPtr> rule(out);
    for (const FormulaPtr &f : rule) {
        std::vector<FormulaPtr> swaps;
        innerSwaps(f, [](const FormulaPtr &x) { return x; }, swaps);
        for (const FormulaPtr &s : swaps)
            add(s);
    }
    return out;
}

} // namespace dozura::bankc
