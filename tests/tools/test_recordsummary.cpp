// What the teachers' tool reads out of records: times, slots, faults,
// medians, the order of names, the reports' score block, and its options.

#include <QtTest>

#include "storage/cp1252.h"
#include "storage/record.h"
#include "tests/support/testsupport.h"
#include "tools/admin/options.h"
#include "tools/admin/recordsummary.h"

using namespace dozura;
using namespace dozura::admin;
using dozura::test::cp;
using dozura::test::registeredRecord;

Q_DECLARE_METATYPE(std::vector<long long>)
Q_DECLARE_METATYPE(dozura::LineList)

namespace {

// A record with the given slots set, everything else "0".
LineList recordWith(const std::vector<std::pair<std::size_t, std::string>> &entries, const char *surname = "Souza")
{
    LineList record = registeredRecord("Ana", surname);
    for (const auto &[line, slot] : entries)
        record.setLine(line, slot);
    return record;
}

LineList solvedRange(std::size_t first, std::size_t last)
{
    LineList record = registeredRecord("Ana", "Souza");
    for (std::size_t i = first; i <= last; ++i)
        record.setLine(i, "1//1///0 min 5 s");
    return record;
}

std::string joinedProblems(const std::vector<RecordProblem> &problems)
{
    std::string all;
    for (const RecordProblem &p : problems)
        all += (p.line ? "line " + std::to_string(*p.line) + ": " : std::string()) + bankc::render(p.message) + "\n";
    return all;
}

} // namespace

class TestRecordSummary : public QObject {
    Q_OBJECT
private slots:
    void timeText_data();
    void timeText();
    void attempts_data();
    void attempts();
    void slotForm_data();
    void slotForm();
    void recordProblems_data();
    void recordProblems();
    void nulByteInFile();
    void summaryPerType();
    void medians_data();
    void medians();
    void classView();
    void nameOrder_data();
    void nameOrder();
    void scoresAsTheReports_data();
    void scoresAsTheReports();
    void options_data();
    void options();
};

void TestRecordSummary::timeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds"); // -1: not a time text
    QTest::newRow("record example") << "2 min 5 s" << 125;
    QTest::newRow("sixty seconds") << "0 min 60 s" << 60;
    QTest::newRow("solved at once") << "0 min 0 s" << 0;
    QTest::newRow("long") << "75 min 1 s" << 4501;
    QTest::newRow("61 seconds") << "2 min 61 s" << -1;
    QTest::newRow("no blank before min") << "2min 5 s" << -1;
    QTest::newRow("no blank before s") << "2 min 5s" << -1;
    QTest::newRow("leading zero") << "02 min 5 s" << -1;
    QTest::newRow("negative") << "-1 min 5 s" << -1;
    QTest::newRow("trailing blank") << "2 min 5 s " << -1;
    QTest::newRow("no seconds") << "2 min  s" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("words") << "dois min 5 s" << -1;
}

void TestRecordSummary::timeText()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    const std::optional<int> parsed = parseTimeText(text.toStdString());
    QCOMPARE(parsed.value_or(-1), seconds);
    if (seconds >= 0 && seconds % 60 != 0)
        QCOMPARE(parseTimeText(formatSeconds(seconds)).value_or(-1), seconds);
}

void TestRecordSummary::attempts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("attempts");
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("twelve") << "12" << 12;
    QTest::newRow("zero checks cannot solve") << "0" << -1;
    QTest::newRow("leading zero") << "03" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "3x" << -1;
    QTest::newRow("too long") << "1234567890" << -1;
}

void TestRecordSummary::attempts()
{
    QFETCH(QString, text);
    QFETCH(int, attempts);
    QCOMPARE(parseAttempts(text.toStdString()).value_or(-1), attempts);
}

void TestRecordSummary::slotForm_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("problem"); // empty: well formed
    QTest::newRow("unsolved") << "0" << "";
    QTest::newRow("solved") << "1//3///2 min 5 s" << "";
    QTest::newRow("sixty seconds") << "1//1///0 min 60 s" << "";
    QTest::newRow("empty") << "" << "empty";
    QTest::newRow("bare 1") << "1" << "neither \"0\"";
    QTest::newRow("no attempts") << "1///2 min 5 s" << "no \"///\"";
    QTest::newRow("zero attempts") << "1//0///2 min 5 s" << "attempts \"0\"";
    QTest::newRow("no time") << "1//3///" << "time \"\"";
    QTest::newRow("bad time") << "1//3///2 min 61 s" << "time \"2 min 61 s\"";
    QTest::newRow("two slashes") << "1//3//2 min 5 s" << "no \"///\"";
    QTest::newRow("other mark") << "2//3///2 min 5 s" << "neither \"0\"";
    QTest::newRow("double zero") << "00" << "neither \"0\"";
}

void TestRecordSummary::slotForm()
{
    QFETCH(QString, slot);
    QFETCH(QString, problem);
    const std::optional<bankc::Message> why = slotProblem(slot.toStdString());
    const std::string found = why ? bankc::render(*why) : std::string();
    if (problem.isEmpty()) {
        QVERIFY2(!why, found.c_str());
        return;
    }
    QVERIFY(why);
    QVERIFY2(QString::fromStdString(found).contains(problem), found.c_str());
}

void TestRecordSummary::recordProblems_data()
{
    QTest::addColumn<LineList>("record");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("fragments"); // found in the problems' text

    QTest::newRow("blank disk") << freshRecord() << 0 << QStringList{};
    LineList longer = registeredRecord("Ana", "Souza");
    longer.append("anything");
    QTest::newRow("lines after 96 are free") << longer << 0 << QStringList{};

    LineList short96 = registeredRecord("Ana", "Souza");
    short96.lines().pop_back();
    QTest::newRow("96 lines") << short96 << 1 << QStringList{"has 96 lines", "lines 96 to 96 are missing"};
    QTest::newRow("10 lines") << LineList(std::vector<std::string>(10, "0")) << 1
                              << QStringList{"has 10 lines", "lines 13 to 96 are missing"};

    QTest::newRow("malformed slot")
        << recordWith({{46, "1//x///2 min 5 s"}}) << 1
        << QStringList{"line 46: Cálculo Sentencial, Exercícios com Tabelas, exercise 10: \"1//x///2 min 5 s\"",
                       "attempts \"x\""};
    QTest::newRow("empty slot of the last exercise")
        << recordWith({{96, ""}}) << 1 << QStringList{"line 96: Cálculo de Predicados, Demonstrações, exercise 12"};

    QTest::newRow("control byte") << recordWith({{5, std::string("ab\x01", 3)}}) << 1
                                  << QStringList{"line 5: the line character 3 is the byte 0x01"};
    QTest::newRow("undefined code-page byte") << recordWith({{1, std::string("An\x81", 3)}}) << 1
                                              << QStringList{"line 1: the line character 3 is the byte 0x81"};
    QTest::newRow("too long") << recordWith({{0, std::string(256, 'x')}}) << 1
                              << QStringList{"line 0: the line has 256 characters"};
    QTest::newRow("slot both malformed and unstorable")
        << recordWith({{13, std::string("\x01", 1)}}) << 2
        << QStringList{"line 13: Cálculo Sentencial", "line 13: the line"};
    QTest::newRow("two faults") << recordWith({{20, "1//2///"}, {70, "sim"}}) << 2
                                << QStringList{"line 20: ", "line 70: "};
}

void TestRecordSummary::recordProblems()
{
    QFETCH(LineList, record);
    QFETCH(int, count);
    QFETCH(QStringList, fragments);
    const std::vector<RecordProblem> problems = findRecordProblems(record);
    const QString all = QString::fromStdString(joinedProblems(problems));
    QVERIFY2(problems.size() == static_cast<std::size_t>(count), qPrintable(all));
    for (const QString &fragment : fragments)
        QVERIFY2(all.contains(fragment), qPrintable(all));
}

void TestRecordSummary::nulByteInFile()
{
    QVERIFY(!contentProblem("abc\r\ndef\r\n"));
    const std::optional<RecordProblem> p = contentProblem(std::string("abc\r\nd\0f", 8));
    QVERIFY(p);
    const std::string text = bankc::render(p->message);
    QVERIFY2(text.find("NUL byte at offset 6") != std::string::npos, text.c_str());
}

void TestRecordSummary::summaryPerType()
{
    const LineList record = recordWith({
        {13, "1//3///2 min 5 s"},   // CS translation 1
        {16, "1//1///0 min 40 s"},  // CS translation 4
        {17, "1"},                  // CS translation 5: solved for the reports, nothing to add up
        {18, "x"},                  // unsolved for everyone
        {96, "1//7///10 min 60 s"}, // CP proof 12
    });
    const RecordSummary s = summarizeRecord(record);
    QCOMPARE(s.firstName, std::string("Ana"));
    QCOMPARE(s.surname, std::string("Souza"));
    QVERIFY(!s.fresh);
    QCOMPARE(s.types.size(), std::size_t(7));
    QCOMPARE(s.solved(Module::Sentential), 3);
    QCOMPARE(s.solved(Module::Predicate), 1);
    QCOMPARE(s.solved(), 4);

    const TypeSummary &translation = s.types[0];
    QCOMPARE(translation.type->id, TypeId::CsTranslation);
    QCOMPARE(translation.solved, 3);
    QCOMPARE(translation.attempts, 4LL);
    QCOMPARE(translation.seconds, 165LL);
    QCOMPARE(translation.unreadAttempts, 1);
    QCOMPARE(translation.unreadTimes, 1);
    const ExerciseResult &fourth = translation.exercises[3];
    QCOMPARE(fourth.exercise, 4);
    QCOMPARE(fourth.line, std::size_t(16));
    QVERIFY(fourth.solved);
    QCOMPARE(fourth.attemptsText, std::string("1"));
    QCOMPARE(fourth.timeText, std::string("0 min 40 s"));
    QCOMPARE(fourth.seconds.value_or(-1), 40);
    QVERIFY(translation.exercises[4].solved);
    QVERIFY(!translation.exercises[4].attempts);
    QVERIFY(!translation.exercises[5].solved);

    const TypeSummary &proof = s.types[6];
    QCOMPARE(proof.type->id, TypeId::CpProof);
    QCOMPARE(proof.exercises[11].line, std::size_t(96));
    QCOMPARE(proof.attempts, 7LL);
    QCOMPARE(proof.seconds, 660LL);

    QVERIFY(summarizeRecord(freshRecord()).fresh);
    const RecordSummary empty = summarizeRecord(LineList{});
    QCOMPARE(empty.solved(), 0);
    QCOMPARE(empty.lineCount, std::size_t(0));
}

void TestRecordSummary::medians_data()
{
    QTest::addColumn<std::vector<long long>>("values");
    QTest::addColumn<QString>("median"); // empty: none
    QTest::addColumn<int>("rounded");
    QTest::newRow("none") << std::vector<long long>{} << "" << 0;
    QTest::newRow("one") << std::vector<long long>{5} << "5" << 5;
    QTest::newRow("odd, unsorted") << std::vector<long long>{6, 1, 2} << "2" << 2;
    QTest::newRow("even") << std::vector<long long>{4, 1} << "2,5" << 3;
    QTest::newRow("even, equal middles") << std::vector<long long>{1, 3, 3, 9} << "3" << 3;
    QTest::newRow("even, outlier") << std::vector<long long>{10, 21, 4000, 3} << "15,5" << 16;
}

void TestRecordSummary::medians()
{
    QFETCH(std::vector<long long>, values);
    QFETCH(QString, median);
    QFETCH(int, rounded);
    const std::optional<Median> m = medianOf(values);
    QCOMPARE(m.has_value(), !median.isEmpty());
    if (!m)
        return;
    QCOMPARE(QString::fromStdString(m->text(',')), median);
    QCOMPARE(m->rounded(), static_cast<long long>(rounded));
}

void TestRecordSummary::classView()
{
    const std::vector<RecordSummary> students = {
        summarizeRecord(recordWith({{13, "1//1///0 min 30 s"}, {14, "1//1///0 min 10 s"}})),
        summarizeRecord(recordWith({{13, "1//6///2 min 5 s"}, {14, "1//4///0 min 21 s"}})),
        summarizeRecord(recordWith({{13, "1//2///0 min 60 s"}, {96, "1"}})),
        summarizeRecord(freshRecord()),
    };
    const std::vector<ExerciseClassView> view = classExerciseView(students);
    QCOMPARE(view.size(), std::size_t(84));
    for (std::size_t i = 0; i < view.size(); ++i)
        QCOMPARE(view[i].line, FirstSlotLine + i);

    QCOMPARE(view[0].solvedBy, 3);
    QCOMPARE(view[0].attempts->text('.'), std::string("2"));
    QCOMPARE(view[0].seconds->text('.'), std::string("60"));
    QCOMPARE(view[1].solvedBy, 2);
    QCOMPARE(view[1].attempts->text('.'), std::string("2.5"));
    QCOMPARE(view[1].seconds->rounded(), 16LL);
    QCOMPARE(view[2].solvedBy, 0);
    QVERIFY(!view[2].attempts && !view[2].seconds);
    // A bare "1" is a solve to the reports but has nothing to take a median of.
    QCOMPARE(view[83].type->id, TypeId::CpProof);
    QCOMPARE(view[83].exercise, 12);
    QCOMPARE(view[83].solvedBy, 1);
    QVERIFY(!view[83].attempts && !view[83].seconds);
}

void TestRecordSummary::nameOrder_data()
{
    QTest::addColumn<QString>("firstSurname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("secondSurname");
    QTest::addColumn<QString>("secondName");
    QTest::newRow("accent ignored") << "Álvares" << "Bruno" << "Alves" << "Ana";
    QTest::newRow("case ignored") << "alves" << "Bruno" << "Barros" << "Ana";
    QTest::newRow("cedilla as c") << "Çelik" << "Ana" << "Costa" << "Ana";
    QTest::newRow("surname before first name") << "Alves" << "Zé" << "Barros" << "Ana";
    QTest::newRow("same surname: first name") << "Souza" << "Aline" << "souza" << "Álvaro";
    QTest::newRow("same key: exact bytes") << "Souza" << "Ana" << "souza" << "Ana";
    QTest::newRow("empty surname first") << "" << "teste" << "Alves" << "Ana";
}

void TestRecordSummary::nameOrder()
{
    QFETCH(QString, firstSurname);
    QFETCH(QString, firstName);
    QFETCH(QString, secondSurname);
    QFETCH(QString, secondName);
    RecordSummary a;
    a.surname = cp(firstSurname.toUtf8().constData());
    a.firstName = cp(firstName.toUtf8().constData());
    RecordSummary b;
    b.surname = cp(secondSurname.toUtf8().constData());
    b.firstName = cp(secondName.toUtf8().constData());
    QVERIFY(studentBefore(a, b));
    QVERIFY(!studentBefore(b, a));
    QVERIFY(!studentBefore(a, a));
}

void TestRecordSummary::scoresAsTheReports_data()
{
    QTest::addColumn<LineList>("record");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected"); // sentential, points, predicate, points, total, score

    QTest::newRow("nothing solved") << freshRecord() << "." << QStringList{"0", "0", "0", "0", "0", "0"};
    QTest::newRow("all solved") << solvedRange(13, 96) << "."
                                << QStringList{"48", "57.12", "36", "42.84", "84", "100"};
    QTest::newRow("83 solved") << solvedRange(14, 96) << "."
                               << QStringList{"47", "55.93", "36", "42.84", "83", "98.77"};
    QTest::newRow("ten, decimal comma") << solvedRange(51, 60) << ","
                                        << QStringList{"10", "11,9", "0", "0", "10", "11,9"};
    QTest::newRow("module edges") << recordWith({{60, "1"}, {61, "1"}}) << "."
                                  << QStringList{"1", "1.19", "1", "1.19", "2", "2.38"};
    QTest::newRow("short record") << LineList(std::vector<std::string>(20, "1//1///0 min 1 s")) << "."
                                  << QStringList{"7", "8.33", "0", "0", "7", "8.33"};
}

void TestRecordSummary::scoresAsTheReports()
{
    QFETCH(LineList, record);
    QFETCH(QString, separator);
    QFETCH(QStringList, expected);
    const ScoreLine s = scoreLine(record, separator.toStdString());
    const QStringList got{QString::number(s.sentential), QString::fromStdString(s.sententialPoints),
                          QString::number(s.predicate),  QString::fromStdString(s.predicatePoints),
                          QString::number(s.total),      QString::fromStdString(s.totalScore)};
    QCOMPARE(got, expected);
}

void TestRecordSummary::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("parsed"); // flags|values|operands, or "error: ..." fragment
    QTest::newRow("operands and flags mixed") << QStringList{"a", "--exercises", "b"} << "exercises||a,b";
    QTest::newRow("value apart") << QStringList{"--pdf", "out.pdf", "a"} << "|pdf=out.pdf|a";
    QTest::newRow("value joined") << QStringList{"--pdf=out.pdf", "a"} << "|pdf=out.pdf|a";
    QTest::newRow("short help") << QStringList{"-h"} << "help||";
    QTest::newRow("dash dash") << QStringList{"--", "--exercises", "-h"} << "||--exercises,-h";
    QTest::newRow("lone dash is an operand") << QStringList{"-"} << "||-";
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << "error: unknown option '--frobnicate'";
    QTest::newRow("unknown short") << QStringList{"-x"} << "error: unknown option '-x'";
    QTest::newRow("missing value") << QStringList{"a", "--pdf"} << "error: option '--pdf' needs a value";
    QTest::newRow("empty value") << QStringList{"--pdf="} << "error: option '--pdf' needs a value";
    QTest::newRow("twice") << QStringList{"--exercises", "--exercises"} << "error: option '--exercises' given twice";
    QTest::newRow("value on a flag") << QStringList{"--exercises=yes"} << "error: option '--exercises' takes no value";
}

void TestRecordSummary::options()
{
    QFETCH(QStringList, args);
    QFETCH(QString, parsed);
    std::vector<std::string> list;
    for (const QString &a : args)
        list.push_back(a.toStdString());
    bankc::Message error;
    const std::optional<ParsedOptions> p = parseOptions(list, {{"exercises"}, {"pdf", true}}, error);
    if (parsed.startsWith("error: ")) {
        QVERIFY(!p);
        QCOMPARE(QString::fromStdString(bankc::render(error)), parsed.mid(7));
        return;
    }
    QVERIFY2(p, bankc::render(error).c_str());
    QStringList flags, values, operands;
    for (const std::string &f : p->flags)
        flags << QString::fromStdString(f);
    for (const auto &[k, v] : p->values)
        values << QString::fromStdString(k + "=" + v);
    for (const std::string &o : p->operands)
        operands << QString::fromStdString(o);
    QCOMPARE(flags.join(',') + '|' + values.join(',') + '|' + operands.join(','), parsed);
}

QTEST_APPLESS_MAIN(TestRecordSummary)
#include "test_recordsummary.moc"
