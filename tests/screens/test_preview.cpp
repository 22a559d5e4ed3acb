// The preview window: its controls, the zoom box, binding one report after
// another, closing, and printing through a printer that writes a PDF file.

#include <QtTest>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

#include "shell/look.h"
#include "screens/reports/previewwindow.h"
#include "tests/support/pdfwords.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using namespace dozura::test;

namespace {

// Stands for the default printer: each job is a PDF file.
class PdfFilePrinter : public ReportPrinter {
public:
    // The path stays the same for the printer's whole life, so a second job would write over the
    // file of the first.
    explicit PdfFilePrinter(QString path) : path_(std::move(path)) {}
    std::unique_ptr<QPagedPaintDevice> openJob() override
    {
        // Counted before the test for an installed printer, so the number tells how often a job
        // was asked for, not how many files were written.
        ++jobs;
        // Null stands for a computer without a printer. The preview has to tell this apart from a
        // device that is handed out but cannot be painted on, since the two lead to different
        // messages.
        if (!installed)
            return nullptr;
        // QPdfWriter opens its file when painting begins and not when it is built, so even a path
        // that cannot be written gives a device here.
        return std::make_unique<QPdfWriter>(path_);
    }
    int jobs = 0;
    bool installed = true;

private:
    QString path_;
};

// The module and the first name are what varies between reports, so a test can see from the
// student line and the colours which report the window holds.
ReportContents report(Module m, const char *firstName = "Ana")
{
    LineList r = registeredRecord(firstName, "Lima");
    r.setLine(20, "1//3///2 min 5 s");
    return BuildReport(m, r, ",");
}

// Peak resident memory of the process, in kB (Linux).
long peakMemoryKb()
{
    // VmHWM is a high-water mark: it does not fall when memory is released, so even a short-lived
    // large image between two readings shows in their difference. A result of -1 means that it
    // cannot be read, and the caller then skips its test.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmHWM:    51234 kB" loses its first six characters and the blanks around the
    // rest; what stands before the next blank, 51234, is the number.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Pixels of the viewport near pure red and near pure blue.
QPair<int, int> redAndBlue(const QImage &image, const QRect &area)
{
    // The limits leave out the pale edge pixels of smoothed letters: (255, 0, 0) counts as red,
    // (255, 128, 128) as neither. QRect's bottom() and right() are the last row and column inside
    // it, hence the <= in both loops. The area must lie within the image.
    int red = 0, blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                ++red;
            if (c.blue() > 200 && c.red() < 90 && c.green() < 90)
                ++blue;
        }
    return {red, blue};
}

// A real QPrinter whose output goes to a PDF file instead of a queue.
class FilePrinter : public ReportPrinter {
public:
    explicit FilePrinter(QString path) : path_(std::move(path)) {}
    std::unique_ptr<QPagedPaintDevice> openJob() override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path_);
        // The sheet starts out as A4 in landscape, so the Letter portrait size found in the file
        // can only come from the page setup made by the print job.
        printer->setPageSize(QPageSize(QPageSize::A4)); // the job makes it Letter
        printer->setPageOrientation(QPageLayout::Landscape);
        return printer;
    }

private:
    QString path_;
};

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and for a data-driven one
// around each row, so a test starts with a hidden preview, no messages and no printed file.
// ShowReport() binds a report and shows the window, the text of CBxZoom sets the zoom of the page
// view QRPreview, and printing asks the ReportPrinter for a device to paint on.
class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAndControls();
    void zoomByWholeText_data();
    void zoomByWholeText();
    void pickingAnEntry();
    void typingKeyByKey();
    void scrollBarsMoveThePage();
    void zoomKeepsThePointInTheMiddle();
    void rebindingKeepsTheZoom();
    void closingKeepsZoomAndReport();
    void boxShowsTheZoomInForce();
    void printsOneCopyAndHides();
    void printsOnAQPrinter();
    void noPrinterInstalled();
    void printerCannotBeUsed();
    void defaultPrinterWithoutPrinters();
    void memoryStaysBoundedAtGreatestZoom();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MessageRecorder> user_;
    std::unique_ptr<PdfFilePrinter> printer_;
    // Declared after the recorder and the printer it is built on. Members are destroyed in reverse
    // order, so it goes before them even when cleanup() has not run.
    std::unique_ptr<PreviewWindow> preview_;
    QString pdfPath_;
};

void TestPreview::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    pdfPath_ = dir_->filePath(QStringLiteral("printed.pdf"));
    user_ = std::make_unique<MessageRecorder>();
    printer_ = std::make_unique<PdfFilePrinter>(pdfPath_);
    preview_ = std::make_unique<PreviewWindow>(*user_, *printer_);
}

void TestPreview::cleanup()
{
    // The preview goes first because it was built on the recorder and the printer. The folder goes
    // last, and its removal deletes the printed PDF.
    preview_.reset();
    printer_.reset();
    user_.reset();
    dir_.reset();
}

void TestPreview::windowAndControls()
{
    PreviewWindow &p = *preview_;
    QVERIFY(p.isHidden());
    QCOMPARE(p.windowTitle(), QString::fromUtf8("Relatório"));
    QCOMPARE(p.size(), QSize(792, 573));
    // Equal limits fix the window's size, which the controls need, since they are checked at fixed
    // positions.
    QCOMPARE(p.minimumSize(), p.maximumSize());
    QVERIFY(!(p.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(p.windowFlags() & Qt::WindowCloseButtonHint);

    QCOMPARE(p.findChild<ReportPageView *>(QStringLiteral("QRPreview")), test::named<ReportPageView>(p, "QRPreview"));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->geometry(), QRect(0, 0, 697, 569));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 100);
    struct Control {
        const char *name;
        QRect geometry;
        const char *text;
    };
    for (const Control &c : {Control{"BtnClose", {707, 5, 82, 26}, "Fechar"},
                             Control{"BtnPrint", {707, 39, 82, 26}, "Imprimir"},
                             Control{"Label1", {736, 88, 43, 19}, "Zoom"}}) {
        QWidget *w = p.findChild<QWidget *>(QString::fromLatin1(c.name));
        QVERIFY2(w, c.name);
        QCOMPARE(w->geometry(), c.geometry);
        // Label1 is not a button, so the first cast gives null for it and its text is read as a
        // QLabel's. A control of a third kind could not be added to this list without another
        // case.
        const QString text = qobject_cast<QPushButton *>(w) ? qobject_cast<QPushButton *>(w)->text()
                                                            : qobject_cast<QLabel *>(w)->text();
        QCOMPARE(text, QString::fromLatin1(c.text));
        QCOMPARE(w->font().pixelSize(), 16);
        QVERIFY(w->font().bold());
        QCOMPARE(w->font().families(), look::arialFamilies());
    }
    QComboBox *box = p.findChild<QComboBox *>(QStringLiteral("CBxZoom"));
    QVERIFY(box && box->isEditable());
    QCOMPARE(box->geometry(), QRect(737, 112, 47, 21));
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    QCOMPARE(entries, QStringList({"25", "50", "75", "100", "125", "150", "175", "200"}));
    QCOMPARE(box->currentText(), QStringLiteral("100"));

    // Shown with a report, the window stands in the middle of the screen.
    p.ShowReport(report(Module::Sentential));
    QVERIFY(p.isVisible());
    // The available area leaves out desktop panels. Two pixels in all are allowed because these
    // centres are whole numbers, and an even width or height has no pixel exactly in its middle.
    const QPoint middle = p.screen()->availableGeometry().center();
    QVERIFY((p.frameGeometry().center() - middle).manhattanLength() <= 2);
}

void TestPreview::zoomByWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zoom");
    // A text takes effect when the whole of it is a whole number in range: 2 and 2000 are
    // accepted, 1 and 5000 are not. The 100 expected for the refused rows is the zoom that was in
    // force before, not a default put in its place.
    QTest::newRow("50") << "50" << 50;
    QTest::newRow("2000") << "2000" << 2000;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("1") << "1" << 100;
    QTest::newRow("0") << "0" << 100;
    QTest::newRow("5000") << "5000" << 100;
    QTest::newRow("abc") << "abc" << 100;
    QTest::newRow("empty") << "" << 100;
    QTest::newRow("fraction") << "12.5" << 100;
}

void TestPreview::zoomByWholeText()
{
    QFETCH(QString, text);
    QFETCH(int, zoom);
    preview_->ShowReport(report(Module::Sentential));
    // As a paste: the whole text replaced at once.
    test::named<QComboBox>(*preview_, "CBxZoom")->lineEdit()->selectAll();
    // insert() replaces the selected text in one step, so the box does not pass through shorter
    // numbers as it does with typing. For the empty row it merely deletes the selection.
    test::named<QComboBox>(*preview_, "CBxZoom")->lineEdit()->insert(text);
    QCOMPARE(test::named<QComboBox>(*preview_, "CBxZoom")->currentText(), text);
    QCOMPARE(test::named<ReportPageView>(*preview_, "QRPreview")->zoom(), zoom);
    QVERIFY(user_->messages.empty());
    const QSizeF natural = ReportPageView::naturalPaperSize();
    // The width is exact and not rounded to whole pixels: at 2 per cent 816 becomes 16.32, at 2000
    // per cent 16320.
    QCOMPARE(test::named<ReportPageView>(*preview_, "QRPreview")->paperRect().width(), natural.width() * zoom / 100);
}

void TestPreview::pickingAnEntry()
{
    preview_->ShowReport(report(Module::Sentential));
    test::named<QComboBox>(*preview_, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(*preview_, "CBxZoom")->findText(QStringLiteral("50")));
    QCOMPARE(test::named<ReportPageView>(*preview_, "QRPreview")->zoom(), 50);
    // Half the natural 816 x 1056 pixels of the Letter page, in the middle of the view.
    const QRectF paper = test::named<ReportPageView>(*preview_, "QRPreview")->paperRect();
    QCOMPARE(paper.size(), QSizeF(408, 528));
    const QSize view = test::named<ReportPageView>(*preview_, "QRPreview")->viewport()->size();
    // At 408 pixels the page is narrower than the view, so nothing is left to scroll sideways and
    // the page has to be centred.
    QCOMPARE(paper.center().x(), view.width() / 2.0);
}

void TestPreview::typingKeyByKey()
{
    preview_->ShowReport(report(Module::Sentential));
    // In an active window, so that nothing completes what the student types
    // into an entry of the list.
    QVERIFY(QTest::qWaitForWindowActive(preview_.get()));
    QLineEdit *edit = test::named<QComboBox>(*preview_, "CBxZoom")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // An emptied box is no number, so the page keeps its 100 per cent while the student goes on
    // typing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(test::named<QComboBox>(*preview_, "CBxZoom")->currentText(), QString());
    QCOMPARE(test::named<ReportPageView>(*preview_, "QRPreview")->zoom(), 100);
    QList<int> zooms;
    QStringList texts;
    for (const char *key : {"1", "5", "0"}) {
        QTest::keyClicks(edit, QString::fromLatin1(key));
        zooms << test::named<ReportPageView>(*preview_, "QRPreview")->zoom();
        texts << test::named<QComboBox>(*preview_, "CBxZoom")->currentText();
    }
    QCOMPARE(texts, QStringList({"1", "15", "150"}));
    // "1" is below the smallest zoom and leaves 100 in force; "15" is valid and takes effect at
    // once, although the student is still on the way to 150.
    QCOMPARE(zooms, QList<int>({100, 15, 150}));
    QCOMPARE(test::named<QComboBox>(*preview_, "CBxZoom")->currentText(), QStringLiteral("150"));
    QVERIFY(user_->messages.empty());
}

void TestPreview::scrollBarsMoveThePage()
{
    preview_->ShowReport(report(Module::Sentential));
    ReportPageView *view = test::named<ReportPageView>(*preview_, "QRPreview");
    const QRectF before = view->paperRect();
    QVERIFY(view->horizontalScrollBar()->maximum() > 100);
    QVERIFY(view->verticalScrollBar()->maximum() > 400);
    view->horizontalScrollBar()->setValue(60);
    view->verticalScrollBar()->setValue(300);
    // One step of a scroll bar is one pixel, and the paper moves against the bar: the value 300
    // puts its top edge 300 pixels higher.
    QCOMPARE(view->paperRect().topLeft(), before.topLeft() - QPointF(60, 300));
    // At 2000 per cent the bars reach the far corner of the enlarged page.
    view->setZoom(2000);
    // The page now measures 16320 x 21120 pixels. Less a view of at most 697 x 569, that leaves at
    // least 15623 and 20551 to scroll.
    QVERIFY(view->horizontalScrollBar()->maximum() > 15500);
    QVERIFY(view->verticalScrollBar()->maximum() > 20500);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const QRectF paper = view->paperRect();
    // Strictly less, so that with both bars at their ends a strip beyond the paper's right and
    // bottom edges is in view and the corner is not cut off.
    QVERIFY(paper.right() < view->viewport()->width());
    QVERIFY(paper.bottom() < view->viewport()->height());
}

// The point of the paper in the middle of the view, in pixels of the paper
// at 100 per cent.
QPointF paperPointInTheMiddle(const ReportPageView *view)
{
    const QRectF paper = view->paperRect();
    const QPointF middle(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
    // The distance from the paper's corner to the middle of the view is scaled back to 100 per
    // cent. With a view of 680 x 550 at zoom 200 and the paper's corner at (-500, -900), the
    // distance is (840, 1175) and the point is (420, 587.5).
    return (middle - paper.topLeft()) * (100.0 / view->zoom());
}

void TestPreview::zoomKeepsThePointInTheMiddle()
{
    preview_->ShowReport(report(Module::Sentential));
    ReportPageView *view = test::named<ReportPageView>(*preview_, "QRPreview");
    const QSizeF natural = ReportPageView::naturalPaperSize();
    const auto near = [](QPointF a, QPointF b, double within) {
        return std::abs(a.x() - b.x()) <= within && std::abs(a.y() - b.y()) <= within;
    };

    // A scrolled page, enlarged and reduced: the same point stays in the middle.
    view->horizontalScrollBar()->setValue(60);
    view->verticalScrollBar()->setValue(300);
    const QPointF point = paperPointInTheMiddle(view);
    for (int zoom : {200, 150, 125, 100}) {
        view->setZoom(zoom);
        // Scroll bars hold whole pixels, so the position may be off by a pixel of the screen,
        // which is 100 / zoom pixels of the paper: 0.5 at 200 per cent, 0.8 at 125.
        QVERIFY2(near(paperPointInTheMiddle(view), point, 100.0 / zoom),
                 qPrintable(QStringLiteral("at %1 per cent").arg(zoom)));
    }

    // 25 per cent: the whole page, centred; back at 100 the middle of the
    // page is in the middle of the view, not its bottom-right corner.
    test::named<QComboBox>(*preview_, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(*preview_, "CBxZoom")->findText(QStringLiteral("25")));
    const QRectF small = view->paperRect();
    const QSize viewport = view->viewport()->size();
    // At 25 per cent the page is 204 x 264 pixels and fits into the view, so the point scrolled to
    // before is given up and the middle of the page takes its place. On the way back to 100 that
    // is the point kept, (408, 528).
    QCOMPARE(small.center(), QPointF(viewport.width() / 2.0, viewport.height() / 2.0));
    test::named<QComboBox>(*preview_, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(*preview_, "CBxZoom")->findText(QStringLiteral("100")));
    QVERIFY(near(paperPointInTheMiddle(view), QPointF(natural.width() / 2, natural.height() / 2), 1));
    QVERIFY(view->paperRect().intersects(QRectF(QPointF(0, 0), viewport)));

    // "100" typed into a fresh preview, by way of 10 per cent.
    preview_ = std::make_unique<PreviewWindow>(*user_, *printer_);
    preview_->ShowReport(report(Module::Sentential));
    QVERIFY(QTest::qWaitForWindowActive(preview_.get()));
    view = test::named<ReportPageView>(*preview_, "QRPreview");
    QLineEdit *edit = test::named<QComboBox>(*preview_, "CBxZoom")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // "1" is refused, "10" shrinks the page to 81.6 x 105.6 pixels, which fits and is centred, and
    // "100" then enlarges it from its middle.
    QTest::keyClicks(edit, QStringLiteral("100"));
    QCOMPARE(view->zoom(), 100);
    QVERIFY(near(paperPointInTheMiddle(view), QPointF(natural.width() / 2, natural.height() / 2), 1));
}

void TestPreview::rebindingKeepsTheZoom()
{
    PreviewWindow &p = *preview_;
    p.ShowReport(report(Module::Sentential));
    test::named<QComboBox>(p, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(p, "CBxZoom")->findText(QStringLiteral("125")));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 125);
    test::named<ReportPageView>(p, "QRPreview")->verticalScrollBar()->setValue(500);
    const QImage sentential = test::named<ReportPageView>(p, "QRPreview")->viewport()->grab().toImage();

    p.ShowReport(report(Module::Predicate, "Bia"));
    QVERIFY(p.isVisible());
    QCOMPARE(p.report()->module, Module::Predicate);
    QCOMPARE(p.report()->studentLine, std::string("Aluno: Bia Lima"));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 125);
    QCOMPARE(test::named<QComboBox>(p, "CBxZoom")->currentText(), QStringLiteral("125"));
    // Page 1 from its top.
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->verticalScrollBar()->value(), 0);
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->horizontalScrollBar()->value(), 0);

    // The view paints the report now bound: the module title and the first
    // heading are blue, no longer red.
    const QImage predicate = test::named<ReportPageView>(p, "QRPreview")->viewport()->grab().toImage();
    // At 96 pixels an inch and 125 per cent a millimetre is 4.72 pixels, so the rectangle below
    // starts at (66, 232) and measures 283 x 75. It meets the titles only while both scroll bars
    // stand at 0, as checked above.
    const double pxPerMm = 96 / 25.4 * 1.25;
    const QRect titles(int(10 + 12 * pxPerMm), int(10 + 47 * pxPerMm), int(60 * pxPerMm), int(16 * pxPerMm));
    const auto [redNow, blueNow] = redAndBlue(predicate, titles);
    QVERIFY(blueNow > 200);
    QCOMPARE(redNow, 0);
    test::named<ReportPageView>(p, "QRPreview")->verticalScrollBar()->setValue(500);
    QVERIFY(test::named<ReportPageView>(p, "QRPreview")->viewport()->grab().toImage() != sentential);
}

void TestPreview::closingKeepsZoomAndReport()
{
    PreviewWindow &p = *preview_;
    p.ShowReport(report(Module::Sentential));
    test::named<QComboBox>(p, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(p, "CBxZoom")->findText(QStringLiteral("150")));
    QTest::mouseClick(test::named<QPushButton>(p, "BtnClose"), Qt::LeftButton);
    QVERIFY(p.isHidden());
    // Closing hides the window and keeps the object, so zoom and report are still there for the
    // next ShowReport().
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 150);
    QVERIFY(p.report());
    QCOMPARE(printer_->jobs, 0);

    p.ShowReport(report(Module::Predicate));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 150);
    QCOMPARE(test::named<QComboBox>(p, "CBxZoom")->currentText(), QStringLiteral("150"));

    // The close box only hides the window too.
    QVERIFY(p.close());
    QVERIFY(p.isHidden());
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 150);
    p.ShowReport(report(Module::Sentential));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 150);
}

void TestPreview::boxShowsTheZoomInForce()
{
    PreviewWindow &p = *preview_;
    p.ShowReport(report(Module::Sentential));
    test::named<QComboBox>(p, "CBxZoom")->setEditText(QStringLiteral("75"));
    test::named<QComboBox>(p, "CBxZoom")->setEditText(QStringLiteral("abc")); // ignored: the page stays at 75
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 75);
    p.closePreview();
    p.ShowReport(report(Module::Sentential));
    // The box still read "abc" when the window closed. Showing the window again writes the zoom in
    // force into it; otherwise box and page would disagree.
    QCOMPARE(test::named<QComboBox>(p, "CBxZoom")->currentText(), QStringLiteral("75"));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 75);
}

void TestPreview::printsOneCopyAndHides()
{
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    PreviewWindow &p = *preview_;
    p.ShowReport(report(Module::Predicate));
    test::named<QComboBox>(p, "CBxZoom")->setEditText(QStringLiteral("300")); // the zoom does not touch the paper
    QTest::mouseClick(test::named<QPushButton>(p, "BtnPrint"), Qt::LeftButton);
    QVERIFY(p.isHidden());
    QCOMPARE(printer_->jobs, 1);
    QVERIFY(user_->messages.empty());
    const QList<PdfPage> pages = readPdfWords(pdfPath_);
    QCOMPARE(pages.size(), 1);
    // Letter is 8.5 x 11 inches, and at 72 points an inch that makes 612 x 792.
    QCOMPARE(pages.first().width, 612.0); // Letter, portrait
    QCOMPARE(pages.first().height, 792.0);
    const std::optional<PdfWord> student = pages.first().find(QStringLiteral("Aluno: Ana Lima"));
    QVERIFY(student);
    // The margin of 10 mm and the 2.1 mm inside it make 12.1 mm, about 34.3 points; the tolerance
    // of 1.5 points is roughly half a millimetre.
    QVERIFY(std::abs(student->xMin - (10 + 2.1) * PointsPerMm) < 1.5);
    QVERIFY(pages.first().find(QString::fromUtf8("Cálculo de Predicados")));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 300);
}

void TestPreview::printsOnAQPrinter()
{
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // Declared before the preview that uses it, so that it outlives the preview at the end of the
    // test.
    FilePrinter printer(pdfPath_);
    PreviewWindow p(*user_, printer);
    p.ShowReport(report(Module::Sentential));
    p.printShownReport();
    QVERIFY(p.isHidden());
    const QList<PdfPage> pages = readPdfWords(pdfPath_);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().width, 612.0);
    QCOMPARE(pages.first().height, 792.0);
    // The printer's painter starts at the 10 mm margins, as the page expects.
    const std::optional<PdfWord> title = pages.first().find(QString::fromUtf8("Relatório de Desempenho"));
    QVERIFY(title);
    QVERIFY(std::abs(title->xMin - (10 + 2.1) * PointsPerMm) < 1.5);
    // 31.2 mm is about 88.4 points. A painter that started at the edge of the sheet would be off
    // by 10 mm, some 28 points, far more than the tolerance.
    QVERIFY(std::abs(title->yMin - (10 + 21.2) * PointsPerMm) < 1.5);
}

void TestPreview::noPrinterInstalled()
{
    printer_->installed = false;
    PreviewWindow &p = *preview_;
    p.ShowReport(report(Module::Sentential));
    p.printShownReport();
    QCOMPARE(user_->texts(), QStringList{QString::fromUtf8("Não há nenhuma impressora instalada neste computador. "
                                                           "O relatório não pôde ser impresso.")});
    // The window stays open after a failure, whereas a successful print hides it, so the student
    // still has the report on the screen.
    QVERIFY(p.isVisible());
    QVERIFY(!QFile::exists(pdfPath_));
}

void TestPreview::printerCannotBeUsed()
{
    // The folder does not exist, so openJob() hands out a device and counts the job, but painting
    // on it cannot start. This is the second kind of failure, with a message of its own.
    PdfFilePrinter broken(QStringLiteral("/nonexistent-folder/printed.pdf"));
    PreviewWindow p(*user_, broken);
    p.ShowReport(report(Module::Sentential));
    p.printShownReport();
    QCOMPARE(broken.jobs, 1);
    QCOMPARE(user_->texts(),
             QStringList{QString::fromUtf8("Não foi possível usar a impressora. O relatório não pôde ser impresso.")});
    QVERIFY(p.isVisible());
}

void TestPreview::defaultPrinterWithoutPrinters()
{
    // The result depends on the computer: with a printer present, openJob() may hand out a real
    // device, so the check makes sense only where the list is empty.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed here");
    DefaultPrinter printer;
    QVERIFY(!printer.openJob());
}

void TestPreview::memoryStaysBoundedAtGreatestZoom()
{
    if (peakMemoryKb() < 0)
        QSKIP("no /proc/self/status here");
    PreviewWindow &p = *preview_;
    p.ShowReport(report(Module::Sentential));
    (void)test::named<ReportPageView>(p, "QRPreview")->viewport()->grab();
    // Read after a first painting, so the memory taken by fonts and the first picture of the view
    // belongs to the starting value and is not charged to the zoom.
    const long before = peakMemoryKb();
    test::named<QComboBox>(p, "CBxZoom")->setEditText(QStringLiteral("2000"));
    QCOMPARE(test::named<ReportPageView>(p, "QRPreview")->zoom(), 2000);
    QScrollBar *h = test::named<ReportPageView>(p, "QRPreview")->horizontalScrollBar(), *v = test::named<ReportPageView>(p, "QRPreview")->verticalScrollBar();
    for (double at : {0.0, 0.05, 0.5, 1.0}) {
        h->setValue(int(h->maximum() * at));
        v->setValue(int(v->maximum() * at));
        // grab() paints the view at once, so every position of the loop is really drawn and adds
        // its cost to the peak.
        const QImage shown = test::named<ReportPageView>(p, "QRPreview")->viewport()->grab().toImage();
        QVERIFY(!shown.isNull());
    }
    // The whole page at 2000 per cent would be 16320 x 21120 pixels, over a
    // gigabyte; painting only the part in view stays far below.
    const long grownKb = peakMemoryKb() - before;
    // The limit is 150 MB. The whole page in four bytes a pixel would take about 1.38 GB, so even
    // one full-size image would go far beyond it.
    QVERIFY2(grownKb < 150 * 1024, qPrintable(QString::number(grownKb)));
}

// QTEST_MAIN makes the application object before the tests run, which the widgets need. The moc
// output follows because the class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestPreview)
#include "test_preview.moc"
