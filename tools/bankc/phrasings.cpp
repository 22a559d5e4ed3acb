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

// How usual a choice is with students: the rank it adds to a form. Core
// forms are made of rank-0 choices only; a form that makes two further
// choices ranks after one that makes one of them.
constexpr int Core = 0;
constexpr int Common = 1; // Quando A, B; A, mas B; Não é verdade que A; Eli lê ou dorme
constexpr int Less = 2;   // A, porém B; Sempre que A, B; the indicative after a frame; B quando A
constexpr int Rare = 3;   // commas a sentence does not need; a frame inside a longer sentence

const std::vector<PhrasingName> Names = {
    // sentential
    {"e", true}, {"ordem-trocada", true}, {"mas", false}, {"porém", false}, {"contudo", false}, {"também", false},
    {"tanto-quanto", false}, {"vírgula-e", false}, {"sujeito-comum", false}, {"ou", true}, {"ou-ambos", false},
    {"se-então", true}, {"se", true}, {"se-depois", false}, {"caso", false}, {"quando", false},
    {"sempre-que", false}, {"quando-depois", false}, {"sempre-que-depois", false}, {"caso-depois", false},
    {"só-se", false}, {"somente-se", false}, {"suficiente", false}, {"necessária", false},
    {"se-e-somente-se", true}, {"se-e-só-se", false}, {"vírgulas-se-e-somente-se", false}, {"não", true},
    {"não-é-o-caso", true}, {"não-é-verdade", false}, {"é-falso", false}, {"indicativo", false}, {"nem", true},
    {"nem-vírgula", false}, {"não-nem", false},
    // predicate
    {"todo", true}, {"todos-os", true}, {"qualquer", false}, {"cada", false}, {"se-algo", false},
    {"algum", true}, {"alguns", true}, {"existe", true}, {"há", false}, {"pelo-menos-um", false},
    {"existem", false}, {"existe-adjetivo", false}, {"nenhum", true}, {"não-existe", false}, {"não-há", false},
    {"nome-nenhum", false}, {"não-existe-adjetivo", false}, {"nada", true}, {"ninguém", true},
    {"coisa-alguma", false}, {"tudo", true}, {"todos", true}, {"todo-mundo", false}, {"a-quem", false},
    {"por-todos", true}, {"particípio", false},
};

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

Join joint(const std::string &before, const std::string &between, const std::string &after = {})
{
    return [=](const std::string &l, const std::string &r) { return before + l + between + r + after; };
}

// Tests the top operator alone: a negation counts as simple here even when it covers a
// conjunction.
bool binary(const Formula &f)
{
    return f.op == Op::And || f.op == Op::Or || f.op == Op::Implies || f.op == Op::Iff;
}

// A letter or a negated letter.
bool simple(const Formula &f)
{
    return f.op == Op::Atom || (f.op == Op::Not && f.left->op == Op::Atom);
}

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

    static const std::string &form(const SentenceForms &s, Mood mood)
    {
        return mood == Mood::Indicative ? s.indicative : mood == Mood::Subjunctive ? s.subjunctive : s.infinitive;
    }

    static std::string word(const SentenceForms &s, Mood mood) { return literalPattern(form(s, mood)); }

    // The subject of a letter or a negated letter, empty when none is
    // declared.
    std::string subjectOf(const Formula &x) const
    {
        if (!simple(x))
            return {};
        const auto it = words_.subjects.find(x.op == Op::Atom ? x.letter : x.left->letter);
        return it == words_.subjects.end() ? std::string() : it->second;
    }

    // What a letter or a negated letter says after its subject, or empty
    // (a negated letter without its 'negated:' line).
    std::string predicateOf(const Formula &x, Mood mood) const
    {
        const bool negated = x.op == Op::Not;
        const char c = negated ? x.left->letter : x.letter;
        const auto &table = negated ? words_.negated : words_.letters;
        const auto it = table.find(c);
        const std::string subject = subjectOf(x);
        if (it == table.end() || subject.empty())
            return {};
        return literalPattern(predicateAfter(form(it->second, mood), subject));
    }

    // The subject two parts share, with what each says after it; empty
    // when they do not share one.
    struct Shared {
        std::string subject, left, right;
    };
    std::optional<Shared> shared(const Formula &a, const Formula &b, Mood mood) const
    {
        const std::string s = subjectOf(a);
        if (s.empty() || s != subjectOf(b) || !on("sujeito-comum"))
            return std::nullopt;
        Shared out{literalPattern(s), predicateOf(a, mood), predicateOf(b, mood)};
        if (out.left.empty() || out.right.empty())
            return std::nullopt;
        return out;
    }

    // Whether two parts of a conjunction have different subjects (one of
    // them declared), so that a comma may go before "e".
    bool differentSubjects(const Formula &a, const Formula &b) const
    {
        const std::string sa = subjectOf(a), sb = subjectOf(b);
        return simple(a) && simple(b) && (!sa.empty() || !sb.empty()) && sa != sb;
    }

    // The forms made of core choices only.
    static std::vector<PhrasedForm> plainOnly(const std::vector<PhrasedForm> &forms)
    {
        std::vector<PhrasedForm> out;
        for (const PhrasedForm &p : forms)
            if (p.rank == Core)
                out.push_back(p);
        return out;
    }

    // "que A e que B": a conjunction or disjunction under a negation frame,
    // each part with its own "que" so that the frame covers both.
    std::vector<PhrasedForm> thatEach(const Formula &x, Mood mood)
    {
        Forms out;
        if ((x.op != Op::And && x.op != Op::Or) || binary(*x.left) || binary(*x.right))
            return out.list;
        const Join join = joint("", x.op == Op::And ? " e que " : " ou que ");
        const auto a = render(*x.left, mood, false, false);
        const auto b = render(*x.right, mood, false, false);
        cross(out, a, b, 0, join);
        if (on("ordem-trocada"))
            cross(out, b, a, Common, join);
        return out.list;
    }

    void negation(Forms &out, const Formula &f, Mood mood, bool whole, bool last)
    {
        const Formula &x = *f.left;
        const std::pair<const char *, const char *> frames[] = {
            {"não-é-o-caso", "não é o caso que "}, {"não-é-verdade", "não é verdade que "}, {"é-falso", "é falso que "}};
        // The frames' ranks: "Não é o caso que" is core on its own; inside a
        // longer sentence the negated verb is the usual form and a frame rare.
        const auto frameRank = [&](const char *name) {
            const int base = std::string(name) == "não-é-o-caso" ? Core : Common;
            return whole ? base : base + Rare;
        };
        if (x.op == Op::Atom) {
            out.add(word(letter(x.letter, true), mood), 0);
            if (mood != Mood::Indicative || !last)
                return;
            // The subjunctive after the frame first, then the indicative,
            // which is as correct and less formal.
            for (const Mood m : {Mood::Subjunctive, Mood::Indicative}) {
                if (m == Mood::Indicative && !on("indicativo"))
                    break;
                const std::string that = word(letter(x.letter, false), m);
                for (const auto &[name, frame] : frames)
                    if (on(name))
                        out.add(frame + that, frameRank(name) + (m == Mood::Indicative ? Less : 0));
            }
            return;
        }
        if (mood != Mood::Indicative || !last)
            return;
        if (x.op == Op::Or && whole && x.left->op == Op::Atom && x.right->op == Op::Atom) {
            const std::string a = word(letter(x.left->letter, false), Mood::Indicative);
            const std::string b = word(letter(x.right->letter, false), Mood::Indicative);
            out.add("nem " + a + " nem " + b, 0);
            if (on("ordem-trocada"))
                out.add("nem " + b + " nem " + a, Common);
            if (on("nem-vírgula")) {
                out.add("nem " + a + ", nem " + b, Rare);
                if (on("ordem-trocada"))
                    out.add("nem " + b + ", nem " + a, Rare + Common);
            }
            // "Pedro não estuda nem trabalha": one subject, the first verb
            // negated.
            const auto it = words_.negated.find(x.left->letter);
            const std::string s = subjectOf(*x.left);
            if (on("não-nem") && it != words_.negated.end() && !s.empty() && s == subjectOf(*x.right)) {
                const std::string no = literalPattern(predicateAfter(it->second.indicative, s));
                const std::string other = predicateOf(*x.right, Mood::Indicative);
                if (!no.empty() && !other.empty()) {
                    out.add(literalPattern(s) + " " + no + " nem " + other, Common);
                    out.add(literalPattern(s) + " " + no + ", nem " + other, Rare);
                }
            }
        }
        for (const Mood m : {Mood::Subjunctive, Mood::Indicative}) {
            if (m == Mood::Indicative && !on("indicativo"))
                break;
            const auto inner = thatEach(x, m);
            for (const auto &[name, frame] : frames) {
                if (!on(name))
                    continue;
                for (const PhrasedForm &i : inner)
                    out.add(frame + i.text, i.rank + frameRank(name) + (m == Mood::Indicative ? Less : 0));
            }
        }
    }

    void conjunction(Forms &out, const Formula &f, Mood mood, bool whole, bool last)
    {
        const auto a = render(*f.left, mood, false, false);
        const auto b = render(*f.right, mood, false, last);
        const auto bFirst = render(*f.right, mood, false, false);
        const auto aLast = render(*f.left, mood, false, last);
        const Join with = joint("", " e ");
        cross(out, a, b, 0, with);
        if (on("ordem-trocada"))
            cross(out, bFirst, aLast, whole ? 0 : Common, with);
        if (mood != Mood::Indicative)
            return;
        // "Ivo ouve e aprende": the subject said once.
        const auto one = shared(*f.left, *f.right, mood);
        if (one) {
            out.add(one->subject + " " + one->left + " e " + one->right, Common);
            if (whole && on("ordem-trocada")) {
                const auto other = shared(*f.right, *f.left, mood);
                out.add(other->subject + " " + other->left + " e " + other->right, Common + Common);
            }
        }
        if (!whole)
            return;
        const std::pair<const char *, int> contrasts[] = {{"mas", Common}, {"porém", Less}, {"contudo", Less}};
        for (const auto &[contrast, rank] : contrasts) {
            if (!on(contrast))
                continue;
            const Join j = joint("", std::string(", ") + contrast + " ");
            cross(out, a, b, rank, j);
            if (one)
                out.add(one->subject + " " + one->left + ", " + contrast + " " + one->right, rank + Common);
            if (on("ordem-trocada"))
                cross(out, bFirst, aLast, rank + Less, j);
        }
        // "e ... também": the second sentence says it of itself ("Bruno
        // também trabalha").
        if (on("também") && f.right->op == Op::Atom) {
            const SentenceForms &second = letter(f.right->letter, false);
            if (!second.also.empty())
                for (const PhrasedForm &x : a)
                    out.add(x.text + " e " + literalPattern(second.also), x.rank + Common);
        }
        // "Tanto A quanto B" joins two affirmations.
        if (on("tanto-quanto") && f.left->op == Op::Atom && f.right->op == Op::Atom) {
            cross(out, a, b, Less, joint("tanto ", " quanto "));
            cross(out, a, b, Less, joint("tanto ", " como "));
        }
        // A comma before "e" is correct where the clauses have different
        // subjects: "Ana estuda, e Bruno trabalha." (with each clause in its
        // plain form).
        if (on("vírgula-e") && differentSubjects(*f.left, *f.right)) {
            cross(out, plainOnly(a), plainOnly(b), Rare, joint("", ", e "));
            if (on("ordem-trocada"))
                cross(out, plainOnly(bFirst), plainOnly(aLast), Rare + Common, joint("", ", e "));
        }
    }

    void disjunction(Forms &out, const Formula &f, Mood mood, bool whole, bool last)
    {
        const Join with = joint("", " ou ");
        const auto a = render(*f.left, mood, false, false);
        const auto b = render(*f.right, mood, false, last);
        cross(out, a, b, 0, with);
        if (on("ordem-trocada"))
            cross(out, render(*f.right, mood, false, false), render(*f.left, mood, false, last), whole ? 0 : Common,
                  with);
        if (mood != Mood::Indicative)
            return;
        if (const auto one = shared(*f.left, *f.right, mood)) {
            out.add(one->subject + " " + one->left + " ou " + one->right, Common);
            if (on("ordem-trocada")) {
                const auto other = shared(*f.right, *f.left, mood);
                out.add(other->subject + " " + other->left + " ou " + other->right, Common + Common);
            }
        }
        // "ou ambos" says the inclusive reading aloud; it closes the sentence.
        if (whole && on("ou-ambos") && !binary(*f.left) && !binary(*f.right)) {
            cross(out, a, b, Less, joint("", " ou ", ", ou ambos"));
            cross(out, a, b, Less + Common, joint("", " ou ", ", ou as duas coisas"));
        }
    }

    // The antecedent after the consequent: a simple one as it is, a
    // conjunction or a disjunction of simple parts with the word repeated
    // before its second part ("se A e se B", "quando A ou quando B"), which
    // cannot be read with another scope. A conjunction repeats "se" only:
    // "B quando A e quando C" says that each of them brings B, the
    // disjunction.
    std::vector<PhrasedForm> repeated(const Formula &a, const std::string &word, Mood mood, bool last)
    {
        Forms out;
        if (!binary(a)) {
            for (const PhrasedForm &p : render(a, mood, false, last))
                out.add(word + " " + p.text, p.rank);
            return out.list;
        }
        if ((a.op != Op::And && a.op != Op::Or) || binary(*a.left) || binary(*a.right)
            || (a.op == Op::And && word != "se"))
            return out.list;
        const std::string j = a.op == Op::And ? " e " + word + " " : " ou " + word + " ";
        cross(out, render(*a.left, mood, false, false), render(*a.right, mood, false, last), 0, joint(word + " ", j));
        return out.list;
    }

    void conditional(Forms &out, const Formula &f, Mood mood, bool last)
    {
        if (mood != Mood::Indicative)
            return;
        const Formula &antecedent = *f.left;
        const Formula &consequent = *f.right;
        const auto a = render(antecedent, Mood::Indicative, false, false);
        const auto b = render(consequent, Mood::Indicative, false, last);
        // "Se A e se B, C": the "se" repeated before the consequent too.
        auto aSe = a;
        if (binary(antecedent))
            for (PhrasedForm p : repeated(antecedent, "se", Mood::Indicative, false)) {
                p.text = p.text.substr(3);
                p.rank += Common;
                aSe.push_back(p);
            }
        cross(out, aSe, b, 0, joint("se ", ", então "));
        cross(out, aSe, b, 0, joint("se ", ", "));
        if (on("caso"))
            cross(out, render(antecedent, Mood::Subjunctive, false, false), b, Common, joint("caso ", ", "));
        if (on("quando"))
            cross(out, a, b, Common, joint("quando ", ", "));
        if (on("sempre-que"))
            cross(out, a, b, Less, joint("sempre que ", ", "));
        // "B se A": only a simple consequent can come first, or the "se"
        // would seem to govern a part of it; a compound antecedent repeats
        // its word. "B caso A" takes the subjunctive, as "Caso A, B".
        if (!binary(consequent)) {
            const auto first = render(consequent, Mood::Indicative, false, false);
            const std::tuple<const char *, const char *, Mood, int> after[] = {
                {"se-depois", "se", Mood::Indicative, Common},
                {"quando-depois", "quando", Mood::Indicative, Less},
                {"sempre-que-depois", "sempre que", Mood::Indicative, Less},
                {"caso-depois", "caso", Mood::Subjunctive, Less},
            };
            for (const auto &[name, word, m, rank] : after)
                if (on(name))
                    cross(out, first, repeated(antecedent, word, m, last), rank, joint("", " "));
        }
        // "A só se B", the conditions: simple parts only, whose scope cannot
        // be misread.
        if (binary(antecedent) || binary(consequent))
            return;
        const auto bInner = render(consequent, Mood::Indicative, false, false);
        if (on("somente-se"))
            cross(out, a, bInner, Common, joint("", " somente se "));
        if (on("só-se"))
            cross(out, a, bInner, Less, joint("", " só se "));
        const auto ai = render(antecedent, Mood::Infinitive, false, false);
        const auto bi = render(consequent, Mood::Infinitive, false, false);
        if (on("suficiente"))
            cross(out, ai, bi, Less, joint("", " é condição suficiente para "));
        if (on("necessária"))
            cross(out, bi, ai, Less, joint("", " é condição necessária para "));
    }

    void biconditional(Forms &out, const Formula &f, Mood mood, bool last)
    {
        if (mood != Mood::Indicative || binary(*f.left) || binary(*f.right))
            return;
        const auto a = render(*f.left, mood, false, false);
        const auto b = render(*f.right, mood, false, last);
        const auto bFirst = render(*f.right, mood, false, false);
        const auto aLast = render(*f.left, mood, false, last);
        const std::tuple<const char *, const char *, const char *, int> joints[] = {
            {"se-e-somente-se", "se-e-somente-se", " se e somente se ", Core},
            {"se-e-só-se", "se-e-só-se", " se e só se ", Common},
            // The commas of the textbooks, around "e somente se".
            {"se-e-somente-se", "vírgulas-se-e-somente-se", " se, e somente se, ", Less},
            {"se-e-só-se", "vírgulas-se-e-somente-se", " se, e só se, ", Less + Common},
        };
        for (const auto &[name, commas, text, rank] : joints) {
            if (!on(name) || !on(commas))
                continue;
            const Join join = joint("", text);
            cross(out, a, b, rank, join);
            if (on("ordem-trocada"))
                cross(out, bFirst, aLast, rank, join);
        }
    }
};

// The predicate families: templates over the exercise's words. In a
// template, <n> <ns> are the noun (singular, plural), <np> <nps> the same
// when it is a plain noun (no "que"), <nf> that noun said of "alguma coisa", <head> <rel> the noun and its relative
// clause when it has one ("aluno", "estuda" of "aluno que estuda"); <p> <ps>
// <pj> the predicate (singular, plural, singular subjunctive) agreeing with
// the noun or with "algo", "nada", "alguém"...; <f> <fs> <fj> the predicate
// agreeing with "coisa" or "pessoa"; <a> <as> <fa> <fas> the adjective of a
// predicate "é ..." / "são ..." (in those agreements); <pp> <ppf> the
// participle of a relation; <ele> the pronoun and <todo> <todos> <algum>
// <alguns> <nenhum> <um> the determiners in the noun's gender. A template
// whose words the exercise does not have (an adjective of a verb, a plain
// noun of "aluno que estuda") gives no form.
struct Template {
    // The name tested against `without`. Several templates may share one, and the name decides
    // rather than the wording: "existe pelo menos <um> <n> que <p>" goes away with
    // "pelo-menos-um", not with "existe".
    const char *phrasing;
    const char *text;
    int rank;
};

const std::map<std::string, std::vector<Template>> &families()
{
    static const std::map<std::string, std::vector<Template>> table = {
        {"todo",
         {{"todo", "<todo> <n> <p>", Core},
          {"todos-os", "<todos> <ns> <ps>", Core},
          {"qualquer", "qualquer <n> <p>", Common},
          {"cada", "cada <n> <p>", Common},
          // The course's paraphrase of the universal.
          {"se-algo", "se algo é <np>, então <p>", Less},
          {"se-algo", "se <um> <head> <rel>, então <ele> <p>", Less},
          {"se-algo", "se <um> <head> <rel>, então <p>", Less},
          {"se-algo", "se alguma coisa é <nf>, então ela <f>", Less},
          {"se-algo", "se algo é <np>, <p>", Rare},
          {"se-algo", "se <um> <head> <rel>, <ele> <p>", Rare}}},
        {"algum",
         {{"algum", "<algum> <n> <p>", Core},
          {"alguns", "<alguns> <ns> <ps>", Core},
          {"existe", "existe <um> <n> que <p>", Core},
          {"há", "há <um> <n> que <p>", Common},
          {"pelo-menos-um", "pelo menos <um> <n> <p>", Common},
          {"existe-adjetivo", "existe <um> <np> <a>", Common},
          {"existe-adjetivo", "há <um> <np> <a>", Common},
          {"existe", "existe <algum> <n> que <p>", Less},
          {"há", "há <algum> <n> que <p>", Less},
          {"existem", "existem <ns> que <ps>", Less},
          {"existem", "há <ns> que <ps>", Less},
          {"existe-adjetivo", "existem <nps> <as>", Less},
          {"existe-adjetivo", "há <nps> <as>", Less},
          {"pelo-menos-um", "existe pelo menos <um> <n> que <p>", Less},
          {"pelo-menos-um", "há pelo menos <um> <n> que <p>", Less},
          {"pelo-menos-um", "existe pelo menos <um> <np> <a>", Less},
          {"pelo-menos-um", "há pelo menos <um> <np> <a>", Less},
          {"existe-adjetivo", "existe <algum> <np> <a>", Rare},
          {"existe-adjetivo", "há <algum> <np> <a>", Rare}}},
        {"nenhum",
         {{"nenhum", "<nenhum> <n> <p>", Core},
          {"não-existe", "não existe <n> que <pj>", Common},
          {"não-há", "não há <n> que <pj>", Common},
          {"nome-nenhum", "<np> <nenhum> <p>", Common},
          {"não-existe", "não existe <nenhum> <n> que <pj>", Less},
          {"não-há", "não há <nenhum> <n> que <pj>", Less},
          {"coisa-alguma", "<np> <algum> <p>", Less},
          {"não-existe-adjetivo", "não existe <np> <a>", Less},
          {"não-existe-adjetivo", "não há <np> <a>", Less},
          {"se-algo", "se algo é <np>, então não <p>", Less},
          {"se-algo", "se <um> <head> <rel>, então <ele> não <p>", Less},
          {"se-algo", "se alguma coisa é <nf>, então ela não <f>", Less},
          {"se-algo", "se algo é <np>, não <p>", Rare}}},
        {"tudo",
         {{"tudo", "tudo <p>", Core},
          {"todos-os", "todas as coisas <fs>", Core},
          {"todo", "toda coisa <f>", Common},
          {"qualquer", "qualquer coisa <f>", Common},
          {"cada", "cada coisa <f>", Common}}},
        {"tudo pessoas",
         {{"todos", "todos <ps>", Core},
          {"todos", "todo mundo <p>", Core},
          {"todos-os", "todas as pessoas <fs>", Core},
          {"todo", "toda pessoa <f>", Common},
          {"qualquer", "qualquer pessoa <f>", Common},
          {"cada", "cada pessoa <f>", Common}}},
        {"algo",
         {{"algum", "algo <p>", Core},
          {"algum", "alguma coisa <f>", Core},
          {"existe", "existe algo que <p>", Core},
          {"existe-adjetivo", "existe algo <a>", Common},
          {"existe-adjetivo", "há algo <a>", Common},
          {"há", "há algo que <p>", Common},
          {"pelo-menos-um", "pelo menos uma coisa <f>", Common},
          {"alguns", "algumas coisas <fs>", Common},
          {"existe", "existe alguma coisa que <f>", Less},
          {"há", "há alguma coisa que <f>", Less},
          {"existe-adjetivo", "existe alguma coisa <fa>", Less},
          {"existe-adjetivo", "há alguma coisa <fa>", Less},
          {"pelo-menos-um", "existe pelo menos uma coisa <fa>", Less},
          {"pelo-menos-um", "há pelo menos uma coisa <fa>", Less},
          {"existem", "existem coisas que <fs>", Less},
          {"existem", "há coisas que <fs>", Less},
          {"pelo-menos-um", "existe pelo menos uma coisa que <f>", Rare},
          {"existe-adjetivo", "existem coisas <fas>", Rare},
          {"existe-adjetivo", "há coisas <fas>", Rare}}},
        {"algo pessoas",
         {{"algum", "alguém <p>", Core},
          {"algum", "alguma pessoa <f>", Core},
          {"existe", "existe alguém que <p>", Core},
          {"existe-adjetivo", "existe alguém <a>", Common},
          {"existe-adjetivo", "há alguém <a>", Common},
          {"há", "há alguém que <p>", Common},
          {"pelo-menos-um", "pelo menos uma pessoa <f>", Common},
          {"alguns", "algumas pessoas <fs>", Common},
          {"existe", "existe alguma pessoa que <f>", Less},
          {"há", "há alguma pessoa que <f>", Less},
          {"pelo-menos-um", "existe pelo menos uma pessoa <fa>", Less},
          {"pelo-menos-um", "há pelo menos uma pessoa <fa>", Less},
          {"existem", "existem pessoas que <fs>", Less},
          {"existem", "há pessoas que <fs>", Less}}},
        {"nada",
         {{"nada", "nada <p>", Core},
          {"nenhum", "nenhuma coisa <f>", Core},
          {"não-existe", "não existe nada que <pj>", Core},
          {"não-existe-adjetivo", "não existe nada <a>", Common},
          {"não-existe-adjetivo", "não há nada <a>", Common},
          {"não-há", "não há nada que <pj>", Common},
          {"coisa-alguma", "coisa alguma <f>", Common},
          {"não-é-o-caso", "não é o caso que algo <pj>", Common},
          {"não-é-verdade", "não é verdade que algo <pj>", Common},
          {"é-falso", "é falso que algo <pj>", Less},
          {"não-existe", "não existe coisa alguma que <fj>", Less},
          {"não-há", "não há coisa alguma que <fj>", Less},
          {"indicativo", "não é o caso que algo <p>", Less + Common},
          {"indicativo", "não é verdade que algo <p>", Less + Common},
          {"não-existe-adjetivo", "não existe coisa alguma <fa>", Rare},
          {"indicativo", "é falso que algo <p>", Rare}}},
        {"nada pessoas",
         {{"ninguém", "ninguém <p>", Core},
          {"nenhum", "nenhuma pessoa <f>", Core},
          {"não-existe", "não existe ninguém que <pj>", Core},
          {"não-existe-adjetivo", "não existe ninguém <a>", Common},
          {"não-existe-adjetivo", "não há ninguém <a>", Common},
          {"não-há", "não há ninguém que <pj>", Common},
          {"coisa-alguma", "pessoa alguma <f>", Common},
          {"não-é-o-caso", "não é o caso que alguém <pj>", Common},
          {"não-é-verdade", "não é verdade que alguém <pj>", Common},
          {"é-falso", "é falso que alguém <pj>", Less},
          {"não-existe", "não existe pessoa alguma que <fj>", Less},
          {"não-há", "não há pessoa alguma que <fj>", Less},
          {"indicativo", "não é o caso que alguém <p>", Less + Common},
          {"indicativo", "não é verdade que alguém <p>", Less + Common},
          {"não-existe-adjetivo", "não existe pessoa alguma <fa>", Rare},
          {"indicativo", "é falso que alguém <p>", Rare}}},
        // (Ex)(y)Ryx among persons: someone whom all R. The predicate is the
        // verb (singular / plural / subjunctive), the participle its passive.
        {"por-todos",
         {{"por-todos", "alguém é <pp> por todos", Core},
          {"por-todos", "existe alguém que todos <ps>", Core},
          {"há", "há alguém que todos <ps>", Common},
          {"todo-mundo", "alguém é <pp> por todo mundo", Common},
          {"por-todos", "existe alguém que é <pp> por todos", Common},
          {"há", "há alguém que é <pp> por todos", Common},
          {"todo-mundo", "existe alguém que todo mundo <p>", Common},
          {"existe", "existe uma pessoa que todos <ps>", Common},
          {"a-quem", "existe alguém a quem todos <ps>", Less},
          {"a-quem", "há alguém a quem todos <ps>", Less},
          {"todo-mundo", "há alguém que todo mundo <p>", Less},
          {"particípio", "existe alguém <pp> por todos", Less},
          {"particípio", "há alguém <pp> por todos", Less},
          {"todos-os", "alguém é <pp> por todas as pessoas", Less},
          {"pelo-menos-um", "pelo menos uma pessoa é <ppf> por todos", Less},
          {"algum", "alguma pessoa é <ppf> por todos", Less},
          {"há", "há uma pessoa que todos <ps>", Less},
          {"existe", "existe uma pessoa que é <ppf> por todos", Less},
          {"todo-mundo", "existe alguém que é <pp> por todo mundo", Less},
          {"todo-mundo", "há alguém que é <pp> por todo mundo", Rare},
          {"a-quem", "existe alguém a quem todo mundo <p>", Rare},
          {"a-quem", "há alguém a quem todo mundo <p>", Rare},
          {"a-quem", "existe uma pessoa a quem todos <ps>", Rare},
          {"particípio", "existe alguém <pp> por todo mundo", Rare},
          {"particípio", "há alguém <pp> por todo mundo", Rare},
          {"todo-mundo", "pelo menos uma pessoa é <ppf> por todo mundo", Rare},
          {"todo-mundo", "existe uma pessoa que todo mundo <p>", Rare},
          {"há", "há uma pessoa que é <ppf> por todos", Rare},
          {"particípio", "existe uma pessoa <ppf> por todos", Rare},
          {"a-quem", "há uma pessoa a quem todos <ps>", Rare},
          {"todo-mundo", "há uma pessoa que todo mundo <p>", Rare},
          {"todos-os", "existe alguém que todas as pessoas <ps>", Rare}}},
    };
    return table;
}

std::string determiner(const std::string &word, bool feminine)
{
    static const std::map<std::string, std::pair<const char *, const char *>> table = {
        {"todo", {"todo", "toda"}},     {"todos", {"todos os", "todas as"}}, {"algum", {"algum", "alguma"}},
        {"alguns", {"alguns", "algumas"}}, {"nenhum", {"nenhum", "nenhuma"}}, {"um", {"um", "uma"}}, {"ele", {"ele", "ela"}},
    };
    const auto it = table.find(word);
    if (it == table.end())
        return {};
    return feminine ? it->second.second : it->second.first;
}

} // namespace

std::string predicateAfter(const std::string &form, const std::string &subject)
{
    if (subject.empty() || form.size() <= subject.size() + 1 || form.compare(0, subject.size(), subject) != 0
        || form[subject.size()] != ' ')
        return {};
    return form.substr(subject.size() + 1);
}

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
    if (family == "por-todos") {
        const Formula *b = body(Op::Exists);
        if (b && b->op == Op::ForAll && b->left->op == Op::Atom
            && b->left->terms == std::string{b->variable, f.variable})
            return std::nullopt;
        return say("'por-todos' phrases (Ex)(y)Ryx");
    }
    return say("unknown quantifier family '%1' (families: todo, algum, nenhum, tudo, algo, nada, por-todos)",
               {words(family)});
}

std::vector<PhrasedForm> phrasePredicate(const PredicateWords &words, const std::vector<std::string> &without,
                                         std::optional<Message> &error)
{
    const std::string key = words.family + (words.persons ? " pessoas" : "");
    const auto family = families().find(key);
    if (family == families().end()) {
        error = say("unknown quantifier family '%1' (families: todo, algum, nenhum, tudo, algo, nada, por-todos)",
                    {bankc::words(words.family)});
        return {};
    }
    const std::set<std::string> off(without.begin(), without.end());
    const bool restricted = words.family == "todo" || words.family == "algum" || words.family == "nenhum";
    if (restricted && words.noun.empty()) {
        error = say("'quantifier: %1' needs a 'noun:' line", {bankc::words(words.family)});
        return {};
    }
    if (words.family == "por-todos" && words.participle.size() != 2) {
        error = say("'quantifier: por-todos' needs a 'participle:' line");
        return {};
    }
    const std::vector<std::string> &fem = words.femininePredicate.empty() ? words.predicate : words.femininePredicate;
    // The words a template may ask for; an empty one leaves the template out.
    const auto after = [](const std::string &text, const std::string &lead) {
        return text.rfind(lead, 0) == 0 ? text.substr(lead.size()) : std::string();
    };
    const std::size_t relative = words.noun.find(" que ");
    const bool plain = relative == std::string::npos;
    const std::map<std::string, std::string> slots = {
        {"n", words.noun},
        {"ns", words.nouns},
        {"np", plain ? words.noun : std::string()},
        {"nf", plain ? words.thing : std::string()},
        {"nps", plain && words.nouns.find(" que ") == std::string::npos ? words.nouns : std::string()},
        {"head", plain ? std::string() : words.noun.substr(0, relative)},
        {"rel", plain ? std::string() : words.noun.substr(relative + 5)},
        {"p", words.predicate[0]},
        {"ps", words.predicate[1]},
        {"pj", words.predicate[2]},
        {"f", fem[0]},
        {"fs", fem[1]},
        {"fj", fem[2]},
        {"a", after(words.predicate[0], "é ")},
        {"as", after(words.predicate[1], "são ")},
        {"fa", after(fem[0], "é ")},
        {"fas", after(fem[1], "são ")},
        {"pp", words.participle.size() == 2 ? words.participle[0] : std::string()},
        {"ppf", words.participle.size() == 2 ? words.participle[1] : std::string()},
    };
    std::vector<PhrasedForm> out;
    for (const Template &t : family->second) {
        if (off.count(t.phrasing))
            continue;
        std::string text;
        bool fits = true;
        const std::string_view source = t.text;
        for (std::size_t i = 0; i < source.size();) {
            if (source[i] != '<') {
                text += source[i++];
                continue;
            }
            const std::size_t end = source.find('>', i);
            const std::string slot(source.substr(i + 1, end - i - 1));
            i = end + 1;
            const auto it = slots.find(slot);
            const std::string value = it != slots.end() ? it->second : determiner(slot, words.feminine);
            fits = fits && !value.empty();
            text += value;
        }
        if (fits)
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
