#include "tools/bankc/exercisecompiler.h"

#include "rules/banklayout.h"
#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tools/bankc/librarywords.h"
#include "tools/bankc/patterns.h"

#include <algorithm>
#include <set>

namespace dozura::bankc {

namespace {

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

// One translation exercise being compiled: its answers, written and given
// by the phrasing library, checked and stored.
class TranslationExercise {
public:
    explicit TranslationExercise(ExerciseDraft &draft) : draft_(draft), calculus_(draft.calculus()) {}

    void compile()
    {
        if (!draft_.fieldCounts({{"note", {0, 1}}, {"text1", {1, 1}}, {"text2", {1, 1}}, {"formula", {1, 1}},
                          {"answer", {0, 1000}}, {"letter", {0, 26}}, {"negated", {0, 26}}, {"quantifier", {0, 1}},
                          {"domain", {0, 1}}, {"noun", {0, 1}}, {"predicate", {0, 1}}, {"feminine", {0, 1}},
                          {"participle", {0, 1}}, {"subject", {0, 26}}, {"without", {0, 100}}}))
            return;
        draft_.put(TranslationRecord::Note, field("note"));
        draft_.put(TranslationRecord::Text1, field("text1"));
        draft_.put(TranslationRecord::Text2, field("text2"));
        const Field *f = field("formula");
        const FormulaPtr translated = draft_.formula(f->line, f->value);

        const std::size_t before = draft_.errorCount();
        const std::vector<PhrasedForm> library = libraryForms(draft_, translated, letterWords_);
        // A formula that cannot be read leaves the library's words nothing
        // to phrase: that fault is the one to tell.
        const bool libraryWords = field("letter") || field("negated") || field("quantifier");
        if (library.empty() && fields("answer").empty() && draft_.errorCount() == before
            && (translated || !libraryWords)) {
            error(draft_.exercise().line, say("exercise %1 needs its answers: 'answer:' lines, or the words of the phrasing "
                                      "library ('letter:' or 'quantifier:')",
                                      {numeral(draft_.exercise().number)}));
            return;
        }
        const int libraryLine = [&] {
            for (const char *name : {"letter", "negated", "quantifier"})
                if (const Field *l = field(name))
                    return l->line;
            return draft_.exercise().line;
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
                draft_.overCap(draft_.exercise().line, say("exercise %1, over the cap of %2 answers, not stored: '%3'",
                                                        {numeral(draft_.exercise().number),
                                                         numeral(static_cast<long long>(MaxAnswers)),
                                                         words(cp1252ToUtf8(s))}));
            }
        }
        for (std::size_t i = 0; i < answers.size() && i < MaxAnswers; ++i)
            draft_.record[TranslationRecord::FirstAnswer + i] = answers[i];
        if (!translated)
            return;
        shownFormulaAgrees(*f, translated);
        // One fault for each source line at most: its first sentence that
        // falls short is enough to show it.
        std::set<int> faulty;
        for (std::size_t i = 0; i < answers.size() && i < MaxAnswers; ++i)
            if (!faulty.count(answerLines[i]) && !answerMentions(answerLines[i], answers[i], *translated))
                faulty.insert(answerLines[i]);
    }

private:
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
            draft_.cannotStore(line, utf8Pattern);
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

    // The formula that the exercise's text shows the student is the one the
    // answers translate. (A text may also leave the formula unsaid.)
    void shownFormulaAgrees(const Field &formulaField, const FormulaPtr &translated)
    {
        const Field *text2 = field("text2");
        const Field *text1 = field("text1");
        for (const Field *t : {text2, text1}) {
            // A text that cannot be stored is told already, and what it
            // shows is not what the student would see.
            if (!t || !utf8ToCp1252(t->value))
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
            // A subject said once for two letters: the predicate, after the
            // subject, stands for the letter ("Eli lê ou dorme").
            const auto subject = letterWords_.subjects.find(letter);
            if (!found && subject != letterWords_.subjects.end()) {
                const auto who = utf8ToCp1252(subject->second);
                const std::size_t at = who ? said.find(lowered(*who)) : std::string::npos;
                for (const std::string &form : forms) {
                    const auto p = utf8ToCp1252(predicateAfter(form, subject->second));
                    if (at != std::string::npos && p && !p->empty()
                        && said.find(lowered(*p), at + who->size()) != std::string::npos)
                        found = true;
                }
            }
            if (!found) {
                error(line, say("the answer '%1' does not say the sentence of %2 ('%3' or another of its forms)",
                                {bankc::words(cp1252ToUtf8(answer)), bankc::words(std::string(1, letter)),
                                 bankc::words(positive->second.indicative)}));
                return false;
            }
            // A "não" inside the sentence itself is no negation of it.
            std::vector<std::string> own = {positive->second.indicative, positive->second.subjunctive,
                                            positive->second.infinitive, positive->second.also};
            if (subject != letterWords_.subjects.end())
                for (std::size_t i = 0, n = own.size(); i < n; ++i)
                    own.push_back(predicateAfter(own[i], subject->second));
            for (const std::string &form : own) {
                const auto cp = utf8ToCp1252(form);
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

    ExerciseDraft &draft_;
    Calculus calculus_;
    SententialWords letterWords_; // of a translation phrased by its letters

    void error(int line, Message reason) { draft_.error(line, std::move(reason)); }
    void error(int line, std::string reason) { draft_.error(line, std::move(reason)); }
    std::vector<const Field *> fields(const std::string &name) const { return draft_.fields(name); }
    const Field *field(const std::string &name) const { return draft_.field(name); }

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

};

class TranslationCompiler final : public KindCompiler {
public:
    void compile(ExerciseDraft &draft) const override { TranslationExercise(draft).compile(); }

    void dump(RecordReader &record) const override
    {
        record.emitIfAny("note", TranslationRecord::Note);
        const std::string text1 = record.text(TranslationRecord::Text1);
        const std::string text2 = record.text(TranslationRecord::Text2);
        record.emit("text1", text1);
        record.emit("text2", text2);
        std::string shown = shownFormula(text2, record.calculus());
        if (shown.empty())
            shown = shownFormula(text1, record.calculus());
        if (shown.empty()) {
            // A bank does not keep the formula; any formula builds the same
            // bank, but say that this one only stands in for it.
            record.comment("# The bank does not store the translated formula and text1 and text2 do not\n"
                           "# show it: the formula below only stands in for it.\n");
            shown = "P";
        }
        record.emit("formula", shown);
        for (const std::string &a : record.packed(TranslationRecord::FirstAnswer,
                                                  TranslationRecord::FirstAnswer + TranslationRecord::Answers - 1, true))
            record.emit("answer", literalPattern(a));
    }
};

} // namespace

const KindCompiler &translationCompiler()
{
    static const TranslationCompiler compiler;
    return compiler;
}

} // namespace dozura::bankc
