/*
 * Finds an exercise in a bank that is one flat list of records of equal length, compares a typed
 * answer with the accepted ones and words the messages. Nothing here touches the Run or a widget:
 * bank, type and exercise number come from the caller.
 */
#include "engines/cste.h"

#include "storage/cp1252.h"

#include <algorithm>

namespace dozura {

using namespace literals;

namespace {

bool isTranslation(const ExerciseType &type)
{
    return type.kind == Kind::Translation;
}

std::size_t recordBase(const ExerciseType &type, int exercise)
{
    // With a recordSize of 10, exercise 3 has base 20. A number below 1 is taken as exercise 1; a
    // negative one would otherwise wrap to a huge index.
    return static_cast<std::size_t>(std::max(exercise - 1, 0)) * type.recordSize;
}

} // namespace

CsteTexts CsteExerciseTexts(const LineList &bank, const ExerciseType &type, int exercise)
{
    const std::size_t base = recordBase(type, exercise);
    return {bank.line(base + 1), bank.line(base + 2), bank.line(base + 3), bank.line(base + 4)};
}

bool CsteAnswerMatches(const LineList &bank, const ExerciseType &type, int exercise, const std::string &answer)
{
    // Without this test an empty line among the accepted answers would match an empty answer.
    if (answer.empty())
        return false;
    const std::size_t base = recordBase(type, exercise);
    const std::size_t first = isTranslation(type) ? 3 : 5;
    const std::size_t count = isTranslation(type) ? 32 : 5;
    for (std::size_t i = first; i < first + count; ++i)
        if (bank.line(base + i) == answer)
            return true;
    return false;
}

std::string CsteSuccessMessage(const ExerciseType &type, const std::string &rating, const std::string &timeText)
{
    const std::string opening =
        isTranslation(type) ? "Parabéns, você acertou! Rendimento: "_cp : "Parabéns você acertou! Rendimento: "_cp;
    return opening + rating + ". Tempo gasto para resolver o exercício: "_cp + timeText + ".";
}

LogText CsteLogEntry(const LogText &typed)
{
    return LogText("« "_cp) + typed + LogText(" »"_cp);
}

const std::string &EmptyAnswerMessage()
{
    static const std::string text = "Você ainda não digitou coisa alguma."_cp;
    return text;
}

} // namespace dozura
