#pragma once
// The words of a PDF file with their boxes, as pdftotext -bbox reads them,
// and small helpers for the report tests.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dozura::test {

inline constexpr double PointsPerMm = 72.0 / 25.4;

struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax; // points from the page's top-left corner
};

struct PdfPage {
    double width = 0, height = 0; // points
    QList<PdfWord> words;

    // The first run of consecutive words that reads `phrase` (words split at
    // blanks), as the box of its first word widened to its last.
    std::optional<PdfWord> find(const QString &phrase) const;
    QString text() const; // every word, separated by blanks
};

// Runs pdftotext -bbox; an empty list when the file cannot be read.
QList<PdfPage> readPdfWords(const QString &pdfPath);

bool havePdfToText();

} // namespace dozura::test
