// The report commands in the main window: "&Opções" -> "Relatórios" -> a
// module, with the preview window created after the main window.

#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPdfWriter>
#include <QPushButton>

#include "screens/reports/previewwindow.h"
#include "storage/cp1252.h"
#include "tests/support/pdfwords.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using namespace dozura::test;

namespace {

// Each print job gets a new QPdfWriter on the same path, so a later job replaces the file of an
// earlier one. The caller owns the device, and a test reads the pages back from path_.
class PdfFilePrinter : public ReportPrinter {
public:
    explicit PdfFilePrinter(QString path) : path_(std::move(path)) {}
    std::unique_ptr<QPagedPaintDevice> openJob() override { return std::make_unique<QPdfWriter>(path_); }

private:
    QString path_;
};

// The program's start: the main window with its preview window.
struct ReportWindow {
    // The printer takes its path from dir, which works only because dir is declared before
    // printer: members are built in declaration order.
    ReportWindow() : printer(dir.filePath(QStringLiteral("printed.pdf")))
    {
        preview = std::make_unique<PreviewWindow>(f.user, printer);
        // The fixture gets the bare pointer; ownership stays with the unique_ptr here, and the
        // pointer is set before the start.
        f.preview = preview.get();
        f.startAtModuleMenu("Ana", "Lima");
    }
    // The main window goes first. Left to member order, preview, declared last, would be destroyed
    // while the window still lived.
    ~ReportWindow()
    {
        f.window.reset();
        preview.reset();
    }
    QAction *action(const char *name) const { return f.find<QAction>(name); }

    QTemporaryDir dir;
    WindowFixture f;
    PdfFilePrinter printer;
    std::unique_ptr<PreviewWindow> preview;
};

QString utf8(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

} // namespace

// Each slot builds its own ReportWindow, so the disk, the messages and the preview begin anew for
// every test.
class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    void registeredStudentOpensEachReport();
    void anotherStudentsDiskThroughTheMenu();
    void printFromTheMenu();
};

void TestReportWindow::registeredStudentOpensEachReport()
{
    ReportWindow w;
    QAction *sentential = w.action("ClculoSentencial1");
    QAction *predicate = w.action("ClculodePredicados1");
    QVERIFY(sentential && predicate);
    QCOMPARE(test::named<QMenu>(*w.f.window, "Relatrios1")->actions(), QList<QAction *>({sentential, predicate}));
    QVERIFY(test::named<QMenu>(*w.f.window, "Opes1")->isEnabled());
    QVERIFY(w.preview->isHidden());

    // A solve held in memory: the command saves it before the report reads
    // the disk.
    w.f.window->run().recordSolve(40, "1//2///3 min 4 s");
    sentential->trigger();
    QVERIFY(w.f.user.messages.empty());
    QVERIFY(w.preview->isVisible());
    QCOMPARE(w.preview->report()->module, Module::Sentential);
    QCOMPARE(utf8(w.preview->report()->studentLine), QStringLiteral("Aluno: Ana Lima"));
    // Slot 40 comes out as the fourth line of the third section. Its text "1//2///3 min 4 s" holds
    // the solved mark 1, then the attempts 2, then the time.
    QCOMPARE(utf8(w.preview->report()->sections[2].lines[3]),
             QString::fromUtf8("Exercício 4 - tentativas: 2, tempo: 3 min 4 s"));
    QCOMPARE(w.f.drive.readScrambled("id.txt").line(40), std::string("1//2///3 min 4 s"));

    // Set between the two reports, so that finding 60 after the second one proves that a new
    // report keeps the chosen zoom.
    test::named<QComboBox>(*w.preview, "CBxZoom")->setEditText(QStringLiteral("60"));
    predicate->trigger();
    QVERIFY(w.f.user.messages.empty());
    QVERIFY(w.preview->isVisible());
    QCOMPARE(w.preview->report()->module, Module::Predicate);
    QCOMPARE(w.preview->report()->sections.size(), std::size_t(3));
    QCOMPARE(test::named<ReportPageView>(*w.preview, "QRPreview")->zoom(), 60);
    // The main window stays usable: the preview is modeless.
    QVERIFY(!w.preview->isModal());
    QVERIFY(w.f.window->isVisible() && w.f.window->isEnabled());
}

void TestReportWindow::anotherStudentsDiskThroughTheMenu()
{
    ReportWindow w;
    // The disk changes hands after the start, while the window still holds Ana's run. The command
    // then gives one message, opens no report and takes over Bia's record, which stays on the disk
    // as it was.
    w.f.putRecord(registeredRecord("Bia", "Costa"));
    w.action("ClculodePredicados1")->trigger();
    QCOMPARE(w.f.user.messages.size(), std::size_t(1));
    QVERIFY(w.preview->isHidden());
    QCOMPARE(w.f.find<QLabel>("LBNome1")->text(), QStringLiteral("Bia"));
    QCOMPARE(w.f.drive.readScrambled("id.txt").line(1), std::string("Bia"));
}

void TestReportWindow::printFromTheMenu()
{
    // The printed file is read back through pdftotext; without the tool the test is skipped, not
    // failed.
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    ReportWindow w;
    w.action("ClculoSentencial1")->trigger();
    QTest::mouseClick(test::named<QPushButton>(*w.preview, "BtnPrint"), Qt::LeftButton);
    // Printing also closes the preview, so the file is read only after the click has been fully
    // handled.
    QVERIFY(w.preview->isHidden());
    const QList<PdfPage> pages = readPdfWords(w.dir.filePath(QStringLiteral("printed.pdf")));
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().find(QStringLiteral("Aluno: Ana Lima")));
    QVERIFY(pages.first().find(QString::fromUtf8("Construção de Tabelas")));
}

QTEST_MAIN(TestReportWindow)
#include "test_reportwindow.moc"
