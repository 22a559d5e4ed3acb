#pragma once
// The seven exercise types and everything the program needs to know of each.

#include <array>
#include <cstddef>
#include <string>

namespace dozura {

enum class Module { Sentential, Predicate };
enum class Kind { Translation, Symbolization, TruthTable, Proof };
enum class Colour { Red, Blue };

enum class TypeId { CsTranslation, CsSymbolization, CsTruthTable, CsProof, CpTranslation, CpSymbolization, CpProof };

struct ExerciseType {
    TypeId id;
    Module module;
    Kind kind;
    // The captions, in Windows-1252, wherever the program and the teachers'
    // tool name the type: its module; the chooser's heading (also the type's
    // name in dozura-admin's lists); the exercise panel's title; the module
    // menu's line (also the heading of the type's section in a report).
    std::string moduleCaption;
    std::string chooserCaption;
    std::string panelTitle;
    std::string menuCaption;
    Colour colour;
    std::size_t slotBase;      // exercise N is record line slotBase + N
    const char *bankFile;
    std::size_t recordSize;    // lines per exercise record in the bank

    std::size_t slotOf(int exercise) const { return slotBase + static_cast<std::size_t>(exercise); }
};

inline constexpr int ExercisesPerType = 12;

const std::array<ExerciseType, 7> &exerciseTypes();
const ExerciseType &exerciseType(TypeId id);

// The module's caption: the module menu's and the report menu's, a report's
// title, dozura-admin's.
const std::string &moduleCaption(Module module);

// The selector's maximum for a bank: lines / record size, rounded to the
// nearest whole number with a half going to the even neighbour.
int selectorMaximum(std::size_t bankLines, std::size_t recordSize);
// The range actually offered: a bank with no records or more than twelve
// still gives exercises 1 to 12 at most and 1 at least.
int boundedSelectorMaximum(std::size_t bankLines, std::size_t recordSize);

} // namespace dozura
