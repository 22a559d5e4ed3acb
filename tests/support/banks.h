#pragma once
// The small exercise banks the tests write, one builder for each kind, with
// the answers that solve them.

#include <string>
#include <vector>

#include "rules/exercisetypes.h"
#include "storage/linelist.h"
#include "tests/support/testsupport.h"

namespace dozura::test {

// Truth tables (10 lines a record). Exercise n has (n - 1) % 5 + 1 formula
// columns: line 0 "Tabela n//columns", line 1 "Fórmula n", lines 2 to 6
// "Coluna c de n", line 9 the values of tableAnswer(n).
inline int tableColumns(int exercise)
{
    return (exercise - 1) % 5 + 1;
}

// Cell k of exercise n holds "V" when k + n is even.
inline std::string tableAnswer(int exercise)
{
    std::string values;
    for (int k = 1; k <= 4 * tableColumns(exercise); ++k)
        values += (k + exercise) % 2 == 0 ? 'V' : 'F';
    return values;
}

inline std::vector<std::string> tableRecord(int exercise, const std::string &line0)
{
    const std::string n = std::to_string(exercise);
    std::vector<std::string> lines{line0, cp("Fórmula ") + n};
    for (int c = 1; c <= 5; ++c)
        lines.push_back("Coluna " + std::to_string(c) + " de " + n);
    lines.insert(lines.end(), {"", "", tableAnswer(exercise)});
    return lines;
}

// Twelve records; `line0` replaces line 0 of one exercise when given.
inline LineList tableBank(int records = 12, int odd = 0, const std::string &oddLine0 = {})
{
    LineList bank;
    for (int n = 1; n <= records; ++n) {
        const std::string line0 =
            n == odd ? oddLine0 : "Tabela " + std::to_string(n) + "//" + std::to_string(tableColumns(n));
        for (const std::string &l : tableRecord(n, line0))
            bank.append(l);
    }
    return bank;
}

// Proofs. Given row r of exercise n: "Dada r.n" // "Premissa"; student step
// s (from 0): proofFormula(n, s) // proofJustification(s).
inline std::string proofFormula(int exercise, int step)
{
    return "P" + std::to_string(exercise) + " -> Q" + std::to_string(step);
}

inline std::string proofJustification(int step)
{
    return cp("Conclusão ") + std::to_string(step + 1);
}

inline std::string proofHint(int exercise, int step)
{
    return "Dica " + std::to_string(step + 1) + cp(" do exercício ") + std::to_string(exercise);
}

// Sentential records of 11 lines (3 given rows, 3 steps) or predicate
// records of 12 lines (2 given rows, 4 steps).
inline LineList proofBank(bool predicate, int records = 12)
{
    const int steps = predicate ? 4 : 3;
    LineList bank;
    for (int n = 1; n <= records; ++n) {
        const std::string k = std::to_string(n);
        bank.append("D" + k);
        bank.append("Prove R" + k);
        for (int s = 0; s < steps; ++s)
            bank.append(proofHint(n, s));
        for (int r = 1; r <= 6 - steps; ++r)
            bank.append("Dada " + std::to_string(r) + "." + k + "//Premissa");
        for (int s = 0; s < steps; ++s)
            bank.append(proofFormula(n, s) + "//" + proofJustification(s));
    }
    return bank;
}

// Translation records (35 lines): text "Frase N & companhia" / "segunda linha
// N"; answers "resposta N" (line 3), "outra N" (line 4), "ação N" (line 5).
inline LineList translationBank(int records)
{
    LineList bank;
    for (int n = 1; n <= records; ++n) {
        const std::string k = std::to_string(n);
        const std::string lines[] = {"T" + k, "Frase " + k + " & companhia", "segunda linha " + k, "resposta " + k,
                                     "outra " + k, cp("ação ") + k};
        for (int i = 0; i < 35; ++i)
            bank.append(i < 6 ? lines[i] : std::string());
    }
    return bank;
}

// Symbolization records (10 lines): convention "P: chove N" / "Q: venta N",
// texts "texto N" / "exp N"; answers "P > Q N" (line 5), "Q < P N" (line 6).
inline LineList symbolizationBank(int records)
{
    LineList bank;
    for (int n = 1; n <= records; ++n) {
        const std::string k = std::to_string(n);
        const std::string lines[] = {"S" + k,     "P: chove " + k, "Q: venta " + k, "texto " + k,
                                     "exp " + k,  "P > Q " + k,    "Q < P " + k};
        for (int i = 0; i < 10; ++i)
            bank.append(i < 7 ? lines[i] : std::string());
    }
    return bank;
}

// A bank of `count` numbered lines.
inline LineList linesBank(int count)
{
    LineList bank;
    for (int i = 0; i < count; ++i)
        bank.append("linha " + std::to_string(i));
    return bank;
}

// A bank of each type's kind, of `records` records.
inline LineList bankOf(TypeId id, int records = 12)
{
    switch (exerciseType(id).kind) {
    case Kind::Translation:
        return translationBank(records);
    case Kind::Symbolization:
        return symbolizationBank(records);
    case Kind::TruthTable:
        return tableBank(records);
    case Kind::Proof:
        break;
    }
    return proofBank(exerciseType(id).module == Module::Predicate, records);
}

} // namespace dozura::test
