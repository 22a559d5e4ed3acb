#include "tools/bankc/bank.h"

#include "rules/banklayout.h"
#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tools/bankc/fiveforms.h"
#include "tools/bankc/patterns.h"
#include "tools/bankc/phrasings.h"
#include "tools/bankc/proof.h"
#include "tools/bankc/semantics.h"

#include <algorithm>
#include <map>
#include <set>

namespace dozura::bankc {

const ExerciseType *bankType(std::string_view name)
{
    for (const ExerciseType &t : exerciseTypes()) {
        const std::string_view file = t.bankFile; // the bank's name and ".txt"
        if (file.substr(0, file.find('.')) == name)
            return &t;
    }
    return nullptr;
}

std::string bankName(const ExerciseType &type)
{
    std::string name = type.bankFile;
    return name.substr(0, name.find('.'));
}

Calculus calculusOf(const ExerciseType &type)
{
    return type.module == Module::Sentential ? Calculus::Sentential : Calculus::Predicate;
}

namespace {

// Predicate exercises 11 and 12 are shown as indirect proofs.
bool isIndirect(const ExerciseType &type, int exercise)
{
    return type.kind == Kind::Proof && type.module == Module::Predicate && exercise >= 11;
}

Message plural(std::size_t n, const char *one, const char *many)
{
    return counted(static_cast<long long>(n), one, many);
}

// The formula a translation exercise shows: text2 or text1 as a whole, or
// from a blank on, without a final full stop, colon or quote.
std::string shownFormula(const std::string &line, Calculus calculus)
{
    std::vector<std::string> candidates;
    for (std::size_t start = 0; start < line.size(); ++start) {
        if (start > 0 && line[start - 1] != ' ')
            continue;
        std::string c = line.substr(start);
        candidates.push_back(c);
        while (!c.empty() && (c.back() == '.' || c.back() == ';' || c.back() == ':' || c.back() == '"'))
            c.pop_back();
        candidates.push_back(c);
    }
    for (const std::string &c : candidates)
        if (parseFormula(c, calculus).formula)
            return c;
    return {};
}

// The parts of a proof line in a source: "FORMULA // JUSTIFICATION".
constexpr std::string_view SourceSeparator = " // ";
// And in a bank: "FORMULA//JUSTIFICATION".
constexpr std::string_view StoredSeparator = "//";

class ExerciseCompiler {
public:
    ExerciseCompiler(const ExerciseType &type, const ExerciseSource &exercise, std::vector<Diagnostic> &errors,
                     std::vector<Diagnostic> &overCap, std::vector<Diagnostic> &notes)
        : type_(type), exercise_(exercise), errors_(errors), overCap_(overCap), notes_(notes),
          calculus_(calculusOf(type))
    {
    }

    // The record's lines; meaningful only when no error was added.
    // The source line of each record line, once compiled.
    const std::vector<int> &origins() const { return origins_; }

    std::vector<std::string> compile()
    {
        record_.assign(type_.recordSize, std::string());
        origins_.assign(type_.recordSize, exercise_.line);
        switch (type_.kind) {
        case Kind::Translation: translation(); break;
        case Kind::Symbolization: symbolization(); break;
        case Kind::TruthTable: truthTable(); break;
        case Kind::Proof: proof(); break;
        }
        return record_;
    }

private:
    const ExerciseType &type_;
    const ExerciseSource &exercise_;
    std::vector<Diagnostic> &errors_;
    std::vector<Diagnostic> &overCap_;
    std::vector<Diagnostic> &notes_;
    Calculus calculus_;
    std::vector<std::string> record_;
    std::vector<int> origins_;
    SententialWords letterWords_; // of a translation phrased by its letters

    void error(int line, Message reason) { errors_.push_back({line, std::move(reason)}); }
    void error(int line, std::string reason) { errors_.push_back({line, std::move(reason)}); }
    void note(int line, Message reason) { notes_.push_back({line, std::move(reason)}); }

    // Checks the names and counts of the fields; false when they are wrong.
    bool fieldCounts(const std::map<std::string, std::pair<std::size_t, std::size_t>> &allowed)
    {
        bool ok = true;
        std::map<std::string, std::size_t> seen;
        for (const Field &f : exercise_.fields) {
            const auto rule = allowed.find(f.name);
            if (rule == allowed.end()) {
                std::string names;
                for (const auto &[name, counts] : allowed)
                    names += (names.empty() ? "" : ", ") + name;
                error(f.line, say("'%1:' is not a field of this bank (fields: %2)", {words(f.name), words(names)}));
                ok = false;
                continue;
            }
            if (++seen[f.name] == rule->second.second + 1) {
                error(f.line, say("too many '%1:' fields: at most %2",
                                  {words(f.name), numeral(static_cast<long long>(rule->second.second))}));
                ok = false;
            }
        }
        for (const auto &[name, counts] : allowed) {
            const std::size_t n = seen.count(name) ? seen[name] : 0;
            if (n < counts.first) {
                const Message wanted = say(counts.first == 1 ? "%1 '%2:' field" : "%1 '%2:' fields",
                                           {numeral(static_cast<long long>(counts.first)), words(name)});
                const char *shape = counts.first == counts.second
                                        ? (n > 0 ? "exercise %1 needs %2, it has %3" : "exercise %1 needs %2")
                                        : (n > 0 ? "exercise %1 needs at least %2, it has %3"
                                                 : "exercise %1 needs at least %2");
                error(exercise_.line,
                      say(shape, {numeral(exercise_.number), wanted, numeral(static_cast<long long>(n))}));
                ok = false;
            }
        }
        return ok;
    }

    std::vector<const Field *> fields(const std::string &name) const
    {
        std::vector<const Field *> out;
        for (const Field &f : exercise_.fields)
            if (f.name == name)
                out.push_back(&f);
        return out;
    }
    const Field *field(const std::string &name) const
    {
        const auto all = fields(name);
        return all.empty() ? nullptr : all.front();
    }

    // The text as a stored line; nullopt (with the error added) when it
    // does not fit in one.
    std::optional<std::string> stored(int line, const std::string &utf8)
    {
        const auto text = utf8ToCp1252(utf8);
        if (!text) {
            error(line, "a character that Windows-1252 cannot store");
            return std::nullopt;
        }
        if (text->size() > 255) {
            error(line, say("the stored line would be %1 bytes long; at most 255 fit",
                            {numeral(static_cast<long long>(text->size()))}));
            return std::nullopt;
        }
        if (!isStorableText(*text)) {
            error(line, "a control character or a byte Windows-1252 leaves undefined cannot be stored");
            return std::nullopt;
        }
        return text;
    }

    void put(std::size_t index, const Field *f)
    {
        if (!f)
            return;
        if (auto text = stored(f->line, f->value))
            record_[index] = *text;
        origins_[index] = f->line;
    }

    FormulaPtr formula(int line, const std::string &text, const char *what = "")
    {
        const ParseResult r = parseFormula(text, calculus_);
        if (!r.formula) {
            error(line, say(*what ? "%1 '%2' is not a formula of the notation: %3"
                                  : "'%2' is not a formula of the notation: %3",
                            {say(what), words(text), r.why}));
            return nullptr;
        }
        return r.formula;
    }

    // "P = a / b / c": the letter and the forms, or nullopt (error added).
    std::optional<std::pair<char, std::vector<std::string>>> letterForms(const Field &f, std::size_t least,
                                                                         std::size_t most)
    {
        const std::size_t eq = f.value.find(" = ");
        if (eq != 1 || f.value[0] < 'A' || f.value[0] > 'Z') {
            error(f.line, say("'%1:' is written '%1: P = forms separated by / '", {words(f.name)}));
            return std::nullopt;
        }
        auto forms = slashParts(f, f.value.substr(eq + 3), least, most);
        if (!forms)
            return std::nullopt;
        return std::make_pair(f.value[0], *forms);
    }

    // "a / b / c" with `least` to `most` parts, none empty.
    std::optional<std::vector<std::string>> slashParts(const Field &f, const std::string &text, std::size_t least,
                                                       std::size_t most)
    {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (;;) {
            const std::size_t cut = text.find(" / ", start);
            parts.push_back(text.substr(start, cut - start));
            if (cut == std::string::npos)
                break;
            start = cut + 3;
        }
        const bool empty = std::any_of(parts.begin(), parts.end(), [](const std::string &p) { return p.empty(); });
        if (parts.size() < least || parts.size() > most || empty) {
            error(f.line, say(least == most ? "'%1:' takes %2 forms separated by ' / '"
                                            : "'%1:' takes %2 to %3 forms separated by ' / '",
                              {words(f.name), numeral(static_cast<long long>(least)),
                               numeral(static_cast<long long>(most))}));
            return std::nullopt;
        }
        return parts;
    }

    // The phrasing library's forms for this exercise; empty when it names
    // no words for the library.
    std::vector<PhrasedForm> libraryForms(const FormulaPtr &translated)
    {
        std::vector<std::string> without;
        for (const Field *w : fields("without")) {
            std::size_t start = 0;
            const std::string &v = w->value;
            while (start < v.size()) {
                std::size_t cut = v.find(' ', start);
                if (cut == std::string::npos)
                    cut = v.size();
                const std::string name = v.substr(start, cut - start);
                start = cut + 1;
                if (name.empty())
                    continue;
                const auto &names = phrasingNames();
                const auto it = std::find_if(names.begin(), names.end(),
                                             [&](const PhrasingName &n) { return name == n.name; });
                if (it == names.end())
                    error(w->line, say("'%1' is not a phrasing of the library (see FORMAT.md)", {words(name)}));
                else if (it->core)
                    error(w->line, say("'%1' is a core phrasing: every exercise where it fits keeps it",
                                       {words(name)}));
                else
                    without.push_back(name);
            }
        }
        const auto letters = fields("letter");
        const auto negated = fields("negated");
        const Field *quantifier = field("quantifier");
        if (!letters.empty() && quantifier) {
            error(quantifier->line, "an exercise is phrased either by its letters or by a quantifier family");
            return {};
        }
        std::optional<Message> why;
        std::vector<PhrasedForm> forms;
        if (!letters.empty() || !negated.empty()) {
            if (calculus_ != Calculus::Sentential) {
                error((letters.empty() ? negated : letters).front()->line,
                      "predicate exercises are phrased with 'quantifier:'");
                return {};
            }
            SententialWords words;
            const std::string shown = textOf("text1") + " " + textOf("text2");
            for (const Field *l : letters) {
                const auto parsed = letterForms(*l, 3, 4);
                if (!parsed)
                    continue;
                const auto &v = parsed->second;
                words.letters[parsed->first] = {v[0], v[1], v[2], v.size() > 3 ? v[3] : std::string()};
                if (shown.find("\"" + v[0] + "\"") == std::string::npos)
                    error(l->line, say("the exercise's text does not show \"%1\", the sentence of %2 the student "
                                       "is to use",
                                       {bankc::words(v[0]), bankc::words(std::string(1, parsed->first))}));
            }
            for (const Field *n : negated)
                if (const auto parsed = letterForms(*n, 3, 3))
                    words.negated[parsed->first] = {parsed->second[0], parsed->second[1], parsed->second[2], {}};
            letterWords_ = words;
            if (!translated)
                return {};
            forms = phraseSentential(*translated, words, without, why);
            if (why)
                error(letters.empty() ? negated.front()->line : letters.front()->line, *why);
            return forms;
        }
        if (!quantifier) {
            for (const char *name : {"domain", "noun", "predicate", "feminine"})
                if (const Field *f = field(name))
                    error(f->line, say("'%1:' belongs to an exercise with 'quantifier:'", {words(name)}));
            return {};
        }
        if (calculus_ != Calculus::Predicate) {
            error(quantifier->line, "sentential exercises are phrased with 'letter:'");
            return {};
        }
        PredicateWords words;
        words.family = quantifier->value;
        if (translated) {
            if (const std::optional<Message> misfit = predicateFamilyFits(*translated, words.family)) {
                error(quantifier->line, *misfit);
                return {};
            }
        }
        if (const Field *d = field("domain")) {
            if (d->value != "pessoas" && d->value != "coisas")
                error(d->line, "the domain is 'pessoas' or 'coisas'");
            words.persons = d->value == "pessoas";
        }
        if (const Field *n = field("noun")) {
            if (const auto parts = slashParts(*n, n->value, 3, 3)) {
                words.noun = (*parts)[0];
                words.nouns = (*parts)[1];
                if ((*parts)[2] != "m" && (*parts)[2] != "f")
                    error(n->line, "the gender of the noun is 'm' or 'f'");
                words.feminine = (*parts)[2] == "f";
            }
        }
        const Field *p = field("predicate");
        if (!p) {
            error(quantifier->line, "'quantifier:' needs a 'predicate:' line");
            return {};
        }
        const auto predicate = slashParts(*p, p->value, 3, 3);
        if (!predicate)
            return {};
        words.predicate = *predicate;
        if (const Field *f = field("feminine"))
            if (const auto parts = slashParts(*f, f->value, 3, 3))
                words.femininePredicate = *parts;
        forms = phrasePredicate(words, without, why);
        if (why)
            error(quantifier->line, *why);
        return forms;
    }

    std::string textOf(const char *name) const
    {
        const Field *f = field(name);
        return f ? f->value : std::string();
    }

    // A sentence a pattern gives, checked as a stored answer; false (with the
    // error added) when it cannot be one.
    bool sentenceFits(int line, const std::string &s)
    {
        if (s.empty()) {
            error(line, "the pattern gives an empty answer");
            return false;
        }
        if (s.front() == ' ' || s.back() == ' ') {
            error(line, say("the answer '%1' begins or ends with a blank", {words(cp1252ToUtf8(s))}));
            return false;
        }
        // The help tells students to write one blank between words and none
        // before a comma or a full stop.
        if (s.find("  ") != std::string::npos) {
            error(line, say("the answer '%1' has two blanks in a row", {words(cp1252ToUtf8(s))}));
            return false;
        }
        if (s.find(" ,") != std::string::npos || s.find(" .") != std::string::npos
            || s.find(" ;") != std::string::npos) {
            error(line, say("the answer '%1' has a blank before , . or ;", {words(cp1252ToUtf8(s))}));
            return false;
        }
        if (s.size() > 255) {
            error(line, say("the answer '%1...' would be %2 bytes long; at most 255 fit",
                            {words(cp1252ToUtf8(s.substr(0, 40))), numeral(static_cast<long long>(s.size()))}));
            return false;
        }
        return true;
    }

    // The sentences of a pattern; nullopt (error added) when it is malformed.
    std::optional<std::vector<std::string>> sentences(int line, const std::string &utf8Pattern, bool library)
    {
        const auto text = utf8ToCp1252(utf8Pattern);
        if (!text) {
            error(line, "a character that Windows-1252 cannot store");
            return std::nullopt;
        }
        if (std::any_of(text->begin(), text->end(), [](char c) { return !isStorableText(std::string(1, c)); })) {
            error(line, "a control character or a byte Windows-1252 leaves undefined cannot be stored");
            return std::nullopt;
        }
        const Expansion e = expandPattern(*text);
        if (!e.error.empty()) {
            const Message why =
                e.tooMany == 0 ? e.why
                : e.tooMany >= TooManyToCount
                    ? say("the pattern gives more than %1 sentences; at most %2 fit",
                          {numeral(static_cast<long long>(TooManyToCount - 1)), numeral(MaxAnswers)})
                    : say("the pattern gives %1 sentences; at most %2 fit",
                          {numeral(static_cast<long long>(e.tooMany)), numeral(MaxAnswers)});
            error(line, say(library ? "the words given to the phrasing library: %1" : "answer pattern: %1", {why}));
            return std::nullopt;
        }
        std::vector<std::string> out;
        for (const std::string &s : e.sentences) {
            const std::string finished = library ? finishSentence(s) : s;
            if (!sentenceFits(line, finished))
                return std::nullopt;
            out.push_back(finished);
        }
        return out;
    }

    void translation()
    {
        if (!fieldCounts({{"note", {0, 1}}, {"text1", {1, 1}}, {"text2", {1, 1}}, {"formula", {1, 1}},
                          {"answer", {0, 1000}}, {"letter", {0, 26}}, {"negated", {0, 26}}, {"quantifier", {0, 1}},
                          {"domain", {0, 1}}, {"noun", {0, 1}}, {"predicate", {0, 1}}, {"feminine", {0, 1}},
                          {"without", {0, 100}}}))
            return;
        put(TranslationRecord::Note, field("note"));
        put(TranslationRecord::Text1, field("text1"));
        put(TranslationRecord::Text2, field("text2"));
        const Field *f = field("formula");
        const FormulaPtr translated = formula(f->line, f->value);

        const std::size_t before = errors_.size();
        const std::vector<PhrasedForm> library = libraryForms(translated);
        if (library.empty() && fields("answer").empty() && errors_.size() == before) {
            error(exercise_.line, say("exercise %1 needs its answers: 'answer:' lines, or the words of the phrasing "
                                      "library ('letter:' or 'quantifier:')",
                                      {numeral(exercise_.number)}));
            return;
        }
        const int libraryLine = [&] {
            for (const char *name : {"letter", "negated", "quantifier"})
                if (const Field *l = field(name))
                    return l->line;
            return exercise_.line;
        }();

        // The library's core forms, then the exercise's own answers: all of
        // them must be stored. Then the library's further forms, in the
        // order of their rank, as far as places are left.
        std::vector<std::string> answers;
        std::vector<int> answerLines; // where each answer comes from
        std::set<std::string> seen;
        int from = libraryLine;
        auto add = [&](const std::string &s) {
            if (seen.insert(s).second) {
                answers.push_back(s);
                answerLines.push_back(from);
            }
        };
        for (const PhrasedForm &form : library)
            if (form.rank == 0)
                if (const auto list = sentences(libraryLine, form.text, true))
                    for (const std::string &s : *list)
                        add(s);
        const std::size_t core = answers.size();
        int pastCap = 0; // the line of the pattern that brings the exercise past the cap
        for (const Field *a : fields("answer"))
            if (const auto list = sentences(a->line, a->value, false))
                for (const std::string &s : *list) {
                    from = a->line;
                    add(s);
                    if (answers.size() == MaxAnswers + 1)
                        pastCap = a->line;
                }
        if (core > MaxAnswers)
            error(libraryLine, say("the library's core forms alone come to %1 sentences; at most %2 fit",
                                   {numeral(static_cast<long long>(core)), numeral(MaxAnswers)}));
        else if (pastCap > 0)
            error(pastCap, say("%1 answers after expansion, more than the cap of %2: this pattern brings the "
                               "exercise past it (the library's core forms give %3)",
                               {numeral(static_cast<long long>(answers.size())), numeral(MaxAnswers),
                                numeral(static_cast<long long>(core))}));
        std::vector<PhrasedForm> further;
        for (const PhrasedForm &form : library)
            if (form.rank > 0)
                further.push_back(form);
        std::stable_sort(further.begin(), further.end(),
                         [](const PhrasedForm &a, const PhrasedForm &b) { return a.rank < b.rank; });
        for (const PhrasedForm &form : further) {
            const auto list = sentences(libraryLine, form.text, true);
            if (!list)
                continue;
            for (const std::string &s : *list) {
                if (seen.count(s))
                    continue;
                if (answers.size() < MaxAnswers) {
                    add(s);
                    continue;
                }
                seen.insert(s);
                overCap_.push_back({exercise_.line, say("exercise %1, over the cap of %2 answers, not stored: '%3'",
                                                        {numeral(exercise_.number),
                                                         numeral(static_cast<long long>(MaxAnswers)),
                                                         words(cp1252ToUtf8(s))})});
            }
        }
        for (std::size_t i = 0; i < answers.size() && i < MaxAnswers; ++i)
            record_[TranslationRecord::FirstAnswer + i] = answers[i];
        if (!translated)
            return;
        shownFormulaAgrees(*f, translated);
        for (std::size_t i = 0; i < answers.size() && i < MaxAnswers; ++i)
            if (!answerMentions(answerLines[i], answers[i], *translated))
                break; // one answer is enough to show the fault
    }

    // The formula that the exercise's text shows the student is the one the
    // answers translate. (A text may also leave the formula unsaid.)
    void shownFormulaAgrees(const Field &formulaField, const FormulaPtr &translated)
    {
        const Field *text2 = field("text2");
        const Field *text1 = field("text1");
        for (const Field *t : {text2, text1}) {
            if (!t)
                continue;
            const std::string shown = shownFormula(t->value, calculus_);
            if (shown.empty())
                continue;
            if (!sameFormula(parseFormula(shown, calculus_).formula, translated))
                error(t->line, say("the text shows the formula '%1', but 'formula:' on line %2 is '%3'",
                                   {bankc::words(shown), numeral(formulaField.line), bankc::words(formulaField.value)}));
            return;
        }
    }

    // Whether an accepted answer names every sentence letter of the formula
    // (in one of the forms its 'letter:' or 'negated:' line gives) and has a
    // word of negation for each negation of the formula. What it cannot
    // tell is whether the words that join them say the right connective.
    bool answerMentions(int line, const std::string &answer, const Formula &translated)
    {
        const std::string said = lowered(answer);
        std::string rest = said;
        std::string letters;
        collectLetters(translated, letters);
        for (const char letter : letters) {
            const auto positive = letterWords_.letters.find(letter);
            if (positive == letterWords_.letters.end())
                continue;
            std::vector<std::string> forms;
            for (const std::string *form : {&positive->second.indicative, &positive->second.subjunctive,
                                            &positive->second.infinitive, &positive->second.also})
                if (!form->empty())
                    forms.push_back(*form);
            const auto negative = letterWords_.negated.find(letter);
            if (negative != letterWords_.negated.end())
                for (const std::string *form : {&negative->second.indicative, &negative->second.subjunctive,
                                                &negative->second.infinitive})
                    forms.push_back(*form);
            bool found = false;
            for (const std::string &form : forms) {
                const auto cp = utf8ToCp1252(form);
                if (!cp)
                    continue;
                if (said.find(lowered(*cp)) != std::string::npos)
                    found = true;
            }
            if (!found) {
                error(line, say("the answer '%1' does not say the sentence of %2 ('%3' or another of its forms)",
                                {bankc::words(cp1252ToUtf8(answer)), bankc::words(std::string(1, letter)),
                                 bankc::words(positive->second.indicative)}));
                return false;
            }
            // A "não" inside the sentence itself is no negation of it.
            for (const std::string *form : {&positive->second.indicative, &positive->second.subjunctive,
                                            &positive->second.infinitive, &positive->second.also}) {
                const auto cp = utf8ToCp1252(*form);
                if (!cp || cp->empty())
                    continue;
                const std::string low = lowered(*cp);
                for (std::size_t at = rest.find(low); at != std::string::npos; at = rest.find(low, at))
                    rest.replace(at, low.size(), std::string(low.size(), ' '));
            }
        }
        const int negations = countNegations(translated);
        const int saidNegations = negationWords(rest);
        if (saidNegations < negations) {
            error(line, say(negations == 1 ? "the answer '%1' has no word of negation (não, nem, nenhum...) for the "
                                             "negation of the formula"
                                           : "the answer '%1' has %2 (não, nem, nenhum...) for the %3 negations of "
                                             "the formula",
                            {bankc::words(cp1252ToUtf8(answer)),
                             counted(saidNegations, "%1 word of negation", "%1 words of negation"),
                             numeral(negations)}));
            return false;
        }
        return true;
    }

    static void collectLetters(const Formula &f, std::string &out)
    {
        if (f.op == Op::Atom) {
            if (f.terms.empty() && out.find(f.letter) == std::string::npos)
                out += f.letter;
            return;
        }
        if (f.left)
            collectLetters(*f.left, out);
        if (f.right)
            collectLetters(*f.right, out);
    }
    static int countNegations(const Formula &f)
    {
        return (f.op == Op::Not ? 1 : 0) + (f.left ? countNegations(*f.left) : 0)
             + (f.right ? countNegations(*f.right) : 0);
    }
    // Windows-1252 text in small letters.
    static std::string lowered(std::string text)
    {
        for (char &c : text) {
            const auto u = static_cast<unsigned char>(c);
            if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
                c = static_cast<char>(u + 0x20);
        }
        return text;
    }
    // The words that say a negation, in small Windows-1252 letters.
    static int negationWords(const std::string &lowText)
    {
        static const std::set<std::string> negating = {
            "n\xe3o", "nem", "nenhum", "nenhuma", "nenhuns", "nenhumas", "ningu\xe9m", "nada", "nunca", "jamais", "falso"};
        // "algum" after the noun it goes with denies: "Gato algum late."
        static const std::set<std::string> after = {"algum", "alguma", "alguns", "algumas"};
        static const std::set<std::string> existence = {"existe", "existem", "exista", "existam", "h\xe1", "haja"};
        int count = 0;
        int index = 0;
        std::string first;
        std::string word;
        auto flush = [&] {
            if (word.empty())
                return;
            if (negating.count(word) || (index == 1 && after.count(word) && !existence.count(first)))
                ++count;
            if (index == 0)
                first = word;
            ++index;
            word.clear();
        };
        for (const char c : lowText) {
            const auto u = static_cast<unsigned char>(c);
            if ((u >= 'a' && u <= 'z') || u >= 0xC0)
                word += c;
            else
                flush();
        }
        flush();
        return count;
    }

    void symbolization()
    {
        if (!fieldCounts({{"note", {0, 1}}, {"convention1", {1, 1}}, {"convention2", {1, 1}}, {"sentence", {1, 1}},
                          {"sentence2", {0, 1}}, {"answer", {1, 5}}}))
            return;
        put(SymbolizationRecord::Note, field("note"));
        put(SymbolizationRecord::Convention1, field("convention1"));
        put(SymbolizationRecord::Convention2, field("convention2"));
        put(SymbolizationRecord::Sentence, field("sentence"));
        put(SymbolizationRecord::Sentence2, field("sentence2"));
        FormulaPtr first;
        int firstLine = 0;
        bool sound = true;
        std::vector<std::pair<const Field *, FormulaPtr>> stored;
        std::size_t index = SymbolizationRecord::FirstAnswer;
        for (const Field *a : fields("answer")) {
            put(index++, a);
            const FormulaPtr f = formula(a->line, a->value);
            if (!f) {
                sound = false;
                continue;
            }
            stored.emplace_back(a, f);
            if (!first) {
                first = f;
                firstLine = a->line;
                continue;
            }
            const Verdict v = equivalent(first, f, calculus_);
            if (!v.holds) {
                sound = false;
                error(a->line, say("the answer is not equivalent to the first one, on line %1%2",
                                   {numeral(firstLine), refutationMessage(v)}));
            }
        }
        if (sound && first)
            fiveForms(stored);
    }

    // Whether the stored answers are the five-form rule's choice, in its
    // order: one note, where the answers leave the rule.
    void fiveForms(const std::vector<std::pair<const Field *, FormulaPtr>> &stored)
    {
        const FormulaPtr &first = stored.front().second;
        const std::vector<FormulaPtr> candidates = fiveFormCandidates(first, calculus_);
        const std::size_t wanted = std::min(candidates.size(), FiveForms);
        auto positionIn = [](const auto &list, const FormulaPtr &f, auto get) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (sameFormula(get(list[i]), f))
                    return i;
            return list.size();
        };
        auto candidate = [](const FormulaPtr &f) { return f; };
        auto storedFormula = [](const std::pair<const Field *, FormulaPtr> &s) { return s.second; };
        const Message firstWords = words(print(first));
        for (std::size_t k = 0; k < stored.size(); ++k) {
            const auto &[field, f] = stored[k];
            const std::size_t place = positionIn(candidates, f, candidate);
            if (place == candidates.size()) {
                note(field->line, say("'%1' is not a form that the five-form rule takes from the first answer '%2'",
                                       {words(field->value), firstWords}));
                return;
            }
            if (positionIn(stored, f, storedFormula) < k) {
                note(field->line, say("'%1' is already an answer of this exercise", {words(field->value)}));
                return;
            }
            if (k < wanted && !sameFormula(candidates[k], f)) {
                const Message expected = words(print(candidates[k]));
                if (positionIn(stored, candidates[k], storedFormula) == stored.size())
                    note(field->line, say("'%1' is left out: the five-form rule takes it from the first answer "
                                           "'%2' before '%3'", {expected, firstWords, words(field->value)}));
                else
                    note(field->line, say("the five-form rule takes '%1' here and '%2' later: write the answers "
                                           "in the rule's order", {expected, words(field->value)}));
                return;
            }
        }
        if (stored.size() < wanted)
            note(stored.back().first->line,
                  say("'%1' is left out: the five-form rule takes it from the first answer '%2' as answer %3",
                      {words(print(candidates[stored.size()])), firstWords,
                       numeral(static_cast<long long>(stored.size() + 1))}));
    }

    // A truth-table formula: over P and Q only.
    FormulaPtr tableFormula(const Field &f)
    {
        const FormulaPtr parsed = formula(f.line, f.value);
        if (!parsed)
            return nullptr;
        for (const char c : f.value) {
            if (c >= 'A' && c <= 'Z' && c != 'P' && c != 'Q') {
                error(f.line, say("the letter %1 is not in the table: truth tables have P and Q only",
                                  {words(std::string(1, c))}));
                return nullptr;
            }
        }
        return parsed;
    }

    void truthTable()
    {
        if (!fieldCounts({{"note", {0, 1}}, {"formula", {1, 1}}, {"column", {1, 5}}, {"values", {1, 1}}}))
            return;
        const auto columns = fields("column");
        const Field *note = field("note");
        const std::string noteText = note ? note->value : std::string();
        if (noteText.find(StoredSeparator) != std::string::npos)
            error(note->line, "the note cannot hold '//': the column count is stored after the first '//'");
        else if (auto text = stored(note ? note->line : exercise_.line,
                                    noteText + std::string(StoredSeparator) + std::to_string(columns.size())))
            record_[TableRecord::Head] = *text;
        const Field *main = field("formula");
        put(TableRecord::Formula, main);
        const FormulaPtr whole = tableFormula(*main);

        std::vector<FormulaPtr> parsed;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            put(TableRecord::FirstColumn + i, columns[i]);
            parsed.push_back(tableFormula(*columns[i]));
        }
        if (whole && parsed.back() && !sameFormula(whole, parsed.back()))
            error(columns.back()->line, say("the last column must be the formula itself ('%1')", {words(main->value)}));

        const Field *values = field("values");
        const std::string &v = values->value;
        if (v.size() != 4 * columns.size()) {
            error(values->line, say("values: %1 for %2; each column has 4 rows, so %3 are needed",
                                    {plural(v.size(), "%1 character", "%1 characters"),
                                     plural(columns.size(), "%1 column", "%1 columns"),
                                     numeral(static_cast<long long>(4 * columns.size()))}));
            return;
        }
        if (v.find_first_not_of("VF") != std::string::npos) {
            error(values->line, "values are written with V and F only");
            return;
        }
        record_[TableRecord::Values] = v;
        static const char *const rows[4] = {"P=V Q=V", "P=V Q=F", "P=F Q=V", "P=F Q=F"};
        static const char *const trueLetters[4] = {"PQ", "P", "Q", ""};
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!parsed[c])
                continue;
            for (std::size_t r = 0; r < 4; ++r) {
                const char computed = evaluate(*parsed[c], trueLetters[r]) ? 'V' : 'F';
                const std::size_t cell = 4 * c + r;
                if (v[cell] != computed) {
                    error(values->line, say("values: cell %1 (column %2 '%3', row %4) is %5, but the column's "
                                            "formula gives %6",
                                            {numeral(static_cast<long long>(cell + 1)),
                                             numeral(static_cast<long long>(c + 1)), words(columns[c]->value),
                                             words(rows[r]), words(std::string(1, v[cell])),
                                             words(std::string(1, computed))}));
                    return;
                }
            }
        }
    }

    void proof()
    {
        const ProofRecord layout = proofRecord(type_.module);
        if (!fieldCounts({{"note", {0, 1}}, {"prove", {1, 1}}, {"hint", {layout.steps, layout.steps}},
                          {"given", {layout.given(), layout.given()}}, {"step", {layout.steps, layout.steps}}}))
            return;
        put(ProofRecord::Note, field("note"));
        const Field *prove = field("prove");
        put(ProofRecord::Statement, prove);
        const FormulaPtr statement = formula(prove->line, prove->value);
        std::size_t index = ProofRecord::FirstHint;
        for (const Field *h : fields("hint"))
            put(index++, h);

        std::vector<ProofLine> lines;
        std::vector<const Field *> where;
        bool complete = statement != nullptr;
        auto addLine = [&](const Field *f, bool given) {
            const std::size_t cut = f->value.find(SourceSeparator);
            where.push_back(f);
            if (cut == std::string::npos) {
                error(f->line, "a proof line is written 'FORMULA // JUSTIFICATION'");
                complete = false;
                lines.push_back({});
                return;
            }
            const std::string text = f->value.substr(0, cut);
            const std::string justificationText = f->value.substr(cut + SourceSeparator.size());
            const FormulaPtr parsed = formula(f->line, text);
            Message why;
            const auto justification = parseJustification(justificationText, why);
            if (!justification)
                error(f->line, say("justification '%1': %2", {words(justificationText), why}));
            const int number = static_cast<int>(lines.size()) + 1;
            if (justification && given && justification->kind != Justification::Kind::Premise) {
                error(f->line, "a given line is justified 'Premissa'");
                complete = false;
            }
            if (justification && !given && justification->kind == Justification::Kind::Premise) {
                error(f->line, say("line %1 is a student's line: only given lines are premises", {numeral(number)}));
                complete = false;
            }
            if (!parsed || !justification) {
                complete = false;
                lines.push_back({});
                return;
            }
            lines.push_back({parsed, *justification});
            const std::string storedText = (given ? std::to_string(number) + ". " : std::string()) + text
                                         + std::string(StoredSeparator) + justificationText;
            if (auto s = stored(f->line, storedText))
                record_[index] = *s;
        };
        for (const Field *g : fields("given")) {
            addLine(g, true);
            ++index;
        }
        for (const Field *s : fields("step")) {
            addLine(s, false);
            ++index;
        }
        if (!complete)
            return;

        const bool indirect = isIndirect(type_, exercise_.number);
        const std::size_t firstStep = layout.given();
        for (std::size_t i = firstStep; i < lines.size(); ++i) {
            const bool assumption = lines[i].justification.kind == Justification::Kind::Assumption;
            if (assumption && !(indirect && i == firstStep)) {
                error(where[i]->line, indirect ? "'PI' justifies only the first student line, the assumption"
                                               : "'PI' belongs to the indirect proofs, predicate exercises 11 and 12");
                return;
            }
        }
        if (indirect) {
            const ProofLine &assumption = lines[firstStep];
            if (assumption.justification.kind != Justification::Kind::Assumption) {
                error(where[firstStep]->line, "an indirect proof begins with the negation of the statement, "
                                              "justified 'PI'");
                return;
            }
            if (!sameFormula(assumption.formula, makeNot(statement))) {
                error(where[firstStep]->line, say("the assumption of an indirect proof is the negation of the "
                                                  "statement: '%1'",
                                                  {words(print(makeNot(statement)))}));
                return;
            }
        }
        for (std::size_t i = firstStep; i < lines.size(); ++i) {
            if (const std::optional<Message> why = checkLine(lines, i, statement, calculus_)) {
                error(where[i]->line, *why);
                return;
            }
        }
        const ProofLine &last = lines.back();
        if (indirect && !isContradiction(*last.formula))
            error(where.back()->line, "an indirect proof ends with a contradiction 'A & ~A'");
        if (!indirect && !sameFormula(last.formula, statement)) {
            error(where.back()->line, say("the last line is not the statement to prove ('%1')", {words(prove->value)}));
            return;
        }
        // Each hint pins down its line: the comparison holds one line per step.
        const std::vector<const Field *> hints = fields("hint");
        for (std::size_t i = firstStep; i < lines.size(); ++i) {
            const Field *hint = hints[i - firstStep];
            if (const std::optional<Message> why
                = hintDisagreement(hint->value, lines, i, !indirect && i + 1 == lines.size())) {
                error(hint->line, say("hint for line %1: %2", {numeral(static_cast<long long>(i + 1)), *why}));
                return;
            }
        }
    }
};

} // namespace

Compiled compileBank(std::string_view sourceText)
{
    Compiled result;
    const BankSource source = readSource(sourceText, result.errors);
    result.bank = source.bank;
    const ExerciseType *type = bankType(source.bank);
    if (!type) {
        if (source.bankLine > 0) {
            std::string names;
            for (const ExerciseType &t : exerciseTypes())
                names += (names.empty() ? "" : ", ") + bankName(t);
            result.errors.push_back({source.bankLine, say("unknown bank '%1' (banks: %2)", {words(source.bank),
                                                                                            words(names)})});
        }
    } else {
        std::vector<std::string> all;
        for (const ExerciseSource &exercise : source.exercises) {
            ExerciseCompiler compiler(*type, exercise, result.errors, result.overCap, result.notes);
            std::vector<std::string> record = compiler.compile();
            all.insert(all.end(), record.begin(), record.end());
            result.origins.insert(result.origins.end(), compiler.origins().begin(), compiler.origins().end());
        }
        if (source.exercises.size() != ExercisesPerType)
            result.errors.push_back({source.exercises.size() > ExercisesPerType
                                         ? source.exercises[ExercisesPerType].line
                                         : source.lastLine,
                                     say("a bank has %1 exercises; this one has %2",
                                         {numeral(ExercisesPerType),
                                          numeral(static_cast<long long>(source.exercises.size()))})});
        result.lines = LineList(std::move(all));
    }
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const Diagnostic &a, const Diagnostic &b) { return a.line < b.line; });
    if (!result.ok())
        result.lines = LineList();
    return result;
}

namespace {

class BankDumper {
public:
    BankDumper(const ExerciseType &type, const LineList &lines, std::vector<Diagnostic> &errors)
        : type_(type), lines_(lines), errors_(errors), calculus_(calculusOf(type))
    {
    }

    std::string dump()
    {
        out_ = "bank: " + bankName(type_) + "\n";
        for (int n = 1; n <= ExercisesPerType; ++n) {
            base_ = static_cast<std::size_t>(n - 1) * type_.recordSize;
            exercise_ = n;
            out_ += "\n== exercise " + std::to_string(n) + " ==\n";
            switch (type_.kind) {
            case Kind::Translation: translation(); break;
            case Kind::Symbolization: symbolization(); break;
            case Kind::TruthTable: truthTable(); break;
            case Kind::Proof: proof(); break;
            }
        }
        return out_;
    }

private:
    const ExerciseType &type_;
    const LineList &lines_;
    std::vector<Diagnostic> &errors_;
    Calculus calculus_;
    std::string out_;
    std::size_t base_ = 0;
    int exercise_ = 0;

    int fileLine(std::size_t relative) const { return static_cast<int>(base_ + relative) + 1; }
    void error(std::size_t relative, Message reason) { errors_.push_back({fileLine(relative), std::move(reason)}); }
    void error(std::size_t relative, std::string reason) { errors_.push_back({fileLine(relative), std::move(reason)}); }

    // The plain line as UTF-8 for a field value.
    std::string text(std::size_t relative)
    {
        const std::string &plain = lines_.line(base_ + relative);
        if (!plain.empty() && plain.back() == ' ')
            error(relative, "the line ends with a blank, which a source cannot write");
        return cp1252ToUtf8(plain);
    }
    void emit(const char *name, const std::string &value)
    {
        out_ += name;
        out_ += value.empty() ? ":" : ": ";
        out_ += value;
        out_ += '\n';
    }
    void emitIfAny(const char *name, std::size_t relative)
    {
        const std::string value = text(relative);
        if (!value.empty())
            emit(name, value);
    }
    void mustBeEmpty(std::size_t relative)
    {
        if (!lines_.line(base_ + relative).empty())
            error(relative, say("exercise %1: this line is not used and should be empty", {numeral(exercise_)}));
    }
    // Non-empty lines first..last, with no empty line between them (and,
    // when `distinct`, none twice: the compiler keeps a sentence once).
    std::vector<std::string> packed(std::size_t first, std::size_t last, bool distinct)
    {
        std::vector<std::string> out;
        std::set<std::string> seen;
        bool gap = false;
        for (std::size_t r = first; r <= last; ++r) {
            const std::string value = text(r);
            if (value.empty()) {
                gap = true;
                continue;
            }
            if (gap)
                error(r, say("exercise %1: an answer after an empty answer line", {numeral(exercise_)}));
            if (distinct && !seen.insert(value).second)
                error(r, say("exercise %1: the same answer twice", {numeral(exercise_)}));
            out.push_back(value);
        }
        return out;
    }

    void translation()
    {
        emitIfAny("note", TranslationRecord::Note);
        const std::string text1 = text(TranslationRecord::Text1);
        const std::string text2 = text(TranslationRecord::Text2);
        emit("text1", text1);
        emit("text2", text2);
        std::string shown = shownFormula(text2, calculus_);
        if (shown.empty())
            shown = shownFormula(text1, calculus_);
        if (shown.empty()) {
            // A bank does not keep the formula; any formula builds the same
            // bank, but say that this one only stands in for it.
            out_ += "# The bank does not store the translated formula and text1 and text2 do not\n"
                    "# show it: the formula below only stands in for it.\n";
            shown = "P";
        }
        emit("formula", shown);
        for (const std::string &a :
             packed(TranslationRecord::FirstAnswer, TranslationRecord::FirstAnswer + TranslationRecord::Answers - 1, true))
            emit("answer", literalPattern(a));
    }

    void symbolization()
    {
        emitIfAny("note", SymbolizationRecord::Note);
        emit("convention1", text(SymbolizationRecord::Convention1));
        emit("convention2", text(SymbolizationRecord::Convention2));
        emit("sentence", text(SymbolizationRecord::Sentence));
        emitIfAny("sentence2", SymbolizationRecord::Sentence2);
        for (const std::string &a : packed(SymbolizationRecord::FirstAnswer,
                                           SymbolizationRecord::FirstAnswer + SymbolizationRecord::Answers - 1, false))
            emit("answer", a);
    }

    void truthTable()
    {
        const std::string head = text(TableRecord::Head);
        const std::size_t cut = head.find(StoredSeparator);
        const std::string count = cut == std::string::npos ? std::string() : head.substr(cut + 2);
        if (count.size() != 1 || count[0] < '1' || count[0] > '5') {
            error(TableRecord::Head, say("exercise %1: the first line does not end with '//' and a column count from 1 to 5",
                         {numeral(exercise_)}));
            return;
        }
        const std::size_t columns = static_cast<std::size_t>(count[0] - '0');
        if (cut > 0)
            emit("note", head.substr(0, cut));
        emit("formula", text(TableRecord::Formula));
        for (std::size_t c = 0; c < TableRecord::Columns; ++c) {
            if (c < columns)
                emit("column", text(TableRecord::FirstColumn + c));
            else
                mustBeEmpty(TableRecord::FirstColumn + c);
        }
        for (std::size_t r = TableRecord::FirstColumn + TableRecord::Columns; r < TableRecord::Values; ++r)
            mustBeEmpty(r);
        emit("values", text(TableRecord::Values));
    }

    // "FORMULA//JUSTIFICATION" as "FORMULA // JUSTIFICATION"; a given line
    // also loses its number.
    std::string proofLine(std::size_t relative, int number, bool given)
    {
        std::string value = text(relative);
        if (given) {
            const std::string prefix = std::to_string(number) + ". ";
            if (value.compare(0, prefix.size(), prefix) != 0) {
                error(relative, say("exercise %1: a given line begins with its number, '%2'",
                                    {numeral(exercise_), words(prefix)}));
                return value;
            }
            value.erase(0, prefix.size());
        }
        const std::size_t cut = value.find(StoredSeparator);
        if (cut == std::string::npos) {
            error(relative, say("exercise %1: a proof line without '//'", {numeral(exercise_)}));
            return value;
        }
        return value.substr(0, cut) + std::string(SourceSeparator) + value.substr(cut + StoredSeparator.size());
    }

    void proof()
    {
        const ProofRecord layout = proofRecord(type_.module);
        emitIfAny("note", ProofRecord::Note);
        emit("prove", text(ProofRecord::Statement));
        for (std::size_t i = 0; i < layout.steps; ++i)
            emit("hint", text(ProofRecord::FirstHint + i));
        int number = 1;
        for (std::size_t i = 0; i < layout.given(); ++i)
            emit("given", proofLine(layout.firstGiven() + i, number++, true));
        for (std::size_t i = 0; i < layout.steps; ++i)
            emit("step", proofLine(ProofRecord::FirstStep + i, number++, false));
    }
};

} // namespace

Dumped dumpBank(const ExerciseType &type, const LineList &lines)
{
    Dumped result;
    const std::size_t expected = ExercisesPerType * type.recordSize;
    if (lines.count() != expected) {
        result.errors.push_back({1, say("the bank has %1 lines; %2 exercises of %3 lines are %4",
                                        {numeral(static_cast<long long>(lines.count())), numeral(ExercisesPerType),
                                         numeral(static_cast<long long>(type.recordSize)),
                                         numeral(static_cast<long long>(expected))})});
        return result;
    }
    std::string source = BankDumper(type, lines, result.errors).dump();
    if (!result.ok())
        return result;

    // What is written back must build the same bank again.
    const Compiled again = compileBank(source);
    if (!again.ok()) {
        // Name the exercise whose source failed, at its first bank line.
        const BankSource parts = [&] {
            std::vector<Diagnostic> ignored;
            return readSource(source, ignored);
        }();
        for (const Diagnostic &d : again.errors) {
            int exercise = 1;
            for (const ExerciseSource &e : parts.exercises)
                if (e.line <= d.line)
                    exercise = e.number;
            result.errors.push_back({static_cast<int>(static_cast<std::size_t>(exercise - 1) * type.recordSize) + 1,
                                     say("exercise %1 is not valid: %2", {numeral(exercise), d.message})});
        }
        return result;
    }
    for (std::size_t i = 0; i < expected; ++i) {
        if (again.lines.line(i) != lines.line(i)) {
            result.errors.push_back({static_cast<int>(i) + 1, "the line would not come back the same from its source"});
            return result;
        }
    }
    result.source = std::move(source);
    return result;
}

} // namespace dozura::bankc
