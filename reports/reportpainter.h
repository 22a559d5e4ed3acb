#pragma once
// The one painting routine of a report page, for every device: the preview,
// the printer, a PDF file, an image.

#include <QImage>

#include "reports/reportpage.h"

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

// Gives the device the report's page: US Letter, portrait, 10 mm margins.
void setUpReportPageLayout(QPagedPaintDevice &device);

// On a painter begun on a paged device set up as above: scales to
// millimetres from the device's resolution and paints the page.
void paintReportOnDevice(QPainter &painter, const ReportContents &report, const ReportArt &art);

// One page on the device (a QPdfWriter, a printer). False when the device
// cannot be painted on.
bool writeReportDocument(QPagedPaintDevice &device, const ReportContents &report, const ReportArt &art);

// The whole sheet as an image at the given resolution, white paper.
QImage renderReportImage(const ReportContents &report, const ReportArt &art, double dotsPerInch);

} // namespace dozura
