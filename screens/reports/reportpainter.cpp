/*
 * Paints a report page through any QPainter whose unit is the millimetre. LayOutReportPage
 * supplies shapes, logo box and labels, paintReportPage draws them on the printable area, and
 * paintReportSheet adds the paper and its margins around that. The callers set the scale first:
 * printReport takes it from the device's resolution, renderReportImage from its argument.
 * printReport paints the page without the sheet, because a paged device already has its origin
 * inside the margins.
 */
#include "screens/reports/reportpainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "shell/look.h"
#include "shell/settings.h"
#include "shell/textedge.h"

namespace dozura {

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72.0;
// Text is set in tenths of a point, so that every size of the page is a
// whole font size and the glyphs are laid out at a fine scale.
constexpr double UnitsPerPoint = 10.0;
// One text unit is 25.4 / 72 / 10 = 0.0353 mm, so a 12 point font, 120 units, is about 4.23 mm
// high.
constexpr double MmPerTextUnit = MmPerInch / PointsPerInch / UnitsPerPoint;
// The thin pen of the frames and rules.
constexpr double ThinPenMm = 0.2;

QColor toColour(PageColour c)
{
    return QColor(c.red, c.green, c.blue);
}

QFont textFont(const PageFont &f)
{
    QFont font;
    font.setFamilies(look::arialFamilies());
    // The pixel size counts text units here, not device pixels: 12 points become 120. The cast
    // drops anything finer than a tenth of a point.
    font.setPixelSize(static_cast<int>(f.points * UnitsPerPoint));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    // Hinting fits glyphs to one device's pixel grid. Without it widths scale evenly, so line
    // breaks measured here hold at any zoom.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A thin pen that stays at least one device pixel wide at any scale.
QPen thinPen(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    // The length in device pixels of one millimetre along x, which stays right if the painter is
    // rotated.
    const double devicePerMm = std::hypot(t.m11(), t.m12());
    // At 3.78 pixels per mm the thin pen would cover 0.76 pixel, so it is widened to 0.265 mm; at
    // 23.6 it covers 4.7 and stays 0.2 mm. A scale of 0 must not reach the division.
    const double width = devicePerMm > 0 ? std::max(ThinPenMm, 1.0 / devicePerMm) : ThinPenMm;
    QPen pen(Qt::black, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawShape(QPainter &painter, const PageShape &shape)
{
    const QRectF box(shape.x, shape.y, shape.width, shape.height);
    switch (shape.form) {
    case PageShape::Form::Rectangle:
        // The white fill covers what was drawn before it, so the order of the shapes counts.
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        break;
    case PageShape::Form::HorizontalRule:
        // Only the middle line of the box is drawn: y 40 with height 2 gives a rule at 41.
        painter.drawLine(QLineF(box.left(), box.center().y(), box.right(), box.center().y()));
        break;
    case PageShape::Form::VerticalRule:
        painter.drawLine(QLineF(box.center().x(), box.top(), box.center().x(), box.bottom()));
        break;
    }
}

// The lines of a text in its column: the whole text when it fits, else as
// many words as fit on each line but the last, which takes the rest,
// shortened with an ellipsis when it does not fit.
QStringList linesInColumn(const QString &text, const QFontMetricsF &metrics, double width, int maxLines)
{
    QStringList lines;
    QString rest = text;
    // One line is held back for the rest, so with maxLines 1 the loop does not run and the whole
    // text may be shortened.
    while (metrics.horizontalAdvance(rest) > width && lines.size() + 1 < maxLines) {
        qsizetype cut = -1;
        // Looks for the last space whose left part still fits. The test at > 0 ends the search on
        // the -1 of indexOf and refuses a leading space, which would give an empty line.
        for (qsizetype at = rest.indexOf(u' '); at > 0; at = rest.indexOf(u' ', at + 1)) {
            if (metrics.horizontalAdvance(rest.left(at)) > width)
                break;
            // For "alpha beta gamma" with room for "alpha beta", cut becomes 5, then 10, and
            // "gamma" is left for the next line.
            cut = at;
        }
        if (cut <= 0)
            break; // the first word alone is too wide
        lines << rest.left(cut);
        // Trimming removes the space at the cut. As cut is above 0, the rest shrinks on each pass
        // and the loop ends.
        rest = rest.mid(cut).trimmed();
    }
    lines << metrics.elidedText(rest, Qt::ElideRight, width);
    return lines;
}

void drawLabel(QPainter &painter, const PageLabel &label)
{
    const QFont font = textFont(label.font);
    const QString text = toQt(label.text);
    const QFontMetricsF metrics(font);
    painter.save();
    // From here to restore the origin is the label's corner and the unit a tenth of a point,
    // matching the font's size.
    painter.translate(label.x, label.y);
    painter.scale(MmPerTextUnit, MmPerTextUnit);
    painter.setFont(font);
    painter.setPen(toColour(label.colour));
    constexpr int Flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    if (label.hasFixedBox()) {
        // The box comes in millimetres and is divided into text units: 50 mm are about 1417.
        const QRectF box(0, 0, label.boxWidth / MmPerTextUnit, label.boxHeight / MmPerTextUnit);
        painter.fillRect(box, Qt::white);
        painter.drawText(box, Flags | Qt::AlignHCenter, text);
    } else {
        // Without a column width the text stays one line and is not shortened; a maxLines below 1
        // counts as 1.
        const QStringList lines = label.columnWidth > 0 ? linesInColumn(text, metrics, label.columnWidth / MmPerTextUnit,
                                                                        std::max(1, label.maxLines))
                                                        : QStringList{text};
        double y = 0;
        for (const QString &line : lines) {
            const QRectF box(0, y, metrics.horizontalAdvance(line), metrics.height());
            painter.fillRect(box, Qt::white);
            painter.drawText(box, Flags | Qt::AlignLeft, line);
            y += metrics.lineSpacing();
        }
    }
    painter.restore();
}

} // namespace

ReportArt ReportArt::fromSettings()
{
    const DeploymentSettings &s = deploymentSettings();
    ReportArt art;
    // A text that cannot be converted leaves its header line empty, and the report is still made.
    art.header.institution = fromQt(s.institution).value_or(std::string());
    art.header.teacher = fromQt(s.teacher).value_or(std::string());
    art.logo = settingsPicture(QStringLiteral("logo.png")).toImage();
    return art;
}

void paintReportPage(QPainter &painter, const ReportContents &report, const ReportArt &art)
{
    const ReportPageLayout page = LayOutReportPage(report, art.header);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The title band: the whole printable area, white.
    painter.fillRect(QRectF(0, 0, PrintableWidthMm, PrintableHeightMm), Qt::white);

    // thinPen reads the painter's transform, so the caller must have set its scale before this
    // point.
    painter.setPen(thinPen(painter));
    for (const PageShape &shape : page.shapes)
        drawShape(painter, shape);

    if (!art.logo.isNull())
        painter.drawImage(QRectF(page.logo.x, page.logo.y, page.logo.width, page.logo.height), art.logo);

    // Labels come last: each puts a white ground behind its text, which has to cover the frames
    // and rules beneath it.
    for (const PageLabel &label : page.labels)
        drawLabel(painter, label);
    painter.restore();
}

void paintReportSheet(QPainter &painter, const ReportContents &report, const ReportArt &art)
{
    painter.save();
    painter.fillRect(QRectF(0, 0, PaperWidthMm, PaperHeightMm), Qt::white);
    // Moves the origin from the paper's corner to that of the printable area, where
    // paintReportPage expects it.
    painter.translate(PageMarginMm, PageMarginMm);
    paintReportPage(painter, report, art);
    painter.restore();
}

namespace {

void setUpReportPageLayout(QPagedPaintDevice &device)
{
    // One by one, so that a printer whose least margins are wider keeps the
    // paper and the orientation all the same.
    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm), QPageLayout::Millimeter);
}

} // namespace

PrintOutcome printReport(QPagedPaintDevice &device, const ReportContents &report, const ReportArt &art,
                         const std::function<void()> &begun)
{
    // Set before the painter begins, so that the first page already has this layout.
    setUpReportPageLayout(device);
    QPainter painter;
    if (!painter.begin(&device))
        return PrintOutcome::CannotBegin;
    // The default argument is an empty function, and calling that would throw.
    if (begun)
        begun();
    painter.save();
    // Each axis uses its own resolution; at 1200 dots per inch a millimetre is about 47.2 dots.
    painter.scale(device.logicalDpiX() / MmPerInch, device.logicalDpiY() / MmPerInch);
    painter.setRenderHint(QPainter::Antialiasing);
    paintReportPage(painter, report, art);
    painter.restore();
    // Ended by hand because the painter's destructor would lose the result that tells Printed from
    // Failed.
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

bool writeReportDocument(QPagedPaintDevice &device, const ReportContents &report, const ReportArt &art)
{
    return printReport(device, report, art) == PrintOutcome::Printed;
}

QImage renderReportImage(const ReportContents &report, const ReportArt &art, double dotsPerInch)
{
    const double dotsPerMm = dotsPerInch / MmPerInch;
    // Rounded to whole pixels: 215.9 by 279.4 mm at 96 dots per inch gives 816 by 1056.
    QImage image(QSize(static_cast<int>(std::lround(PaperWidthMm * dotsPerMm)),
                       static_cast<int>(std::lround(PaperHeightMm * dotsPerMm))),
                 QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerMm * 1000));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage has undefined pixels, and rounding can leave an edge that the sheet does not
    // quite cover.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(dotsPerMm, dotsPerMm);
    paintReportSheet(painter, report, art);
    // Painting ends before the image is handed back, so no painter is still active on it.
    painter.end();
    return image;
}

} // namespace dozura
