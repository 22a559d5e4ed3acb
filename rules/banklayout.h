#pragma once
// The record layouts of the exercise banks: the lines of one exercise's
// record, counted from its first line (0). The engines read the banks by
// them, and the bank compiler writes and dumps the banks by them.
//
// A bank holds the records of its twelve exercises one after the other;
// exercise n's record starts at line (n - 1) * the record's size.

#include <cstddef>

#include "rules/exercisetypes.h"

namespace dozura {

// Translation: the two text lines, then up to 32 accepted answers with no
// gap, the rest empty.
struct TranslationRecord {
    static constexpr std::size_t Note = 0;
    static constexpr std::size_t Text1 = 1;
    static constexpr std::size_t Text2 = 2;
    static constexpr std::size_t FirstAnswer = 3;
    static constexpr std::size_t Answers = 32;
    static constexpr std::size_t Size = FirstAnswer + Answers;
};

// Symbolization: the two lines of the convention, the sentence in one or two
// lines, then up to 5 accepted answers.
struct SymbolizationRecord {
    static constexpr std::size_t Note = 0;
    static constexpr std::size_t Convention1 = 1;
    static constexpr std::size_t Convention2 = 2;
    static constexpr std::size_t Sentence = 3;
    static constexpr std::size_t Sentence2 = 4;
    static constexpr std::size_t FirstAnswer = 5;
    static constexpr std::size_t Answers = 5;
    static constexpr std::size_t Size = FirstAnswer + Answers;
};

// Truth table: the note and "//" and the column count, the formula, the
// headers of up to 5 columns, two unused lines, and the values: 4 V or F a
// column, column after column.
struct TableRecord {
    static constexpr std::size_t Head = 0;
    static constexpr std::size_t Formula = 1;
    static constexpr std::size_t FirstColumn = 2;
    static constexpr std::size_t Columns = 5;
    static constexpr std::size_t Values = 9;
    static constexpr std::size_t Size = 10;
};

// Proof: the statement, one hint for each line the student writes, the
// given lines ("1. FORMULA//JUSTIFICATION"), then the student's lines as the
// bank expects them. Six proof lines in all: 3 given and 3 to write in
// "Cálculo Sentencial", 2 given and 4 to write in "Cálculo de Predicados";
// the student's lines always start at line 8.
struct ProofRecord {
    static constexpr std::size_t Note = 0;
    static constexpr std::size_t Statement = 1;
    static constexpr std::size_t FirstHint = 2;
    static constexpr std::size_t FirstStep = 8;
    static constexpr std::size_t ProofLines = 6;

    std::size_t steps; // the lines the student writes, and their hints

    constexpr std::size_t given() const { return ProofLines - steps; }
    constexpr std::size_t firstGiven() const { return FirstStep - given(); }
    constexpr std::size_t size() const { return FirstStep + steps; }
};

constexpr ProofRecord proofRecord(Module module)
{
    return ProofRecord{module == Module::Sentential ? std::size_t(3) : std::size_t(4)};
}

static_assert(proofRecord(Module::Sentential).firstGiven() == ProofRecord::FirstHint + 3);
static_assert(proofRecord(Module::Predicate).firstGiven() == ProofRecord::FirstHint + 4);

// The lines of one exercise's record in a bank of the type's kind.
constexpr std::size_t recordSize(Module module, Kind kind)
{
    switch (kind) {
    case Kind::Translation:
        return TranslationRecord::Size;
    case Kind::Symbolization:
        return SymbolizationRecord::Size;
    case Kind::TruthTable:
        return TableRecord::Size;
    case Kind::Proof:
        break;
    }
    return proofRecord(module).size();
}

// The first line of exercise n's record (exercise 1 and below: line 0).
inline std::size_t recordBase(const ExerciseType &type, int exercise)
{
    return exercise > 1 ? static_cast<std::size_t>(exercise - 1) * type.recordSize : 0;
}

} // namespace dozura
