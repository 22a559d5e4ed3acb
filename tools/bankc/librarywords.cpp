/*
 * Reads the wording fields of an exercise draft into word tables and hands them to the sentential
 * or predicate phraser. libraryForms steers this: it collects the excluded phrasings, picks the
 * route by which fields are present, and checks that the route suits the draft's calculus. Faults
 * in the fields are recorded on the draft with a line number, and reading often goes on after one,
 * so a returned value does not mean that the draft has no errors.
 */
#include "tools/bankc/librarywords.h"

#include <algorithm>

namespace dozura::bankc {

namespace {

// "P = a / b / c": the letter and the forms, or nullopt (error added).
std::optional<std::pair<char, std::vector<std::string>>> letterForms(ExerciseDraft &draft, const Field &f,
                                                                     std::size_t least, std::size_t most)
{
    // Position 1 means exactly one character stands before " = ", which also ensures that value[0]
    // exists. The forms begin at index 4, after the letter and the three characters of the
    // separator.
    const std::size_t eq = f.value.find(" = ");
    if (eq != 1 || f.value[0] < 'A' || f.value[0] > 'Z') {
        draft.error(f.line, say("'%1:' is written '%1: P = forms separated by / '", {words(f.name)}));
        return std::nullopt;
    }
    auto forms = draft.slashParts(f, f.value.substr(eq + 3), least, most);
    if (!forms)
        return std::nullopt;
    return std::make_pair(f.value[0], *forms);
}

// "subject: P = Eli": every form of P begins with these words, which the
// library may say once for two letters.
void subjects(ExerciseDraft &draft, SententialWords &words)
{
    // Needs both word tables already filled, since each subject is compared with the forms stored
    // for its letter. A second line for the same letter replaces the first.
    for (const Field *f : draft.fields("subject")) {
        const std::size_t eq = f->value.find(" = ");
        // "P = " is four characters long, so a value of that size or less names no subject.
        if (eq != 1 || f->value[0] < 'A' || f->value[0] > 'Z' || f->value.size() <= 4) {
            draft.error(f->line, "'subject:' is written 'subject: P = the words the forms of P begin with'");
            continue;
        }
        const char c = f->value[0];
        const std::string subject = f->value.substr(4);
        for (const auto *table : {&words.letters, &words.negated}) {
            const auto it = table->find(c);
            if (it == table->end())
                continue;
            // Empty forms are skipped, because the optional last one is often not given. The
            // function words is written bankc::words here, as the parameter of the same name hides
            // it.
            for (const std::string *form : {&it->second.indicative, &it->second.subjunctive,
                                            &it->second.infinitive, &it->second.also})
                if (!form->empty() && predicateAfter(*form, subject).empty())
                    draft.error(f->line, say("the form '%1' of %2 does not begin with its subject '%3'",
                                             {bankc::words(*form), bankc::words(std::string(1, c)),
                                              bankc::words(subject)}));
        }
        words.subjects[c] = subject;
    }
}

} // namespace

// Only known phrasings that are not core reach the result; the others are reported and left out,
// so they have no effect on the phrasing.
std::vector<std::string> excludedPhrasings(ExerciseDraft &draft)
{
    std::vector<std::string> without;
    const auto &names = phrasingNames();
    for (const Field *w : draft.fields("without")) {
        std::size_t start = 0;
        const std::string &v = w->value;
        // Splits the value at blanks. Two blanks in a row give an empty name, which is skipped,
        // and after the last name start lies beyond the end, which stops the loop.
        while (start < v.size()) {
            std::size_t cut = v.find(' ', start);
            if (cut == std::string::npos)
                cut = v.size();
            const std::string name = v.substr(start, cut - start);
            start = cut + 1;
            if (name.empty())
                continue;
            const auto it = std::find_if(names.begin(), names.end(),
                                         [&](const PhrasingName &n) { return name == n.name; });
            if (it == names.end())
                draft.error(w->line, say("'%1' is not a phrasing of the library (see FORMAT.md)", {words(name)}));
            else if (it->core)
                draft.error(w->line, say("'%1' is a core phrasing: every exercise where it fits keeps it",
                                         {words(name)}));
            else
                without.push_back(name);
        }
    }
    return without;
}

SententialWords sententialWords(ExerciseDraft &draft)
{
    SententialWords out;
    // The blank between the two texts keeps a quoted sentence from being found across their
    // border.
    const std::string shown = draft.textOf("text1") + " " + draft.textOf("text2");
    for (const Field *l : draft.fields("letter")) {
        const auto parsed = letterForms(draft, *l, 3, 4);
        if (!parsed)
            continue;
        const auto &v = parsed->second;
        // The fourth form is optional and becomes an empty string. The words are stored before the
        // text is checked, so a sentence missing from the text is an error but still leaves its
        // letter usable.
        out.letters[parsed->first] = {v[0], v[1], v[2], v.size() > 3 ? v[3] : std::string()};
        if (shown.find("\"" + v[0] + "\"") == std::string::npos)
            draft.error(l->line, say("the exercise's text does not show \"%1\", the sentence of %2 the student "
                                     "is to use",
                                     {words(v[0]), words(std::string(1, parsed->first))}));
    }
    // A negated line has exactly three forms, so the last member stays empty.
    for (const Field *n : draft.fields("negated"))
        if (const auto parsed = letterForms(draft, *n, 3, 3))
            out.negated[parsed->first] = {parsed->second[0], parsed->second[1], parsed->second[2], {}};
    // Must come last: it looks up the letters and the negated forms read above.
    subjects(draft, out);
    return out;
}

// Gives nullopt when the formula does not fit the family or the required predicate is missing or
// not accepted. Mistakes in the domain or gender are reported without stopping, so that one pass
// can show several of them.
std::optional<PredicateWords> predicateWords(ExerciseDraft &draft, const Field &quantifier,
                                             const FormulaPtr &translated)
{
    PredicateWords out;
    out.family = quantifier.value;
    // Without a formula the fit cannot be judged, but the remaining fields are still read and
    // checked.
    if (translated) {
        if (const std::optional<Message> misfit = predicateFamilyFits(*translated, out.family)) {
            draft.error(quantifier.line, *misfit);
            return std::nullopt;
        }
    }
    if (const Field *d = draft.field("domain")) {
        if (d->value != "pessoas" && d->value != "coisas")
            draft.error(d->line, "the domain is 'pessoas' or 'coisas'");
        out.persons = d->value == "pessoas";
    }
    if (const Field *n = draft.field("noun")) {
        // The parts are taken by position: two noun forms, the gender, then an optional fourth. "a
        // / b / f" sets noun to a, nouns to b and feminine to true, and leaves thing as it was.
        if (const auto parts = draft.slashParts(*n, n->value, 3, 4)) {
            out.noun = (*parts)[0];
            out.nouns = (*parts)[1];
            if (parts->size() == 4)
                out.thing = (*parts)[3];
            if ((*parts)[2] != "m" && (*parts)[2] != "f")
                draft.error(n->line, "the gender of the noun is 'm' or 'f'");
            out.feminine = (*parts)[2] == "f";
        }
    }
    const Field *p = draft.field("predicate");
    if (!p) {
        draft.error(quantifier.line, "'quantifier:' needs a 'predicate:' line");
        return std::nullopt;
    }
    const auto predicate = draft.slashParts(*p, p->value, 3, 3);
    if (!predicate)
        return std::nullopt;
    out.predicate = *predicate;
    if (const Field *f = draft.field("feminine"))
        if (const auto parts = draft.slashParts(*f, f->value, 3, 3))
            out.femininePredicate = *parts;
    if (const Field *f = draft.field("participle"))
        if (const auto parts = draft.slashParts(*f, f->value, 2, 2))
            out.participle = *parts;
    return out;
}

std::vector<PhrasedForm> libraryForms(ExerciseDraft &draft, const FormulaPtr &translated,
                                      SententialWords &letterWords)
{
    // Done before any early return, so that wrong names in 'without:' are reported whichever route
    // the exercise takes.
    const std::vector<std::string> without = excludedPhrasings(draft);
    const auto letters = draft.fields("letter");
    const auto negated = draft.fields("negated");
    const Field *quantifier = draft.field("quantifier");
    if (!letters.empty() && quantifier) {
        draft.error(quantifier->line, "an exercise is phrased either by its letters or by a quantifier family");
        return {};
    }
    std::optional<Message> why;
    if (!letters.empty() || !negated.empty()) {
        // Errors about the whole group are placed on the first letter line, or on the first
        // negated line when there are no letters; the condition above ensures that the chosen list
        // is not empty.
        const int at = (letters.empty() ? negated : letters).front()->line;
        if (draft.calculus() != Calculus::Sentential) {
            draft.error(at, "predicate exercises are phrased with 'quantifier:'");
            return {};
        }
        // Fills the caller's letterWords before the formula is tested, so the word lines are
        // checked, and their words handed back, even when there is no formula to phrase.
        letterWords = sententialWords(draft);
        if (!translated)
            return {};
        std::vector<PhrasedForm> forms = phraseSentential(*translated, letterWords, without, why);
        // A reason set by the phraser becomes an error on the draft, yet the forms it gave are
        // still returned.
        if (why)
            draft.error(at, *why);
        return forms;
    }
    // From here on the exercise has neither letter nor negated lines, so a subject line has
    // nothing to refer to.
    for (const Field *f : draft.fields("subject"))
        draft.error(f->line, "'subject:' belongs to an exercise with 'letter:'");
    if (!quantifier) {
        // Without a family these fields would have no effect, so each one found is reported on its
        // own line.
        for (const char *name : {"domain", "noun", "predicate", "feminine", "participle"})
            if (const Field *f = draft.field(name))
                draft.error(f->line, say("'%1:' belongs to an exercise with 'quantifier:'", {words(name)}));
        return {};
    }
    if (draft.calculus() != Calculus::Predicate) {
        draft.error(quantifier->line, "sentential exercises are phrased with 'letter:'");
        return {};
    }
    const std::optional<PredicateWords> family = predicateWords(draft, *quantifier, translated);
    if (!family)
        return {};
    std::vector<PhrasedForm> forms = phrasePredicate(*family, without, why);
    if (why)
        draft.error(quantifier->line, *why);
    return forms;
}

} // namespace dozura::bankc
