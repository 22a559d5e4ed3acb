/*
 * Turns the solved marks of a record into the chooser's twelve labels, each picked from two fixed
 * tables of texts.
 */
#include "rules/chooser.h"

#include "storage/record.h"
#include "storage/cp1252.h"

namespace dozura {

using namespace literals;

const std::string &ChooserLabel(int exercise, bool solved)
{
    // Both tables are built on the first call and last until the program ends, so the returned
    // reference stays valid.
    static const std::array<std::string, ExercisesPerType> plain = {
        "Exercício 1"_cp, "Exercício 2"_cp, "Exercício 3"_cp, "Exercício 4"_cp,
        "Exercício 5"_cp, "Exercício 6"_cp, "Exercício 7"_cp, "Exercício 8"_cp,
        "Exercício 9"_cp, "Exercício 10"_cp, "Exercício 11"_cp, "Exercício 12"_cp,
    };
    static const std::array<std::string, ExercisesPerType> done = {
        "Exercício 1 - já resolvido"_cp,  "Exercício 2 - já resolvido"_cp,  "Exercício 3 - já resolvido"_cp,
        "Exercício 4 - já resolvido"_cp,  "Exercício 5 - já resolvido"_cp,  "Exercício 6 - já resolvido"_cp,
        "Exercício 7 - já resolvido"_cp,  "Exercício 8 - já resolvido"_cp,  "Exercício 9 - já resolvido"_cp,
        "Exercício 10 - já resolvido"_cp, "Exercício 11 - já resolvido"_cp, "Exercício 12 - já resolvido"_cp,
    };
    // Exercise 12 reads index 11. Exercise 0 wraps to a huge index and 13 gives 12; for both, at
    // throws std::out_of_range.
    const auto index = static_cast<std::size_t>(exercise - 1);
    return solved ? done.at(index) : plain.at(index);
}

std::array<std::string, ExercisesPerType> ChooserLabels(const LineList &record, const ExerciseType &type)
{
    std::array<std::string, ExercisesPerType> labels;
    // Exercises count from 1 and the array from 0; type.slotOf gives the record line that holds
    // exercise n's mark.
    for (int n = 1; n <= ExercisesPerType; ++n)
        labels[static_cast<std::size_t>(n - 1)] = ChooserLabel(n, isSolvedSlot(record.line(type.slotOf(n))));
    return labels;
}

} // namespace dozura
