/*
 * Picks the rating word, the wrong-answer phrase and the closing message from fixed tables. These
 * are function statics, so the references handed out stay valid between calls.
 */
#include "rules/exercises/feedback.h"

#include "storage/cp1252.h"


namespace dozura {

using namespace literals;

const RatingBands &ratingBands(Kind kind, Module module)
{
    if (kind != Kind::Proof)
        return SingleAnswerBands;
    return module == Module::Sentential ? SententialProofBands : PredicateProofBands;
}

const std::string &RatingWord(const RatingBands &bands, int attempts)
{
    static const std::array<std::string, 5> words = {"Excelente", "Ótimo"_cp, "Bom", "Regular", "Fraco"};
    std::size_t band = 0;
    // Each bound belongs to its own band: with {6, 12, 18, 24}, 6 attempts give "Excelente" and 7
    // give "Ótimo". Above 24 the loop stops at band 4, the last of the five words.
    while (band < bands.upTo.size() && attempts > bands.upTo[band])
        ++band;
    return words[band];
}

const LineList &FrasMemo()
{
    // The line number is the phrase counter itself, which the caller holds between 1 and 5; a
    // change in the number of phrases must go with that range.
    static const LineList phrases({
        "0000000",
        "Sua resposta não está correta. Tente outra vez."_cp,
        "Ainda não foi desta vez. Tente de novo."_cp,
        "Confira a digitação e tente mais uma vez!"_cp,
        "Você errou, mas não desanime!"_cp,
        "Tente mais uma vez, você poderá acertar!"_cp,
    });
    return phrases;
}

const std::string &LastExerciseMessage(Kind kind)
{
    static const std::string typed =
        "Este é o último exercício do módulo. Aperte \"enter\" para retornar ao Menu Principal."_cp;
    static const std::string back = "Este é o último exercício do módulo. Vamos retornar agora ao Menu Principal."_cp;
    return kind == Kind::Translation || kind == Kind::Symbolization ? typed : back;
}

} // namespace dozura
