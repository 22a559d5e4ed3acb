/*
 * Builds, reads, prints and compares formula trees whose nodes are shared and constant once made.
 * Text enters through parseFormula, where a recursive-descent Parser checks the exact spelling and
 * calls the make functions bottom-up; print walks a tree back into the same spelling. The other
 * functions are recursive walks that switch on the operator, with the binary connectives as the
 * default case, so a new Op has to be added to each walk. The free-variable walk and the instance
 * match both keep a string of the quantified variables around the current place as a stack.
 */
#include "tools/bankc/formula.h"

#include "rules/exercises/exercisetext.h"

#include <utility>

namespace dozura::bankc {

FormulaPtr makeAtom(char letter, std::string terms)
{
    // The make functions check nothing and leave the fields their operator does not use at their
    // defaults. Code that switches on op relies on the matching fields being set.
    auto f = std::make_shared<Formula>();
    f->op = Op::Atom;
    f->letter = letter;
    f->terms = std::move(terms);
    return f;
}

FormulaPtr makeNot(FormulaPtr operand)
{
    auto f = std::make_shared<Formula>();
    f->op = Op::Not;
    f->left = std::move(operand);
    return f;
}

// The operator must be one of the four connectives and both sides non-null: comparing, printing
// and matching dereference left and right for these operators without a test.
FormulaPtr makeBinary(Op op, FormulaPtr left, FormulaPtr right)
{
    auto f = std::make_shared<Formula>();
    f->op = op;
    f->left = std::move(left);
    f->right = std::move(right);
    return f;
}

FormulaPtr makeQuantifier(Op op, char variable, FormulaPtr body)
{
    auto f = std::make_shared<Formula>();
    f->op = op;
    f->variable = variable;
    f->left = std::move(body);
    return f;
}

// Compares structure, not meaning. P & Q differs from Q & P, and (x)Hx differs from (y)Hy, because
// the quantified variable is compared by its letter.
bool sameFormula(const Formula &a, const Formula &b)
{
    if (&a == &b)
        return true;
    if (a.op != b.op)
        return false;
    switch (a.op) {
    case Op::Atom:
        return a.letter == b.letter && a.terms == b.terms;
    case Op::Not:
        return sameFormula(*a.left, *b.left);
    case Op::ForAll:
    case Op::Exists:
        return a.variable == b.variable && sameFormula(*a.left, *b.left);
    default:
        return sameFormula(*a.left, *b.left) && sameFormula(*a.right, *b.right);
    }
}

bool isVariable(char c)
{
    return c == 'x' || c == 'y' || c == 'z';
}

bool isConstant(char c)
{
    // The range stops at t, so u, v and w are not terms at all; v has to stay out because it
    // spells the disjunction.
    return c >= 'a' && c <= 't';
}

namespace {

// The notation's own spelling of each binary connective (the rules' table,
// which the screens' line breaks use too).
std::string_view connective(Op op)
{
    // The order of BinaryConnectives must stay And, Or, Implies, Iff. The parser's binaryRest
    // spells the connectives itself, so a change in the table needs the same change there, or
    // printed formulas would no longer parse.
    switch (op) {
    case Op::And: return BinaryConnectives[0];
    case Op::Or: return BinaryConnectives[1];
    case Op::Implies: return BinaryConnectives[2];
    case Op::Iff: return BinaryConnectives[3];
    default: return {};
    }
}

// Only a binary formula writes parentheses, and only when it lies inside another formula; every
// recursive call therefore passes true. The negation of P & Q gives ~(P & Q), while the negation
// of ~P gives ~~P.
void printTo(std::string &out, const Formula &f, bool nested)
{
    switch (f.op) {
    case Op::Atom:
        out += f.letter;
        out += f.terms;
        return;
    case Op::Not:
        out += '~';
        printTo(out, *f.left, true);
        return;
    case Op::ForAll:
    case Op::Exists:
        out += '(';
        if (f.op == Op::Exists)
            out += 'E';
        out += f.variable;
        out += ')';
        printTo(out, *f.left, true);
        return;
    default:
        if (nested)
            out += '(';
        printTo(out, *f.left, true);
        out += ' ';
        out += connective(f.op);
        out += ' ';
        printTo(out, *f.right, true);
        if (nested)
            out += ')';
        return;
    }
}

// Recursive descent over the exact spelling. Every refusal says what the
// notation wants at that column.
class Parser {
public:
    Parser(std::string_view text, Calculus calculus) : text_(text), calculus_(calculus) {}

    ParseResult run()
    {
        if (text_.empty())
            return fail("the formula is empty");
        // Every formula is shown or stored as one line; the bound also keeps
        // the recursion of the parser and of the checks shallow.
        if (text_.size() > MaxFormulaLength)
            return fail(say("a formula of more than %1 characters does not fit in a line",
                            {numeral(static_cast<long long>(MaxFormulaLength))}));
        // Blanks at the ends are refused here because binaryRest would otherwise take a final
        // blank for the start of a connective and give a less helpful reason.
        if (text_.front() == ' ')
            return fail("the formula starts with a blank");
        if (text_.back() == ' ')
            return fail("the formula ends with a blank");
        bool parenthesized = false;
        FormulaPtr left = operand(parenthesized);
        if (!left)
            return result();
        // The text ended after one operand. For "(P & Q)" that operand was a parenthesized binary
        // formula, which is refused with the column set back to 1; "(P & Q) v R" goes on, as its
        // parentheses are needed.
        if (atEnd()) {
            if (parenthesized) {
                pos_ = 0;
                return fail("outer parentheses are not written around a whole formula");
            }
            return {left, {}, {}};
        }
        // Exactly one connective is read at the top level. In "P & Q v R" it takes P & Q and stops
        // at the blank before v, so the error below names column 6.
        FormulaPtr whole = binaryRest(left);
        if (!whole)
            return result();
        if (!atEnd()) {
            if (peek() == ' ')
                return fail("a connective that is nested needs parentheses: no precedence is assumed");
            return fail(unexpected());
        }
        return {whole, {}, {}};
    }

private:
    std::string_view text_;
    Calculus calculus_;
    std::size_t pos_ = 0;
    std::string error_;
    Message why_;

    bool atEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' past the end, which lets callers look up to three characters ahead without
    // checking the length first.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    ParseResult result() const { return {nullptr, error_, why_}; }
    ParseResult fail(Message why)
    {
        setError(std::move(why));
        return result();
    }
    ParseResult fail(const char *why) { return fail(say(why)); }
    FormulaPtr setError(Message why)
    {
        // The first error wins. A failing inner call returns null through all its callers, and a
        // later setError cannot replace the more precise reason or its column. The column is pos_
        // + 1, so pos_ must point at the offending character when this is called.
        if (error_.empty()) {
            why_ = say("%1 (column %2)", {std::move(why), numeral(static_cast<long long>(pos_ + 1))});
            error_ = render(why_);
        }
        return nullptr;
    }
    FormulaPtr setError(const char *why) { return setError(say(why)); }

    Message unexpected() const
    {
        if (atEnd())
            return say("the formula ends too early");
        const char c = peek();
        if (c == ' ')
            return say("unexpected blank");
        // Such a byte is not quoted in the message: from 0x80 up it may be one piece of a
        // multibyte character, and below 0x20 it is a control character. The cast makes the
        // comparison work where char is signed.
        if (static_cast<unsigned char>(c) >= 0x80 || c < 0x20)
            return say("a character that is not part of the notation");
        return say("'%1' is not expected here", {words(std::string(1, c))});
    }

    // Whether a quantifier "(x)" or "(Ex)" starts at the current position.
    bool quantifierAhead() const
    {
        if (peek() != '(')
            return false;
        if (isVariable(peek(1)) && peek(2) == ')')
            return true;
        return peek(1) == 'E' && isVariable(peek(2)) && peek(3) == ')';
    }

    // An operand: a negation, a quantified formula, an atom, or a binary
    // formula in parentheses (then `parenthesized` is set).
    FormulaPtr operand(bool &parenthesized)
    {
        parenthesized = false;
        if (peek() == '(' && !quantifierAhead()) {
            // Looks for something shaped like a quantifier with a wrong letter, such as (a) or
            // (Eb); x, y and z cannot arrive here because quantifierAhead has taken them. The
            // error for "(a)Ha" points at column 2, just inside the parenthesis.
            const char first = peek(1) == 'E' ? peek(2) : peek(1);
            const char close = peek(1) == 'E' ? peek(3) : peek(2);
            if (first >= 'a' && first <= 'z' && close == ')') {
                pos_ += 1;
                return setError("a quantifier is written (x) or (Ex), with the variable x, y or z");
            }
            ++pos_;
            bool innerParenthesized = false;
            FormulaPtr left = operand(innerParenthesized);
            if (!left)
                return nullptr;
            // The operand inside was complete, so the parentheses enclose no connective: "(P)" is
            // refused at column 3, and "(~P)" at column 4.
            if (peek() == ')')
                return setError("parentheses are written only around a binary connective");
            FormulaPtr whole = binaryRest(left);
            if (!whole)
                return nullptr;
            // As at the top level, one pair of parentheses holds one connective, so "(P & Q v R)"
            // stops at the blank after Q.
            if (peek() != ')') {
                if (peek() == ' ')
                    return setError("a connective that is nested needs parentheses: no precedence is assumed");
                return atEnd() ? setError("a parenthesis is not closed") : setError(unexpected());
            }
            ++pos_;
            parenthesized = true;
            return whole;
        }
        return unary();
    }

    // A negation or quantifier takes just the next operand, so "~P & Q" is read as the negation of
    // P, joined to Q. A wider reach needs parentheses, as in "~(P & Q)".
    FormulaPtr unary()
    {
        const char c = peek();
        if (c == '~') {
            ++pos_;
            if (peek() == ' ')
                return setError("no blank is written after '~'");
            bool ignored = false;
            FormulaPtr inner = operand(ignored);
            return inner ? makeNot(inner) : nullptr;
        }
        if (quantifierAhead()) {
            if (calculus_ == Calculus::Sentential)
                return setError("quantifiers belong to the predicate calculus");
            ++pos_;
            Op op = Op::ForAll;
            if (peek() == 'E') {
                op = Op::Exists;
                ++pos_;
            }
            const char v = peek();
            // Skips the variable and its closing parenthesis, both already checked by
            // quantifierAhead. For "(Ex)Hx" pos_ goes 0, 1, 2 and then 4, where H stands.
            pos_ += 2;
            if (peek() == ' ')
                return setError("no blank is written after a quantifier");
            if (atEnd())
                return setError("a quantifier needs a formula after it");
            bool ignored = false;
            FormulaPtr body = operand(ignored);
            return body ? makeQuantifier(op, v, body) : nullptr;
        }
        if (c >= 'A' && c <= 'Z') {
            const std::size_t letterAt = pos_;
            ++pos_;
            std::string terms;
            // Terms are read up to the first character that is not a small letter, or up to v. In
            // "Pv Q" the v is left for binaryRest, which then asks for the blank before a
            // connective. pos_ moves on only after a term is accepted, so errors point at the term
            // itself.
            while (!atEnd() && peek() >= 'a' && peek() <= 'z' && peek() != 'v') {
                const char t = peek();
                if (!isTerm(t))
                    return setError(say("'%1' is neither a constant (a to t) nor a variable (x, y, z)",
                                        {words(std::string(1, t))}));
                if (calculus_ == Calculus::Sentential)
                    return setError("sentence letters take no terms in the sentential calculus");
                terms += t;
                ++pos_;
            }
            // The letter E is refused only in the predicate calculus; as a sentence letter it
            // stays allowed. pos_ goes back so that the column names the letter and not the place
            // after its terms.
            if (c == 'E' && calculus_ == Calculus::Predicate) {
                pos_ = letterAt;
                return setError("the letter E is kept for the existential quantifier (Ex): use another letter");
            }
            // With terms, as in Vx, the letter cannot be mistaken for the disjunction or a truth
            // value, so the predicate calculus accepts it.
            if (c == 'V' && terms.empty()) {
                pos_ = letterAt;
                return setError("V is not a sentence letter: it reads as the disjunction v and as the truth value "
                                "V; use another letter");
            }
            return makeAtom(c, terms);
        }
        if (c >= 'a' && c <= 'z')
            return setError(say("'%1' cannot begin a formula: sentence and predicate letters are capitals",
                                {words(std::string(1, c))}));
        if (c == ')' || c == '&' || c == '-' || c == '<')
            return setError("a formula is missing here");
        return setError(unexpected());
    }

    // After a left operand: " op " and the right operand.
    FormulaPtr binaryRest(const FormulaPtr &left)
    {
        // Catches a missing blank, as in "P& Q", before the general message for an unexpected
        // character.
        const char c = peek();
        if (c == '&' || c == 'v' || c == '-' || c == '<')
            return setError("a blank is needed before a connective");
        if (c != ' ')
            return setError(unexpected());
        ++pos_;
        if (peek() == ' ')
            return setError("only one blank is written on each side of a connective");
        Op op;
        std::size_t length = 1;
        if (peek() == '&') {
            op = Op::And;
        } else if (peek() == 'v') {
            op = Op::Or;
        } else if (peek() == '-' && peek(1) == '>') {
            op = Op::Implies;
            length = 2;
        } else if (peek() == '<' && peek(1) == '-' && peek(2) == '>') {
            op = Op::Iff;
            length = 3;
        } else if (peek() == '-' || peek() == '<' || peek() == '=') {
            return setError("the conditional is written -> and the biconditional <->");
        } else {
            return setError("a connective (&, v, ->, <->) is expected after a blank");
        }
        // length is the number of characters in the connective, 1 to 3, so pos_ now stands where
        // the blank must be.
        pos_ += length;
        if (peek() != ' ')
            return setError(atEnd() ? "the formula ends after a connective" : "a blank is needed after a connective");
        ++pos_;
        if (peek() == ' ')
            return setError("only one blank is written on each side of a connective");
        bool ignored = false;
        FormulaPtr right = operand(ignored);
        return right ? makeBinary(op, left, right) : nullptr;
    }
};

// bound works as a stack. When x is quantified again inside its own scope it is pushed twice, and
// leaving the inner quantifier removes one copy, so x stays bound outside it. For Hx & (x)Gxy the
// result is "xy": the first x is free, the second bound.
void collectFree(const Formula &f, std::string &bound, std::string &out)
{
    switch (f.op) {
    case Op::Atom:
        for (const char t : f.terms)
            if (isVariable(t) && bound.find(t) == std::string::npos && out.find(t) == std::string::npos)
                out += t;
        return;
    case Op::ForAll:
    case Op::Exists:
        bound.push_back(f.variable);
        collectFree(*f.left, bound, out);
        bound.pop_back();
        return;
    case Op::Not:
        collectFree(*f.left, bound, out);
        return;
    default:
        collectFree(*f.left, bound, out);
        collectFree(*f.right, bound, out);
        return;
    }
}

void collectConstants(const Formula &f, std::string &out)
{
    if (f.op == Op::Atom) {
        for (const char t : f.terms)
            if (isConstant(t) && out.find(t) == std::string::npos)
                out += t;
        return;
    }
    // Anything but an atom has a left operand; right is null under a negation or quantifier, hence
    // the test below.
    collectConstants(*f.left, out);
    if (f.right)
        collectConstants(*f.right, out);
}

// Walks `general` and `instance` together; `vBound` tells whether v is bound
// at this place, `bound` lists the quantified variables around it.
bool matchUnder(const Formula &g, const Formula &i, char v, bool vBound, std::string &bound, char &term)
{
    // term starts as 0, meaning not yet found, and is shared by the whole walk. With v = x, Axx
    // against Aaa gives a, while Axx against Aab fails because the second place disagrees with the
    // first.
    if (g.op != i.op)
        return false;
    switch (g.op) {
    case Op::Atom: {
        if (g.letter != i.letter || g.terms.size() != i.terms.size())
            return false;
        for (std::size_t k = 0; k < g.terms.size(); ++k) {
            const char gt = g.terms[k];
            const char it = i.terms[k];
            if (gt == v && !vBound) {
                if (term == 0) {
                    if (isVariable(it) && bound.find(it) != std::string::npos)
                        return false; // the term would be captured
                    term = it;
                } else if (term != it) {
                    return false;
                }
            } else if (gt != it) {
                return false;
            }
        }
        return true;
    }
    case Op::ForAll:
    case Op::Exists: {
        if (g.variable != i.variable)
            return false;
        bound.push_back(g.variable);
        // Once a quantifier on v is passed, v stays bound all the way down, and its occurrences
        // there must be equal in both formulas. With v = x, Gx & (x)Hx matches Ga & (x)Hx.
        const bool ok = matchUnder(*g.left, *i.left, v, vBound || g.variable == v, bound, term);
        bound.pop_back();
        return ok;
    }
    case Op::Not:
        return matchUnder(*g.left, *i.left, v, vBound, bound, term);
    default:
        // The left side goes first and may fix the term, which the right side must then agree
        // with.
        return matchUnder(*g.left, *i.left, v, vBound, bound, term)
            && matchUnder(*g.right, *i.right, v, vBound, bound, term);
    }
}

} // namespace

std::string print(const Formula &f)
{
    std::string out;
    printTo(out, f, false);
    return out;
}

ParseResult parseFormula(std::string_view text, Calculus calculus)
{
    // A Parser holds the position and first error of a single text, so each call makes a new one.
    return Parser(text, calculus).run();
}

std::string freeVariables(const Formula &f)
{
    std::string bound;
    std::string out;
    collectFree(f, bound, out);
    return out;
}

std::string constantsOf(const Formula &f)
{
    std::string out;
    collectConstants(f, out);
    return out;
}

InstanceMatch matchInstance(const FormulaPtr &general, char v, const FormulaPtr &instance)
{
    InstanceMatch m;
    // Without a free v there is nothing to replace, and term stays 0 even when the match succeeds.
    // Callers must look at vacuous before they use term. With v = x, (x)Hx matches only itself.
    if (freeVariables(*general).find(v) == std::string::npos) {
        m.matched = m.vacuous = sameFormula(general, instance);
        return m;
    }
    std::string bound;
    char term = 0;
    if (matchUnder(*general, *instance, v, false, bound, term)) {
        m.matched = true;
        m.term = term;
    }
    return m;
}

} // namespace dozura::bankc
