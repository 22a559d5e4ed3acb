// The rules of the proof exercises: the split of a proof line, the records of
// both banks, the steps of a proof, the judging of a step and its texts.

#include <QtTest>

#include "rules/exercises/proof.h"
#include "storage/cp1252.h"
#include "tests/support/testsupport.h"

using namespace dozura;
using dozura::test::cp;

// Checks the proof rules by feeding them table rows and made-up banks and comparing the results
// with literal values. A slot whose name ends in _data fills a table, and Qt Test runs the slot of
// the same name once per row, where QFETCH reads the columns by name. The tests share no state: a
// bank or a ProofSteps lives inside the test that uses it. Module and StepVerdict are declared as
// metatypes so that they can be column types.
Q_DECLARE_METATYPE(dozura::Module)
Q_DECLARE_METATYPE(dozura::StepVerdict)

namespace {

// The message and instruction rules return cp1252 bytes, so their accented letters must be
// converted before the comparison. LogText::utf8() already yields UTF-8 and bypasses this helper.
QString utf8(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// A bank whose every line names its own index.
LineList numberedBank(int lines)
{
    LineList bank;
    for (int i = 0; i < lines; ++i)
        bank.append("f" + std::to_string(i) + "//j" + std::to_string(i));
    return bank;
}

} // namespace

class TestProofRules : public QObject {
    Q_OBJECT
private slots:
    void stepLine_data();
    void stepLine();
    void rowsOfSteps();
    void sententialRecord();
    void predicateRecord();
    void stepsOfAProof_data();
    void stepsOfAProof();
    void judging_data();
    void judging();
    void texts();
    void instruction_data();
    void instruction();
    void logEntry_data();
    void logEntry();
};

void TestProofRules::stepLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("justification");

    QTest::newRow("plain") << "P -> Q//MP 1,2" << "P -> Q" << "MP 1,2";
    QTest::newRow("split at the first //") << "A//B//C" << "A" << "B//C";
    QTest::newRow("spaces kept") << " P //  Hip " << " P " << "  Hip ";
    QTest::newRow("empty justification") << "P//" << "P" << "";
    QTest::newRow("empty formula") << "//Hip" << "" << "Hip";
    // With no "//" the formula comes back empty and the justification starts at the second
    // character, so "P -> Q" loses its "P". judging() relies on this for an expected line without
    // a separator.
    QTest::newRow("no separator") << "P -> Q" << "" << " -> Q";
    QTest::newRow("empty line") << "" << "" << "";
}

void TestProofRules::stepLine()
{
    QFETCH(QString, line);
    QFETCH(QString, formula);
    QFETCH(QString, justification);
    const StepLine s = SplitStepLine(line.toStdString());
    QCOMPARE(QString::fromStdString(s.before), formula);
    QCOMPARE(QString::fromStdString(s.after), justification);
}

void TestProofRules::rowsOfSteps()
{
    // The student's rows follow the given ones and end at row 6 in both modules: three given lines
    // leave rows 4 to 6, two leave rows 3 to 6.
    QCOMPARE(StudentStepCount(Module::Sentential), 3);
    QCOMPARE(StudentStepCount(Module::Predicate), 4);
    QCOMPARE(RowOfStep(Module::Sentential, 0), 4);
    QCOMPARE(RowOfStep(Module::Sentential, 2), 6);
    QCOMPARE(RowOfStep(Module::Predicate, 0), 3);
    QCOMPARE(RowOfStep(Module::Predicate, 3), 6);
}

void TestProofRules::sententialRecord()
{
    // Thirty-three lines are exactly three records of eleven, so exercise 3 starts at 2 * 11 = 22
    // and its last expected step is the bank's last line, 32.
    const LineList bank = numberedBank(33);
    QCOMPARE(ProofBaseLine(Module::Sentential, 3), std::size_t{22});
    const ProofExercise e = ReadProofExercise(bank, Module::Sentential, ProofBaseLine(Module::Sentential, 3));
    QCOMPARE(e.statement, std::string("f23//j23"));
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments. Statement and guidance lines stay whole, "//" included; given
    // and expected lines are split.
    QCOMPARE(e.guidance, (std::vector<std::string>{"f24//j24", "f25//j25", "f26//j26"}));
    QCOMPARE(e.given.size(), std::size_t{3});
    QCOMPARE(e.given[0], (StepLine{"f27", "j27"}));
    QCOMPARE(e.given[2], (StepLine{"f29", "j29"}));
    QCOMPARE(e.expected.size(), std::size_t{3});
    QCOMPARE(e.expected[0], (StepLine{"f30", "j30"}));
    QCOMPARE(e.expected[2], (StepLine{"f32", "j32"}));
}

void TestProofRules::predicateRecord()
{
    // A predicate record has twelve lines: one guidance and one expected line more than a
    // sentential one, and one given line fewer. Exercise 2 therefore starts at 12.
    const LineList bank = numberedBank(24);
    QCOMPARE(ProofBaseLine(Module::Predicate, 2), std::size_t{12});
    const ProofExercise e = ReadProofExercise(bank, Module::Predicate, ProofBaseLine(Module::Predicate, 2));
    QCOMPARE(e.statement, std::string("f13//j13"));
    QCOMPARE(e.guidance.size(), std::size_t{4});
    QCOMPARE(e.guidance[3], std::string("f17//j17"));
    QCOMPARE(e.given.size(), std::size_t{2});
    QCOMPARE(e.given[0], (StepLine{"f18", "j18"}));
    QCOMPARE(e.given[1], (StepLine{"f19", "j19"}));
    QCOMPARE(e.expected.size(), std::size_t{4});
    QCOMPARE(e.expected[0], (StepLine{"f20", "j20"}));
    QCOMPARE(e.expected[3], (StepLine{"f23", "j23"}));
}

void TestProofRules::stepsOfAProof_data()
{
    QTest::addColumn<Module>("module");
    QTest::newRow("sentential") << Module::Sentential;
    QTest::newRow("predicate") << Module::Predicate;
}

void TestProofRules::stepsOfAProof()
{
    QFETCH(Module, module);
    ProofSteps proof;
    proof.restart(module);
    const int steps = StudentStepCount(module);
    // "solved" is both the number of finished steps and the index of the open one. With solved = 1
    // in a sentential proof the states must be Done, Current, Locked.
    for (int solved = 0; solved < steps; ++solved) {
        QCOMPARE(proof.step(), solved);
        QCOMPARE(proof.currentRow(), RowOfStep(module, solved));
        for (int s = 0; s < steps; ++s) {
            const RowState want = s < solved ? RowState::Done : s == solved ? RowState::Current : RowState::Locked;
            QCOMPARE(proof.state(s), want);
        }
        // onLastStep() has to be asked first, because stepSolved() moves the proof on.
        // stepSolved() returns true just for the last step, so true means that the proof is
        // finished.
        QCOMPARE(proof.onLastStep(), solved == steps - 1);
        QCOMPARE(proof.stepSolved(), solved == steps - 1);
    }
    // The solved proof stays on its last step until it is presented again.
    QCOMPARE(proof.step(), steps - 1);
    proof.restart(module);
    QCOMPARE(proof.step(), 0);
    QCOMPARE(proof.state(1), RowState::Locked);

    // One solved step moves the proof off step 0, so that the return to 0 after abandon() is a
    // real change.
    proof.stepSolved();
    proof.abandon();
    QCOMPARE(proof.step(), 0);
}

void TestProofRules::judging_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("justification");
    QTest::addColumn<StepVerdict>("verdict");

    QTest::newRow("right") << "~Q" << "MT 1,3" << StepVerdict::Right;
    QTest::newRow("empty formula") << "" << "MT 1,3" << StepVerdict::Incomplete;
    QTest::newRow("empty justification") << "~Q" << "" << StepVerdict::Incomplete;
    QTest::newRow("both empty") << "" << "" << StepVerdict::Incomplete;
    // Both fields are compared character by character, with no trimming or folding of case: "MT 1,
    // 3" differs from "MT 1,3" by one space and is Wrong.
    QTest::newRow("trailing space in the formula") << "~Q " << "MT 1,3" << StepVerdict::Wrong;
    QTest::newRow("letter case in the formula") << "~q" << "MT 1,3" << StepVerdict::Wrong;
    QTest::newRow("letter case in the justification") << "~Q" << "mt 1,3" << StepVerdict::Wrong;
    QTest::newRow("spaces in the justification") << "~Q" << "MT 1, 3" << StepVerdict::Wrong;
}

// The table rows are judged against one expected line, "~Q//MT 1,3". The last check uses "~Q",
// which splits into an empty formula and "Q"; a typed formula cannot equal the empty one, and an
// empty entry is already Incomplete.
void TestProofRules::judging()
{
    QFETCH(QString, formula);
    QFETCH(QString, justification);
    QFETCH(StepVerdict, verdict);
    QCOMPARE(JudgeStep(formula.toStdString(), justification.toStdString(), SplitStepLine("~Q//MT 1,3")), verdict);
    // An expected line without "//" can never be matched.
    QVERIFY(JudgeStep("x", "Q", SplitStepLine("~Q")) != StepVerdict::Right);
}

void TestProofRules::texts()
{
    // The argument acts as the row just solved: after row 5 comes row 6, the last in both modules,
    // so 5 announces the last step.
    QCOMPARE(utf8(RightStepMessage(3)), QStringLiteral("Correto! Passemos agora à etapa seguinte."));
    QCOMPARE(utf8(RightStepMessage(4)), QStringLiteral("Correto! Passemos agora à etapa seguinte."));
    QCOMPARE(utf8(RightStepMessage(5)), QStringLiteral("Correto! Passemos agora à última etapa."));
    QCOMPARE(utf8(ProofSuccessMessage("Excelente", "0 min 7 s")),
             QStringLiteral("Parabéns! Você terminou este exercício! Rendimento: Excelente. Tempo gasto para fazer "
                            "o exercício: 0 min 7 s"));
}

void TestProofRules::instruction_data()
{
    QTest::addColumn<Module>("module");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<bool>("indirect");

    QTest::newRow("predicate 1") << Module::Predicate << 1 << false;
    QTest::newRow("predicate 10") << Module::Predicate << 10 << false;
    QTest::newRow("predicate 11") << Module::Predicate << 11 << true;
    QTest::newRow("predicate 12") << Module::Predicate << 12 << true;
    QTest::newRow("sentential 11") << Module::Sentential << 11 << false;
    QTest::newRow("sentential 12") << Module::Sentential << 12 << false;
}

void TestProofRules::instruction()
{
    QFETCH(Module, module);
    QFETCH(int, exercise);
    QFETCH(bool, indirect);
    QCOMPARE(utf8(ProofInstruction(module, exercise)),
             indirect ? QStringLiteral("Usando o método de prova indireta, demonstre que:")
                      : QStringLiteral("Com base nas premissas abaixo, prove que:"));
}

void TestProofRules::logEntry_data()
{
    QTest::addColumn<Module>("module");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("entry");

    // The two texts differ in the blanks before the dashes. One blank belongs to step 0 of a
    // sentential proof; step 0 of a predicate proof already has two.
    const QString single = QStringLiteral("« Etapa - ~Q Justificativa - MT »");
    const QString twice = QStringLiteral("« Etapa  - ~Q Justificativa  - MT »");
    QTest::newRow("sentential row 4") << Module::Sentential << 0 << single;
    QTest::newRow("sentential row 5") << Module::Sentential << 1 << twice;
    QTest::newRow("sentential row 6") << Module::Sentential << 2 << twice;
    QTest::newRow("predicate row 3") << Module::Predicate << 0 << twice;
    QTest::newRow("predicate row 4") << Module::Predicate << 1 << twice;
    QTest::newRow("predicate row 6") << Module::Predicate << 3 << twice;
}

void TestProofRules::logEntry()
{
    QFETCH(Module, module);
    QFETCH(int, step);
    QFETCH(QString, entry);
    const LogText line = ProofLogEntry(module, step, LogText::typed("~Q"), LogText::typed("MT"));
    QCOMPARE(QString::fromStdString(line.utf8()), entry);
}

QTEST_APPLESS_MAIN(TestProofRules)
#include "test_proofrules.moc"
