#pragma once
// The one painting routine of a report page, for every device: the preview,
// the printer, a PDF file, an image.

#include <QImage>

#include <functional>

#include "rules/reports/reportpage.h"

class QPagedPaintDevice;
class QPainter;

namespace dozura {

// What the installation puts on every report: the header texts and the logo.
struct ReportArt {
    ReportHeaderTexts header;
    QImage logo; // 380 x 68

    // The deployment settings compiled into the program.
    static ReportArt fromSettings();
};

// Paints the page with the painter's coordinates in millimetres, the origin
// at the top-left corner of the printable area.
void paintReportPage(QPainter &painter, const ReportContents &report, const ReportArt &art);

// Paints the whole sheet of paper, margins included, with the origin at the
// paper's top-left corner (millimetres).
void paintReportSheet(QPainter &painter, const ReportContents &report, const ReportArt &art);

// The print sequence of a report on a paged device (a printer, a QPdfWriter):
// the report's page (US Letter, portrait, 10 mm margins), the painter begun
// on the device, `begun` (where a caller shows that printing goes on), the
// page painted in millimetres from the device's resolution, and the painter
// ended, which sends the job or writes the file.
enum class PrintOutcome {
    Printed,
    CannotBegin, // the device cannot be painted on: nothing was sent
    Failed       // the job was painted but could not be finished
};
PrintOutcome printReport(QPagedPaintDevice &device, const ReportContents &report, const ReportArt &art,
                         const std::function<void()> &begun = {});

// One page on the device: the print sequence; true when it was printed.
bool writeReportDocument(QPagedPaintDevice &device, const ReportContents &report, const ReportArt &art);

// The whole sheet as an image at the given resolution, white paper.
QImage renderReportImage(const ReportContents &report, const ReportArt &art, double dotsPerInch);

} // namespace dozura
