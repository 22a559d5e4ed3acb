#pragma once
// The page control of the preview: one report page on a grey ground, at a
// zoom in per cent of its natural size (the paper at 96 dots per inch), moved
// by both scroll bars. Each paint draws only the part in view, through the
// page's painting routine with a scaled painter, so that no zoom needs an
// image of the whole enlarged page.

#include <QAbstractScrollArea>
#include <QRectF>

#include "screens/reports/reportpainter.h"
#include "rules/reports/zoom.h"

namespace dozura {

class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The page shown, or none; neither is owned. Shows the page from its top.
    void setPage(const ReportContents *report, const ReportArt *art);
    const ReportContents *report() const { return report_; }

    int zoom() const { return zoom_; }
    // A zoom outside 2 to 2000 per cent leaves the zoom as it was.
    void setZoom(int percent);

    // The paper's natural size in pixels.
    static QSizeF naturalPaperSize();
    // Where the paper lies in the viewport, in viewport pixels.
    QRectF paperRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF paperSize() const; // at the zoom in force
    void updateScrollBars();

    const ReportContents *report_ = nullptr;
    const ReportArt *art_ = nullptr;
    int zoom_ = InitialZoom;
};

} // namespace dozura
