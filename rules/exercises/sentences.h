#pragma once
// Translation and symbolization exercises: their bank records, what an
// exercise shows, and whether an answer is one of its accepted answers.
//
// Translation record (35 lines): 0 ignored, 1 and 2 the exercise text, 3 to
// 34 up to 32 accepted answers (3 and 4 also fill the hidden LbTra, LbExp).
// Symbolization record (10 lines): 0 ignored, 1 and 2 the convention, 3 the
// text under it, 4 the indented text, 5 to 9 up to 5 accepted answers.

#include <string>

#include "rules/exercises/answerlog.h"
#include "rules/exercisetypes.h"
#include "storage/linelist.h"

namespace dozura {

// The texts of exercise N: LbFra1, LbFra2, LbTra and LbExp.
struct SentenceTexts {
    std::string fra1, fra2, tra, exp;
};
SentenceTexts SentenceExerciseTexts(const LineList &bank, const ExerciseType &type, int exercise);

// Whether the answer equals one of the exercise's answer lines, byte for
// byte, the first line first. An empty line never matches (an empty answer
// is refused before).
bool SentenceAnswerMatches(const LineList &bank, const ExerciseType &type, int exercise, const std::string &answer);

// "Parabéns, você acertou! ..." for translation, without the comma for
// symbolization, with the rating and the time.
std::string SentenceSuccessMessage(const ExerciseType &type, const std::string &rating, const std::string &timeText);

// The log entry "« " + the answer as typed + " »".
LogText SentenceLogEntry(const LogText &typed);

// The message of an empty answer (also used by the proofs).
const std::string &EmptyAnswerMessage();

} // namespace dozura
