/*
 * Reads one exercise's record from the bank and judges the typed answer against the accepted lines
 * stored there. Translation and symbolization share all of it: recordBase gives the record's first
 * line, and the kind decides only which lines hold answers and how the success message opens.
 */
#include "rules/exercises/sentences.h"

#include "rules/banklayout.h"
#include "storage/cp1252.h"

#include <algorithm>

namespace dozura {

using namespace literals;

namespace {

bool isTranslation(const ExerciseType &type)
{
    return type.kind == Kind::Translation;
}

} // namespace

SentenceTexts SentenceExerciseTexts(const LineList &bank, const ExerciseType &type, int exercise)
{
    const std::size_t base = recordBase(type, exercise);
    // The two text lines of a translation stand where a symbolization has its
    // convention; the panel shows the sentence lines of a symbolization only.
    static_assert(TranslationRecord::Text1 == SymbolizationRecord::Convention1
                  && TranslationRecord::Text2 == SymbolizationRecord::Convention2);
    return {bank.line(base + SymbolizationRecord::Convention1), bank.line(base + SymbolizationRecord::Convention2),
            bank.line(base + SymbolizationRecord::Sentence), bank.line(base + SymbolizationRecord::Sentence2)};
}

bool SentenceAnswerMatches(const LineList &bank, const ExerciseType &type, int exercise, const std::string &answer)
{
    // An accepted-answer line left blank in the bank would otherwise equal an empty answer.
    if (answer.empty())
        return false;
    const std::size_t base = recordBase(type, exercise);
    const std::size_t first = isTranslation(type) ? TranslationRecord::FirstAnswer : SymbolizationRecord::FirstAnswer;
    const std::size_t count = isTranslation(type) ? TranslationRecord::Answers : SymbolizationRecord::Answers;
    for (std::size_t i = first; i < first + count; ++i)
        if (bank.line(base + i) == answer)
            return true;
    return false;
}

std::string SentenceSuccessMessage(const ExerciseType &type, const std::string &rating, const std::string &timeText)
{
    const std::string opening =
        isTranslation(type) ? "Parabéns, você acertou! Rendimento: "_cp : "Parabéns você acertou! Rendimento: "_cp;
    return opening + rating + ". Tempo gasto para resolver o exercício: "_cp + timeText + ".";
}

LogText SentenceLogEntry(const LogText &typed)
{
    return LogText("« "_cp) + typed + LogText(" »"_cp);
}

const std::string &EmptyAnswerMessage()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string text = "Você ainda não digitou coisa alguma."_cp;
    return text;
}

} // namespace dozura
