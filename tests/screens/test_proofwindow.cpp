// The proof exercises of both modules on the real window: the two layouts,
// the rows and their states, the line-by-line check with its messages, the
// answer log, the rating, the recording and the way on.

#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "shell/look.h"
#include "storage/run.h"
#include "storage/cp1252.h"
#include "tests/support/banks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::cp;
using dozura::test::WindowFixture;
using dozura::test::click;
using dozura::test::focused;

namespace {

// Bank justifications come in CP-1252, while QString::fromStdString reads its bytes as UTF-8.
// Without the conversion in between, an accented letter would come out garbled.
QString utf8(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// Looks the field up by object name at each call, so the helpers keep no widget pointers while the
// window changes rows or exercises.
QLineEdit *edit(const WindowFixture &f, const char *name)
{
    return f.find<QLineEdit>(name);
}

// The result of the lookup is dereferenced at once, so the name has to belong to a QLabel in the
// window.
QString label(const WindowFixture &f, const char *name)
{
    return f.find<QLabel>(name)->text();
}

// The formula and justification fields of each student step.
struct StepFields {
    // Both members hold the object names of the line edits, which edit() resolves when a step is
    // answered.
    const char *formula;
    const char *justification;
};
// The index is the step counted from 0, not the row number on screen. Sentential steps 0 to 2 are
// rows 4 to 6; predicate steps 0 to 3 are rows 3 to 6. The same widget therefore has two indexes:
// EditEta1 is sentential step 0 but predicate step 1.
const StepFields SententialSteps[] = {{"EditEta1", "EditJus1"}, {"EditEta2", "EditJus2"}, {"EditEta3", "EditJus3"}};
const StepFields PredicateSteps[] = {
    {"EditEtaCP", "EditJusCP"}, {"EditEta1", "EditJus1"}, {"EditEta2", "EditJus2"}, {"EditEta3", "EditJus3"}};

// The step isn't range-checked: it must be 0 to 2 for the sentential module and 0 to 3 for the
// predicate one, or the read runs past the table.
StepFields fieldsOf(bool predicate, int step)
{
    return predicate ? PredicateSteps[step] : SententialSteps[step];
}

// Shown after a right line when the line that opens isn't the last one. LastStep takes its place
// when the last line opens, which is after step 1 in the sentential module and after step 2 in the
// predicate one.
const QString NextStep = QStringLiteral("Correto! Passemos agora à etapa seguinte.");
const QString LastStep = QStringLiteral("Correto! Passemos agora à última etapa.");
// The first and second wrong answers at a step give these two phrases in order. The third gives
// another text, which the tests that reach it spell out.
const QString Phrase1 = QStringLiteral("Sua resposta não está correta. Tente outra vez.");
const QString Phrase2 = QStringLiteral("Ainda não foi desta vez. Tente de novo.");

// The module menu, a proof type opened and exercise n chosen.
void openProofs(WindowFixture &f, bool predicate, int exercise)
{
    // Both banks are written whichever module is asked for, because some tests go on to the other
    // module in the same window.
    f.writeBank("CSDEEX.txt", test::proofBank(false));
    f.writeBank("CPDEEX.txt", test::proofBank(true));
    f.startAtModuleMenu();
    click(f, predicate ? "BTDemCP" : "BTDemCS");
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() stays valid during the click. Exercise 11 gives "BtnEx11".
    click(f, ("BtnEx" + QByteArray::number(exercise)).constData());
    // Messages from the way here are dropped, so that tests can compare the whole message list
    // from their own first action.
    f.user.clear();
}

// Types a line into the step's fields as the student does: the formula,
// Enter (on to the justification), the justification, Enter (the check).
void answerStep(const WindowFixture &f, bool predicate, int step, const QString &formula,
                const QString &justification)
{
    // The step must be the row now open, since later rows are disabled and earlier ones read-only.
    // Each call that ends in a check adds one message, and a right last line also makes the window
    // leave the exercise.
    const StepFields fields = fieldsOf(predicate, step);
    test::typeText(edit(f, fields.formula), formula);
    QTest::keyClick(edit(f, fields.formula), Qt::Key_Return);
    test::typeText(edit(f, fields.justification), justification);
    QTest::keyClick(edit(f, fields.justification), Qt::Key_Return);
}

// The exercise number must match the one on screen, because it picks the expected formula. The
// justification depends on the step alone.
void answerRight(const WindowFixture &f, bool predicate, int exercise, int step)
{
    answerStep(f, predicate, step, QString::fromStdString(test::proofFormula(exercise, step)),
               utf8(test::proofJustification(step)));
}

// These two words come back in the log entries that logSpacingByRowAndModule compares, so a change
// here has to be made there too.
void answerWrong(const WindowFixture &f, bool predicate, int step)
{
    answerStep(f, predicate, step, QStringLiteral("errado"), QStringLiteral("nada"));
}

// Reads the colour of the palette's Disabled group whatever state the field is in. For an enabled
// field this is the colour set for that group, not necessarily the one on screen.
QColor base(const QLineEdit *e)
{
    return e->palette().color(QPalette::Disabled, QPalette::Base);
}

} // namespace

// Each test builds its own WindowFixture, so no answers, counts or records pass from one test to
// the next and the order of the slots doesn't matter.
class TestProofWindow : public QObject {
    Q_OBJECT
private slots:
    void sententialLayout();
    void predicateLayout();
    void sententialProofOneCheckEachLine();
    void sevenChecksRateOtimo();
    void predicateProofEightChecksStillExcelente();
    void phrasesRestartOnEachStep();
    void stepCountOutlivesAnAbandonedProof();
    void logSpacingByRowAndModule_data();
    void logSpacingByRowAndModule();
    void emptyFields();
    void caseAndTrailingSpaceAreWrong();
    void enterInADoneRowChecksTheCurrentRow();
    void instructionByModuleAndExercise();
    void lastSententialExercise();
    void menuButtonAndCommand();
    void newExerciseStartsAfresh();
};

// Goes its own way to the exercise instead of through openProofs, because the student's record has
// to hold a solved exercise before the window starts.
void TestProofWindow::sententialLayout()
{
    WindowFixture f;
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(48 + 2, "1//3///1 min 2 s");
    f.putRecord(record);
    f.writeBank("CSDEEX.txt", test::proofBank(false));
    f.start();
    f.window->enterModuleMenu();
    click(f, "BTDemCS");
    click(f, "BtnEx2");

    QCOMPARE(label(f, "LbTipoDem"), QStringLiteral("Cálculo Sentencial"));
    QCOMPARE(label(f, "LbTitDem"), QStringLiteral("Demonstrações"));
    QCOMPARE(label(f, "LbDemNome"), QStringLiteral("Ana, este exercício já foi resolvido."));
    QCOMPARE(label(f, "LbBase"), QStringLiteral("Com base nas premissas abaixo, prove que:"));
    QCOMPARE(label(f, "LbProva"), QStringLiteral("Prove R2"));
    QCOMPARE(label(f, "Lbusa"), QStringLiteral("Dica 1 do exercício 2"));
    // The test bank's given lines are numbered row.exercise: "Dada 1.2" is row 1 of exercise 2. A
    // wrong exercise or a swapped row would therefore show in the text.
    QCOMPARE(label(f, "LbEta1"), QStringLiteral("Dada 1.2"));
    QCOMPARE(label(f, "LbJus1"), QStringLiteral("Premissa"));
    QCOMPARE(label(f, "LbEta3"), QStringLiteral("Dada 3.2"));
    QVERIFY(!f.find<QLabel>("LbJus3")->isHidden());
    QVERIFY(edit(f, "EditEtaCP")->isHidden());
    QVERIFY(edit(f, "EditJusCP")->isHidden());
    QCOMPARE(label(f, "LbNum4"), QStringLiteral("4."));
    QCOMPARE(f.find<QPushButton>("BtOkDem")->text(), QStringLiteral("Conferir"));
    QCOMPARE(f.find<QPushButton>("DemSair")->text(), QStringLiteral("Menu"));

    // Row 4 current, rows 5 and 6 locked and grey.
    QCOMPARE(focused(f), QStringLiteral("EditEta1"));
    QVERIFY(edit(f, "EditEta1")->isEnabled());
    QVERIFY(!edit(f, "EditEta1")->isReadOnly());
    for (const char *name : {"EditEta2", "EditJus2", "EditEta3", "EditJus3"}) {
        // The second argument puts the field's name in the failure message, which the loop would
        // otherwise hide.
        QVERIFY2(!edit(f, name)->isEnabled(), name);
        QCOMPARE(base(edit(f, name)), look::InactiveBorder);
    }
    QCOMPARE(f.window->session().AttemptCount(), 0);
}

// Only rows 1 and 2 are given here. Row 3 is the student's first line, so its label shrinks to the
// bare number, its justification label is hidden and the CP fields take their place.
void TestProofWindow::predicateLayout()
{
    WindowFixture f;
    openProofs(f, true, 1);
    QCOMPARE(label(f, "LbTipoDem"), QStringLiteral("Cálculo de Predicados"));
    QCOMPARE(label(f, "LbEta1"), QStringLiteral("Dada 1.1"));
    QCOMPARE(label(f, "LbEta2"), QStringLiteral("Dada 2.1"));
    QCOMPARE(label(f, "LbEta3"), QStringLiteral("3."));
    QVERIFY(f.find<QLabel>("LbJus3")->isHidden());
    QVERIFY(!edit(f, "EditEtaCP")->isHidden());
    QCOMPARE(focused(f), QStringLiteral("EditEtaCP"));
    QVERIFY(!edit(f, "EditEta1")->isEnabled());

    // Line 3 right: row 4 opens, row 3 keeps its text, read-only.
    answerRight(f, true, 1, 0);
    QCOMPARE(f.user.texts(), QStringList{NextStep});
    QVERIFY(edit(f, "EditEta1")->isEnabled());
    QVERIFY(!edit(f, "EditEta1")->isReadOnly());
    QCOMPARE(base(edit(f, "EditEta1")), QColor(Qt::white));
    QCOMPARE(focused(f), QStringLiteral("EditEta1"));
    QVERIFY(edit(f, "EditEtaCP")->isReadOnly());
    // A done row is read-only but stays enabled, so it can still take the focus and the Enter key,
    // which enterInADoneRowChecksTheCurrentRow relies on.
    QVERIFY(edit(f, "EditEtaCP")->isEnabled());
    QCOMPARE(edit(f, "EditEtaCP")->text(), QString::fromStdString(test::proofFormula(1, 0)));
    QCOMPARE(edit(f, "EditJusCP")->text(), utf8(test::proofJustification(0)));
    // The hint follows the open step, counted from 1: after step 0 is right, hint 2 of the same
    // exercise is shown.
    QCOMPARE(label(f, "Lbusa"), QStringLiteral("Dica 2 do exercício 1"));
    QVERIFY(!edit(f, "EditEta2")->isEnabled());
}

void TestProofWindow::sententialProofOneCheckEachLine()
{
    WindowFixture f;
    openProofs(f, false, 1);
    // The clock is moved by hand, so the time in the message and in the record is exactly 7
    // seconds.
    f.tickClock(7);
    answerRight(f, false, 1, 0);
    answerRight(f, false, 1, 1);
    QCOMPARE(label(f, "Lbusa"), QStringLiteral("Dica 3 do exercício 1"));
    answerRight(f, false, 1, 2);
    // The extra parentheses are needed because the preprocessor doesn't treat braces as grouping:
    // the commas inside the list would split it into further QCOMPARE arguments.
    QCOMPARE(f.user.texts(), (QStringList{NextStep, LastStep,
                                          QStringLiteral("Parabéns! Você terminou este exercício! Rendimento: "
                                                         "Excelente. Tempo gasto para fazer o exercício: 0 min 7 s")}));
    QCOMPARE(f.drive.readScrambled("id.txt").line(49), std::string("1//3///0 min 7 s"));
    QCOMPARE(f.window->run().solvedCount(), 1);
    // Exercise 2 is presented from its first line.
    QCOMPARE(f.find<QSpinBox>("SpinDem")->value(), 2);
    QCOMPARE(label(f, "LbProva"), QStringLiteral("Prove R2"));
    QCOMPARE(edit(f, "EditEta1")->text(), QString());
    QVERIFY(!edit(f, "EditEta1")->isReadOnly());
    QVERIFY(!edit(f, "EditEta2")->isEnabled());
    QCOMPARE(focused(f), QStringLiteral("EditEta1"));
    // Solving a proof zeroes both counts, so the next exercise is rated and phrased from the
    // start.
    QCOMPARE(f.window->session().AttemptCount(), 0);
    QCOMPARE(f.window->session().StepAttemptCount(), 0);
}

// Right answers count as checks too: 4 wrong and 3 right make 7, which is no longer "Excelente" in
// this module.
void TestProofWindow::sevenChecksRateOtimo()
{
    WindowFixture f;
    openProofs(f, false, 3);
    for (int i = 0; i < 4; ++i)
        answerWrong(f, false, 0);
    answerRight(f, false, 3, 0);
    answerRight(f, false, 3, 1);
    answerRight(f, false, 3, 2);
    QVERIFY(f.user.texts().last().contains(QStringLiteral("Rendimento: Ótimo.")));
    QCOMPARE(f.drive.readScrambled("id.txt").line(51).substr(0, 6), std::string("1//7//"));
}

// One wrong and one right answer on each of the 4 lines make 8 checks. The right answers' messages
// stand at the odd indexes, so LastStep is expected at 5, after step 2.
void TestProofWindow::predicateProofEightChecksStillExcelente()
{
    WindowFixture f;
    openProofs(f, true, 2);
    for (int step = 0; step < 4; ++step) {
        answerWrong(f, true, step);
        answerRight(f, true, 2, step);
    }
    const QStringList texts = f.user.texts();
    QCOMPARE(texts.size(), 8);
    QCOMPARE(texts.at(1), NextStep);
    QCOMPARE(texts.at(3), NextStep);
    QCOMPARE(texts.at(5), LastStep);
    QVERIFY(texts.last().contains(QStringLiteral("Rendimento: Excelente.")));
    QCOMPARE(f.drive.readScrambled("id.txt").line(86).substr(0, 6), std::string("1//8//"));

    // A ninth check would have been "Ótimo".
    f.find<QSpinBox>("SpinDem")->setValue(4);
    f.user.clear();
    for (int step = 0; step < 4; ++step) {
        answerWrong(f, true, step);
        if (step == 3)
            answerWrong(f, true, step);
        answerRight(f, true, 4, step);
    }
    QVERIFY(f.user.texts().last().contains(QStringLiteral("Rendimento: Ótimo.")));
}

void TestProofWindow::phrasesRestartOnEachStep()
{
    WindowFixture f;
    openProofs(f, false, 1);
    answerWrong(f, false, 0);
    answerWrong(f, false, 0);
    QCOMPARE(f.window->session().MemoRend().lines().size(), std::size_t{2});
    QVERIFY(!f.find<QFrame>("PanelRend")->isHidden());
    answerRight(f, false, 1, 0);
    // The log of line 4 is gone with it.
    QVERIFY(f.find<QFrame>("PanelRend")->isHidden());
    QVERIFY(f.window->session().MemoRend().lines().empty());
    answerWrong(f, false, 1);
    QCOMPARE(f.user.texts(), (QStringList{Phrase1, Phrase2, NextStep, Phrase1}));
    QCOMPARE(f.window->session().MemoRend().lines().size(), std::size_t{1});
    // AttemptCount runs on over the whole exercise: 2 wrong, 1 right and 1 wrong make 4.
    // StepAttemptCount was zeroed by the right line and counts only the last wrong answer, which
    // is why Phrase1 appears again.
    QCOMPARE(f.window->session().AttemptCount(), 4);
    QCOMPARE(f.window->session().StepAttemptCount(), 1);
    // The wrong line's fields are emptied, the focus back in its formula.
    QCOMPARE(edit(f, "EditEta2")->text(), QString());
    QCOMPARE(edit(f, "EditJus2")->text(), QString());
    QCOMPARE(focused(f), QStringLiteral("EditEta2"));
}

void TestProofWindow::stepCountOutlivesAnAbandonedProof()
{
    // Only a right line or a solved proof sets the step count back to 0;
    // choosing another exercise zeroes AttemptCount alone.
    WindowFixture f;
    openProofs(f, false, 1);
    answerWrong(f, false, 0);
    answerWrong(f, false, 0);
    f.find<QSpinBox>("SpinDem")->setValue(2);
    QCOMPARE(f.window->session().AttemptCount(), 0);
    QCOMPARE(f.window->session().StepAttemptCount(), 2);
    answerWrong(f, false, 0);
    // The step count of 2 is carried into exercise 2, so its first wrong answer is the third in
    // that count and gets the third phrase. The rating is still "Excelente" because it follows
    // AttemptCount, which is 1.
    QCOMPARE(f.user.texts(), (QStringList{Phrase1, Phrase2, QStringLiteral("Confira a digitação e tente mais uma vez!")}));
    QCOMPARE(f.window->session().AttemptCount(), 1);
    QCOMPARE(f.window->session().RatingText(), cp("Excelente"));
}

// Only sentential row 4 writes one space before each dash; the other rows listed write two. The
// step column is an index, so the same step 1 means row 5 in one module and row 4 in the other.
void TestProofWindow::logSpacingByRowAndModule_data()
{
    QTest::addColumn<bool>("predicate");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("entry");
    const QString single = QStringLiteral("« Etapa - errado Justificativa - nada »");
    const QString twice = QStringLiteral("« Etapa  - errado Justificativa  - nada »");
    QTest::newRow("sentential row 4") << false << 0 << single;
    QTest::newRow("sentential row 5") << false << 1 << twice;
    QTest::newRow("sentential row 6") << false << 2 << twice;
    QTest::newRow("predicate row 3") << true << 0 << twice;
    QTest::newRow("predicate row 4") << true << 1 << twice;
    QTest::newRow("predicate row 6") << true << 3 << twice;
}

void TestProofWindow::logSpacingByRowAndModule()
{
    QFETCH(bool, predicate);
    QFETCH(int, step);
    QFETCH(QString, entry);
    WindowFixture f;
    openProofs(f, predicate, 1);
    // The rows before the tested one have to be answered right to open it. Each right line also
    // empties the log, so exactly one entry is left to compare.
    for (int s = 0; s < step; ++s)
        answerRight(f, predicate, 1, s);
    answerWrong(f, predicate, step);
    QCOMPARE(f.find<QPlainTextEdit>("MemoRend")->toPlainText(), entry);
    QVERIFY(!f.find<QFrame>("PanelRend")->isHidden());
}

void TestProofWindow::emptyFields()
{
    WindowFixture f;
    openProofs(f, false, 1);
    const QString empty = QStringLiteral("Você ainda não digitou coisa alguma.");

    // Enter in an empty formula field: the message, the focus stays.
    QTest::keyClick(edit(f, "EditEta1"), Qt::Key_Return);
    QCOMPARE(f.user.texts(), QStringList{empty});
    QCOMPARE(focused(f), QStringLiteral("EditEta1"));

    // "Conferir" with the justification empty: the message, the focus in
    // the justification, nothing counted or logged.
    test::typeText(edit(f, "EditEta1"), QStringLiteral("P"));
    QTest::keyClick(edit(f, "EditEta1"), Qt::Key_Return);
    QCOMPARE(focused(f), QStringLiteral("EditJus1"));
    // The focus is put back in the formula first; otherwise it would already be in the
    // justification and the check after the click would prove nothing.
    edit(f, "EditEta1")->setFocus();
    f.user.clear();
    click(f, "BtOkDem");
    QCOMPARE(f.user.texts(), QStringList{empty});
    QCOMPARE(focused(f), QStringLiteral("EditJus1"));
    // The formula empty and the justification filled: the same.
    edit(f, "EditEta1")->clear();
    edit(f, "EditJus1")->setText(QStringLiteral("Hip"));
    f.user.clear();
    click(f, "BtOkDem");
    QCOMPARE(f.user.texts(), QStringList{empty});
    // All three refused tries leave both counts at 0 and the log hidden, so an incomplete line
    // costs the student nothing in the rating.
    QCOMPARE(f.window->session().AttemptCount(), 0);
    QCOMPARE(f.window->session().StepAttemptCount(), 0);
    QVERIFY(f.find<QFrame>("PanelRend")->isHidden());
}

// Each variant differs from the right answer in one point only. The bank's formula must contain an
// upper-case letter and its justification a lower-case one, or the changed text would equal the
// right answer and be accepted.
void TestProofWindow::caseAndTrailingSpaceAreWrong()
{
    WindowFixture f;
    openProofs(f, false, 1);
    const QString formula = QString::fromStdString(test::proofFormula(1, 0));
    const QString justification = utf8(test::proofJustification(0));
    answerStep(f, false, 0, formula + " ", justification);
    answerStep(f, false, 0, formula.toLower(), justification);
    answerStep(f, false, 0, formula, justification.toUpper());
    QCOMPARE(f.user.texts(), (QStringList{Phrase1, Phrase2,
                                          QStringLiteral("Confira a digitação e tente mais uma vez!")}));
    // The log keeps the line as it was typed, with the justification in capitals and not in the
    // bank's spelling.
    QCOMPARE(f.window->session().MemoRend().lines().back().utf8(),
             (QStringLiteral("« Etapa - ") + formula + " Justificativa - " + justification.toUpper() + " »")
                 .toStdString());
}

void TestProofWindow::enterInADoneRowChecksTheCurrentRow()
{
    WindowFixture f;
    openProofs(f, false, 1);
    answerRight(f, false, 1, 0);
    f.user.clear();
    // Row 5 filled; Enter in the done row 4's justification checks row 5.
    test::typeText(edit(f, "EditEta2"), QString::fromStdString(test::proofFormula(1, 1)));
    test::typeText(edit(f, "EditJus2"), utf8(test::proofJustification(1)));
    edit(f, "EditJus1")->setFocus();
    QTest::keyClick(edit(f, "EditJus1"), Qt::Key_Return);
    QCOMPARE(f.user.texts(), QStringList{LastStep});
    QVERIFY(edit(f, "EditEta2")->isReadOnly());
    QCOMPARE(focused(f), QStringLiteral("EditEta3"));
    // The done row's text stays as it was.
    QCOMPARE(edit(f, "EditEta1")->text(), QString::fromStdString(test::proofFormula(1, 0)));

    // Enter in a done formula field only moves to its justification.
    f.user.clear();
    edit(f, "EditEta1")->setFocus();
    QTest::keyClick(edit(f, "EditEta1"), Qt::Key_Return);
    QVERIFY(f.user.messages.empty());
    QCOMPARE(focused(f), QStringLiteral("EditJus1"));
}

// In the predicate module exercises 11 and 12 ask for an indirect proof and 10 doesn't. Going 11,
// 12, 10, 11 shows that the instruction is set anew in both directions and doesn't stick.
void TestProofWindow::instructionByModuleAndExercise()
{
    WindowFixture f;
    openProofs(f, true, 11);
    const QString indirect = QStringLiteral("Usando o método de prova indireta, demonstre que:");
    const QString premises = QStringLiteral("Com base nas premissas abaixo, prove que:");
    QCOMPARE(label(f, "LbBase"), indirect);
    f.find<QSpinBox>("SpinDem")->setValue(12);
    QCOMPARE(label(f, "LbBase"), indirect);
    f.find<QSpinBox>("SpinDem")->setValue(10);
    QCOMPARE(label(f, "LbBase"), premises);
    f.find<QSpinBox>("SpinDem")->setValue(11);
    QCOMPARE(label(f, "LbBase"), indirect);

    // The sentential exercise 11, after the predicate one was shown.
    click(f, "DemSair");
    click(f, "BTDemCS");
    click(f, "BtnEx11");
    QCOMPARE(label(f, "LbBase"), premises);
    QVERIFY(edit(f, "EditEtaCP")->isHidden());
    QVERIFY(!f.find<QLabel>("LbJus3")->isHidden());
    QCOMPARE(label(f, "LbEta3"), QStringLiteral("Dada 3.11"));
}

void TestProofWindow::lastSententialExercise()
{
    WindowFixture f;
    openProofs(f, false, 12);
    for (int step = 0; step < 3; ++step)
        answerRight(f, false, 12, step);
    // Three right lines give three messages, the third being the congratulations, and the notice
    // about the last exercise is the fourth. No further exercise is opened; the main panel comes
    // up instead.
    QCOMPARE(f.user.texts().size(), 4);
    QCOMPARE(f.user.texts().last(),
             QStringLiteral("Este é o último exercício do módulo. Vamos retornar agora ao Menu Principal."));
    QCOMPARE(f.drive.readScrambled("id.txt").line(60).substr(0, 6), std::string("1//3//"));
    QVERIFY(f.find<QFrame>("PanelDem")->isHidden());
    QVERIFY(f.find<QFrame>("PnlChange")->isHidden());
    QVERIFY(f.find<QFrame>("PanelRend")->isHidden());
    QVERIFY(!f.find<QFrame>("PanelPrincipal")->isHidden());
}

void TestProofWindow::menuButtonAndCommand()
{
    WindowFixture f;
    openProofs(f, false, 1);
    answerRight(f, false, 1, 0);
    answerWrong(f, false, 1);
    // A marker text is planted, so the greeting found after the click must have been set again by
    // the way back to the menu and can't be left over from before.
    f.window->setGreeting("x");
    click(f, "DemSair");
    QVERIFY(f.find<QFrame>("PanelDem")->isHidden());
    QVERIFY(f.find<QFrame>("PanelRend")->isHidden());
    QVERIFY(f.window->session().MemoRend().lines().empty());
    QVERIFY(f.window->session().ExMemo().empty());
    // Row 4 was done and read-only when the proof was left, so this shows that leaving unlocks it
    // for the next exercise.
    QVERIFY(!edit(f, "EditEta1")->isReadOnly());
    QCOMPARE(label(f, "LBNome1"), QStringLiteral("Olá, Ana,"));

    // The "Menu" command closes the proof panel as well.
    click(f, "BTDemCP");
    click(f, "BtnEx1");
    answerWrong(f, true, 0);
    test::named<QAction>(*f.window, "Menu1")->trigger();
    QVERIFY(f.find<QFrame>("PanelDem")->isHidden());
    QVERIFY(f.find<QFrame>("PanelRend")->isHidden());
    QVERIFY(f.window->session().ExMemo().empty());
}

void TestProofWindow::newExerciseStartsAfresh()
{
    WindowFixture f;
    openProofs(f, true, 1);
    answerRight(f, true, 1, 0);
    answerWrong(f, true, 1);
    // The clock is made to differ from 0, or the check of its seconds below would pass even
    // without a reset.
    f.tickClock(5);
    // Another exercise by the selector: step 0, the rows reset, the log hidden.
    f.find<QSpinBox>("SpinDem")->setValue(3);
    QCOMPARE(f.window->session().AttemptCount(), 0);
    QCOMPARE(f.window->session().clock().seconds, 0);
    QVERIFY(f.find<QFrame>("PanelRend")->isHidden());
    QVERIFY(!edit(f, "EditEtaCP")->isReadOnly());
    QCOMPARE(edit(f, "EditEtaCP")->text(), QString());
    QVERIFY(!edit(f, "EditEta1")->isEnabled());
    QCOMPARE(focused(f), QStringLiteral("EditEtaCP"));
    QCOMPARE(label(f, "Lbusa"), QStringLiteral("Dica 1 do exercício 3"));
    // Row 4 was open in exercise 1. The first line of exercise 3 being accepted shows that the
    // current step went back to 0 along with the fields.
    answerRight(f, true, 3, 0);
    QCOMPARE(f.user.texts().last(), NextStep);
}

// QtTest finds the test slots through the class's meta-object. As the Q_OBJECT class is defined in
// a .cpp file, moc's output has to be included after it, or the program won't link.
DOZURA_TEST_MAIN(TestProofWindow)
#include "test_proofwindow.moc"
