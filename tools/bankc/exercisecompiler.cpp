#include "tools/bankc/exercisecompiler.h"

#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tools/bankc/bank.h"

#include <algorithm>
#include <set>

namespace dozura::bankc {

ExerciseDraft::ExerciseDraft(const ExerciseType &type, const ExerciseSource &exercise, Findings findings)
    : record(type.recordSize, std::string()), origins(type.recordSize, exercise.line), type_(type),
      exercise_(exercise), findings_(findings), calculus_(calculusOf(type))
{
}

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

void ExerciseDraft::overCap(int line, Message reason)
{
    findings_.overCap.push_back({line, std::move(reason)});
}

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

const Field *ExerciseDraft::field(const std::string &name) const
{
    for (const Field &f : exercise_.fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

std::string ExerciseDraft::textOf(const std::string &name) const
{
    const Field *f = field(name);
    return f ? f->value : std::string();
}

std::optional<std::string> ExerciseDraft::stored(int line, const std::string &utf8)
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

void ExerciseDraft::put(std::size_t index, const Field *f)
{
    if (!f)
        return;
    if (auto text = stored(f->line, f->value))
        record[index] = *text;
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

std::optional<std::vector<std::string>> ExerciseDraft::slashParts(const Field &f, const std::string &text,
                                                                  std::size_t least, std::size_t most)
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
    if (!plain.empty() && plain.back() == ' ')
        error(relative, "the line ends with a blank, which a source cannot write");
    return cp1252ToUtf8(plain);
}

void RecordReader::emit(const char *name, const std::string &value)
{
    out_ += name;
    out_ += value.empty() ? ":" : ": ";
    out_ += value;
    out_ += '\n';
}

void RecordReader::comment(const std::string &lines)
{
    out_ += lines;
}

void RecordReader::emitIfAny(const char *name, std::size_t relative)
{
    const std::string value = text(relative);
    if (!value.empty())
        emit(name, value);
}

void RecordReader::mustBeEmpty(std::size_t relative)
{
    if (!lines_.line(base_ + relative).empty())
        error(relative, say("exercise %1: this line is not used and should be empty", {numeral(exercise_)}));
}

std::vector<std::string> RecordReader::packed(std::size_t first, std::size_t last, bool distinct)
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

const KindCompiler &compilerFor(Kind kind)
{
    switch (kind) {
    case Kind::Translation: return translationCompiler();
    case Kind::Symbolization: return symbolizationCompiler();
    case Kind::TruthTable: return truthTableCompiler();
    case Kind::Proof: break;
    }
    return proofCompiler();
}

} // namespace dozura::bankc
