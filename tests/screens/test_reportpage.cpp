// The report page as it comes out of the painting routine: the words of a
// PDF where the layout puts them, frames and rules and colours on an image,
// and the teachers' tool writing the same page.

#include <QtTest>

#include <QImage>
#include <QLocale>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

#include "shell/textedge.h"
#include "screens/reports/reportpainter.h"
#include "storage/cp1252.h"
#include "tests/support/pdfwords.h"
#include "tests/support/testsupport.h"

using namespace dozura;
using namespace dozura::test;

namespace {

// Ana Lima with a few solved exercises whose lines are easy to find.
LineList sampleRecord()
{
    LineList r = registeredRecord("Ana", "Lima");
    r.setLine(13, "1//2///0 min 40 s");   // sentential translation 1
    r.setLine(46, "1//4///1 min 60 s");   // sentential tables 10
    r.setLine(60, "1");                   // sentential proofs 12
    r.setLine(96, "1//9///12 min 3 s");   // predicate proofs 12
    return r;
}

const ReportArt &art()
{
    static const ReportArt a = ReportArt::fromSettings();
    return a;
}

ReportContents sample(Module m, const std::string &separator = ",")
{
    return BuildReport(m, sampleRecord(), separator);
}

QString writePdf(const QTemporaryDir &dir, const ReportContents &report, const char *name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QPdfWriter pdf(path);
    pdf.setResolution(1200);
    if (!writeReportDocument(pdf, report, art()))
        return {};
    return path;
}

double ptFromPrintableMm(double mm)
{
    return (PageMarginMm + mm) * PointsPerMm;
}

// Whether the image is dark somewhere within half a millimetre of the point
// (millimetres from the paper's corner).
bool darkNear(const QImage &image, double xMm, double yMm)
{
    const double dotsPerMm = image.dotsPerMeterX() / 1000.0;
    const int cx = int(std::lround(xMm * dotsPerMm)), cy = int(std::lround(yMm * dotsPerMm));
    const int reach = int(std::ceil(dotsPerMm / 2));
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Counts pixels of the colour (within a tolerance) in a box in millimetres.
int pixelsOfColour(const QImage &image, const QRectF &mm, QColor colour)
{
    const double dotsPerMm = image.dotsPerMeterX() / 1000.0;
    const QRect box = QRectF(mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm).toAlignedRect() & image.rect();
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60
                && std::abs(c.blue() - colour.blue()) < 60)
                ++n;
        }
    return n;
}

QString adminTool()
{
    return qEnvironmentVariable("DOZURA_BINARY_DIR") + QStringLiteral("/tools/dozura-admin");
}

} // namespace

class TestReportPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wordsStandWhereTheLayoutPutsThem_data();
    void wordsStandWhereTheLayoutPutsThem();
    void onePageOfLetter();
    void framesRulesAndColours();
    void longTextsStayInTheirColumns();
    void toolWritesTheSamePage_data();
    void toolWritesTheSamePage();
    void toolRefusesWrongArguments();

private:
    QTemporaryDir dir_;
    QList<PdfPage> cs_, cp_;
};

void TestReportPage::initTestCase()
{
    if (!havePdfToText())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY(dir_.isValid());
    cs_ = readPdfWords(writePdf(dir_, sample(Module::Sentential), "cs.pdf"));
    cp_ = readPdfWords(writePdf(dir_, sample(Module::Predicate), "cp.pdf"));
    QCOMPARE(cs_.size(), 1);
    QCOMPARE(cp_.size(), 1);
}

void TestReportPage::wordsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<double>("x");      // left edge, or the box's left edge for centred text
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("centredIn"); // box width of centred text, else 0
    QTest::addColumn<double>("points");
    const int cs = int(Module::Sentential), cp = int(Module::Predicate);
    const QString institution = toQt(art().header.institution);
    QTest::newRow("title") << cs << QString::fromUtf8("Relatório de Desempenho") << 2.1 << 21.2 << 0.0 << 16.0;
    QTest::newRow("student") << cs << "Aluno: Ana Lima" << 2.1 << 29.6 << 0.0 << 10.0;
    QTest::newRow("cs module") << cs << QString::fromUtf8("Cálculo Sentencial") << 2.1 << 38.1 << 0.0 << 12.0;
    QTest::newRow("cp module") << cp << QString::fromUtf8("Cálculo de Predicados") << 2.1 << 38.1 << 0.0 << 12.0;
    QTest::newRow("caption cs") << cs << QString::fromUtf8("Cálculo Sentencial:") << 88.9 << 24.3 << 0.0 << 10.0;
    QTest::newRow("line cs") << cp << QString::fromUtf8("Exercícios resolvidos: 3 Pontos: 3,57") << 88.9 << 30.7
                             << 0.0 << 10.0;
    QTest::newRow("caption cp") << cp << QString::fromUtf8("Cáculo de Predicados:") << 88.9 << 39.2 << 0.0 << 10.0;
    QTest::newRow("line cp") << cs << QString::fromUtf8("Exercícios resolvidos: 1 Pontos: 1,19") << 88.9 << 45.5
                             << 0.0 << 10.0;
    QTest::newRow("nota cs") << cs << "Nota total:" << 154.8 << 25.4 << 36.5 << 14.0;
    QTest::newRow("nota cp") << cp << "Nota total:" << 154.5 << 25.4 << 38.4 << 14.0;
    QTest::newRow("valor cs") << cs << "4,76" << 154.5 << 34.9 << 37.0 << 28.0;
    QTest::newRow("valor cp") << cp << "4,76" << 154.5 << 37.0 << 38.4 << 28.0;
    QTest::newRow("heading tra") << cs << QString::fromUtf8("Tradução de Expressões") << 2.1 << 46.6 << 0.0 << 12.0;
    QTest::newRow("heading sim cp") << cp << QString::fromUtf8("Simbolização de Expressões") << 2.1 << 97.4 << 0.0
                                    << 12.0;
    QTest::newRow("heading tab") << cs << QString::fromUtf8("Construção de Tabelas") << 2.1 << 148.2 << 0.0 << 12.0;
    QTest::newRow("heading dem cs") << cs << QString::fromUtf8("Demonstrações") << 2.1 << 199.0 << 0.0 << 12.0;
    QTest::newRow("heading dem cp") << cp << QString::fromUtf8("Demonstrações") << 2.1 << 150.3 << 0.0 << 12.0;
    QTest::newRow("tra 1") << cs << QString::fromUtf8("Exercício 1 - tentativas: 2, tempo: 0 min 40 s") << 2.1
                           << 55.0 << 0.0 << 10.0;
    QTest::newRow("tab 10, right column, fourth row")
        << cs << QString::fromUtf8("Exercício 10 - tentativas: 4, tempo: 1 min 60 s") << 88.9 << 156.6 + 3 * 6.35
        << 0.0 << 10.0;
    QTest::newRow("dem 12 cs, slot 1 alone") << cs << QString::fromUtf8("Exercício 12 - tentativas: , tempo:")
                                             << 88.9 << 207.4 + 5 * 6.35 << 0.0 << 10.0;
    QTest::newRow("dem 12 cp") << cp << QString::fromUtf8("Exercício 12 - tentativas: 9, tempo: 12 min 3 s") << 88.9
                               << 158.8 + 5 * 6.35 << 0.0 << 10.0;
    QTest::newRow("institution") << cs << institution << 2.1 << 2.1 << 0.0 << 20.0;
}

void TestReportPage::wordsStandWhereTheLayoutPutsThem()
{
    QFETCH(int, module);
    QFETCH(QString, phrase);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, centredIn);
    QFETCH(double, points);
    const PdfPage &page = (Module(module) == Module::Sentential ? cs_ : cp_).first();
    const std::optional<PdfWord> w = page.find(phrase);
    QVERIFY2(w, qPrintable(phrase + QStringLiteral(" not in: ") + page.text()));
    // Side bearings and the font's ascent leave the ink within a point or two
    // of the label's corner.
    const double tolerance = 1.5;
    if (centredIn > 0)
        QVERIFY2(std::abs((w->xMin + w->xMax) / 2 - ptFromPrintableMm(x + centredIn / 2)) < tolerance,
                 qPrintable(QString::number(w->xMin)));
    else
        QVERIFY2(std::abs(w->xMin - ptFromPrintableMm(x)) < tolerance, qPrintable(QString::number(w->xMin)));
    QVERIFY2(std::abs(w->yMin - ptFromPrintableMm(y)) < tolerance, qPrintable(QString::number(w->yMin)));
    // The box of the words is about as tall as the type.
    QVERIFY2(std::abs((w->yMax - w->yMin) - points * 1.117) < points * 0.2, qPrintable(QString::number(w->yMax - w->yMin)));
}

void TestReportPage::onePageOfLetter()
{
    for (const QList<PdfPage> *pages : {&cs_, &cp_}) {
        QCOMPARE(pages->first().width, 612.0);
        QCOMPARE(pages->first().height, 792.0);
    }
    // The predicate report has no truth-table section.
    QVERIFY(!cp_.first().find(QString::fromUtf8("Construção de Tabelas")));
    QCOMPARE(cs_.first().text().count(QString::fromUtf8("não resolvido")), 48 - 3);
    QCOMPARE(cp_.first().text().count(QString::fromUtf8("não resolvido")), 36 - 1);
}

void TestReportPage::framesRulesAndColours()
{
    const QImage cs = renderReportImage(sample(Module::Sentential), art(), 300);
    const QImage cp = renderReportImage(sample(Module::Predicate), art(), 300);
    QCOMPARE(cs.size(), QSize(2550, 3300));
    const double m = PageMarginMm;
    for (const QImage *page : {&cs, &cp}) {
        // Header frame: -0.3, -0.3, 195.3 x 18.5.
        for (double x : {20.0, 100.0, 200.0})
            QVERIFY(darkNear(*page, x, m - 0.3));
        QVERIFY(darkNear(*page, m - 0.3, m + 15));
        QVERIFY(darkNear(*page, m - 0.3 + 195.3, m + 15));
        QVERIFY(darkNear(*page, m + 100, m - 0.3 + 18.5));
        QVERIFY(!darkNear(*page, m + 100, m - 2));
        // Summary frame: 85.5, 22.2, 108.2 x 28.8.
        QVERIFY(darkNear(*page, m + 85.5, m + 49));
        QVERIFY(darkNear(*page, m + 85.5 + 108.2, m + 49));
        QVERIFY(darkNear(*page, m + 150, m + 22.2));
        QVERIFY(darkNear(*page, m + 120, m + 22.2 + 28.8));
        // Summary rule along the middle of its strip, 67.2 mm long.
        QVERIFY(darkNear(*page, m + 87, m + 35.7 + 1.45));
        QVERIFY(darkNear(*page, m + 150, m + 35.7 + 1.45));
        QVERIFY(!darkNear(*page, m + 155, m + 35.7 + 1.45));
        // The column rule of the translations, from the first row down 36 mm.
        QVERIFY(darkNear(*page, m + 84.7 + 1.2, m + 56));
        QVERIFY(darkNear(*page, m + 84.7 + 1.2, m + 90));
        QVERIFY(!darkNear(*page, m + 84.7 + 1.2, m + 53));
        // The rule under the translations, 190.8 mm long.
        QVERIFY(darkNear(*page, m + 3, m + 93.1 + 1.2));
        QVERIFY(darkNear(*page, m + 192, m + 93.1 + 1.2));
        QVERIFY(!darkNear(*page, m + 194.5, m + 93.1 + 1.2));
        // The logo is drawn in its box.
        QVERIFY(pixelsOfColour(*page, QRectF(m + 152.4, m + 2.1, 40.5, 8.7), Qt::white)
                < int(40.5 * 8.7 * 11.8 * 11.8 * 0.95));
    }
    // Truth tables only in the sentential report: their column rule and the
    // rule under them.
    QVERIFY(darkNear(cs, m + 85.9, m + 170));
    QVERIFY(darkNear(cs, m + 50, m + 194.7 + 1.2));
    QVERIFY(!darkNear(cp, m + 50, m + 194.7 + 1.2));
    // The predicate proofs stand higher: their column rule runs from 158.8
    // to 194.8, the sentential one from 207.4.
    QVERIFY(darkNear(cp, m + 85.9, m + 194));
    QVERIFY(!darkNear(cs, m + 85.9, m + 194));
    QVERIFY(darkNear(cs, m + 85.9, m + 210));
    QVERIFY(!darkNear(cp, m + 85.9, m + 210));

    // Module colours: the module title and the first heading.
    const QRectF title(m + 2.1, m + 38.1, 40, 4.5), heading(m + 2.1, m + 46.6, 40, 4.5);
    QVERIFY(pixelsOfColour(cs, title, Qt::red) > 100);
    QVERIFY(pixelsOfColour(cs, heading, Qt::red) > 100);
    QVERIFY(pixelsOfColour(cs, heading, Qt::blue) == 0);
    QVERIFY(pixelsOfColour(cp, title, Qt::blue) > 100);
    QVERIFY(pixelsOfColour(cp, heading, Qt::blue) > 100);
    QVERIFY(pixelsOfColour(cp, heading, Qt::red) == 0);
    // The two captions keep their colours in both reports.
    for (const QImage *page : {&cs, &cp}) {
        QVERIFY(pixelsOfColour(*page, QRectF(m + 88.9, m + 24.3, 30, 4), Qt::red) > 50);
        QVERIFY(pixelsOfColour(*page, QRectF(m + 88.9, m + 39.2, 30, 4), Qt::blue) > 50);
        // Exercise lines are black.
        QVERIFY(pixelsOfColour(*page, QRectF(m + 2.1, m + 55, 60, 4), Qt::black) > 100);
        QVERIFY(pixelsOfColour(*page, QRectF(m + 2.1, m + 55, 60, 4), Qt::red) == 0);
    }
}

// A name of some 80 characters and slots whose text is longer than their
// column: the name wraps onto a second line before the summary block, a slot
// is shortened with an ellipsis within its column; the printed page (PDF)
// and the page on screen (an image) come out of the same routine.
void TestReportPage::longTextsStayInTheirColumns()
{
    const auto record = [](const char *first, const char *surname) {
        LineList r = registeredRecord(cp(first), cp(surname));
        r.setLine(18, "1//12///59 min 60 s");                  // translation 6, left column
        r.setLine(17, "1//123456789///-5 min 99 s e mais um tanto"); // translation 5, left column
        r.setLine(24, "1//3///" + std::string(90, '9'));      // translation 12, right column
        return r;
    };
    const LineList longName = record("Maria Aparecida da Conceição", "Albuquerque de Vasconcelos Cavalcanti Figueiredo");
    const LineList shortName = record("Ana", "Lima");
    const ReportContents report = BuildReport(Module::Sentential, longName, ",");
    const QList<PdfPage> pages = readPdfWords(writePdf(dir_, report, "long.pdf"));
    QCOMPARE(pages.size(), 1);
    const PdfPage &page = pages.first();

    // The student line: two lines, left of the summary frame.
    const std::optional<PdfWord> aluno = page.find(QStringLiteral("Aluno: Maria"));
    QVERIFY2(aluno, qPrintable(page.text()));
    QVERIFY(std::abs(aluno->yMin - ptFromPrintableMm(29.6)) < 1.5);
    const std::optional<PdfWord> last = page.find(QStringLiteral("Figueiredo"));
    QVERIFY(last);
    QVERIFY(last->yMin > aluno->yMax - 1); // on a second line, above the module title
    QVERIFY(last->yMax < ptFromPrintableMm(38.1));
    double secondLineLeft = 1e9;
    for (const PdfWord &w : page.words)
        if (std::abs(w.yMin - last->yMin) < 1)
            secondLineLeft = std::min(secondLineLeft, w.xMin);
    QVERIFY(std::abs(secondLineLeft - ptFromPrintableMm(2.1)) < 1.5);
    QVERIFY2(page.text().contains(QString::fromUtf8("Aluno: Maria Aparecida da Conceição Albuquerque de "
                                                   "Vasconcelos Cavalcanti Figueiredo")),
             qPrintable(page.text()));
    // Nothing of the header's left side reaches into the summary block,
    // whose texts stand where they always do.
    for (const PdfWord &w : page.words)
        if (w.yMin > ptFromPrintableMm(22.2) && w.yMax < ptFromPrintableMm(51.0) && w.xMin < ptFromPrintableMm(85.5))
            QVERIFY2(w.xMax < ptFromPrintableMm(85.5), qPrintable(w.text));
    for (const char *caption : {"Cálculo Sentencial:", "Cáculo de Predicados:", "Nota total:"})
        QVERIFY(page.find(QString::fromUtf8(caption)));

    // The exercise lines: a usual one whole, the long ones within their columns.
    QVERIFY(page.find(QString::fromUtf8("Exercício 6 - tentativas: 12, tempo: 59 min 60 s")));
    QVERIFY(page.find(QString::fromUtf8("Exercício 5 - tentativas: 123456789, tempo:")));
    QVERIFY(page.text().contains(QString::fromUtf8("…")));
    const double rowsTop = ptFromPrintableMm(55.0) - 1, rowsBottom = ptFromPrintableMm(93.1);
    for (const PdfWord &w : page.words) {
        if (w.yMin < rowsTop || w.yMax > rowsBottom)
            continue;
        const bool left = w.xMin < ptFromPrintableMm(84.7);
        QVERIFY2(w.xMax < ptFromPrintableMm(left ? 84.7 : 193.7), qPrintable(w.text));
    }

    // On screen the same: the summary block is drawn as for a short name.
    const QImage mine = renderReportImage(report, art(), 150);
    const QImage other = renderReportImage(BuildReport(Module::Sentential, shortName, ","), art(), 150);
    const double dotsPerMm = 150 / 25.4;
    const QRect summary = QRectF(QPointF(PageMarginMm + 85.5, PageMarginMm + 22.2) * dotsPerMm,
                                 QSizeF(108.2, 28.8) * dotsPerMm)
                              .toAlignedRect()
                              .adjusted(-2, -2, 2, 2);
    QCOMPARE(mine.copy(summary), other.copy(summary));
    // The exercise lines' column rule is not painted over.
    QVERIFY(darkNear(mine, PageMarginMm + 84.7 + 1.2, PageMarginMm + 55.0 + 4 * 6.35 + 2));
}

void TestReportPage::toolWritesTheSamePage_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("byFolder"); // RECORD given as the disk's folder
    QTest::newRow("cs") << "cs" << false;
    QTest::newRow("cp, the disk's folder") << "cp" << true;
}

void TestReportPage::toolWritesTheSamePage()
{
    QFETCH(QString, module);
    QFETCH(bool, byFolder);
    const Module m = module == "cs" ? Module::Sentential : Module::Predicate;
    TempDrive drive;
    drive.writeScrambled("id.txt", sampleRecord());
    const QString record = QString::fromStdString(byFolder ? drive.folder() : drive.path("id.txt"));
    const QString pdf = dir_.filePath(module + QStringLiteral("-tool.pdf"));
    const QString png = dir_.filePath(module + QStringLiteral("-tool.png"));

    QProcess tool;
    tool.start(adminTool(), {QStringLiteral("report"), QStringLiteral("--module"), module, record, pdf});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    tool.start(adminTool(), {QStringLiteral("report"), QStringLiteral("--module"), module, QStringLiteral("--png"),
                             record, png});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);

    // The tool scores with the regional separator, as the program does.
    const std::string separator = fromQt(QLocale().decimalPoint()).value_or(",");
    const QList<PdfPage> mine = readPdfWords(writePdf(dir_, sample(m, separator), "same.pdf"));
    const QList<PdfPage> theirs = readPdfWords(pdf);
    QCOMPARE(theirs.size(), 1);
    QCOMPARE(theirs.first().text(), mine.first().text());
    QCOMPARE(theirs.first().words.size(), mine.first().words.size());
    for (qsizetype i = 0; i < mine.first().words.size(); ++i) {
        QVERIFY(std::abs(theirs.first().words[i].xMin - mine.first().words[i].xMin) < 0.01);
        QVERIFY(std::abs(theirs.first().words[i].yMin - mine.first().words[i].yMin) < 0.01);
    }
    const QImage picture(png);
    QCOMPARE(picture.size(), QSize(1275, 1650)); // Letter at 150 dots per inch
    QCOMPARE(picture, renderReportImage(sample(m, separator), art(), 150).convertToFormat(picture.format()));

    // A comma on request, whatever the regional settings.
    tool.start(adminTool(), {QStringLiteral("report"), QStringLiteral("--decimal-comma"), QStringLiteral("--module"),
                             module, record, pdf});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(readPdfWords(pdf).first().text(), readPdfWords(writePdf(dir_, sample(m, ","), "comma.pdf")).first().text());
    QVERIFY(readPdfWords(pdf).first().find(QStringLiteral("4,76")));
}

void TestReportPage::toolRefusesWrongArguments()
{
    TempDrive drive;
    drive.writeScrambled("id.txt", sampleRecord());
    const QString record = QString::fromStdString(drive.path("id.txt"));
    const QString out = dir_.filePath(QStringLiteral("wrong.pdf"));
    struct Case {
        QStringList args;
        int exit;
    };
    const QList<Case> cases = {
        {{QStringLiteral("--module"), QStringLiteral("xx"), record, out}, 2},
        {{record, out}, 2},
        {{QStringLiteral("--module"), QStringLiteral("cs"), record}, 2},
        {{QStringLiteral("--module"), QStringLiteral("cs"), dir_.filePath(QStringLiteral("none.txt")), out}, 1},
        {{QStringLiteral("--module"), QStringLiteral("cs"), record, QStringLiteral("/nonexistent-folder/x.pdf")}, 1},
        {{QStringLiteral("--module"), QStringLiteral("cs"), QStringLiteral("--dpi"), QStringLiteral("300"), record,
          out},
         2},
        {{QStringLiteral("--module"), QStringLiteral("cs"), QStringLiteral("--png"), QStringLiteral("--dpi"),
          QStringLiteral("5"), record, out},
         2},
        {{QStringLiteral("--module"), QStringLiteral("cs"), QStringLiteral("--colour"), record, out}, 2},
    };
    for (const Case &c : cases) {
        QProcess tool;
        tool.start(adminTool(), QStringList{QStringLiteral("report")} + c.args);
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == c.exit, qPrintable(c.args.join(u' ')));
        QVERIFY(!tool.readAllStandardError().isEmpty());
    }
    QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(TestReportPage)
#include "test_reportpage.moc"
