#pragma once
// The shared phrasings of translation exercises (data/banks/FORMAT.md): the
// ways of saying a connective or a quantifier in Portuguese that every
// translation exercise accepts where they fit. An exercise gives only its
// own words (the forms of its sentences, or its noun and predicate); the
// library puts them together.
//
// Each form carries a rank: 0 for the policy's core forms, which must all be
// stored, higher for the further ones, which fill the places left in the
// order of their rank. A form's rank is the sum of the ranks of the choices
// it is made of (data/banks/FORMAT.md, "A ordem das formas"): the more
// usual a choice is with students, the lower its rank.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/bankc/formula.h"
#include "tools/bankc/message.h"

namespace dozura::bankc {

struct PhrasedForm {
    std::string text; // UTF-8, a pattern of patterns.h (words of an exercise are escaped)
    int rank = 0;     // 0 core
};

// The three moods a sentence is needed in, and the form with "também".
struct SentenceForms {
    std::string indicative;  // "Rita telefona"
    std::string subjunctive; // "Rita telefone"
    std::string infinitive;  // "Rita telefonar"
    std::string also;        // "Rita também telefona", or empty
};

struct SententialWords {
    std::map<char, SentenceForms> letters;  // letter: P = ...
    std::map<char, SentenceForms> negated;  // negated: P = ... (the verb negated)
    // subject: P = ... : the words every form of the letter begins with,
    // which two letters of one connective may share ("Eli lê ou dorme").
    std::map<char, std::string> subjects;
};

// The part of a letter's form after its subject and a blank ("lê" of "Eli
// lê"), or empty when the form does not begin with it.
std::string predicateAfter(const std::string &form, const std::string &subject);

// The library's forms of a sentential formula. An empty result with `error`
// set says why the formula cannot be phrased with these words.
std::vector<PhrasedForm> phraseSentential(const Formula &f, const SententialWords &words,
                                          const std::vector<std::string> &without, std::optional<Message> &error);

// The predicate families, by the shape of the formula.
struct PredicateWords {
    std::string family;     // todo, algum, nenhum, tudo, algo, nada
    bool persons = false;   // domain: pessoas (tudo, algo, nada)
    std::string noun, nouns; // noun: humano / humanos / m [/ humana]
    bool feminine = false;
    std::string thing; // the noun said of "alguma coisa" ("humana"), or empty
    // predicate: singular / plural / singular subjunctive
    std::vector<std::string> predicate;
    std::vector<std::string> femininePredicate; // agreeing with "coisa", "pessoa"
    // participle: amado / amada, the passive of a relation (family
    // "por-todos")
    std::vector<std::string> participle;
};

// Whether the family fits the formula's shape; the reason when not.
std::optional<Message> predicateFamilyFits(const Formula &f, const std::string &family);

std::vector<PhrasedForm> phrasePredicate(const PredicateWords &words, const std::vector<std::string> &without,
                                         std::optional<Message> &error);

// Every phrasing name the library knows, core ones marked.
struct PhrasingName {
    const char *name;
    bool core;
};
const std::vector<PhrasingName> &phrasingNames();

// The sentence as stored: first letter capital (Windows-1252), final full
// stop.
std::string finishSentence(const std::string &cp1252);

} // namespace dozura::bankc
