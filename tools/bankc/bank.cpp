/*
 * Turns the source text of a bank into its plain lines and back. Compiling finds the type row by
 * the bank's name, gives each exercise its own draft and the one compiler of the type's kind, and
 * joins the finished records end to end. Dumping writes a source from the lines, then compiles
 * that source and accepts it only if each line comes back unchanged. Both directions gather errors
 * in their result, and a result with errors carries no lines or no source.
 */
#include "tools/bankc/bank.h"

#include "tools/bankc/exercisecompiler.h"

#include <algorithm>
#include <stdexcept>

namespace dozura::bankc {

// The pointer leads into the table that exerciseTypes() gives, so the caller does not own it. The
// match is exact, case included; null means that no row has the name.
const ExerciseType *bankType(std::string_view name)
{
    for (const ExerciseType &t : exerciseTypes()) {
        const std::string_view file = t.bankFile; // the bank's name and ".txt"
        if (file.substr(0, file.find('.')) == name)
            return &t;
    }
    return nullptr;
}

// Cuts at the first dot, the same rule that bankType matches by, so a name written into a dumped
// source finds its type again.
std::string bankName(const ExerciseType &type)
{
    std::string name = type.bankFile;
    return name.substr(0, name.find('.'));
}

// Any module other than Sentential counts as predicate.
Calculus calculusOf(const ExerciseType &type)
{
    return type.module == Module::Sentential ? Calculus::Sentential : Calculus::Predicate;
}

Compiled compileBank(std::string_view sourceText)
{
    Compiled result;
    // Faults of reading do not stop the work: the exercises that were read are still compiled, so
    // one run can report both sorts.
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
        const KindCompiler &compiler = compilerFor(type->kind);
        std::vector<std::string> all;
        for (const ExerciseSource &exercise : source.exercises) {
            ExerciseDraft draft(*type, exercise, {result.errors, result.overCap, result.notes});
            try {
                compiler.compile(draft);
            } catch (const std::exception &) {
                // A source the checker cannot handle is refused at its
                // exercise, never the end of the build.
                result.errors.push_back({exercise.line, say("exercise %1: the checker cannot handle this exercise",
                                                            {numeral(exercise.number)})});
                // The compiler may have stopped halfway through the record. Blank lines of the
                // full record size take its place, so that the records after it keep their offsets
                // and origins stays in step with the lines.
                draft.record.assign(type->recordSize, std::string());
                draft.origins.assign(type->recordSize, exercise.line);
            }
            all.insert(all.end(), draft.record.begin(), draft.record.end());
            result.origins.insert(result.origins.end(), draft.origins.begin(), draft.origins.end());
        }
        // Counting from 0, the exercise at index ExercisesPerType is the first one too many, so a
        // surplus is reported there and a shortage at the end of the source.
        if (source.exercises.size() != ExercisesPerType)
            result.errors.push_back({source.exercises.size() > ExercisesPerType
                                         ? source.exercises[ExercisesPerType].line
                                         : source.lastLine,
                                     say("a bank has %1 exercises; this one has %2",
                                         {numeral(ExercisesPerType),
                                          numeral(static_cast<long long>(source.exercises.size()))})});
        result.lines = LineList(std::move(all));
    }
    // The wrong count and the reader's faults were added out of line order. A stable sort keeps
    // faults of the same line in the order they were found.
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const Diagnostic &a, const Diagnostic &b) { return a.line < b.line; });
    // Only the lines are dropped on errors; origins, notes and overCap stay filled.
    if (!result.ok())
        result.lines = LineList();
    return result;
}

Dumped dumpBank(const ExerciseType &type, const LineList &lines)
{
    Dumped result;
    const std::size_t expected = ExercisesPerType * type.recordSize;
    // This must come first: the record readers compute their line positions from the exercise
    // number and the record size, without checking them against the count.
    if (lines.count() != expected) {
        result.errors.push_back({1, say("the bank has %1 lines; %2 exercises of %3 lines are %4",
                                        {numeral(static_cast<long long>(lines.count())), numeral(ExercisesPerType),
                                         numeral(static_cast<long long>(type.recordSize)),
                                         numeral(static_cast<long long>(expected))})});
        return result;
    }
    std::string source = "bank: " + bankName(type) + "\n";
    const KindCompiler &compiler = compilerFor(type.kind);
    for (int n = 1; n <= ExercisesPerType; ++n) {
        source += "\n== exercise " + std::to_string(n) + " ==\n";
        RecordReader record(type, lines, n, result.errors, source);
        compiler.dump(record);
    }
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
            // The last heading at or above the error's line wins. An error above the first heading
            // counts as exercise 1.
            for (const ExerciseSource &e : parts.exercises)
                if (e.line <= d.line)
                    exercise = e.number;
            result.errors.push_back({static_cast<int>(static_cast<std::size_t>(exercise - 1) * type.recordSize) + 1,
                                     say("exercise %1 is not valid: %2", {numeral(exercise), d.message})});
        }
        return result;
    }
    // Lines are compared in order and only the first difference is reported.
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
