#pragma once
// Where everything stands on the printed page of a report. Millimetres from
// the top-left corner of the printable area of a US Letter page, portrait,
// with 10 mm margins; type sizes in points. The painting routine draws the
// shapes first, then the logo, then the labels, each label on its own white
// background.

#include <cstdint>
#include <string>
#include <vector>

#include "rules/reports/reportcontents.h"

namespace dozura {

inline constexpr double PaperWidthMm = 215.9;
inline constexpr double PaperHeightMm = 279.4;
inline constexpr double PageMarginMm = 10.0;
inline constexpr double PrintableWidthMm = PaperWidthMm - 2 * PageMarginMm;
inline constexpr double PrintableHeightMm = PaperHeightMm - 2 * PageMarginMm;

struct PageColour {
    std::uint8_t red, green, blue;
    friend bool operator==(const PageColour &, const PageColour &) = default;
};
inline constexpr PageColour PageBlack{0, 0, 0};
inline constexpr PageColour PageRed{255, 0, 0};
inline constexpr PageColour PageBlue{0, 0, 255};

// Arial at a size in points.
struct PageFont {
    int points;
    bool bold = false;
    bool italic = false;
};

struct PageLabel {
    std::string name;
    double x, y;
    std::string text; // Windows-1252
    PageFont font;
    PageColour colour = PageBlack;
    // A fixed box with the text centred across it; 0 x 0 for a label that
    // takes the size of its text.
    double boxWidth = 0, boxHeight = 0;
    // A label that takes the size of its text stays within its column: a
    // text wider than this is wrapped at blanks onto at most maxLines lines,
    // the last one shortened with an ellipsis. 0: no column.
    double columnWidth = 0;
    int maxLines = 1;

    bool hasFixedBox() const { return boxWidth > 0; }
};

struct PageShape {
    enum class Form {
        Rectangle,      // a thin black frame, white inside
        HorizontalRule, // a thin line along the middle of the strip
        VerticalRule,
    };
    std::string name;
    Form form;
    double x, y, width, height;
};

struct PageBox {
    std::string name;
    double x, y, width, height;
};

struct ReportPageLayout {
    std::vector<PageShape> shapes;
    PageBox logo; // the settings' logo, stretched to the box
    std::vector<PageLabel> labels;

    const PageLabel *label(const std::string &name) const;
    const PageShape *shape(const std::string &name) const;
};

// The deployment texts of the header, Windows-1252.
struct ReportHeaderTexts {
    std::string institution; // the institution and its logic laboratory
    std::string teacher;     // the course's teacher
};

ReportPageLayout LayOutReportPage(const ReportContents &report, const ReportHeaderTexts &header);

} // namespace dozura
