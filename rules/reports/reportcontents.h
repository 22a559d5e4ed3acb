#pragma once
// What a performance report says: the student line, the two module lines
// with their points, the total score and one line for each exercise of the
// report's module. Built once from the record as read from the disk.

#include <array>
#include <string>
#include <vector>

#include "rules/exercisetypes.h"
#include "storage/linelist.h"

namespace dozura {

// Points of n solved exercises, 1.19 each, in the general number format:
// no trailing zeros after the separator and no separator for a whole number.
std::string ScoreText(int solved, const std::string &decimalSeparator);
// The total score: "100" when all 84 are solved, else ScoreText.
std::string TotalScoreText(int solved, const std::string &decimalSeparator);

// Number of solved slots among record lines first..last.
int countSolved(const LineList &record, std::size_t firstLine, std::size_t lastLine);

// "Exercício k: não resolvido", or "Exercício k - tentativas: " + attempts
// + ", tempo: " + time for a solved slot.
std::string ExerciseLineText(int exercise, const std::string &slot);

struct ReportSection {
    Kind kind;
    std::string heading;                             // e.g. "Tradução de Expressões"
    std::array<std::string, ExercisesPerType> lines; // exercises 1 to 12

    friend bool operator==(const ReportSection &, const ReportSection &) = default;
};

struct ReportContents {
    Module module = Module::Sentential;
    std::string moduleTitle;     // QRLabel2
    std::string studentLine;     // QRLabel1
    std::string sententialLine;  // QrLResCS
    std::string predicateLine;   // QRLResCP
    std::string totalScore;      // QRLValor
    std::vector<ReportSection> sections; // four (sentential) or three (predicate)

    friend bool operator==(const ReportContents &, const ReportContents &) = default;
};

// Builds the report of the module from the plain record lines.
ReportContents BuildReport(Module module, const LineList &record, const std::string &decimalSeparator);

} // namespace dozura
