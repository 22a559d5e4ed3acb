// What a performance report says, and where the page puts it: scores, the
// student and module lines, the exercise lines, the two reports' sections.

#include <QtTest>

#include "rules/reports/reportcontents.h"
#include "rules/reports/reportpage.h"
#include "rules/reports/zoom.h"
#include "storage/cp1252.h"
#include "storage/record.h"
#include "tests/support/testsupport.h"

using namespace dozura;
using dozura::test::cp;

// Builds student records in memory, turns them into a report and then into a page layout, and
// compares texts, places and colours with literal values. The path runs from record() or
// solvedRange() through BuildReport() to LayOutReportPage(), whose labels and shapes are looked up
// by name. Slots 13 to 60 belong to the sentential exercises and 61 to 96 to the predicate ones,
// twelve to a section. The score, exercise-line and zoom rules are also tested directly, without a
// record. LineList is declared as a metatype so that a whole record can be a table column.
Q_DECLARE_METATYPE(dozura::LineList)

namespace {

// Ana Lima's record with the given slot lines set (line number -> content).
LineList record(std::initializer_list<std::pair<std::size_t, const char *>> lines = {})
{
    // A freshly registered student has no solved slot, so a test states just the slots it changes.
    // Line numbers count from 0: name at 1, surname at 2, first exercise slot at 13.
    LineList r = test::registeredRecord("Ana", "Lima");
    for (const auto &[line, text] : lines)
        r.setLine(line, text);
    return r;
}

// Marks the lines from first to last, both included, as solved in two attempts and 1 min 5 s.
// Without a base record it starts from Ana Lima's unsolved one.
LineList solvedRange(std::size_t first, std::size_t last, LineList r = record())
{
    for (std::size_t line = first; line <= last; ++line)
        r.setLine(line, "1//2///1 min 5 s");
    return r;
}

QString utf8(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

} // namespace

class TestReportContents : public QObject {
    Q_OBJECT
private slots:
    void scoreText_data();
    void scoreText();
    void summaryBlock_data();
    void summaryBlock();
    void bothReportsShareTheSummary();
    void exerciseLines_data();
    void exerciseLines();
    void sectionsOfEachReport();
    void shortRecord();
    void pagePlaces_data();
    void pagePlaces();
    void pageDifferences();
    void zoomTexts_data();
    void zoomTexts();
};

void TestReportContents::scoreText_data()
{
    QTest::addColumn<int>("solved");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("total");
    // A solved exercise is worth 1.19 points, and trailing zeros are dropped: 10 * 1.19 = 11.90
    // becomes "11,9", and zero is written without decimals.
    QTest::newRow("0") << 0 << "," << "0" << "0";
    QTest::newRow("1") << 1 << "," << "1,19" << "1,19";
    QTest::newRow("10") << 10 << "," << "11,9" << "11,9";
    QTest::newRow("10 full stop") << 10 << "." << "11.9" << "11.9";
    QTest::newRow("36") << 36 << "," << "42,84" << "42,84";
    QTest::newRow("48") << 48 << "," << "57,12" << "57,12";
    QTest::newRow("83") << 83 << "," << "98,77" << "98,77";
    // 84 is the number of exercise slots in a record, 48 sentential and 36 predicate. 84 * 1.19 =
    // 99.96, which the total alone shows as a full 100.
    QTest::newRow("84: 100 as the total only") << 84 << "," << "99,96" << "100";
    // 100 solved gives 119 in both texts, so the step to 100 at 84 is not an upper limit.
    QTest::newRow("100: a whole number") << 100 << "," << "119" << "119";
    QTest::newRow("20") << 20 << "," << "23,8" << "23,8";
    QTest::newRow("5") << 5 << "," << "5,95" << "5,95";
}

void TestReportContents::scoreText()
{
    QFETCH(int, solved);
    QFETCH(QString, separator);
    QFETCH(QString, score);
    QFETCH(QString, total);
    QCOMPARE(QString::fromStdString(ScoreText(solved, separator.toStdString())), score);
    QCOMPARE(QString::fromStdString(TotalScoreText(solved, separator.toStdString())), total);
}

void TestReportContents::summaryBlock_data()
{
    QTest::addColumn<LineList>("rec");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("sentential");
    QTest::addColumn<QString>("predicate");
    QTest::addColumn<QString>("total");
    QTest::newRow("no solved slot") << record() << ","
                                    << QString::fromUtf8("Exercícios resolvidos: 0   Pontos: 0")
                                    << QString::fromUtf8("Exercícios resolvidos: 0   Pontos: 0") << "0";
    // The two part scores add up to 57,12 + 42,84 = 99,96, while the total reads 100: the parts
    // follow the plain score rule and the total its own.
    QTest::newRow("all 84") << solvedRange(13, 96) << ","
                            << QString::fromUtf8("Exercícios resolvidos: 48   Pontos: 57,12")
                            << QString::fromUtf8("Exercícios resolvidos: 36   Pontos: 42,84") << "100";
    LineList all83 = solvedRange(13, 96);
    all83.setLine(50, "0");
    QTest::newRow("83") << all83 << ","
                        << QString::fromUtf8("Exercícios resolvidos: 47   Pontos: 55,93")
                        << QString::fromUtf8("Exercícios resolvidos: 36   Pontos: 42,84") << "98,77";
    QTest::newRow("ten, full stop") << solvedRange(61, 70) << "."
                                    << QString::fromUtf8("Exercícios resolvidos: 0   Pontos: 0")
                                    << QString::fromUtf8("Exercícios resolvidos: 10   Pontos: 11.9") << "11.9";
    // Only the first character counts: "1" alone is solved, "10", "2//..."
    // and empty text are not.
    QTest::newRow("first character") << record({{13, "1"}, {14, "11"}, {15, "01//1///1 min 1 s"}, {16, ""},
                                                {17, "2//1///1 min 1 s"}, {96, "1xyz"}})
                                     << "," << QString::fromUtf8("Exercícios resolvidos: 2   Pontos: 2,38")
                                     << QString::fromUtf8("Exercícios resolvidos: 1   Pontos: 1,19") << "3,57";
}

void TestReportContents::summaryBlock()
{
    QFETCH(LineList, rec);
    QFETCH(QString, separator);
    QFETCH(QString, sentential);
    QFETCH(QString, predicate);
    QFETCH(QString, total);
    for (Module m : {Module::Sentential, Module::Predicate}) {
        const ReportContents r = BuildReport(m, rec, separator.toStdString());
        QCOMPARE(utf8(r.sententialLine), sentential);
        QCOMPARE(utf8(r.predicateLine), predicate);
        QCOMPARE(utf8(r.totalScore), total);
        QCOMPARE(utf8(r.studentLine), QStringLiteral("Aluno: Ana Lima"));
    }
}

void TestReportContents::bothReportsShareTheSummary()
{
    // A student who solved only sentential exercises has a total above 0 in
    // the predicate report too.
    const LineList rec = solvedRange(13, 20);
    const ReportContents cs = BuildReport(Module::Sentential, rec, ",");
    const ReportContents cp = BuildReport(Module::Predicate, rec, ",");
    // Slots 13 to 20 are eight exercises, and 8 * 1.19 = 9,52.
    QCOMPARE(utf8(cp.totalScore), QStringLiteral("9,52"));
    QCOMPARE(cp.totalScore, cs.totalScore);
    QCOMPARE(cp.sententialLine, cs.sententialLine);
    QCOMPARE(cp.predicateLine, cs.predicateLine);
    QCOMPARE(utf8(cs.moduleTitle), QString::fromUtf8("Cálculo Sentencial"));
    QCOMPARE(utf8(cp.moduleTitle), QString::fromUtf8("Cálculo de Predicados"));
    // The first predicate section reads slots 61 to 72, untouched here, so a solved line in it
    // would mean that sentential slots were read.
    for (const std::string &line : cp.sections[0].lines)
        QVERIFY(utf8(line).endsWith(QString::fromUtf8(": não resolvido")));
}

void TestReportContents::exerciseLines_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("line");
    QTest::newRow("unsolved") << "0" << 1 << QString::fromUtf8("Exercício 1: não resolvido");
    QTest::newRow("empty") << "" << 12 << QString::fromUtf8("Exercício 12: não resolvido");
    // A solved slot is "1//attempts///time". The attempts run from the fourth character up to the
    // first "///" and the time follows it: "1//3///2 min 5 s" gives "3" and "2 min 5 s".
    QTest::newRow("solved") << "1//3///2 min 5 s" << 7
                            << QString::fromUtf8("Exercício 7 - tentativas: 3, tempo: 2 min 5 s");
    // The first character alone makes the slot solved, so the line keeps its solved form and the
    // missing parts come out empty.
    QTest::newRow("slot 1 alone") << "1" << 4 << QString::fromUtf8("Exercício 4 - tentativas: , tempo: ");
    QTest::newRow("60 seconds as stored") << "1//1///4 min 60 s" << 2
                                          << QString::fromUtf8("Exercício 2 - tentativas: 1, tempo: 4 min 60 s");
    QTest::newRow("cut at the first ///") << "1//12///0 min 9 s///x" << 10
                                          << QString::fromUtf8("Exercício 10 - tentativas: 12, tempo: 0 min 9 s///x");
    // Here "///" begins at the second character, which leaves no room for attempts: they are
    // empty, and the time still starts after the third slash.
    QTest::newRow("/// right after 1") << "1///5 min 1 s" << 3
                                       << QString::fromUtf8("Exercício 3 - tentativas: , tempo: 5 min 1 s");
    // Without "///" the time is taken from the 3rd character on.
    QTest::newRow("no ///") << "1//7" << 5 << QString::fromUtf8("Exercício 5 - tentativas: , tempo: /7");
    QTest::newRow("ends at ///") << "1//7///" << 6 << QString::fromUtf8("Exercício 6 - tentativas: 7, tempo: ");
}

void TestReportContents::exerciseLines()
{
    QFETCH(QString, slot);
    QFETCH(int, exercise);
    QFETCH(QString, line);
    QCOMPARE(utf8(ExerciseLineText(exercise, cp(slot.toUtf8().constData()))), line);
}

void TestReportContents::sectionsOfEachReport()
{
    // Each section reads its own twelve slots: slot line + exercise number.
    LineList rec = record();
    // Storing the slot's own line number as its attempts makes the printed number tell which slot
    // was read.
    for (std::size_t line = 13; line <= 96; ++line)
        rec.setLine(line, "1//" + std::to_string(line) + "///0 min 1 s");
    const ReportContents cs = BuildReport(Module::Sentential, rec, ",");
    const ReportContents cp = BuildReport(Module::Predicate, rec, ",");
    QStringList csHeadings, cpHeadings;
    for (const ReportSection &s : cs.sections)
        csHeadings << utf8(s.heading);
    for (const ReportSection &s : cp.sections)
        cpHeadings << utf8(s.heading);
    QCOMPARE(csHeadings, QString::fromUtf8("Tradução de Expressões|Simbolização de Expressões|"
                                           "Construção de Tabelas|Demonstrações").split(u'|'));
    QCOMPARE(cpHeadings, QString::fromUtf8("Tradução de Expressões|Simbolização de Expressões|"
                                           "Demonstrações").split(u'|'));
    // Exercise 10 of the truth-table section reads slot 46.
    QCOMPARE(utf8(cs.sections[2].lines[9]), QString::fromUtf8("Exercício 10 - tentativas: 46, tempo: 0 min 1 s"));
    QCOMPARE(utf8(cs.sections[0].lines[0]), QString::fromUtf8("Exercício 1 - tentativas: 13, tempo: 0 min 1 s"));
    QCOMPARE(utf8(cs.sections[3].lines[11]), QString::fromUtf8("Exercício 12 - tentativas: 60, tempo: 0 min 1 s"));
    QCOMPARE(utf8(cp.sections[0].lines[0]), QString::fromUtf8("Exercício 1 - tentativas: 61, tempo: 0 min 1 s"));
    QCOMPARE(utf8(cp.sections[2].lines[11]), QString::fromUtf8("Exercício 12 - tentativas: 96, tempo: 0 min 1 s"));
}

void TestReportContents::shortRecord()
{
    // A record of 20 lines: the slots from line 20 on are missing and read as
    // unsolved; an empty record gives empty names.
    LineList rec = solvedRange(13, 19, LineList(std::vector<std::string>(20, "1")));
    rec.setLine(1, "Bia");
    rec.setLine(2, "Costa");
    const ReportContents r = BuildReport(Module::Sentential, rec, ",");
    QCOMPARE(utf8(r.sententialLine), QString::fromUtf8("Exercícios resolvidos: 7   Pontos: 8,33"));
    QCOMPARE(utf8(r.totalScore), QStringLiteral("8,33"));
    QCOMPARE(utf8(r.sections[0].lines[7]), QString::fromUtf8("Exercício 8: não resolvido"));
    QCOMPARE(utf8(r.studentLine), QStringLiteral("Aluno: Bia Costa"));
    const ReportContents empty = BuildReport(Module::Predicate, LineList(), ",");
    // Two blanks remain: one after the colon, one between the empty name and surname.
    QCOMPARE(utf8(empty.studentLine), QStringLiteral("Aluno:  "));
    QCOMPARE(utf8(empty.totalScore), QStringLiteral("0"));
}

void TestReportContents::pagePlaces_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("text");
    // The module travels as an int and pagePlaces() casts it back, so Module needs no metatype in
    // this file.
    const int cs = int(Module::Sentential), cp = int(Module::Predicate);
    QTest::newRow("institution") << cs << "QRLabel56" << 2.1 << 2.1 << 20 << false << false << "black" << "Instituto";
    QTest::newRow("teacher") << cs << "QRLabel57" << 2.1 << 12.7 << 10 << false << false << "black" << "Professor";
    QTest::newRow("title") << cs << "QRLabel3" << 2.1 << 21.2 << 16 << true << true << "black"
                           << QString::fromUtf8("Relatório de Desempenho");
    QTest::newRow("student") << cs << "QRLabel1" << 2.1 << 29.6 << 10 << false << false << "black"
                             << "Aluno: Ana Lima";
    QTest::newRow("cs module title") << cs << "QRLabel2" << 2.1 << 38.1 << 12 << true << true << "red"
                                     << QString::fromUtf8("Cálculo Sentencial");
    QTest::newRow("cp module title") << cp << "QRLabel2" << 2.1 << 38.1 << 12 << true << true << "blue"
                                     << QString::fromUtf8("Cálculo de Predicados");
    QTest::newRow("cs caption") << cs << "QRLabel6" << 88.9 << 24.3 << 10 << false << false << "red"
                                << QString::fromUtf8("Cálculo Sentencial:");
    QTest::newRow("cs line") << cs << "QrLResCS" << 88.9 << 30.7 << 10 << false << false << "black"
                             << QString::fromUtf8("Exercícios resolvidos: 1   Pontos: 1,19");
    QTest::newRow("cp caption") << cp << "QRLabel9" << 88.9 << 39.2 << 10 << false << false << "blue"
                                << QString::fromUtf8("Cáculo de Predicados:");
    QTest::newRow("cp line") << cp << "QRLResCP" << 88.9 << 45.5 << 10 << false << false << "black"
                             << QString::fromUtf8("Exercícios resolvidos: 0   Pontos: 0");
    // The total's caption and value sit at slightly different places in the two reports, so both
    // modules have rows of their own: the value is at y 34.9 in one and 37.0 in the other.
    QTest::newRow("cs total caption") << cs << "QrLNota" << 154.8 << 25.4 << 14 << true << true << "black"
                                      << "Nota total:";
    QTest::newRow("cp total caption") << cp << "QrLNota" << 154.5 << 25.4 << 14 << true << true << "black"
                                      << "Nota total:";
    QTest::newRow("cs total") << cs << "QRLValor" << 154.5 << 34.9 << 28 << true << false << "black" << "1,19";
    QTest::newRow("cp total") << cp << "QRLValor" << 154.5 << 37.0 << 28 << true << false << "black" << "1,19";
    QTest::newRow("cs heading 1") << cs << "QRLabel5" << 2.1 << 46.6 << 12 << true << true << "red"
                                  << QString::fromUtf8("Tradução de Expressões");
    QTest::newRow("cs heading 3") << cs << "QRLabel30" << 2.1 << 148.2 << 12 << true << true << "red"
                                  << QString::fromUtf8("Construção de Tabelas");
    QTest::newRow("cs heading 4") << cs << "QRLabel43" << 2.1 << 199.0 << 12 << true << true << "red"
                                  << QString::fromUtf8("Demonstrações");
    QTest::newRow("cp heading 2") << cp << "QRLabel17" << 2.1 << 97.4 << 12 << true << true << "blue"
                                  << QString::fromUtf8("Simbolização de Expressões");
    QTest::newRow("cp heading 3") << cp << "QRLabel43" << 2.1 << 150.3 << 12 << true << true << "blue"
                                  << QString::fromUtf8("Demonstrações");
    QTest::newRow("first exercise") << cs << "QrLTra1" << 2.1 << 55.0 << 10 << false << false << "black"
                                    << QString::fromUtf8("Exercício 1: não resolvido");
    // Exercises 1 to 6 fill the left column at x 2.1 and 7 to 12 the right one at x 88.9, with
    // 6.35 between rows. Exercise 6 is five rows below the first: 105.8 + 31.75 = 137.55.
    QTest::newRow("sixth exercise") << cs << "QRLSim6" << 2.1 << 105.8 + 5 * 6.35 << 10 << false << false
                                    << "black" << QString::fromUtf8("Exercício 6: não resolvido");
    QTest::newRow("tables 10: right column, fourth row")
        << cs << "QRLTab10" << 88.9 << 156.6 + 3 * 6.35 << 10 << false << false << "black"
        << QString::fromUtf8("Exercício 10 - tentativas: 4, tempo: 1 min 60 s");
    QTest::newRow("cs proofs 7") << cs << "QRLDem7" << 88.9 << 207.4 << 10 << false << false << "black"
                                 << QString::fromUtf8("Exercício 7: não resolvido");
    QTest::newRow("cp proofs 12") << cp << "QRLDem12" << 88.9 << 158.8 + 5 * 6.35 << 10 << false << false
                                  << "black" << QString::fromUtf8("Exercício 12: não resolvido");
}

void TestReportContents::pagePlaces()
{
    QFETCH(int, module);
    QFETCH(QString, name);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, colour);
    QFETCH(QString, text);
    // Slot 46 is table exercise 10, so the one solved exercise gives 1,19 on the sentential line
    // and as the total of both reports, while the predicate line stays at 0.
    const ReportContents report = BuildReport(Module(module), record({{46, "1//4///1 min 60 s"}}), ",");
    const ReportPageLayout page = LayOutReportPage(report, {"Instituto", "Professor"});
    const PageLabel *l = page.label(name.toStdString());
    // label() gives null for an unknown name; QVERIFY then leaves the function before l is used.
    QVERIFY(l);
    // QCOMPARE allows doubles a tiny relative difference, so a sum such as 156.6 + 3 * 6.35 need
    // not match bit for bit.
    QCOMPARE(l->x, x);
    QCOMPARE(l->y, y);
    QCOMPARE(l->font.points, points);
    QCOMPARE(l->font.bold, bold);
    QCOMPARE(l->font.italic, italic);
    const PageColour expected = colour == "red" ? PageRed : colour == "blue" ? PageBlue : PageBlack;
    QVERIFY(l->colour == expected);
    QCOMPARE(utf8(l->text), text);
}

void TestReportContents::pageDifferences()
{
    const ReportHeaderTexts header{"I", "T"};
    const ReportPageLayout cs = LayOutReportPage(BuildReport(Module::Sentential, record(), ","), header);
    const ReportPageLayout cp = LayOutReportPage(BuildReport(Module::Predicate, record(), ","), header);
    // Eleven labels form the head of the page: institution, teacher, title, student, module title,
    // two captions with their lines, and the total's caption and value. A section adds a heading
    // and twelve exercises, which makes 11 + 52 = 63 and 11 + 39 = 50.
    QCOMPARE(cs.labels.size(), std::size_t(11 + 4 * 13));
    QCOMPARE(cp.labels.size(), std::size_t(11 + 3 * 13));
    // The predicate page has no truth-table section, so its heading, its exercise labels and the
    // two rules that go with it must be absent, not just empty.
    QVERIFY(!cp.label("QRLabel30") && !cp.label("QRLTab1") && !cp.shape("QRShape6") && !cp.shape("QRShape2"));

    // Fixed boxes of the total.
    QCOMPARE(cs.label("QrLNota")->boxWidth, 36.5);
    QCOMPARE(cp.label("QrLNota")->boxWidth, 38.4);
    QCOMPARE(cs.label("QRLValor")->boxWidth, 37.0);
    QCOMPARE(cp.label("QRLValor")->boxWidth, 38.4);
    QCOMPARE(cs.label("QRLValor")->boxHeight, 11.9);
    QVERIFY(!cs.label("QRLabel3")->hasFixedBox());

    // Frames and rules.
    using Form = PageShape::Form;
    struct Expected {
        const char *name;
        Form form;
        double x, y, w, h;
    };
    const Expected common[] = {
        {"QRShape3", Form::Rectangle, -0.3, -0.3, 195.3, 18.5},
        {"QRShape8", Form::Rectangle, 85.5, 22.2, 108.2, 28.8},
        {"QRShape11", Form::HorizontalRule, 85.5, 35.7, 67.2, 2.9},
        {"QRShape4", Form::VerticalRule, 84.7, 55.0, 2.4, 36.0},
        {"linha1", Form::HorizontalRule, 2.1, 93.1, 190.8, 2.4},
        {"QRShape5", Form::VerticalRule, 84.7, 105.8, 2.4, 36.0},
        {"QRShape1", Form::HorizontalRule, 2.1, 143.9, 190.8, 2.4},
    };
    for (const ReportPageLayout *page : {&cs, &cp}) {
        for (const Expected &e : common) {
            const PageShape *s = page->shape(e.name);
            // Passing the name as the message tells which shape failed; the source line is the
            // same for the whole table.
            QVERIFY2(s, e.name);
            // These doubles are compared with ==, so the layout must yield exactly the values
            // written in the table.
            QVERIFY2(s->form == e.form && s->x == e.x && s->y == e.y && s->width == e.w && s->height == e.h, e.name);
        }
        QCOMPARE(page->logo.x, 152.4);
        QCOMPARE(page->logo.y, 2.1);
        QCOMPARE(page->logo.width, 40.5);
        QCOMPARE(page->logo.height, 8.7);
    }
    // QRShape6 and QRShape7 start level with the first exercise row of their sections, 156.6 and
    // 207.4. In the predicate report the proofs are the third section, and their row and rule
    // start at 158.8.
    QCOMPARE(cs.shape("QRShape6")->y, 156.6);
    QCOMPARE(cs.shape("QRShape2")->y, 194.7);
    QCOMPARE(cs.shape("QRShape7")->y, 207.4);
    QCOMPARE(cp.shape("QRShape7")->y, 158.8);
    // Three shapes belong to the head, one column rule to each section, and one horizontal rule
    // lies between neighbouring sections: four sections need three of these, three need two.
    QCOMPARE(cs.shapes.size(), std::size_t(3 + 4 + 3));
    QCOMPARE(cp.shapes.size(), std::size_t(3 + 3 + 2));
}

void TestReportContents::zoomTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zoom"); // 0: ignored
    // The accepted range is 2 to 2000, both included, so 0 is free to stand for "ignored" in the
    // table.
    QTest::newRow("50") << "50" << 50;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("2000") << "2000" << 2000;
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("2001") << "2001" << 0;
    QTest::newRow("5000") << "5000" << 0;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    // The text must be a whole number to its last character: a fraction, a comma or a blank after
    // the digits makes it ignored, not cut to its leading digits.
    QTest::newRow("fraction") << "1.5" << 0;
    QTest::newRow("comma") << "150,0" << 0;
    QTest::newRow("blank after") << "150 " << 0;
    QTest::newRow("negative") << "-50" << 0;
    QTest::newRow("plus") << "+50" << 50;
    QTest::newRow("sign alone") << "-" << 0;
    // A number too large for an int is ignored as well, neither wrapped round nor lowered to 2000.
    QTest::newRow("huge") << "99999999999999999999999" << 0;
    QTest::newRow("leading zeros") << "0075" << 75;
}

void TestReportContents::zoomTexts()
{
    QFETCH(QString, text);
    QFETCH(int, zoom);
    const std::optional<int> z = zoomFromText(text.toStdString());
    QCOMPARE(z.value_or(0), zoom);
}

QTEST_APPLESS_MAIN(TestReportContents)
#include "test_reportcontents.moc"
