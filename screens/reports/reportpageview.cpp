/*
 * Draws one report sheet in a scrollable view and works out where it lies at the zoom in force.
 * zoom_ gives the paper's size, and paperRect combines it with the view and the scroll bar values
 * into a place that painting and zooming share. A change of page, zoom or view size renews the bar
 * ranges, while a move of the bars only repaints. Report and art are borrowed, so the caller must
 * keep them alive while they are set.
 */
#include "screens/reports/reportpageview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace dozura {

namespace {

constexpr double NaturalDotsPerInch = 96.0;
constexpr double MmPerInch = 25.4;
constexpr int Gap = 10;        // grey ground around the paper
constexpr int ShadowOffset = 3;
const QColor GroundColour(128, 128, 128);
const QColor PaperShadow(64, 64, 64);

} // namespace

ReportPageView::ReportPageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Bars that are always shown keep the viewport's size the same at every zoom; bars that came
    // and went would change it in the middle of setZoom.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The page moves while a thumb is dragged.
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    // paintEvent fills the exposed area itself, so a background fill before it would be wasted.
    viewport()->setAutoFillBackground(false);
    updateScrollBars();
}

QSizeF ReportPageView::naturalPaperSize()
{
    // A paper 215.9 mm wide gives 215.9 / 25.4 * 96 = 816 pixels.
    return {PaperWidthMm / MmPerInch * NaturalDotsPerInch, PaperHeightMm / MmPerInch * NaturalDotsPerInch};
}

QSizeF ReportPageView::paperSize() const
{
    return naturalPaperSize() * (zoom_ / 100.0);
}

// With either pointer null, only the grey ground is painted. The zoom is not touched.
void ReportPageView::setPage(const ReportContents *report, const ReportArt *art)
{
    report_ = report;
    art_ = art;
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportPageView::setZoom(int percent)
{
    if (!isAcceptedZoom(percent) || percent == zoom_)
        return;
    // The point of the paper in the middle of the view stays there, as a
    // share of the paper's width and height; the paper stands where it is
    // drawn, centred when it is smaller than the view.
    const QSize view = viewport()->size();
    const QPointF middle(view.width() / 2.0, view.height() / 2.0);
    // Taken before zoom_ changes, since paperRect reads both zoom_ and the bar values.
    const QRectF before = paperRect();
    // With a view 680 wide, a paper of 816 and the bar at 78, the left edge is at -68 and the
    // share is (340 + 68) / 816 = 0.5. At 200 per cent the bar then goes to 10 + 816 - 340 = 486.
    const double shareX = (middle.x() - before.left()) / before.width();
    const double shareY = (middle.y() - before.top()) / before.height();
    zoom_ = percent;
    // The ranges come first because a scroll bar clamps its value: the old maximum would cut the
    // new value short when zooming in.
    updateScrollBars();
    // A paper larger than the view lies at Gap - the scroll bar's value.
    const QSizeF after = paperSize();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(Gap + shareX * after.width() - middle.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(Gap + shareY * after.height() - middle.y())));
    viewport()->update();
}

void ReportPageView::updateScrollBars()
{
    const QSizeF paper = paperSize();
    const QSize view = viewport()->size();
    // Rounded up so that the last fraction of a pixel can be scrolled into view. 816 gives 836,
    // and a view of 680 leaves a bar maximum of 156.
    const int contentWidth = static_cast<int>(std::ceil(paper.width())) + 2 * Gap;
    const int contentHeight = static_cast<int>(std::ceil(paper.height())) + 2 * Gap;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

QRectF ReportPageView::paperRect() const
{
    // The tests below agree with updateScrollBars: the paper is centred on an axis just when that
    // bar's range is 0 to 0.
    const QSizeF paper = paperSize();
    const QSize view = viewport()->size();
    // A paper narrower than the view stands in its middle.
    const double x = paper.width() + 2 * Gap <= view.width() ? (view.width() - paper.width()) / 2.0
                                                               : Gap - horizontalScrollBar()->value();
    const double y = paper.height() + 2 * Gap <= view.height() ? (view.height() - paper.height()) / 2.0
                                                                 : Gap - verticalScrollBar()->value();
    return {QPointF(x, y), paper};
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    painter.fillRect(event->rect(), GroundColour);
    if (!report_ || !art_)
        return;
    const QRectF paper = paperRect();
    painter.fillRect(paper.translated(ShadowOffset, ShadowOffset), PaperShadow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(paper.topLeft());
    // One factor serves both axes, as width and height are scaled alike from millimetres.
    const double pixelsPerMm = paper.width() / PaperWidthMm;
    painter.scale(pixelsPerMm, pixelsPerMm);
    paintReportSheet(painter, *report_, *art_);
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportPageView::scrollContentsBy(int, int)
{
    // The paper's place is worked out afresh from the bars at each paint, so the distances moved
    // are not needed.
    viewport()->update();
}

} // namespace dozura
