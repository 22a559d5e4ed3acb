#pragma once
// What dozura-admin refused makes of the refused answers of a class: the
// answers read from the disks' "respostas.txt", counted by exercise, and each
// judged by the bank compiler's own logic against the bank the class used.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/refusedanswers.h"
#include "rules/exercisetypes.h"
#include "storage/linelist.h"
#include "tools/bankc/message.h"

namespace dozura::admin {

// One distinct answer to one exercise (and proof line), over the class.
struct RefusedTally {
    TypeId type = TypeId::CsTranslation;
    int exercise = 1;
    int step = 0;
    std::string answer;        // Windows-1252
    std::string justification; // proofs
    int times = 0;             // how often it was typed
    std::vector<std::uint32_t> students; // who typed it, each once (by RefusedCount's numbers)
    std::string firstDate, lastDate;
};

// The type of an answer's bank, when the answer is one the program writes:
// a bank of the type table that keeps refused answers (truth tables keep
// none), a proof line on a line the student writes (sentential 4 to 6,
// predicate 3 to 6), no line for the other types.
std::optional<TypeId> refusedTypeOf(const RefusedAnswer &a);

// Counts the answers of each disk (answers of no type are left out). `student` names the student of a disk
// (two disks of one student count once). A class's disks hold millions of
// answers, mostly the same few per exercise: each distinct answer is kept
// once, with the numbers of the students who typed it.
class RefusedCount {
public:
    void add(const std::string &student, const std::vector<RefusedAnswer> &answers);
    // Exercise by exercise in the order of the type table; within one, proof
    // line by line, the answers typed by the most students first, then the
    // most often typed, then by their text.
    std::vector<RefusedTally> tallies() const;

private:
    struct Key {
        int type, exercise, step;
        std::string answer, justification;
    };
    struct KeyView {
        int type, exercise, step;
        std::string_view answer, justification;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView &k) const noexcept;
        std::size_t operator()(const Key &k) const noexcept { return (*this)(view(k)); }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A &a, const B &b) const noexcept
        {
            const KeyView x = view(a), y = view(b);
            return x.type == y.type && x.exercise == y.exercise && x.step == y.step && x.answer == y.answer
                && x.justification == y.justification;
        }
    };
    struct Seen {
        int times = 0;
        std::vector<std::uint32_t> students; // in the order met, consecutive ones once
        std::string firstDate, lastDate;
    };
    static KeyView view(const KeyView &k) { return k; }
    static KeyView view(const Key &k) { return {k.type, k.exercise, k.step, k.answer, k.justification}; }

    std::unordered_map<Key, Seen, Hash, Equal> seen_;
    std::unordered_map<std::string, std::uint32_t> students_;
};

enum class Judgement {
    Accepted,      // the bank accepts it as it is now
    Equivalent,    // symbolization: equivalent to an accepted answer
    NotEquivalent, // symbolization: a formula, but not equivalent
    Unreadable,    // not a formula (or justification) of the notation
    ValidStep,     // proof: follows by the cited rule from the cited lines
    InvalidStep,   // proof: does not
    NearMiss,      // translation: an accepted line but for blanks, case, accents or the full stop
    ForTeacher,    // translation: none of those
    NoBank         // the exercise is not in the bank given
};

struct Judged {
    Judgement judgement = Judgement::NoBank;
    // What it is equivalent to, why it does not follow...: empty text for
    // none. English templates, told in the tool's language when written.
    bankc::Message note;
};

// "accepted", "equivalent", ... as the CSV writes them (English; the tool
// translates them as it translates its CSV headers).
const char *judgementCode(Judgement j);
// Words for a person (a template without places).
const char *judgementWords(Judgement j);
// The judgement and its note as one phrase: "equivalent to 'P & Q'",
// "not in the notation: ...".
bankc::Message judgementPhrase(const Judged &j);

// Judges an answer against the plain lines of the type's bank.
Judged judgeRefused(const ExerciseType &type, const LineList &bank, int exercise, int step,
                    const std::string &answer, const std::string &justification);

// Text folded as the near-miss comparison folds it (exposed for its tests):
// letters in lower case and without accents, blanks gone, a final full stop
// gone.
std::string nearMissKey(const std::string &cp1252);

// The lines a teacher can add to the bank source `sourceText` (UTF-8) to
// accept the answers judged right, in the source format: for each exercise a
// comment naming it, then its lines, to go in below its "== exercise N =="
// heading. Each answer comes with the tally of who typed it on a comment line
// of its own above it. Symbolization: the equivalent answers, as "answer:"
// lines while the exercise has room (5 answers); in a full exercise, the
// stored answer the five-form rule would give up first, named with its line,
// and the answer as a commented line to put in its place. Translation: the
// answers left for the teacher, as commented "answer:" lines to take out of
// the comment when judged right. Proofs: the valid lines, as comments (a
// proof bank keeps one line per step). A line is offered only when the
// source compiles with it (and with the exercise's lines before it) below the
// heading, or in the place named; otherwise the build's fault says why it is
// left out. Nothing is written for an exercise with nothing to add. Its
// comments are told with `translate`.
std::string suggestLines(const ExerciseType &type, const std::string &sourceName, const std::string &sourceText,
                         const LineList &bank, const std::vector<RefusedTally> &tallies,
                         const bankc::Translator &translate = {});

} // namespace dozura::admin
