/*
 * Turns the lines of a student's record into the texts of a report. BuildReport counts the solved
 * slots of both modules for the scores, then walks the table of exercise types and writes sections
 * for the requested module only. Points are worked out in whole hundredths, with no floating-point
 * rounding.
 */
#include "rules/reports/reportcontents.h"

#include "storage/cp1252.h"
#include "storage/record.h"

namespace dozura {

using namespace literals;

namespace {

// The sentential module's slots are lines 13 to 60, the predicate module's
// 61 to 96.
constexpr std::size_t LastSententialSlot = 60;
constexpr int AllExercises = 84;
// 1.19 points per exercise, counted in hundredths so that the product is
// exact.
constexpr long HundredthsPerExercise = 119;

std::string moduleLine(int solved, const std::string &decimalSeparator)
{
    return "Exercícios resolvidos: "_cp + std::to_string(solved) + "   Pontos: "
           + ScoreText(solved, decimalSeparator);
}

} // namespace

// The tens digit of the fraction is written even when it is 0: 16 solved make 1904 hundredths,
// "19", the separator, "04". A last digit of 0 is dropped: 10 solved make 1190, so "11", the
// separator, "9".
std::string ScoreText(int solved, const std::string &decimalSeparator)
{
    const long hundredths = static_cast<long>(solved) * HundredthsPerExercise;
    const long whole = hundredths / 100;
    const long fraction = hundredths % 100;
    std::string text = std::to_string(whole);
    if (fraction == 0)
        return text;
    text += decimalSeparator;
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0)
        text += static_cast<char>('0' + fraction % 10);
    return text;
}

// All 84 solved would come to 99.96 points, hence the fixed "100".
std::string TotalScoreText(int solved, const std::string &decimalSeparator)
{
    return solved == AllExercises ? std::string("100") : ScoreText(solved, decimalSeparator);
}

int countSolved(const LineList &record, std::size_t firstLine, std::size_t lastLine)
{
    int solved = 0;
    for (std::size_t line = firstLine; line <= lastLine; ++line)
        if (isSolvedSlot(record.line(line)))
            ++solved;
    return solved;
}

std::string ExerciseLineText(int exercise, const std::string &slot)
{
    const std::string number = std::to_string(exercise);
    if (!isSolvedSlot(slot))
        return "Exercício "_cp + number + ": não resolvido"_cp;
    // The slot is split only once it is known to be solved.
    const SolvedSlotText parts = splitSolvedSlot(slot);
    return "Exercício "_cp + number + " - tentativas: " + parts.attempts + ", tempo: " + parts.time;
}

ReportContents BuildReport(Module module, const LineList &record, const std::string &decimalSeparator)
{
    ReportContents report;
    report.module = module;
    report.moduleTitle = moduleCaption(module);
    report.studentLine = "Aluno: " + record.line(FirstNameLine) + " " + record.line(SurnameLine);

    const int sentential = countSolved(record, FirstSlotLine, LastSententialSlot);
    const int predicate = countSolved(record, LastSententialSlot + 1, LastSlotLine);
    // Counted over all slots so that the full score is recognised; the module lines then show
    // 57.12 and 42.84, which add up to 99.96 beside a total of 100.
    report.totalScore = TotalScoreText(countSolved(record, FirstSlotLine, LastSlotLine), decimalSeparator);
    report.sententialLine = moduleLine(sentential, decimalSeparator);
    report.predicateLine = moduleLine(predicate, decimalSeparator);

    for (const ExerciseType &type : exerciseTypes()) {
        if (type.module != module)
            continue;
        ReportSection section;
        section.kind = type.kind;
        section.heading = type.menuCaption;
        for (int k = 1; k <= ExercisesPerType; ++k)
            section.lines[static_cast<std::size_t>(k - 1)] = ExerciseLineText(k, record.line(type.slotOf(k)));
        report.sections.push_back(std::move(section));
    }
    return report;
}

} // namespace dozura
