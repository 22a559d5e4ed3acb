/*
 * Cuts bank lines in two and builds the name line, without shared state.
 */
#include "engines/exercisetext.h"

#include "storage/cp1252.h"

namespace dozura {

using namespace literals;

SplitLine SplitAtSeparator(const std::string &line)
{
    const auto at = line.find("//");
    // substr(1) on an empty line would throw, so that case is taken out first.
    if (at == std::string::npos)
        return {std::string(), line.empty() ? std::string() : line.substr(1)};
    return {line.substr(0, at), line.substr(at + 2)};
}

std::string ExerciseNameLine(const std::string &firstName, bool solved)
{
    return firstName + (solved ? ", este exercício já foi resolvido."_cp : std::string(","));
}

} // namespace dozura
