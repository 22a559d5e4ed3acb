#pragma once
// Small exercise banks written by the tests.

#include <QString>

#include <string>

#include "window/application.h"
#include "storage/linelist.h"
#include "tests/support/testsupport.h"

namespace dozura::test {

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

} // namespace dozura::test

// A test program with the program's own application object.
#define DOZURA_TEST_MAIN(TestClass)                                                                                    \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        dozura::Application app(argc, argv);                                                                           \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
