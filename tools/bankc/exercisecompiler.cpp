/*
 * Carries one exercise between its source fields and its fixed-size record, for the compilers of
 * all kinds. On the way in, a kind's compiler checks the fields of an ExerciseDraft, then puts
 * their values into record lines after conversion to Windows-1252. On the way out, it takes lines
 * from a RecordReader, which converts them to UTF-8 and appends fields to the source text. Both
 * classes write their faults straight into lists owned by the caller and then go on, so one pass
 * can report several.
 */
#include "tools/bankc/exercisecompiler.h"

#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tools/bankc/bank.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace dozura::bankc {

// The record starts at full size with blank lines whose origin is the exercise's heading, so a
// line that no field fills still has a source line. The type and the exercise are held by
// reference and must outlive the draft.
ExerciseDraft::ExerciseDraft(const ExerciseType &type, const ExerciseSource &exercise, Findings findings)
    : record(type.recordSize, std::string()), origins(type.recordSize, exercise.line), type_(type),
      exercise_(exercise), findings_(findings), calculus_(calculusOf(type))
{
}

// Adding a fault does not end the compile. The list is shared by the whole bank, so errorCount()
// tells about one step only as a difference between two calls.
void ExerciseDraft::error(int line, Message reason)
{
    findings_.errors.push_back({line, std::move(reason)});
}

void ExerciseDraft::error(int line, std::string reason)
{
    findings_.errors.push_back({line, std::move(reason)});
}

void ExerciseDraft::note(int line, Message reason)
{
    findings_.notes.push_back({line, std::move(reason)});
}

// These findings do not count in Compiled::ok(), so the bank still gets its lines.
void ExerciseDraft::overCap(int line, Message reason)
{
    findings_.overCap.push_back({line, std::move(reason)});
}

// Takes two passes: the first finds unknown and surplus fields at their own lines, the second
// finds missing ones, which have no line and so are reported at the exercise's heading.
bool ExerciseDraft::fieldCounts(const FieldCounts &allowed)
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
        // True only for the first field over the limit: with at most 5 allowed, the sixth is
        // reported and a seventh adds nothing.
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
            error(exercise_.line, say(shape, {numeral(exercise_.number), wanted, numeral(static_cast<long long>(n))}));
            ok = false;
        }
    }
    return ok;
}

std::vector<const Field *> ExerciseDraft::fields(const std::string &name) const
{
    std::vector<const Field *> out;
    for (const Field &f : exercise_.fields)
        if (f.name == name)
            out.push_back(&f);
    return out;
}

// Points into the exercise's own field list, so it is valid only as long as that exercise is.
const Field *ExerciseDraft::field(const std::string &name) const
{
    for (const Field &f : exercise_.fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

// A missing field and an empty one look alike here; field() tells them apart.
std::string ExerciseDraft::textOf(const std::string &name) const
{
    const Field *f = field(name);
    return f ? f->value : std::string();
}

namespace {

// The length of the UTF-8 sequence that begins with `lead` (1 for a byte
// that begins none).
std::size_t sequenceLength(unsigned char lead)
{
    // Tested from the longest down, since a lead byte of 0xF0 also passes the lower limits. A
    // stray continuation byte gives 1, so a loop that steps by this length moves on even in
    // malformed text.
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Characters of UTF-8 text.
std::size_t characters(std::string_view utf8)
{
    // Counts the bytes that are not continuation bytes (10xxxxxx): an accented letter of two bytes
    // counts once.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Where the first character of the text that Windows-1252 cannot store
// begins (bytes), and the character; npos when there is none.
std::pair<std::size_t, std::string> firstUnstorable(std::string_view utf8)
{
    // Converts one character at a time, because converting the whole text tells only that it
    // failed, not where. The length is cut to what is left, in case the text ends inside a
    // sequence.
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        const std::string_view character = utf8.substr(at, length);
        if (!utf8ToCp1252(character))
            return {at, std::string(character)};
        at += length;
    }
    return {std::string_view::npos, {}};
}

// "U+2192" for the UTF-8 sequence of one character.
std::string codePoint(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    const std::size_t length = character.size();
    // The mask keeps the payload bits of the lead byte, and each further byte adds six. For E2 86
    // 92: 0xE2 & 0x0F is 2, then 2 * 64 + 6 = 134, then 134 * 64 + 18 = 8594, which is U+2192.
    unsigned long value = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    char text[16];
    std::snprintf(text, sizeof text, "U+%04lX", value);
    return text;
}

} // namespace

void ExerciseDraft::cannotStore(int line, const std::string &utf8)
{
    const auto [at, character] = firstUnstorable(utf8);
    // The text was refused as a whole though each piece of it converts, so there is no character
    // to name.
    if (at == std::string_view::npos) {
        error(line, "a character that Windows-1252 cannot store");
        return;
    }
    // Named by its code too: it may be one that shows nothing (U+200B).
    const Message named = words("'" + character + "' (" + codePoint(character) + ")");
    for (const Field &f : exercise_.fields) {
        if (f.line != line)
            continue;
        const std::size_t in = f.value.find(character);
        // The text may have been built from the field and not copied from it. When the field does
        // not hold the character, the fault is given without a column.
        if (in == std::string::npos)
            break;
        // "name: value", counted in characters from 1.
        const std::size_t column = characters(f.name) + 2 + characters(std::string_view(f.value).substr(0, in)) + 1;
        error(line, say("a character that Windows-1252 cannot store: %1, column %2",
                        {named, numeral(static_cast<long long>(column))}));
        return;
    }
    error(line, say("a character that Windows-1252 cannot store: %1", {named}));
}

// Conversion comes first because the limit of 255 counts Windows-1252 bytes, not UTF-8 ones: 200
// accented letters of two bytes each still fit. Each refusal adds one fault and skips the later
// tests.
std::optional<std::string> ExerciseDraft::stored(int line, const std::string &utf8)
{
    const auto text = utf8ToCp1252(utf8);
    if (!text) {
        cannotStore(line, utf8);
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

void ExerciseDraft::put(std::size_t index, const Field *f)
{
    if (!f)
        return;
    if (auto text = stored(f->line, f->value))
        record[index] = *text;
    // Set even when the text was refused, so the blank line left in the record still points to its
    // field. The index is not checked against the record size.
    origins[index] = f->line;
}

FormulaPtr ExerciseDraft::formula(int line, const std::string &text)
{
    const ParseResult r = parseFormula(text, calculus_);
    if (!r.formula) {
        error(line, say("'%1' is not a formula of the notation: %2", {words(text), r.why}));
        return nullptr;
    }
    return r.formula;
}

// The text may be only a part of the field's value; the field itself serves the message, with its
// line and name.
std::optional<std::vector<std::string>> ExerciseDraft::slashParts(const Field &f, const std::string &text,
                                                                  std::size_t least, std::size_t most)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find(" / ", start);
        // At the last part cut is npos, and the huge length makes substr take all that remains.
        // The blanks belong to the separator, so a slash without them stays inside its part.
        parts.push_back(text.substr(start, cut - start));
        if (cut == std::string::npos)
            break;
        start = cut + 3;
    }
    // Empty text gives one empty part, and text that ends in the separator gives an empty last
    // one; both are refused whatever the count.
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

RecordReader::RecordReader(const ExerciseType &type, const LineList &lines, int exercise,
                           std::vector<Diagnostic> &errors, std::string &out)
    : type_(type), lines_(lines), exercise_(exercise),
      base_(static_cast<std::size_t>(exercise - 1) * type.recordSize), errors_(errors), out_(out),
      calculus_(calculusOf(type))
{
}

void RecordReader::error(std::size_t relative, Message reason)
{
    errors_.push_back({fileLine(relative), std::move(reason)});
}

void RecordReader::error(std::size_t relative, std::string reason)
{
    errors_.push_back({fileLine(relative), std::move(reason)});
}

std::string RecordReader::text(std::size_t relative)
{
    const std::string &plain = lines_.line(base_ + relative);
    // The text is still returned, so the dump goes on to find other faults; the added error keeps
    // the source from being handed out.
    if (!plain.empty() && plain.back() == ' ')
        error(relative, "the line ends with a blank, which a source cannot write");
    return cp1252ToUtf8(plain);
}

void RecordReader::emit(const char *name, const std::string &value)
{
    out_ += name;
    // An empty value leaves no blank after the colon.
    out_ += value.empty() ? ":" : ": ";
    out_ += value;
    out_ += '\n';
}

void RecordReader::comment(const std::string &lines)
{
    out_ += lines;
}

// Leaves the field out when its line is empty, where emit would write the bare name.
void RecordReader::emitIfAny(const char *name, std::size_t relative)
{
    const std::string value = text(relative);
    if (!value.empty())
        emit(name, value);
}

void RecordReader::mustBeEmpty(std::size_t relative)
{
    // Looks at the stored line itself, not through text(), so a stray blank gives one fault and
    // not two.
    if (!lines_.line(base_ + relative).empty())
        error(relative, say("exercise %1: this line is not used and should be empty", {numeral(exercise_)}));
}

std::vector<std::string> RecordReader::packed(std::size_t first, std::size_t last, bool distinct)
{
    std::vector<std::string> out;
    std::set<std::string> seen;
    // Stays set once an empty line is seen, so each later answer is reported: for A, empty, B, C
    // both B and C are faults. They are returned all the same.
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

const KindCompiler &compilerFor(Kind kind)
{
    switch (kind) {
    case Kind::Translation: return translationCompiler();
    case Kind::Symbolization: return symbolizationCompiler();
    case Kind::TruthTable: return truthTableCompiler();
    // Proof leaves the switch for the return below it, which also serves a value that is none of
    // the listed kinds.
    case Kind::Proof: break;
    }
    return proofCompiler();
}

} // namespace dozura::bankc
