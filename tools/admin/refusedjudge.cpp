/*
 * Judges refused answers against the lines a bank stores, and turns the judgements into lines for
 * the bank's source. RefusedCount gathers the answers of the disks and hands them out as ordered
 * tallies. judgeRefused checks that the bank holds the exercise, then compares formulas, checks a
 * proof line or compares folded text, as the type's kind requires. suggestLines passes the tallies
 * of its bank through judgeRefused and compiles the whole source with a line before offering it.
 * Record positions are computed from the exercise number without a check, so the judging functions
 * must be reached through judgeRefused.
 */
#include "tools/admin/refusedjudge.h"

#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tools/bankc/bank.h"
#include "tools/bankc/fiveforms.h"
#include "tools/bankc/formula.h"
#include "tools/bankc/patterns.h"
#include "tools/bankc/proof.h"
#include "tools/bankc/semantics.h"
#include "tools/bankc/source.h"

#include <algorithm>
#include <stdexcept>

namespace dozura::admin {

using namespace bankc;

namespace {

// Gives the type a plain number for the hash, the key and the sort; tallies casts it back to a
// TypeId.
int typeIndex(TypeId id)
{
    return static_cast<int>(id);
}

std::string quoted(const std::string &cp1252)
{
    return "'" + cp1252ToUtf8(cp1252) + "'";
}

Message quotedWords(const std::string &cp1252)
{
    return words(quoted(cp1252));
}

std::size_t baseOf(const ExerciseType &type, int exercise)
{
    return static_cast<std::size_t>(exercise - 1) * type.recordSize;
}

// The accepted answer lines of a translation or symbolization exercise.
std::vector<std::string> acceptedLines(const ExerciseType &type, const LineList &bank, int exercise)
{
    const std::size_t base = baseOf(type, exercise);
    const std::size_t first = type.kind == Kind::Translation ? 3 : 5;
    std::vector<std::string> out;
    for (std::size_t i = first; i < type.recordSize; ++i)
        if (!bank.line(base + i).empty())
            out.push_back(bank.line(base + i));
    return out;
}

bool exerciseInBank(const ExerciseType &type, const LineList &bank, int exercise)
{
    // The whole record must fit, so an exercise cut off at the end of a short bank counts as
    // absent. This lets acceptedLines read up to recordSize without testing each line.
    return baseOf(type, exercise) + type.recordSize <= bank.count();
}

Judged symbolization(const ExerciseType &type, const LineList &bank, int exercise, const std::string &answer)
{
    const std::vector<std::string> accepted = acceptedLines(type, bank, exercise);
    // The exact comparison comes before the parsing, so an answer the bank stores is recognised
    // even where the parser would not read it.
    if (std::find(accepted.begin(), accepted.end(), answer) != accepted.end())
        return {Judgement::Accepted, say("the bank accepts it now")};
    const Calculus calculus = calculusOf(type);
    const ParseResult parsed = parseFormula(answer, calculus);
    if (!parsed.formula)
        return {Judgement::Unreadable, parsed.why};
    std::optional<Message> refutation;
    // Equivalence to a single accepted line is enough and ends the search. An accepted line that
    // does not parse is passed over, as it proves nothing either way.
    for (const std::string &line : accepted) {
        const ParseResult a = parseFormula(line, calculus);
        if (!a.formula)
            continue;
        const Verdict v = equivalent(a.formula, parsed.formula, calculus);
        if (v.holds)
            return {Judgement::Equivalent, say("to %1", {quotedWords(line)})};
        // The first counterexample is kept, so the note speaks of the earliest accepted line that
        // could be compared. If there was none, the note says so instead.
        if (!refutation)
            refutation = say("to %1%2", {quotedWords(line), refutationMessage(v)});
    }
    return {Judgement::NotEquivalent, refutation ? *refutation : say("the bank has no answer to compare with")};
}

// A proof line of a bank: "FORMULA//JUSTIFICATION", a given line with its
// "N. " in front.
std::optional<ProofLine> bankProofLine(const std::string &stored, Calculus calculus, bool given)
{
    const std::size_t cut = stored.find("//");
    if (cut == std::string::npos)
        return std::nullopt;
    std::string formula = stored.substr(0, cut);
    // A given line is stored with its number, so "1. P//..." leaves "P" to be parsed. Cutting at
    // the first ". " is limited to given lines, so the bank's other formulas are parsed whole.
    if (given) {
        const std::size_t dot = formula.find(". ");
        if (dot != std::string::npos)
            formula = formula.substr(dot + 2);
    }
    // Both halves must parse; a line with only one of them readable is of no use to a later step
    // that cites it.
    const ParseResult parsed = parseFormula(formula, calculus);
    Message why;
    const std::optional<Justification> j = parseJustification(stored.substr(cut + 2), why);
    if (!parsed.formula || !j)
        return std::nullopt;
    return ProofLine{parsed.formula, *j};
}

// Rebuilds the proof up to the student's line from the bank, puts the student's line at the end
// and lets checkLine test it there. The student's own earlier lines are not needed, since the
// bank's stand in for them.
Judged proofLine(const ExerciseType &type, const LineList &bank, int exercise, int step, const std::string &formula,
                 const std::string &justification)
{
    const bool sentential = type.module == Module::Sentential;
    const std::size_t given = sentential ? 3 : 2;
    const std::size_t base = baseOf(type, exercise);
    const Calculus calculus = calculusOf(type);
    // The student line `step` (from 1) is the proof's line number; the lines
    // before it are the given ones and the bank's own lines the student
    // already got right.
    if (step <= static_cast<int>(given) || step > 6)
        return {Judgement::NoBank, say("line %1 is not a line the student writes", {numeral(step)})};
    const std::size_t index = static_cast<std::size_t>(step - 1);
    const std::size_t expectedAt = base + 8 + (index - given);
    const std::string &expected = bank.line(expectedAt);
    if (expected == formula + "//" + justification)
        return {Judgement::Accepted, say("the bank accepts it now")};
    // The statement to be proved is place 1 of the record. Whether it parsed is tested inside the
    // loop, which runs at least twice because of the given lines.
    const ParseResult statement = parseFormula(bank.line(base + 1), calculus);
    std::vector<ProofLine> lines;
    for (std::size_t i = 0; i < index; ++i) {
        const bool isGiven = i < given;
        // The given lines end just before place 8: three from place 5 in a sentential record, two
        // from place 6 in the others. The lines after them come from place 8 on.
        const std::string &stored = isGiven ? bank.line(base + (sentential ? 5 : 6) + i) : bank.line(base + 8 + (i - given));
        const std::optional<ProofLine> line = bankProofLine(stored, calculus, isGiven);
        if (!line || !statement.formula)
            return {Judgement::NoBank, say("the bank's proof cannot be read up to this line")};
        lines.push_back(*line);
    }
    const ParseResult parsed = parseFormula(formula, calculus);
    if (!parsed.formula)
        return {Judgement::Unreadable, say("formula: %1", {parsed.why})};
    Message why;
    const std::optional<Justification> j = parseJustification(justification, why);
    if (!j)
        return {Judgement::Unreadable, say("justification: %1", {why})};
    const Message expects = quotedWords(expected);
    switch (j->kind) {
    case Justification::Kind::Premise:
        return {Judgement::InvalidStep, say("only the given lines are premises; the bank expects %1", {expects})};
    case Justification::Kind::Assumption: {
        // Indirect proofs are the predicate exercises from 11 on. There the assumption is accepted
        // at one place, the first line after the given ones, and only as the negation of the
        // statement.
        const bool indirect = type.module == Module::Predicate && exercise >= 11;
        if (indirect && index == given && sameFormula(parsed.formula, makeNot(statement.formula)))
            return {Judgement::ValidStep, say("the assumption of the indirect proof; the bank expects %1", {expects})};
        return {Judgement::InvalidStep, say("'PI' is only the first line of an indirect proof, the negation of what "
                                            "is to be proved; the bank expects %1",
                                            {expects})};
    }
    case Justification::Kind::Rule:
        break;
    }
    // lines holds exactly index entries here, so the student's line lands at position index, where
    // checkLine is told to look. Appending it earlier would shift the line numbers that
    // justifications cite.
    lines.push_back({parsed.formula, *j});
    if (const std::optional<Message> fault = checkLine(lines, index, statement.formula, calculus))
        return {Judgement::InvalidStep, say("%1; the bank expects %2", {*fault, expects})};
    return {Judgement::ValidStep,
            say("follows by %1; the bank expects %2", {words(j->rule->abbreviation), expects})};
}

// Lower case without accents, Windows-1252.
char foldLetter(unsigned char c)
{
    // In Windows-1252 the capitals from 0xC0 to 0xDE lie 32 below their small letters, as in
    // ASCII. 0xD7 stands among them but is the multiplication sign, so it is left alone.
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        c = static_cast<unsigned char>(c + 32);
    // The two strings go together position by position, so a letter added to one needs its partner
    // at the same place in the other. As capitals were lowered above, the small letters suffice.
    static const std::string from = "\xE0\xE1\xE2\xE3\xE4\xE5\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2\xF3\xF4\xF5\xF6\xF9\xFA\xFB\xFC\xFD\xFF";
    static const std::string to = "aaaaaaceeeeiiiinooooouuuuyy";
    const std::size_t at = from.find(static_cast<char>(c));
    return at == std::string::npos ? static_cast<char>(c) : to[at];
}

// Says which differences folded removes. All four are on by default, which gives the loosest
// comparison; translation turns one off at a time to find what an answer differs by.
struct Folding {
    bool blanks = true, letterCase = true, accents = true, fullStop = true;
};

std::string folded(const std::string &text, const Folding &how)
{
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (how.blanks && c == ' ')
            continue;
        char f = ch;
        // foldLetter removes case and accent together, so it serves directly when both are to go.
        // The two branches below handle one without the other.
        if (how.accents && how.letterCase)
            f = foldLetter(c);
        else if (how.letterCase)
            f = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? static_cast<char>(c + 32) : ch;
        else if (how.accents) {
            // Accents only: a capital keeps its case.
            const char lower = foldLetter(c);
            const bool capital = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
            f = capital && lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 32) : lower;
        }
        out += f;
    }
    if (how.fullStop) {
        // Removes a whole run of blanks and full stops at the end, so "Sim. ." and "Sim" fold to
        // the same text even when inner blanks are kept.
        while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
            out.pop_back();
    }
    return out;
}

Judged translation(const ExerciseType &type, const LineList &bank, int exercise, const std::string &answer)
{
    const std::vector<std::string> accepted = acceptedLines(type, bank, exercise);
    if (std::find(accepted.begin(), accepted.end(), answer) != accepted.end())
        return {Judgement::Accepted, say("the bank accepts it now")};
    // One key for the answer is compared with the key of each accepted line, and the first line
    // that matches is the one named in the note.
    const std::string key = nearMissKey(answer);
    for (const std::string &line : accepted) {
        if (nearMissKey(line) != key)
            continue;
        // Which of the four it differs by: the other three folded away.
        // (Each is said after "but for", and only there: a translation may
        // put the preposition into each, as Portuguese does, "pelo ponto
        // final".)
        std::vector<Message> by;
        Folding keepBlanks, keepCase, keepAccents, keepStop;
        // Each of the four copies keeps one difference and folds the other three. If the texts
        // still differ under a copy, the feature it keeps is among the causes.
        keepBlanks.blanks = keepCase.letterCase = keepAccents.accents = keepStop.fullStop = false;
        if (folded(answer, keepBlanks) != folded(line, keepBlanks))
            by.push_back(say("blanks"));
        if (folded(answer, keepCase) != folded(line, keepCase))
            by.push_back(say("letter case"));
        if (folded(answer, keepAccents) != folded(line, keepAccents))
            by.push_back(say("accents"));
        if (folded(answer, keepStop) != folded(line, keepStop))
            by.push_back(say("the final full stop"));
        // Blanks alone can differ where only blanks were folded away.
        Message list = by.empty() ? say("blanks") : by.front();
        // Builds the list from the left, with "and" before the last item: three causes give
        // "blanks, letter case" and then "blanks, letter case and accents".
        for (std::size_t i = 1; i < by.size(); ++i)
            list = say(i + 1 == by.size() ? "%1 and %2" : "%1, %2", {list, by[i]});
        return {Judgement::NearMiss, say("of %1, but for %2", {quotedWords(line), list})};
    }
    return {Judgement::ForTeacher, words({})};
}


} // namespace

// Two texts with the same key are near misses of each other: "É bom." and "e  bom" both give
// "ebom".
std::string nearMissKey(const std::string &cp1252)
{
    return folded(cp1252, Folding{});
}

// Tells whether a parsed answer fits a bank that keeps refused answers, and which one. Both the
// reading of a disk and RefusedCount::add use it, so an answer without a type does not reach the
// tallies.
std::optional<TypeId> refusedTypeOf(const RefusedAnswer &a)
{
    const ExerciseType *type = bankType(a.bank);
    if (!type || type->kind == Kind::TruthTable || a.exercise < 1 || a.exercise > ExercisesPerType)
        return std::nullopt;
    // For types other than proofs an answer laid out as a proof line is turned away, since its
    // step and justification would have no meaning there.
    if (type->kind != Kind::Proof)
        return a.isProofLine() ? std::nullopt : std::optional<TypeId>(type->id);
    const int first = type->module == Module::Sentential ? 4 : 3;
    return a.step >= first && a.step <= 6 ? std::optional<TypeId>(type->id) : std::nullopt;
}

std::size_t RefusedCount::Hash::operator()(const KeyView &k) const noexcept
{
    const std::hash<std::string_view> text;
    std::size_t h = text(k.answer);
    // The parts are mixed in one after another, with h shifted in between, so the result depends
    // on their order as well as their values. Equal keys must hash alike, so a field added to the
    // comparison may be added here, but a field left out of the comparison must not be.
    for (const std::size_t part : {text(k.justification), static_cast<std::size_t>(k.type),
                                   static_cast<std::size_t>(k.exercise), static_cast<std::size_t>(k.step)})
        h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

void RefusedCount::add(const std::string &student, const std::vector<RefusedAnswer> &answers)
{
    const std::uint32_t who =
        students_.try_emplace(student, static_cast<std::uint32_t>(students_.size())).first->second;
    for (const RefusedAnswer &a : answers) {
        const std::optional<TypeId> type = refusedTypeOf(a);
        if (!type)
            continue;
        // The search uses a view of the answer; a Key is built only when the answer is met for the
        // first time.
        const KeyView key{typeIndex(*type), a.exercise, a.step, a.answer, a.justification};
        auto found = seen_.find(key);
        if (found == seen_.end()) {
            found = seen_.emplace(Key{key.type, key.exercise, key.step, a.answer, a.justification}, Seen{}).first;
            // Both dates start at the first answer's own, so the comparisons below have a real
            // date to work from.
            found->second.firstDate = found->second.lastDate = a.date;
        }
        Seen &s = found->second;
        ++s.times;
        // Keeps a student who repeats an answer on one disk from being listed again. It looks only
        // at the last entry, so students added in the order 0, 1, 0 leave three entries, and
        // tallies removes the repeat.
        if (s.students.empty() || s.students.back() != who)
            s.students.push_back(who);
        if (a.date < s.firstDate)
            s.firstDate = a.date;
        if (a.date > s.lastDate)
            s.lastDate = a.date;
    }
}

std::vector<RefusedTally> RefusedCount::tallies() const
{
    std::vector<RefusedTally> out;
    out.reserve(seen_.size());
    for (const auto &[key, s] : seen_) {
        RefusedTally t;
        t.type = static_cast<TypeId>(key.type);
        t.exercise = key.exercise;
        t.step = key.step;
        t.answer = key.answer;
        t.justification = key.justification;
        t.times = s.times;
        t.students = s.students;
        // unique drops only neighbours that are equal, so the numbers are sorted first. The list
        // 0, 1, 0 becomes 0, 1, and its size is the number of different students.
        std::sort(t.students.begin(), t.students.end());
        t.students.erase(std::unique(t.students.begin(), t.students.end()), t.students.end());
        t.firstDate = s.firstDate;
        t.lastDate = s.lastDate;
        out.push_back(std::move(t));
    }
    std::sort(out.begin(), out.end(), [](const RefusedTally &a, const RefusedTally &b) {
        // Type, exercise and step come first, which keeps the answers of one exercise together for
        // the callers. Within a step the answer typed by more students leads, then the one typed
        // more often; the texts settle what is left, so the result does not depend on the order of
        // the hash table.
        if (a.type != b.type || a.exercise != b.exercise || a.step != b.step)
            return std::tuple(typeIndex(a.type), a.exercise, a.step) < std::tuple(typeIndex(b.type), b.exercise, b.step);
        if (a.students.size() != b.students.size())
            return a.students.size() > b.students.size();
        if (a.times != b.times)
            return a.times > b.times;
        return std::tie(a.answer, a.justification) < std::tie(b.answer, b.justification);
    });
    return out;
}

// Short codes for the judgement column of the CSV output. There is no default case, so a compiler
// that warns of unhandled enumerators can point out a new judgement.
const char *judgementCode(Judgement j)
{
    switch (j) {
    case Judgement::Accepted: return "accepted";
    case Judgement::Equivalent: return "equivalent";
    case Judgement::NotEquivalent: return "not-equivalent";
    case Judgement::Unreadable: return "unreadable";
    case Judgement::ValidStep: return "valid-step";
    case Judgement::InvalidStep: return "invalid-step";
    case Judgement::NearMiss: return "near-miss";
    case Judgement::ForTeacher: return "for-the-teacher";
    case Judgement::NoBank: return "no-bank";
    }
    return "";
}

const char *judgementWords(Judgement j)
{
    switch (j) {
    case Judgement::Accepted: return "accepted now";
    case Judgement::Equivalent: return "equivalent";
    case Judgement::NotEquivalent: return "not equivalent";
    case Judgement::Unreadable: return "not in the notation";
    case Judgement::ValidStep: return "valid line";
    case Judgement::InvalidStep: return "invalid line";
    case Judgement::NearMiss: return "near miss";
    case Judgement::ForTeacher: return "for the teacher";
    case Judgement::NoBank: return "not judged";
    }
    return "";
}

Message judgementPhrase(const Judged &j)
{
    const Message what = say(judgementWords(j.judgement));
    if (j.note.text.empty())
        return what;
    // These three judgements read on into their note, as in "equivalent to 'P'", so a blank joins
    // them. The others are followed by a separate remark after a colon, as in "valid line: follows
    // by ...".
    const bool continues = j.judgement == Judgement::Equivalent || j.judgement == Judgement::NotEquivalent
                        || j.judgement == Judgement::NearMiss;
    return say(continues ? "%1 %2" : "%1: %2", {what, j.note});
}

namespace {

Judged judgeWithinReach(const ExerciseType &type, const LineList &bank, int exercise, int step,
                        const std::string &answer, const std::string &justification)
{
    // The range tests stand to the left of exerciseInBank on purpose: short-circuiting keeps it
    // from computing a position for an exercise below 1.
    if (exercise < 1 || exercise > ExercisesPerType || !exerciseInBank(type, bank, exercise))
        return {Judgement::NoBank, say("the bank has no exercise %1", {numeral(exercise)})};
    switch (type.kind) {
    case Kind::Translation: return translation(type, bank, exercise, answer);
    case Kind::Symbolization: return symbolization(type, bank, exercise, answer);
    case Kind::Proof: return proofLine(type, bank, exercise, step, answer, justification);
    case Kind::TruthTable: break;
    }
    return {Judgement::NoBank, say("truth tables keep no refused answers")};
}

} // namespace

Judged judgeRefused(const ExerciseType &type, const LineList &bank, int exercise, int step,
                    const std::string &answer, const std::string &justification)
{
    // One student's answer never stops the listing of the class: what the
    // checker cannot handle is left unjudged, with the reason.
    try {
        // An exception thrown anywhere in the judging ends here, and the answer becomes NoBank
        // with a note instead of ending the whole listing.
        return judgeWithinReach(type, bank, exercise, step, answer, justification);
    } catch (const std::exception &) {
        return {Judgement::NoBank, say("the checker cannot handle this answer")};
    }
}

namespace {

// The source with the lines put right below the heading on line `heading`
// (counted from 1).
std::string withLinesBelow(const std::string &text, int heading, const std::vector<std::string> &lines)
{
    std::size_t at = 0;
    for (int line = 0; line < heading && at != std::string::npos; ++line) {
        at = text.find('\n', at);
        if (at != std::string::npos)
            ++at;
    }
    std::string added;
    for (const std::string &l : lines)
        added += l + "\n";
    // The heading was the last line and had no line break after it, so one is put in first;
    // otherwise the new line would run on from the heading.
    if (at == std::string::npos)
        return text + (text.empty() || text.back() == '\n' ? "" : "\n") + added;
    return text.substr(0, at) + added + text.substr(at);
}

} // namespace

namespace {

// The stored answer that the five-form rule ranks last among the
// exercise's answers (one it does not take at all ranks after every one it
// takes; of two alike, the later one), and whether the rule takes
// `candidate` before it.
struct GivenUp {
    const Field *answer = nullptr;
    bool candidateFirst = false;
};

GivenUp givenUpFor(const std::vector<const Field *> &answers, const std::string &candidate, Calculus calculus)
{
    GivenUp out;
    if (answers.empty())
        return out;
    // The rule's candidates are built from the exercise's first answer, so without a readable one
    // there is no ranking and no answer is named.
    const ParseResult first = parseFormula(answers.front()->value, calculus);
    if (!first.formula)
        return out;
    const std::vector<FormulaPtr> ranked = fiveFormCandidates(first.formula, calculus);
    // The rank is the position among the rule's candidates, 0 being the best. A text that does not
    // parse or is not among them gets the size of the list, one worse than the last candidate.
    const auto rankOf = [&](const std::string &text) {
        const ParseResult f = parseFormula(text, calculus);
        for (std::size_t i = 0; f.formula && i < ranked.size(); ++i)
            if (sameFormula(ranked[i], f.formula))
                return i;
        return ranked.size();
    };
    std::size_t worst = 0;
    for (const Field *a : answers) {
        const std::size_t rank = rankOf(a->value);
        // With >= the later of two equally ranked answers is chosen. Ranks 0, 2, 8, 1, 8 out of
        // eight candidates give up the fifth answer, with worst at 8.
        if (!out.answer || rank >= worst) {
            out.answer = a;
            worst = rank;
        }
    }
    // Strictly lower, so a candidate that ranks level with the worst answer is not said to come
    // before it. Against a worst rank of 8, a candidate of rank 5 comes first and one of rank 8
    // does not.
    out.candidateFirst = rankOf(candidate) < worst;
    return out;
}

// The source with line `line` (from 1) replaced by `replacement`.
std::string withLineReplaced(const std::string &text, int line, const std::string &replacement)
{
    std::size_t at = 0;
    for (int n = 1; n < line && at != std::string::npos; ++n) {
        at = text.find('\n', at);
        if (at != std::string::npos)
            ++at;
    }
    if (at == std::string::npos)
        return text;
    const std::size_t end = text.find('\n', at);
    // The rest is taken from the line break itself, so the replacement must not bring one of its
    // own.
    return text.substr(0, at) + replacement + (end == std::string::npos ? std::string() : text.substr(end));
}

} // namespace

// Goes through the exercises in the order of the source and writes a block for those with
// something to say. What is offered depends on the kind: a symbolization as a line ready to paste,
// a translation as a commented line that the teacher must approve, a proof line as a remark only.
std::string suggestLines(const ExerciseType &type, const std::string &sourceName, const std::string &sourceText,
                         const LineList &bank, const std::vector<RefusedTally> &tallies, const Translator &translate)
{
    const auto text = [&](const Message &m) { return render(m, translate); };
    const auto comment = [&](const Message &m) { return "# " + text(m); };
    std::vector<Diagnostic> errors;
    // Read again for the line numbers of headings and answers, which the compiled bank lines
    // passed in do not carry. errors is not looked at here; the caller has already compiled the
    // same text.
    const BankSource source = readSource(sourceText, errors);
    const Calculus calculus = calculusOf(type);
    std::string out;
    for (const ExerciseSource &exercise : source.exercises) {
        std::vector<const Field *> answerFields;
        for (const Field &f : exercise.fields)
            if (f.name == "answer")
                answerFields.push_back(&f);
        // Each line is offered only when the source compiles with it and
        // with every line offered before it for the exercise; otherwise the
        // first fault the build finds says why not.
        std::vector<std::string> added;
        // Compiles the original source with the lines offered so far and this one below the
        // heading. Testing the lines together matters, because two that pass singly may not be
        // accepted side by side.
        const auto faultWith = [&](const std::string &line) -> std::optional<Message> {
            std::vector<std::string> all = added;
            all.push_back(line);
            const Compiled c = compileBank(withLinesBelow(sourceText, exercise.line, all));
            if (c.ok())
                return std::nullopt;
            return c.errors.front().message;
        };
        std::vector<std::string> lines;
        for (const RefusedTally &t : tallies) {
            if (t.type != type.id || t.exercise != exercise.number)
                continue;
            // Judged against the bank compiled from this source, so an answer the source already
            // accepts comes back as Accepted and matches none of the branches below.
            const Judged j = judgeRefused(type, bank, t.exercise, t.step, t.answer, t.justification);
            // Who typed it, on a comment line of its own above what is offered.
            const std::string who = comment(say("(%1, %2)", {counted(static_cast<long long>(t.students.size()),
                                                                      "%1 student", "%1 students"),
                                                              counted(t.times, "%1 time", "%1 times")}));
            if (type.kind == Kind::Symbolization && j.judgement == Judgement::Equivalent) {
                const std::string line = "answer: " + cp1252ToUtf8(t.answer);
                if (std::find(added.begin(), added.end(), line) != added.end())
                    continue;
                lines.push_back(comment(judgementPhrase(j)));
                lines.push_back(who);
                // The lines already offered take up room too: with three stored answers, two more
                // are offered and the next one goes on to the replacement below.
                if (answerFields.size() + added.size() < FiveForms) {
                    if (const std::optional<Message> fault = faultWith(line))
                        lines.push_back(comment(say("left out, the build would refuse it: %1", {*fault})));
                    else {
                        added.push_back(line);
                        lines.push_back(line);
                    }
                    continue;
                }
                // Full: the answer the rule gives up first makes the room.
                const GivenUp up = givenUpFor(answerFields, cp1252ToUtf8(t.answer), calculus);
                if (!up.answer) {
                    lines.push_back(comment(say("no room for it: the exercise keeps 5 answers")));
                    continue;
                }
                const Message given = words(up.answer->value);
                // The line of the answer as the source numbers it now.
                const Message at = numeral(up.answer->line);
                lines.push_back(comment(
                    up.candidateFirst
                        ? say("no room for it: the exercise keeps 5 answers; the five-form rule takes it before "
                              "'%1' (line %2), which it would give up", {given, at})
                        : say("no room for it: the exercise keeps 5 answers, which the five-form rule takes before "
                              "it; the one it would give up first is '%1' (line %2)", {given, at})));
                // The replacement is tried on the source itself, and is written as a comment below
                // because the teacher must first take the old line out.
                const Compiled replaced = compileBank(withLineReplaced(sourceText, up.answer->line, line));
                if (replaced.ok()) {
                    lines.push_back(comment(say("to store it, put this line in place of line %1:", {at})));
                    lines.push_back("# " + line);
                } else {
                    lines.push_back(comment(say("left out, the build would refuse it in place of line %1: %2",
                                                {at, replaced.errors.front().message})));
                }
            } else if (type.kind == Kind::Translation && j.judgement == Judgement::ForTeacher) {
                // Offered in the pattern syntax, and only in a form the
                // compiler stores (one blank between words, none at the
                // ends or before , . ;).
                const std::string line = "answer: " + cp1252ToUtf8(literalPattern(t.answer));
                lines.push_back(who);
                if (const std::optional<Message> fault = faultWith(line)) {
                    lines.push_back(comment(say("left out: '%1'; the build would refuse it: %2",
                                                {words(cp1252ToUtf8(t.answer)), *fault})));
                } else {
                    // Recorded as offered although it is printed as a comment, so the following
                    // answers are tested as if the teacher had taken this one out of its comment.
                    added.push_back(line);
                    lines.push_back("# " + line);
                }
            } else if (type.kind == Kind::Proof && j.judgement == Judgement::ValidStep) {
                // Nothing is compiled for a proof line: the bank has one place for the step, so
                // the valid alternative is reported without a line to paste.
                lines.push_back(comment(say("line %1 also follows as %2; a proof bank keeps one line for each step",
                                            {numeral(t.step), words(quoted(t.answer + " // " + t.justification))})));
                lines.push_back(who);
            }
        }
        if (lines.empty())
            continue;
        out += "\n# == exercise " + std::to_string(exercise.number) + " == "
             + text(say("(%1 line %2): below its heading", {words(sourceName), numeral(exercise.line)})) + "\n";
        for (const std::string &l : lines)
            out += l + "\n";
    }
    // The result is still a comment line, so a redirected output remains valid text for a bank
    // source.
    if (out.empty())
        return "# " + text(say("%1: no refused answer to add", {words(sourceName)})) + "\n";
    std::string head =
        "# " + text(say("Lines for %1 from the refused answers (dozura-admin refused --suggest).", {words(sourceName)}))
        + "\n";
    if (type.kind == Kind::Translation)
        head += "# " + text(say("Take out of its comment each answer judged right; near misses are left out.")) + "\n";
    return head + out;
}

} // namespace dozura::admin
