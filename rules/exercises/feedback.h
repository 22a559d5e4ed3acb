#pragma once
// What the answer checkers share besides the protocol itself
// (rules/exercises/exercisesession.h): the rating bands, the wrong-answer phrases and
// the last-exercise messages.

#include <array>
#include <string>

#include "rules/exercisetypes.h"
#include "storage/linelist.h"

namespace dozura {

// One row of the rating bands: the highest AttemptCount that still earns
// "Excelente", "Ótimo", "Bom" and "Regular"; above the last, "Fraco".
struct RatingBands {
    std::array<int, 4> upTo;
    bool countsSteps; // proofs: StepAttemptCount rises with AttemptCount
};

// Translation, symbolization and truth tables.
inline constexpr RatingBands SingleAnswerBands{{1, 2, 3, 4}, false};
// Proofs of "Cálculo Sentencial" (3 student steps).
inline constexpr RatingBands SententialProofBands{{6, 12, 18, 24}, true};
// Proofs of "Cálculo de Predicados" (4 student steps).
inline constexpr RatingBands PredicateProofBands{{8, 16, 24, 32}, true};

const RatingBands &ratingBands(Kind kind, Module module);
// The rating word for a count of attempts.
const std::string &RatingWord(const RatingBands &bands, int attempts);

// The wrong-answer phrases, indexed from 0 (line 0 is never shown).
const LineList &FrasMemo();

// The last-exercise message of an engine (translation and symbolization share
// one; truth tables and proofs share the other).
const std::string &LastExerciseMessage(Kind kind);

} // namespace dozura
