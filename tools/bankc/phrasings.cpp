/*
 * Builds ranked lists of Portuguese sentence patterns for translation exercises. Sentential
 * formulas go through SententialPhraser, whose render calls itself on the parts of a formula and
 * crosses their forms with the connective's words; mood, position in the sentence and the
 * exercise's `without` list decide what is added. Quantified sentences need no recursion:
 * phrasePredicate picks a template table by family and fills its slots. A part with no phrasing in
 * its place gives an empty list, which empties what is crossed with it. Results stay in building
 * order, not sorted by rank.
 */
#include "tools/bankc/phrasings.h"

#include "tools/bankc/patterns.h"

#include <algorithm>
#include <functional>
#include <set>

namespace dozura::bankc {

namespace {

// Picks one of the three texts of a SentenceForms, and also works as a gate: conditionals,
// biconditionals and negated compounds give no forms outside Indicative, so a construction that
// asks for another mood drops out by itself when its part cannot supply it.
enum class Mood { Indicative, Subjunctive, Infinitive };

// Core phrasings carry rank 0; a further phrasing adds its rank to the rank
// of the parts it joins, so forms made only of core phrasings come first.
constexpr int Further = 1;
// Equal to two Further steps, so a further joint over a further part ties with it: 1 + 1 = 2.
constexpr int Later = 2; // commuted forms of further phrasings, commas a sentence does not need

// Within this code the core flag is read through isCore for the negation frames alone. The other
// ranks are written where a form is added or in the template tables, so changing a flag here does
// not move them.
const std::vector<PhrasingName> Names = {
    // sentential
    {"e", true}, {"ordem-trocada", true}, {"mas", false}, {"porém", false}, {"contudo", false}, {"também", false},
    {"ou", true}, {"se-então", true}, {"se", true}, {"se-depois", false}, {"caso", false}, {"quando", false},
    {"sempre-que", false}, {"só-se", false}, {"somente-se", false}, {"suficiente", false}, {"necessária", false},
    {"se-e-somente-se", true}, {"se-e-só-se", false}, {"não", true}, {"não-é-o-caso", true},
    {"não-é-verdade", false}, {"é-falso", false}, {"nem", true},
    // predicate
    {"todo", true}, {"todos-os", true}, {"qualquer", false}, {"cada", false}, {"algum", true}, {"alguns", true},
    {"existe", true}, {"há", false}, {"pelo-menos-um", false}, {"existem", false}, {"nenhum", true},
    {"não-existe", false}, {"não-há", false}, {"nada", true}, {"ninguém", true}, {"coisa-alguma", false},
    {"tudo", true}, {"todos", true},
};

// Compares the UTF-8 bytes of the name one entry after another; a name that is not in the list
// counts as not core.
bool isCore(const std::string &name)
{
    for (const PhrasingName &n : Names)
        if (name == n.name)
            return n.core;
    return false;
}

// Collects forms in the order they are added. Nothing is merged or sorted, so two constructions
// that end in the same text both stay.
struct Forms {
    std::vector<PhrasedForm> list;
    void add(std::string text, int rank) { list.push_back({std::move(text), rank}); }
};

using Join = std::function<std::string(const std::string &, const std::string &)>;

// Every pair of a form of `a` and a form of `b`, joined, with their ranks
// summed and `rank` added.
void cross(Forms &out, const std::vector<PhrasedForm> &a, const std::vector<PhrasedForm> &b, int rank,
           const Join &join)
{
    // The result has |a| x |b| forms, and none when either side is empty; callers rely on this to
    // drop a construction whose part has no forms in the mood asked. Two forms of `a` and three of
    // `b` give six; ranks 1 and 0 joined with `rank` 1 give 2.
    for (const PhrasedForm &x : a)
        for (const PhrasedForm &y : b)
            out.add(join(x.text, y.text), x.rank + y.rank + rank);
}

// Tests the top operator alone: a negation counts as simple here even when it covers a
// conjunction.
bool binary(const Formula &f)
{
    return f.op == Op::And || f.op == Op::Or || f.op == Op::Implies || f.op == Op::Iff;
}

// Made for one formula: `error` stays set once a letter or quantifier has raised it. `words_` is a
// reference, so the exercise's words must outlive the phraser, while the `without` list is copied
// into a set for lookup.
class SententialPhraser {
public:
    SententialPhraser(const SententialWords &words, const std::vector<std::string> &without)
        : words_(words), without_(without.begin(), without.end())
    {
    }

    std::optional<Message> error;

    // `whole`: the formula is the whole sentence (contrast words and the
    // "Nem ... nem" reading fit only there). `last`: nothing of the sentence
    // follows it, so a "Não é o caso que" frame cannot run on over what
    // comes after.
    std::vector<PhrasedForm> render(const Formula &f, Mood mood, bool whole, bool last)
    {
        // An empty list returned from here is not an error in itself. It tells the caller that the
        // formula has no phrasing in this mood and position, and phraseSentential turns it into a
        // message only for the whole formula.
        Forms out;
        switch (f.op) {
        case Op::Atom: out.add(word(letter(f.letter, false), mood), 0); break;
        case Op::Not: negation(out, f, mood, whole, last); break;
        case Op::And: conjunction(out, f, mood, whole, last); break;
        case Op::Or: disjunction(out, f, mood, whole, last); break;
        case Op::Implies: conditional(out, f, mood, last); break;
        case Op::Iff: biconditional(out, f, mood, last); break;
        default: error = say("quantifiers are phrased with 'quantifier:'"); break;
        }
        return out.list;
    }

private:
    const SententialWords &words_;
    std::set<std::string> without_;
    // Returned by reference when a letter has no words, so that rendering can go on with empty
    // texts; those texts do not leave phraseSentential, which discards the forms once `error` is
    // set.
    const SentenceForms empty_;

    bool on(const char *name) const { return !without_.count(name); }

    // Looks the letter up in the positive or the negated table. The reference returned points into
    // the exercise's words, or at `empty_` when the letter is missing.
    const SentenceForms &letter(char c, bool negated)
    {
        const auto &table = negated ? words_.negated : words_.letters;
        const auto it = table.find(c);
        if (it == table.end()) {
            // Keeps the first missing letter: the same letter is looked up again for each order
            // and mood, and later failures must not replace the message.
            if (!error)
                error = say(negated ? "the letter %1 needs a 'negated: %1 = ...' line"
                                    : "the letter %1 needs a 'letter: %1 = ...' line",
                            {words(std::string(1, c))});
            return empty_;
        }
        return it->second;
    }

    static std::string word(const SentenceForms &s, Mood mood)
    {
        const std::string &w = mood == Mood::Indicative ? s.indicative
                             : mood == Mood::Subjunctive ? s.subjunctive
                                                         : s.infinitive;
        // The exercise's words are escaped, so that a character with a meaning in the pattern
        // language stands for itself.
        return literalPattern(w);
    }

    // "que A e que B": a conjunction or disjunction under a negation frame,
    // each part with its own "que" so that the frame covers both.
    std::vector<PhrasedForm> thatEach(const Formula &x)
    {
        // Returns nothing unless `x` is a conjunction or disjunction of non-binary parts, so
        // negation builds no frames over a conditional, for example. The first "que" belongs to
        // the frame and the joint brings the second: "não é o caso que " + "A e que B".
        Forms out;
        if ((x.op != Op::And && x.op != Op::Or) || binary(*x.left) || binary(*x.right))
            return out.list;
        const std::string joint = x.op == Op::And ? " e que " : " ou que ";
        // Both parts are subjunctive and not last, so a negated letter inside gives its negated
        // verb alone and no second frame opens within the first.
        const auto a = render(*x.left, Mood::Subjunctive, false, false);
        const auto b = render(*x.right, Mood::Subjunctive, false, false);
        const Join join = [&](const std::string &l, const std::string &r) { return l + joint + r; };
        cross(out, a, b, 0, join);
        if (on("ordem-trocada"))
            cross(out, b, a, Further, join);
        return out.list;
    }

    // A negated letter has its own verb form and is possible in each mood. A negated compound
    // needs a frame or "nem ... nem", which take the indicative and the end of the sentence, and
    // otherwise gives nothing.
    void negation(Forms &out, const Formula &f, Mood mood, bool whole, bool last)
    {
        const Formula &x = *f.left;
        if (x.op == Op::Atom) {
            out.add(word(letter(x.letter, true), mood), 0);
            // The frames added below reach over what follows "que", so away from the end of the
            // sentence, or in another mood, the negated verb stays alone.
            if (mood != Mood::Indicative || !last)
                return;
            // Inside a longer sentence the negated verb is the core form;
            // the frames follow it.
            const std::string that = word(letter(x.letter, false), Mood::Subjunctive);
            // The frame takes the positive verb in the subjunctive, since the frame itself carries
            // the negation. For ~Q as the whole sentence the ranks are 0 for the verb, 0 for this
            // frame and 1 for the other two; at the end of P & ~Q they are 0, 1, 2 and 2.
            out.add("não é o caso que " + that, whole ? 0 : Further);
            if (on("não-é-verdade"))
                out.add("não é verdade que " + that, whole ? Further : Later);
            if (on("é-falso"))
                out.add("é falso que " + that, whole ? Further : Later);
            return;
        }
        if (mood != Mood::Indicative || !last)
            return;
        // ~(P v Q) with two plain letters: "nem" negates each part, so both verbs are positive and
        // indicative.
        if (x.op == Op::Or && whole && !binary(*x.left) && !binary(*x.right) && x.left->op == Op::Atom
            && x.right->op == Op::Atom) {
            const std::string a = word(letter(x.left->letter, false), Mood::Indicative);
            const std::string b = word(letter(x.right->letter, false), Mood::Indicative);
            out.add("nem " + a + " nem " + b, 0);
            if (on("ordem-trocada"))
                out.add("nem " + b + " nem " + a, Further);
        }
        // Empty for a negated conditional, biconditional or double negation; the loop below then
        // adds nothing, and such a formula standing alone ends as "no phrasing" in
        // phraseSentential.
        const auto inner = thatEach(x);
        const std::pair<const char *, const char *> frames[] = {
            {"não-é-o-caso", "não é o caso que "}, {"não-é-verdade", "não é verdade que "}, {"é-falso", "é falso que "}};
        for (const auto &[name, frame] : frames) {
            if (!on(name))
                continue;
            // The frame's rank is added to that of the inner order. With the parts exchanged (1)
            // under "não é verdade que" (1) the form gets 2; in the order of the formula under
            // "não é o caso que" it gets 0.
            const int rank = isCore(name) ? 0 : Further;
            for (const PhrasedForm &i : inner)
                out.add(frame + i.text, i.rank + rank);
        }
    }

    void conjunction(Forms &out, const Formula &f, Mood mood, bool whole, bool last)
    {
        // Each part is rendered once for each place it can take. Whichever part comes first is not
        // last, and the second inherits `last` from the whole. In P & ~Q, `b` may hold "não é o
        // caso que ...", while `bFirst` holds just the negated verb, so the exchanged sentence
        // cannot put P under the frame.
        const auto a = render(*f.left, mood, false, false);
        const auto b = render(*f.right, mood, false, last);
        const auto bFirst = render(*f.right, mood, false, false);
        const auto aLast = render(*f.left, mood, false, last);
        const Join with = [](const std::string &l, const std::string &r) { return l + " e " + r; };
        cross(out, a, b, 0, with);
        // The exchanged order is a core form for a whole sentence and a further one inside a
        // larger sentence.
        if (on("ordem-trocada"))
            cross(out, bFirst, aLast, whole ? 0 : Further, with);
        if (!whole || mood != Mood::Indicative)
            return;
        for (const char *contrast : {"mas", "porém", "contudo"}) {
            if (!on(contrast))
                continue;
            // The comma is part of the joint and closes the first part: "A, mas B".
            const std::string joint = std::string(", ") + contrast + " ";
            const Join j = [&](const std::string &l, const std::string &r) { return l + joint + r; };
            cross(out, a, b, Further, j);
            if (on("ordem-trocada"))
                cross(out, bFirst, aLast, Later, j);
        }
        // "e ... também": the second sentence says it of itself ("Bruno
        // também trabalha").
        if (on("também") && f.right->op == Op::Atom) {
            // Taken in the formula's order alone, because "também" belongs to the second sentence.
            // An empty `also` means that the exercise gives no such form, and the construction is
            // left out without an error.
            const SentenceForms &second = letter(f.right->letter, false);
            if (!second.also.empty())
                for (const PhrasedForm &x : a)
                    out.add(x.text + " e " + literalPattern(second.also), x.rank + Further);
        }
    }

    // Places and ranks work as in conjunction: the first part is rendered as not last, and the
    // exchanged order is core only for a whole sentence. It works in each mood, so a disjunction
    // can stand after "caso", as in "caso A ou B, C" with A and B subjunctive.
    void disjunction(Forms &out, const Formula &f, Mood mood, bool whole, bool last)
    {
        const Join with = [](const std::string &l, const std::string &r) { return l + " ou " + r; };
        cross(out, render(*f.left, mood, false, false), render(*f.right, mood, false, last), 0, with);
        if (on("ordem-trocada"))
            cross(out, render(*f.right, mood, false, false), render(*f.left, mood, false, last), whole ? 0 : Further,
                  with);
    }

    // The antecedent after "se" when it is a conjunction or a disjunction of
    // simple parts also takes "se" again before its second part: "se A e se B".
    std::vector<PhrasedForm> ifAgain(const Formula &a)
    {
        // Empty when the antecedent is not such a pair of simple parts. The first "se" is written
        // by the caller; the joint adds the second.
        Forms out;
        if ((a.op != Op::And && a.op != Op::Or) || binary(*a.left) || binary(*a.right))
            return out.list;
        const std::string joint = a.op == Op::And ? " e se " : " ou se ";
        cross(out, render(*a.left, Mood::Indicative, false, false), render(*a.right, Mood::Indicative, false, true), 0,
              [&](const std::string &l, const std::string &r) { return l + joint + r; });
        return out.list;
    }

    void conditional(Forms &out, const Formula &f, Mood mood, bool last)
    {
        // A conditional has no subjunctive or infinitive here, so one nested where these are asked
        // for gives an empty list and the outer construction disappears.
        if (mood != Mood::Indicative)
            return;
        const Formula &antecedent = *f.left;
        const Formula &consequent = *f.right;
        const auto a = render(antecedent, Mood::Indicative, false, false);
        const auto b = render(consequent, Mood::Indicative, false, last);
        // Kept apart from `a`, because the repeated "se" fits after "se" alone; "quando" and
        // "sempre que" below are built on `a`. "se A e B, então C" has rank 0 and "se A e se B,
        // então C" rank 1.
        auto aSe = a;
        for (PhrasedForm p : ifAgain(antecedent)) {
            p.rank += Further;
            aSe.push_back(p);
        }
        // This join and the next are core and do not consult on(), so `without` does not remove
        // them; the further conditionals below can each be switched off.
        cross(out, aSe, b, 0, [](const std::string &l, const std::string &r) { return "se " + l + ", então " + r; });
        cross(out, aSe, b, 0, [](const std::string &l, const std::string &r) { return "se " + l + ", " + r; });
        // "caso" governs the subjunctive, so the antecedent is rendered again in that mood. An
        // antecedent without one, such as ~(P & Q), yields no "caso" form.
        if (on("caso"))
            cross(out, render(antecedent, Mood::Subjunctive, false, false), b, Further,
                  [](const std::string &l, const std::string &r) { return "caso " + l + ", " + r; });
        if (on("quando"))
            cross(out, a, b, Further, [](const std::string &l, const std::string &r) { return "quando " + l + ", " + r; });
        if (on("sempre-que"))
            cross(out, a, b, Further,
                  [](const std::string &l, const std::string &r) { return "sempre que " + l + ", " + r; });
        // "B se A": only a simple consequent can come first, or the "se"
        // would seem to govern a part of it; a compound antecedent repeats
        // its "se".
        if (on("se-depois") && !binary(consequent)) {
            // The places are reversed here: the consequent now opens the sentence and may not end
            // in an open frame, and a simple antecedent closes it and inherits `last`. For (P & Q)
            // -> R this gives "R se P e se Q". A compound antecedent that ifAgain does not take
            // gives nothing.
            const auto first = render(consequent, Mood::Indicative, false, false);
            const auto after = binary(antecedent) ? ifAgain(antecedent) : render(antecedent, Mood::Indicative, false, last);
            cross(out, first, after, Further, [](const std::string &l, const std::string &r) { return l + " se " + r; });
        }
        // "A só se B", the conditions: simple parts only, whose scope cannot
        // be misread.
        if (binary(antecedent) || binary(consequent))
            return;
        // Rendered as not last, so for P -> ~Q the condition after "só se" is the negated verb and
        // not a "não é o caso que" frame.
        const auto bInner = render(consequent, Mood::Indicative, false, false);
        if (on("só-se"))
            cross(out, a, bInner, Further, [](const std::string &l, const std::string &r) { return l + " só se " + r; });
        if (on("somente-se"))
            cross(out, a, bInner, Further,
                  [](const std::string &l, const std::string &r) { return l + " somente se " + r; });
        // The condition phrasings use sentences as nouns and need the infinitive; a negated
        // compound has none and drops out in cross.
        const auto ai = render(antecedent, Mood::Infinitive, false, false);
        const auto bi = render(consequent, Mood::Infinitive, false, false);
        if (on("suficiente"))
            cross(out, ai, bi, Further,
                  [](const std::string &l, const std::string &r) { return l + " é condição suficiente para " + r; });
        // The sides change places with the sense: for P -> Q, P is sufficient for Q and Q is
        // necessary for P, so `bi` comes first.
        if (on("necessária"))
            cross(out, bi, ai, Further,
                  [](const std::string &l, const std::string &r) { return l + " é condição necessária para " + r; });
    }

    void biconditional(Forms &out, const Formula &f, Mood mood, bool last)
    {
        // Sides with a connective of their own are refused, so P <-> (Q & R) has no forms, and as
        // a whole formula it gets the "no phrasing" message.
        if (mood != Mood::Indicative || binary(*f.left) || binary(*f.right))
            return;
        const auto a = render(*f.left, mood, false, false);
        const auto b = render(*f.right, mood, false, last);
        const auto bFirst = render(*f.right, mood, false, false);
        const auto aLast = render(*f.left, mood, false, last);
        const std::tuple<const char *, const char *, int> joints[] = {
            {"se-e-somente-se", " se e somente se ", 0},
            {"se-e-só-se", " se e só se ", Further},
        };
        for (const auto &[name, joint, rank] : joints) {
            if (!on(name))
                continue;
            // A local string that the lambda can capture; C++17 does not let a lambda capture a
            // structured binding.
            const std::string j = joint;
            const Join join = [&](const std::string &l, const std::string &r) { return l + j + r; };
            cross(out, a, b, rank, join);
            // The exchanged order keeps the joint's rank, unlike in conjunction and disjunction,
            // where it depends on `whole`.
            if (on("ordem-trocada"))
                cross(out, bFirst, aLast, rank, join);
        }
    }
};

// The predicate families: templates over the exercise's words. In a
// template, <n> <ns> are the noun (singular, plural); <p> <ps> <pj> the
// predicate (singular, plural, singular subjunctive) agreeing with the noun
// or with "algo", "nada", "alguém"...; <f> <fs> <fj> the predicate agreeing
// with "coisa" or "pessoa"; <todo> <todos> <algum> <alguns> <nenhum> <um>
// the determiners in the noun's gender.
struct Template {
    // The name tested against `without`. Several templates may share one, and the name decides
    // rather than the wording: "existe pelo menos <um> <n> que <p>" goes away with
    // "pelo-menos-um", not with "existe".
    const char *phrasing;
    const char *text;
    int rank;
};

// Tables are keyed by family, with " pessoas" added for the variants of tudo, algo and nada that
// speak of people. Clauses under a negation ("não existe ... que", "não é o caso que") use the
// subjunctive slots <pj> and <fj>; those after a plain "existe" or "há" use the indicative. The
// order within a table is the order of the results.
const std::map<std::string, std::vector<Template>> &families()
{
    static const std::map<std::string, std::vector<Template>> table = {
        {"todo",
         {{"todo", "<todo> <n> <p>", 0},
          {"todos-os", "<todos> <ns> <ps>", 0},
          {"qualquer", "qualquer <n> <p>", Further},
          {"cada", "cada <n> <p>", Further}}},
        {"algum",
         {{"algum", "<algum> <n> <p>", 0},
          {"alguns", "<alguns> <ns> <ps>", 0},
          {"existe", "existe <um> <n> que <p>", 0},
          {"existe", "existe <algum> <n> que <p>", Further},
          {"há", "há <um> <n> que <p>", Further},
          {"há", "há <algum> <n> que <p>", Further},
          {"pelo-menos-um", "pelo menos <um> <n> <p>", Further},
          {"pelo-menos-um", "existe pelo menos <um> <n> que <p>", Further},
          {"pelo-menos-um", "há pelo menos <um> <n> que <p>", Later},
          {"existem", "existem <ns> que <ps>", Further},
          {"existem", "há <ns> que <ps>", Further}}},
        {"nenhum",
         {{"nenhum", "<nenhum> <n> <p>", 0},
          {"não-existe", "não existe <n> que <pj>", Further},
          {"não-existe", "não existe <nenhum> <n> que <pj>", Further},
          {"não-há", "não há <n> que <pj>", Further},
          {"não-há", "não há <nenhum> <n> que <pj>", Further},
          {"coisa-alguma", "<n> <algum> <p>", Later}}},
        {"tudo",
         {{"tudo", "tudo <p>", 0},
          {"todos-os", "todas as coisas <fs>", 0},
          {"todo", "toda coisa <f>", Further},
          {"qualquer", "qualquer coisa <f>", Further},
          {"cada", "cada coisa <f>", Further}}},
        {"tudo pessoas",
         {{"todos", "todos <ps>", 0},
          {"todos", "todo mundo <p>", 0},
          {"todos-os", "todas as pessoas <fs>", 0},
          {"todo", "toda pessoa <f>", Further},
          {"qualquer", "qualquer pessoa <f>", Further},
          {"cada", "cada pessoa <f>", Further}}},
        {"algo",
         {{"algum", "algo <p>", 0},
          {"algum", "alguma coisa <f>", 0},
          {"existe", "existe algo que <p>", 0},
          {"alguns", "algumas coisas <fs>", Further},
          {"há", "há algo que <p>", Further},
          {"existe", "existe alguma coisa que <f>", Further},
          {"há", "há alguma coisa que <f>", Further},
          {"pelo-menos-um", "pelo menos uma coisa <f>", Further},
          {"existem", "existem coisas que <fs>", Further},
          {"existem", "há coisas que <fs>", Further}}},
        {"algo pessoas",
         {{"algum", "alguém <p>", 0},
          {"algum", "alguma pessoa <f>", 0},
          {"existe", "existe alguém que <p>", 0},
          {"alguns", "algumas pessoas <fs>", Further},
          {"há", "há alguém que <p>", Further},
          {"existe", "existe alguma pessoa que <f>", Further},
          {"há", "há alguma pessoa que <f>", Further},
          {"pelo-menos-um", "pelo menos uma pessoa <f>", Further},
          {"existem", "existem pessoas que <fs>", Further},
          {"existem", "há pessoas que <fs>", Further}}},
        {"nada",
         {{"nada", "nada <p>", 0},
          {"nenhum", "nenhuma coisa <f>", 0},
          {"não-existe", "não existe nada que <pj>", 0},
          {"coisa-alguma", "coisa alguma <f>", Further},
          {"não-há", "não há nada que <pj>", Further},
          {"não-existe", "não existe coisa alguma que <fj>", Further},
          {"não-há", "não há coisa alguma que <fj>", Later},
          {"não-é-o-caso", "não é o caso que algo <pj>", Further},
          {"não-é-verdade", "não é verdade que algo <pj>", Further},
          {"é-falso", "é falso que algo <pj>", Later}}},
        {"nada pessoas",
         {{"ninguém", "ninguém <p>", 0},
          {"nenhum", "nenhuma pessoa <f>", 0},
          {"não-existe", "não existe ninguém que <pj>", 0},
          {"coisa-alguma", "pessoa alguma <f>", Further},
          {"não-há", "não há ninguém que <pj>", Further},
          {"não-existe", "não existe pessoa alguma que <fj>", Further},
          {"não-há", "não há pessoa alguma que <fj>", Later},
          {"não-é-o-caso", "não é o caso que alguém <pj>", Further},
          {"não-é-verdade", "não é verdade que alguém <pj>", Further},
          {"é-falso", "é falso que alguém <pj>", Later}}},
    };
    return table;
}

std::string determiner(const std::string &word, bool feminine)
{
    static const std::map<std::string, std::pair<const char *, const char *>> table = {
        {"todo", {"todo", "toda"}},     {"todos", {"todos os", "todas as"}}, {"algum", {"algum", "alguma"}},
        {"alguns", {"alguns", "algumas"}}, {"nenhum", {"nenhum", "nenhuma"}}, {"um", {"um", "uma"}},
    };
    const auto it = table.find(word);
    if (it == table.end())
        return {};
    return feminine ? it->second.second : it->second.first;
}

} // namespace

const std::vector<PhrasingName> &phrasingNames()
{
    return Names;
}

// Starts the recursion with the formula as the whole sentence, indicative and last. `error` is
// overwritten on each call, also with "no error", so a message from an earlier call does not
// linger.
std::vector<PhrasedForm> phraseSentential(const Formula &f, const SententialWords &words,
                                          const std::vector<std::string> &without, std::optional<Message> &error)
{
    SententialPhraser phraser(words, without);
    std::vector<PhrasedForm> forms = phraser.render(f, Mood::Indicative, true, true);
    error = phraser.error;
    // Forms built after a missing letter contain empty texts, so the list is dropped as a whole.
    if (error)
        return {};
    if (forms.empty())
        error = say("the library has no phrasing for this formula; write its answers with 'answer:'");
    return forms;
}

std::optional<Message> predicateFamilyFits(const Formula &f, const std::string &family)
{
    // The body under the quantifier asked for, or null when the formula starts otherwise; the
    // callers test the pointer before reading it.
    const auto body = [&](Op quantifier) -> const Formula * {
        return f.op == quantifier ? f.left.get() : nullptr;
    };
    if (family == "todo") {
        const Formula *b = body(Op::ForAll);
        if (b && b->op == Op::Implies && b->right->op != Op::Not)
            return std::nullopt;
        return say("'todo' phrases (x)(Fx -> Gx), with G not a negation");
    }
    if (family == "nenhum") {
        const Formula *b = body(Op::ForAll);
        if (b && b->op == Op::Implies && b->right->op == Op::Not)
            return std::nullopt;
        // Read from left to right: the body of the quantifier is reached only once the formula is
        // known to be a negated existential.
        if (f.op == Op::Not && f.left->op == Op::Exists && f.left->left->op == Op::And)
            return std::nullopt;
        return say("'nenhum' phrases (x)(Fx -> ~Gx) or ~(Ex)(Fx & Gx)");
    }
    if (family == "algum") {
        const Formula *b = body(Op::Exists);
        if (b && b->op == Op::And)
            return std::nullopt;
        return say("'algum' phrases (Ex)(Fx & Gx)");
    }
    if (family == "tudo") {
        const Formula *b = body(Op::ForAll);
        if (b && b->op != Op::Implies)
            return std::nullopt;
        return say("'tudo' phrases (x)Fx, F not a conditional");
    }
    if (family == "algo") {
        const Formula *b = body(Op::Exists);
        if (b && b->op != Op::And)
            return std::nullopt;
        return say("'algo' phrases (Ex)Fx, F not a conjunction");
    }
    if (family == "nada") {
        if (f.op == Op::Not && f.left->op == Op::Exists && f.left->left->op != Op::And)
            return std::nullopt;
        return say("'nada' phrases ~(Ex)Fx, F not a conjunction");
    }
    return say("unknown quantifier family '%1' (families: todo, algum, nenhum, tudo, algo, nada)", {words(family)});
}

// Fills the templates without looking at a formula; whether the family suits one is for
// predicateFamilyFits to say. `error` is written on failure and otherwise left as it came, so it
// should be empty before the call.
std::vector<PhrasedForm> phrasePredicate(const PredicateWords &words, const std::vector<std::string> &without,
                                         std::optional<Message> &error)
{
    // The three families with a noun have no " pessoas" table, so setting `persons` for them makes
    // the lookup below fail.
    const std::string key = words.family + (words.persons ? " pessoas" : "");
    const auto family = families().find(key);
    if (family == families().end()) {
        // Qualified, because the parameter `words` hides the function of the same name.
        error = say("unknown quantifier family '%1' (families: todo, algum, nenhum, tudo, algo, nada)",
                    {bankc::words(words.family)});
        return {};
    }
    const std::set<std::string> off(without.begin(), without.end());
    const bool restricted = words.family == "todo" || words.family == "algum" || words.family == "nenhum";
    if (restricted && words.noun.empty()) {
        error = say("'quantifier: %1' needs a 'noun:' line", {bankc::words(words.family)});
        return {};
    }
    // Without a separate feminine the ordinary predicate serves for "coisa" and "pessoa" too.
    // Whichever list is used must hold singular, plural and singular subjunctive in this order,
    // since the slots index it 0, 1 and 2 without a range check.
    const std::vector<std::string> &fem = words.femininePredicate.empty() ? words.predicate : words.femininePredicate;
    std::vector<PhrasedForm> out;
    for (const Template &t : family->second) {
        if (off.count(t.phrasing))
            continue;
        std::string text;
        const std::string_view source = t.text;
        for (std::size_t i = 0; i < source.size();) {
            if (source[i] != '<') {
                // Copying byte by byte keeps accented letters whole, since no byte of a multi-byte
                // UTF-8 character equals '<'.
                text += source[i++];
                continue;
            }
            const std::size_t end = source.find('>', i);
            const std::string slot(source.substr(i + 1, end - i - 1));
            i = end + 1;
            if (slot == "n")
                text += words.noun;
            else if (slot == "ns")
                text += words.nouns;
            else if (slot == "p" || slot == "ps" || slot == "pj")
                text += words.predicate[slot == "p" ? 0 : slot == "ps" ? 1 : 2];
            else if (slot == "f" || slot == "fs" || slot == "fj")
                text += fem[slot == "f" ? 0 : slot == "fs" ? 1 : 2];
            else
                text += determiner(slot, words.feminine);
        }
        out.push_back({text, t.rank});
    }
    return out;
}

// Takes text with one byte per character; UTF-8 input would have just the lead byte of an accented
// letter changed. Empty input gives ".", and a full stop already present is not noticed, so it
// should be called once for each sentence.
std::string finishSentence(const std::string &cp1252)
{
    std::string s = cp1252;
    if (!s.empty()) {
        // Unsigned, because where char is signed the accented letters are negative and would miss
        // the range below. In that range the capital lies 0x20 lower, e.g. "é" 0xE9 becomes "É"
        // 0xC9; 0xF7 is the division sign and has no capital.
        auto c = static_cast<unsigned char>(s[0]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c = static_cast<unsigned char>(c - 0x20);
        s[0] = static_cast<char>(c);
    }
    return s + ".";
}

} // namespace dozura::bankc
