#pragma once
// PreviewWindow: the report preview window. One for the whole run, hidden
// until a report command shows a report in it; closing only hides it. The
// zoom belongs to the window and carries over from report to report.

#include <QWidget>

#include <memory>

#include "screens/reports/reportpageview.h"
#include "screens/reports/reportprinter.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace dozura {

class UserPort;

class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    PreviewWindow(UserPort &user, ReportPrinter &printer, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // Binds the page control to the report (the one shown before is
    // released), then shows the window and brings it to the front.
    void ShowReport(ReportContents report);
    const ReportContents *report() const { return report_.get(); }

    // The zoom box's text, "Imprimir" and "Fechar".
    void zoomTextChanged(const QString &text);
    void printShownReport();
    void closePreview();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ReportPageView *QRPreview = nullptr;
    QPushButton *BtnClose = nullptr;
    QPushButton *BtnPrint = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *CBxZoom = nullptr;
    UserPort &user_;
    ReportPrinter &printer_;
    const ReportArt art_;
    std::unique_ptr<ReportContents> report_;
};

} // namespace dozura
