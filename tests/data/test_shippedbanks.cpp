// Each bank the program ships, opened in the real window: exercise 1 solved
// at the first check with the answer the bank stores for it.

#include <QtTest>

#include <QFile>
#include <QLineEdit>

#include "tests/support/banks.h"
#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::click;
using dozura::test::WindowFixture;

namespace {

// The bank lines are Windows-1252 bytes, while the edit fields and the messages work with QString,
// so an accented letter has to be converted before it is typed.
QString utf8(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// The formula and the justification of a stored proof line.
std::pair<std::string, std::string> stepOf(const std::string &line)
{
    // The cut is at the first "//"; a later one stays in the justification.
    const auto cut = line.find("//");
    return {line.substr(0, cut), line.substr(cut + 2)};
}

} // namespace

class TestShippedBanks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the two slots by name: the one ending in _data fills the table, and the test
    // then runs once for each row.
    void firstExerciseSolves_data();
    void firstExerciseSolves();
};

void TestShippedBanks::firstExerciseSolves_data()
{
    // The button opens the bank from the module menu, the slot is the line of "id.txt" that
    // receives the entry, and checks is the number of times the answer is submitted until the
    // exercise is solved.
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("bank");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("checks");
    QTest::addColumn<QString>("success");
    QTest::newRow("CSTEEX") << QByteArray("BTTraCS") << QByteArray("CSTEEX") << 13 << 1
                            << QString::fromUtf8("Parabéns, você acertou! Rendimento: Excelente.");
    // The success texts differ in punctuation from bank to bank, here by the missing comma, and
    // are compared exactly.
    QTest::newRow("CSSEEX") << QByteArray("BTSimCS") << QByteArray("CSSEEX") << 25 << 1
                            << QString::fromUtf8("Parabéns você acertou! Rendimento: Excelente.");
    QTest::newRow("CSTBEX") << QByteArray("BTTabCS") << QByteArray("CSTBEX") << 37 << 1
                            << QString::fromUtf8("Parabéns! Você preencheu corretamente a tabela! Rendimento: Excelente.");
    // A proof is checked row by row, so this exercise takes three checks and that of CPDEEX takes
    // four.
    QTest::newRow("CSDEEX") << QByteArray("BTDemCS") << QByteArray("CSDEEX") << 49 << 3
                            << QString::fromUtf8("Parabéns! Você terminou este exercício! Rendimento: Excelente.");
    QTest::newRow("CPTEEX") << QByteArray("BTTraCP") << QByteArray("CPTEEX") << 61 << 1
                            << QString::fromUtf8("Parabéns, você acertou! Rendimento: Excelente.");
    QTest::newRow("CPSEEX") << QByteArray("BTSimCP") << QByteArray("CPSEEX") << 73 << 1
                            << QString::fromUtf8("Parabéns você acertou! Rendimento: Excelente.");
    QTest::newRow("CPDEEX") << QByteArray("BTDemCP") << QByteArray("CPDEEX") << 85 << 4
                            << QString::fromUtf8("Parabéns! Você terminou este exercício! Rendimento: Excelente.");
}

void TestShippedBanks::firstExerciseSolves()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, bank);
    QFETCH(int, slot);
    QFETCH(int, checks);
    QFETCH(QString, success);

    WindowFixture f;
    const std::string file = bank.toStdString() + ".txt";
    // QFile::copy does not overwrite, so the test stops here if the fixture already holds a bank
    // of this name. The copy is made before the window starts, so the bank is in place when the
    // exercise is opened.
    QVERIFY(QFile::copy(QStringLiteral(DOZURA_BANK_DIR "/") + QString::fromStdString(file),
                        QString::fromStdString(f.bankPath(file))));
    LineList lines;
    // The expected answers come from the same copy that the window works with, so no answer is
    // written into the test.
    ReadScrambledFile(defaultFileSystem(), f.bankPath(file), lines);
    f.startAtModuleMenu();
    click(f, button.constData());
    click(f, "BtnEx1");
    // Messages shown on the way to the exercise are dropped, so that the first one counted below
    // belongs to the first check.
    f.user.clear();

    // The endings cover four banks: CSTEEX and CPTEEX, CSSEEX and CPSEEX. They share the same
    // answer field and the same OK button.
    if (bank.endsWith("TEEX") || bank.endsWith("SEEX")) {
        // The first accepted answer: line 3 of a translation, 5 of a symbolization.
        const std::string answer = lines.line(bank.endsWith("TEEX") ? 3 : 5);
        QVERIFY(!answer.empty());
        test::typeText(f.find<QLineEdit>("EditResCS"), utf8(answer));
        click(f, "BtOKTE");
    } else if (bank == "CSTBEX") {
        // The line holds one character for each cell, and the cells are numbered from 1: the
        // character at index 0 goes into EdtTb1.
        const std::string values = lines.line(9);
        for (std::size_t k = 0; k < values.size(); ++k)
            QTest::keyClicks(f.find<QLineEdit>(("EdtTb" + std::to_string(k + 1)).c_str()), QString(QChar(values[k])));
        click(f, "BtnOKTB");
    } else {
        // The predicate proof has a row of its own, EditEtaCP, before the three numbered ones, so
        // the order of the pairs is the order of the stored steps.
        const bool predicate = bank == "CPDEEX";
        const std::vector<std::pair<const char *, const char *>> rows =
            predicate ? std::vector<std::pair<const char *, const char *>>{{"EditEtaCP", "EditJusCP"},
                                                                          {"EditEta1", "EditJus1"},
                                                                          {"EditEta2", "EditJus2"},
                                                                          {"EditEta3", "EditJus3"}}
                      : std::vector<std::pair<const char *, const char *>>{
                            {"EditEta1", "EditJus1"}, {"EditEta2", "EditJus2"}, {"EditEta3", "EditJus3"}};
        for (std::size_t s = 0; s < rows.size(); ++s) {
            const auto [formula, justification] = stepOf(lines.line(8 + s));
            test::typeText(f.find<QLineEdit>(rows[s].first), utf8(formula));
            test::typeText(f.find<QLineEdit>(rows[s].second), utf8(justification));
            click(f, "BtOkDem");
        }
    }

    QVERIFY2(!f.user.messages.empty(), bank.constData());
    const QStringList shown = f.user.texts();
    // One message is expected for each check, so the success is at index checks - 1, which is 2
    // for CSDEEX.
    const QString solved = shown.at(checks - 1);
    QVERIFY2(solved.startsWith(success), qPrintable(solved));
    // The record is read back from the drive, so the test also covers the save and not just the
    // state in memory.
    const LineList record = f.drive.readScrambled("id.txt");
    // The entry must begin with "1//1///" after a single check and with "1//3///" for CSDEEX; what
    // follows is not compared.
    const std::string expected = "1//" + std::to_string(checks) + "///";
    QVERIFY2(record.line(static_cast<std::size_t>(slot)).rfind(expected, 0) == 0,
             record.line(static_cast<std::size_t>(slot)).c_str());
    // However many checks the exercise took, it counts as one solve.
    QCOMPARE(f.window->run().solvedCount(), 1);
}

DOZURA_TEST_MAIN(TestShippedBanks)
#include "test_shippedbanks.moc"
