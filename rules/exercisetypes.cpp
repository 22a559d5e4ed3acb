/*
 * Keeps the single table of exercise types that the lookups here read, and works out how many
 * exercises a bank offers. The table ties each type to its captions, its bank file and its place
 * in the student's record.
 */
#include "rules/exercisetypes.h"

#include "rules/banklayout.h"

#include "storage/cp1252.h"

#include <algorithm>
#include <cmath>

namespace dozura {

using namespace literals;

const std::array<ExerciseType, 7> &exerciseTypes()
{
    // Made once: the table is asked for on every line a tool reads.
    static const std::array<ExerciseType, 7> table = [] {
        const std::string sentential = "Cálculo Sentencial"_cp;
        const std::string predicate = "Cálculo de Predicados"_cp;
        const std::string translation = "Tradução de Expressões"_cp;
        const std::string symbolization = "Simbolização de Expressões"_cp;
        const std::string proofs = "Demonstrações"_cp;
        return std::array<ExerciseType, 7>{{
            {TypeId::CsTranslation, Module::Sentential, Kind::Translation, sentential, translation, translation,
             translation, Colour::Red, 12, "CSTEEX.txt", recordSize(Module::Sentential, Kind::Translation)},
            {TypeId::CsSymbolization, Module::Sentential, Kind::Symbolization, sentential, symbolization,
             symbolization, symbolization, Colour::Red, 24, "CSSEEX.txt",
             recordSize(Module::Sentential, Kind::Symbolization)},
            {TypeId::CsTruthTable, Module::Sentential, Kind::TruthTable, sentential, "Exercícios com Tabelas"_cp,
             "Tabelas"_cp, "Construção de Tabelas"_cp, Colour::Red, 36, "CSTBEX.txt",
             recordSize(Module::Sentential, Kind::TruthTable)},
            {TypeId::CsProof, Module::Sentential, Kind::Proof, sentential, proofs, proofs, proofs, Colour::Red, 48,
             "CSDEEX.txt", recordSize(Module::Sentential, Kind::Proof)},
            {TypeId::CpTranslation, Module::Predicate, Kind::Translation, predicate, translation, translation,
             translation, Colour::Blue, 60, "CPTEEX.txt", recordSize(Module::Predicate, Kind::Translation)},
            {TypeId::CpSymbolization, Module::Predicate, Kind::Symbolization, predicate, symbolization,
             symbolization, symbolization, Colour::Blue, 72, "CPSEEX.txt",
             recordSize(Module::Predicate, Kind::Symbolization)},
            {TypeId::CpProof, Module::Predicate, Kind::Proof, predicate, proofs, proofs, proofs, Colour::Blue, 84,
             "CPDEEX.txt", recordSize(Module::Predicate, Kind::Proof)},
        }};
    }();
    return table;
}

const ExerciseType &exerciseType(TypeId id)
{
    return exerciseTypes()[static_cast<std::size_t>(id)];
}

const std::string &moduleCaption(Module module)
{
    // Any row of the module would do, as they all carry the same module caption.
    return exerciseType(module == Module::Sentential ? TypeId::CsTranslation : TypeId::CpTranslation).moduleCaption;
}

// The record size must not be zero. With records of 10 lines, 25 lines give 2.5 and so 2, while 35
// lines give 3.5 and so 4.
int selectorMaximum(std::size_t bankLines, std::size_t recordSize)
{
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(bankLines) / static_cast<double>(recordSize)));
}

int boundedSelectorMaximum(std::size_t bankLines, std::size_t recordSize)
{
    // With records of 10 lines, a bank of 4 lines rounds to 0 and is raised to 1; one of 130 lines
    // gives 13 and is cut to 12.
    return std::clamp(selectorMaximum(bankLines, recordSize), 1, ExercisesPerType);
}

} // namespace dozura
