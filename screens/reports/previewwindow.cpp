/*
 * Shows one report at a time in a window of fixed size, with zoom and printing. The window owns
 * the report in report_ and lends the page view a raw pointer to it; preview and printing draw
 * with the same art_. Text from the zoom box goes through zoomTextChanged to the page view, and
 * each program-made show writes the view's zoom back to the box. Printing keeps a strict order:
 * the job is opened, painted by printReport, then handed over by jobTaken.
 */
#include "screens/reports/previewwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>

#include <optional>

#include "shell/look.h"
#include "shell/textedge.h"
#include "storage/cp1252.h"
#include "storage/userport.h"

namespace dozura {

using namespace literals;

namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 573;

QPushButton *button(QWidget *parent, const char *name, const QRect &geometry, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFont(look::arial(16, true));
    return b;
}

} // namespace

PreviewWindow::PreviewWindow(UserPort &user, ReportPrinter &printer, QWidget *parent)
    : QWidget(parent, Qt::Window), user_(user), printer_(printer), art_(ReportArt::fromSettings())
{
    setObjectName(QStringLiteral("FrmPreview"));
    setWindowTitle(QString::fromUtf8("Relatório"));
    // A single fixed border with the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);

    QRPreview = new ReportPageView(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    QRPreview->setGeometry(0, 0, 697, 569);

    BtnClose = button(this, "BtnClose", QRect(707, 5, 82, 26), QStringLiteral("Fechar"));
    BtnPrint = button(this, "BtnPrint", QRect(707, 39, 82, 26), QStringLiteral("Imprimir"));

    Label1 = new QLabel(QStringLiteral("Zoom"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(look::arial(16, true));
    Label1->setGeometry(736, 88, 43, 19);

    CBxZoom = new QComboBox(this);
    CBxZoom->setObjectName(QStringLiteral("CBxZoom"));
    CBxZoom->setEditable(true);
    CBxZoom->setInsertPolicy(QComboBox::NoInsert);
    // No completion: "1" typed stays "1" and "15" stays 15 per cent, rather
    // than growing into the entries "100" and "150".
    CBxZoom->setCompleter(nullptr);
    CBxZoom->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"),
                       QStringLiteral("125"), QStringLiteral("150"), QStringLiteral("175"), QStringLiteral("200")});
    CBxZoom->setGeometry(737, 112, 47, 21);
    // Adding entries to an empty box selects the first, "25". The page's own zoom replaces it
    // here, before the connection below, so neither change reaches the page.
    CBxZoom->setEditText(QString::number(QRPreview->zoom()));

    connect(CBxZoom, &QComboBox::editTextChanged, this, &PreviewWindow::zoomTextChanged);
    connect(BtnPrint, &QPushButton::clicked, this, &PreviewWindow::printShownReport);
    connect(BtnClose, &QPushButton::clicked, this, &PreviewWindow::closePreview);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::ShowReport(ReportContents report)
{
    auto bound = std::make_unique<ReportContents>(std::move(report));
    // The view is rebound before report_ lets go of the old report. In the other order its raw
    // pointer would for a moment point at freed memory.
    QRPreview->setPage(bound.get(), &art_);
    report_ = std::move(bound); // the report shown before goes here
    show();
    raise();
    activateWindow();
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // window then stays where the user put it.
    if (event->spontaneous())
        return;
    if (const QScreen *s = screen()) {
        // The frame, title bar included, is what gets centred, and move() takes the frame's
        // corner.
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    // The box tells the zoom in force, so that box and page agree.
    const QSignalBlocker quiet(CBxZoom);
    // A refused entry such as "1" can be left in the box while the page keeps its old zoom.
    CBxZoom->setEditText(QString::number(QRPreview->zoom()));
}

void PreviewWindow::zoomTextChanged(const QString &text)
{
    // Runs on each edit, so half-typed text arrives too: on the way to 150, "1" is refused and
    // "15" is applied. Text that gives no number changes nothing.
    if (const std::optional<int> zoom = zoomFromText(fromQtForComparison(text)))
        QRPreview->setZoom(*zoom);
}

void PreviewWindow::printShownReport()
{
    if (!report_) {
        hide();
        return;
    }
    std::unique_ptr<QPagedPaintDevice> job = printer_.openJob();
    if (!job) {
        // Nothing has been hidden yet, so the preview stays open with this message.
        user_.showMessage("Não há nenhuma impressora instalada neste computador. "
                          "O relatório não pôde ser impresso."_cp);
        return;
    }
    // The dialog lives through the painting; it shows once the printer has
    // taken the job, with the preview gone.
    std::optional<QProgressDialog> progress;
    // The callback runs inside printReport once the painter has begun. If the device refuses, the
    // window is not hidden and progress stays empty.
    const PrintOutcome outcome = printReport(*job, *report_, art_, [&] {
        hide();
        // The null button text leaves out the cancel button, and the range 0 to 1 makes the whole
        // print a single step.
        progress.emplace(QString::fromUtf8("Imprimindo o relatório..."), QString(), 0, 1);
        progress->setObjectName(QStringLiteral("PrintProgress"));
        progress->setWindowTitle(QString::fromUtf8("Relatório"));
        progress->setWindowModality(Qt::ApplicationModal);
        // Without this Qt would wait its default four seconds before showing the dialog.
        progress->setMinimumDuration(0);
        progress->setValue(0);
    });
    // jobTaken comes second because the output is complete only after the painter has ended; for
    // any other outcome it is not called.
    const bool taken = outcome == PrintOutcome::Printed && printer_.jobTaken(*job);
    if (progress)
        progress->setValue(1);
    switch (outcome) {
    case PrintOutcome::Printed:
        // A queue that refuses jobs is a printer that cannot be used: the
        // preview comes back, as for a printer that cannot begin.
        if (!taken) {
            show();
            user_.showMessage("Não foi possível usar a impressora. O relatório não pôde ser impresso."_cp);
        }
        break;
    case PrintOutcome::CannotBegin:
        user_.showMessage("Não foi possível usar a impressora. O relatório não pôde ser impresso."_cp);
        break;
    case PrintOutcome::Failed:
        user_.showMessage("A impressão do relatório falhou. Verifique a impressora e tente novamente."_cp);
        break;
    }
}

void PreviewWindow::closePreview()
{
    hide();
}

} // namespace dozura
