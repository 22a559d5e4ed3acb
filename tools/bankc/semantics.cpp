#include "tools/bankc/semantics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace dozura::bankc {

namespace {

// A sentential formula over numbered facts, the unfolding of the formulas of
// one inference on one domain under one naming of its elements.
class Unfolding {
public:
    // `work` counts the steps of one whole verdict, across every unfolding.
    explicit Unfolding(std::size_t &work) : work_(work) {}

    enum class Kind : std::uint8_t { True, False, Fact, Not, And, Or, Implies, Iff };

    int constant(bool value)
    {
        return add({value ? Kind::True : Kind::False, -1, {}});
    }
    int fact(const std::string &key)
    {
        const auto found = facts_.find(key);
        const int id = found != facts_.end() ? found->second : static_cast<int>(facts_.size());
        if (found == facts_.end())
            facts_.emplace(key, id);
        return add({Kind::Fact, id, {}});
    }
    int node(Kind kind, std::vector<int> kids) { return add({kind, -1, std::move(kids)}); }

    // After `satisfiable` said Yes: each fact by its key, with the value the
    // search gave it (a fact it left open is false: either value does).
    std::map<std::string, bool> model() const
    {
        std::map<std::string, bool> out;
        for (const auto &[key, id] : facts_)
            out[key] = values_[static_cast<std::size_t>(id)] == 1;
        return out;
    }

    // Whether the formula grew past what the search may take on.
    bool tooLarge() const { return nodes_.size() > MaxNodes; }

    enum class Answer { Yes, No, Unknown };
    // Whether some assignment of the facts makes `root` true; Unknown when
    // the search would take longer than it may.
    Answer satisfiable(int root)
    {
        if (tooLarge())
            return Answer::Unknown;
        values_.assign(facts_.size(), Unknown);
        const bool found = search(root, 0);
        if (work_ > MaxWork)
            return Answer::Unknown;
        return found ? Answer::Yes : Answer::No;
    }

private:
    static constexpr signed char Unknown = -1;

    struct Node {
        Kind kind;
        int fact;
        std::vector<int> kids;
    };
    std::vector<Node> nodes_;
    std::map<std::string, int> facts_;
    std::vector<signed char> values_;
    std::size_t &work_;

    // Bounds that no exercise of the course comes near (its inferences
    // unfold to a few hundred nodes and are decided in a few thousand
    // steps); they keep a freak source (deep quantifiers, a score of
    // constants) from hanging the build.
    static constexpr std::size_t MaxNodes = 200000;

public:
    static constexpr std::size_t MaxWork = 20000000; // nodes made and visited
    bool exhausted() const { return work_ > MaxWork; }

private:

    int add(Node n)
    {
        ++work_;
        nodes_.push_back(std::move(n));
        return static_cast<int>(nodes_.size()) - 1;
    }

    // Three-valued: 1 true, 0 false, -1 not decided by the facts set so far.
    signed char value(int id) const
    {
        const Node &n = nodes_[static_cast<std::size_t>(id)];
        switch (n.kind) {
        case Kind::True: return 1;
        case Kind::False: return 0;
        case Kind::Fact: return values_[static_cast<std::size_t>(n.fact)];
        case Kind::Not: {
            const signed char v = value(n.kids[0]);
            return v < 0 ? v : static_cast<signed char>(1 - v);
        }
        case Kind::And: {
            signed char result = 1;
            for (const int k : n.kids) {
                const signed char v = value(k);
                if (v == 0)
                    return 0;
                if (v < 0)
                    result = Unknown;
            }
            return result;
        }
        case Kind::Or: {
            signed char result = 0;
            for (const int k : n.kids) {
                const signed char v = value(k);
                if (v == 1)
                    return 1;
                if (v < 0)
                    result = Unknown;
            }
            return result;
        }
        case Kind::Implies: {
            const signed char a = value(n.kids[0]);
            if (a == 0)
                return 1;
            const signed char b = value(n.kids[1]);
            if (b == 1)
                return 1;
            if (a == 1 && b == 0)
                return 0;
            return Unknown;
        }
        case Kind::Iff: {
            const signed char a = value(n.kids[0]);
            if (a < 0)
                return Unknown;
            const signed char b = value(n.kids[1]);
            if (b < 0)
                return Unknown;
            return a == b ? 1 : 0;
        }
        }
        return Unknown;
    }

    bool search(int root, std::size_t next)
    {
        work_ += nodes_.size();
        if (work_ > MaxWork)
            return false;
        const signed char v = value(root);
        if (v >= 0)
            return v == 1;
        // Undecided means some fact is still open.
        while (next < values_.size() && values_[next] >= 0)
            ++next;
        if (next == values_.size())
            return false;
        for (const signed char choice : {static_cast<signed char>(1), static_cast<signed char>(0)}) {
            values_[next] = choice;
            if (search(root, next + 1))
                return true;
            if (work_ > MaxWork)
                return false;
        }
        values_[next] = Unknown;
        return false;
    }
};

Unfolding::Kind kindOf(Op op)
{
    switch (op) {
    case Op::And: return Unfolding::Kind::And;
    case Op::Or: return Unfolding::Kind::Or;
    case Op::Implies: return Unfolding::Kind::Implies;
    default: return Unfolding::Kind::Iff;
    }
}

// Quantified formulas and atoms as letters of their own, keyed by spelling.
int abstractSententially(Unfolding &u, const Formula &f)
{
    switch (f.op) {
    case Op::Atom:
    case Op::ForAll:
    case Op::Exists:
        return u.fact(print(f));
    case Op::Not:
        return u.node(Unfolding::Kind::Not, {abstractSententially(u, *f.left)});
    default:
        return u.node(kindOf(f.op), {abstractSententially(u, *f.left), abstractSententially(u, *f.right)});
    }
}

// The slot of a term ('a'..'z') in a table of elements; the reader gives
// lower-case letters only, anything else is a fault of the caller.
std::size_t termSlot(char term)
{
    const std::size_t slot = static_cast<std::size_t>(static_cast<unsigned char>(term)) - 'a';
    if (slot >= 26)
        throw std::logic_error("a term that is not a lower-case letter");
    return slot;
}

// A fact of a domain: the letter, the number of terms and each term's
// element, in decimal and separated by commas ("H2,0,1"), so that any number
// of terms and any element can be written and read back.
std::string factKey(char letter, const std::vector<int> &elements)
{
    std::string key(1, letter);
    key += std::to_string(elements.size());
    for (const int e : elements)
        key += "," + std::to_string(e);
    return key;
}

struct Fact {
    char letter = 0;
    std::vector<int> elements;
};

Fact readFactKey(const std::string &key)
{
    Fact fact;
    fact.letter = key.empty() ? '?' : key[0];
    std::size_t at = key.find(',');
    while (at != std::string::npos) {
        const std::size_t next = key.find(',', at + 1);
        fact.elements.push_back(std::stoi(key.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1)));
        at = next;
    }
    return fact;
}

// The formula on a domain of `size` elements; `element` gives the element of
// each term ('a'..'z'): the naming of constants and free variables, and the
// current value of each bound variable.
int unfold(Unfolding &u, const Formula &f, int size, std::array<int, 26> &element)
{
    switch (f.op) {
    case Op::Atom: {
        std::vector<int> elements;
        for (const char t : f.terms)
            elements.push_back(element[termSlot(t)]);
        return u.fact(factKey(f.letter, elements));
    }
    case Op::Not:
        return u.node(Unfolding::Kind::Not, {unfold(u, *f.left, size, element)});
    case Op::ForAll:
    case Op::Exists: {
        if (u.tooLarge())
            return u.constant(true); // the answer will be Unknown anyway
        const std::size_t slot = termSlot(f.variable);
        const int saved = element[slot];
        std::vector<int> cases;
        for (int e = 0; e < size; ++e) {
            element[slot] = e;
            cases.push_back(unfold(u, *f.left, size, element));
        }
        element[slot] = saved;
        return u.node(f.op == Op::ForAll ? Unfolding::Kind::And : Unfolding::Kind::Or, std::move(cases));
    }
    default:
        return u.node(kindOf(f.op), {unfold(u, *f.left, size, element), unfold(u, *f.right, size, element)});
    }
}

constexpr std::size_t NamingCost = 5000;

std::string truthValues(const std::map<std::string, bool> &model)
{
    std::string out;
    for (const auto &[key, value] : model)
        out += (out.empty() ? "" : ", ") + key + " = " + (value ? "V" : "F");
    return out;
}

// The interpretation of one naming on `size` elements, written 1, 2, 3.
void describe(Verdict &v, int size, const std::string &names, const std::vector<int> &naming,
              const std::map<std::string, bool> &model)
{
    v.domain = "{";
    for (int e = 1; e <= size; ++e)
        v.domain += (e > 1 ? ", " : "") + std::to_string(e);
    v.domain += "}";
    std::vector<std::string> parts;
    for (std::size_t k = 0; k < names.size(); ++k)
        parts.push_back(std::string(1, names[k]) + " = " + std::to_string(naming[k] + 1));
    // Facts are keyed letter, number of terms, then the terms' elements.
    std::map<std::string, std::vector<std::string>> extensions;
    std::map<std::string, bool> sentences;
    for (const auto &[key, value] : model) {
        const Fact fact = readFactKey(key);
        const std::size_t arity = fact.elements.size();
        if (arity == 0) {
            sentences[std::string(1, fact.letter)] = value;
            continue;
        }
        // x, y, z for up to three terms, x1, x2... beyond.
        std::string shape(1, fact.letter);
        for (std::size_t t = 0; t < arity; ++t)
            shape += arity <= 3 ? std::string(1, "xyz"[t]) : "x" + std::to_string(t + 1);
        auto &extension = extensions[shape];
        if (!value)
            continue;
        std::string tuple;
        for (std::size_t t = 0; t < arity; ++t)
            tuple += (t > 0 ? "," : "") + std::to_string(fact.elements[t] + 1);
        extension.push_back(arity > 1 ? "(" + tuple + ")" : tuple);
    }
    for (const auto &[shape, members] : extensions) {
        std::string set;
        for (const std::string &m : members)
            set += (set.empty() ? "" : ", ") + m;
        parts.push_back(shape + " = {" + set + "}");
    }
    if (!sentences.empty())
        parts.push_back(truthValues(sentences));
    for (const std::string &p : parts)
        v.values += (v.values.empty() ? "" : "; ") + p;
}

// Looks for an interpretation that makes every formula of `all` true.
Verdict refute(const std::vector<FormulaPtr> &all, Calculus calculus)
{
    const Verdict undecided{false, 0, true, {}, {}};
    std::size_t work = 0;
    // Sentential reading first: exact for the sentential calculus, and
    // enough for the predicate calculus when it finds no counter-example.
    {
        Unfolding u(work);
        std::vector<int> parts;
        for (const FormulaPtr &f : all)
            parts.push_back(abstractSententially(u, *f));
        const auto answer = u.satisfiable(u.node(Unfolding::Kind::And, parts));
        if (answer == Unfolding::Answer::No)
            return {};
        if (calculus == Calculus::Sentential) {
            if (answer != Unfolding::Answer::Yes)
                return undecided;
            Verdict refuted{false, 0, false, truthValues(u.model()), {}};
            return refuted;
        }
    }

    // The names: constants and free variables, each read as one element.
    std::string names;
    for (const FormulaPtr &f : all) {
        for (const char c : constantsOf(*f) + freeVariables(*f))
            if (names.find(c) == std::string::npos)
                names += c;
    }
    bool unknown = false;
    for (int size = 1; size <= LargestDomain; ++size) {
        // Namings up to renaming of the elements: name k takes an element
        // already used or the next new one.
        std::vector<int> naming(names.size(), 0);
        for (;;) {
            std::array<int, 26> element{};
            for (std::size_t k = 0; k < names.size(); ++k)
                element[termSlot(names[k])] = naming[k];
            // Each naming costs a fresh unfolding: charge it, so that a
            // score of constants ends in "undecided" rather than in hours.
            work += NamingCost;
            Unfolding u(work);
            std::vector<int> parts;
            for (const FormulaPtr &f : all)
                parts.push_back(unfold(u, *f, size, element));
            const auto answer = u.satisfiable(u.node(Unfolding::Kind::And, parts));
            if (answer == Unfolding::Answer::Yes) {
                Verdict refuted{false, size, false, {}, {}};
                describe(refuted, size, names, naming, u.model());
                return refuted;
            }
            if (answer == Unfolding::Answer::Unknown)
                unknown = true;
            if (u.exhausted())
                return undecided;
            // Next naming: count up, name k staying at most one above the
            // largest element of the names before it and below `size`.
            std::size_t k = names.size();
            bool advanced = false;
            while (k > 0) {
                --k;
                int highest = -1;
                for (std::size_t j = 0; j < k; ++j)
                    highest = std::max(highest, naming[j]);
                if (naming[k] < highest + 1 && naming[k] + 1 < size) {
                    ++naming[k];
                    for (std::size_t j = k + 1; j < names.size(); ++j)
                        naming[j] = 0;
                    advanced = true;
                    break;
                }
            }
            if (!advanced)
                break;
        }
    }
    return unknown ? undecided : Verdict{};
}

} // namespace

bool evaluate(const Formula &f, const std::string &trueLetters)
{
    switch (f.op) {
    case Op::Atom: return trueLetters.find(f.letter) != std::string::npos;
    case Op::Not: return !evaluate(*f.left, trueLetters);
    case Op::And: return evaluate(*f.left, trueLetters) && evaluate(*f.right, trueLetters);
    case Op::Or: return evaluate(*f.left, trueLetters) || evaluate(*f.right, trueLetters);
    case Op::Implies: return !evaluate(*f.left, trueLetters) || evaluate(*f.right, trueLetters);
    case Op::Iff: return evaluate(*f.left, trueLetters) == evaluate(*f.right, trueLetters);
    default: return false; // quantifiers have no truth-table value
    }
}

Message refutationMessage(const Verdict &v)
{
    if (v.holds)
        return words({});
    if (v.undecided)
        return say(" (the formulas are too large for the checker to decide)");
    if (v.refutingDomain > 0) {
        const Message size = counted(v.refutingDomain, "%1 element", "%1 elements");
        if (v.values.empty())
            return say(" (an interpretation on %1 refutes it: domain %2)", {size, words(v.domain)});
        return say(" (an interpretation on %1 refutes it: domain %2; %3)", {size, words(v.domain), words(v.values)});
    }
    return say(" (refuted where %1)", {words(v.values)});
}

Verdict follows(const std::vector<FormulaPtr> &premises, const FormulaPtr &conclusion, Calculus calculus)
{
    std::vector<FormulaPtr> all = premises;
    all.push_back(makeNot(conclusion));
    return refute(all, calculus);
}

Verdict equivalent(const FormulaPtr &a, const FormulaPtr &b, Calculus calculus)
{
    return refute({makeNot(makeBinary(Op::Iff, a, b))}, calculus);
}

} // namespace dozura::bankc
