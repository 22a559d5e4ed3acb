// Translation and symbolization exercises end to end on the real window:
// presentation, the check protocol, recording on the disk and moving on.

#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "shell/textedge.h"
#include "rules/exercises/exercisetext.h"
#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tests/support/banks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::cp;
using dozura::test::WindowFixture;

namespace {

// The wrong-answer phrases go by the attempt on the current exercise: the first four attempts take
// Phrase1 to Phrase4 in turn, and from the fifth on Phrase5 repeats.
const QString Phrase1 = QString::fromUtf8("Sua resposta não está correta. Tente outra vez.");
const QString Phrase2 = QString::fromUtf8("Ainda não foi desta vez. Tente de novo.");
const QString Phrase3 = QString::fromUtf8("Confira a digitação e tente mais uma vez!");
const QString Phrase4 = QString::fromUtf8("Você errou, mas não desanime!");
const QString Phrase5 = QString::fromUtf8("Tente mais uma vez, você poderá acertar!");
const QString EmptyAnswer = QString::fromUtf8("Você ainda não digitou coisa alguma.");
const QString LastExercise =
    QString::fromUtf8("Este é o último exercício do módulo. Aperte \"enter\" para retornar ao Menu Principal.");

// Counts the writes of the record file.
class CountingFiles : public PosixFileSystem {
public:
    int recordWrites = 0;
    // Counts by file name, so that writing a bank does not disturb the number, then performs the
    // real replacement. The count rises before the write, so it tells the tries and not the
    // successes.
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
    {
        if (fileNameOf(path) == "id.txt")
            ++recordWrites;
        return PosixFileSystem::replaceFile(path, bytes, how);
    }
};

// A registered student at the module menu with the four banks in place.
struct SentenceRun {
    // Declared before the fixture, which keeps a pointer to it: members are destroyed in reverse
    // order, so the file system outlives its user.
    CountingFiles files;
    WindowFixture f;

    // The file system and the record are in place before f.start(), so the start already finds the
    // student's disk. The banks follow later, as they are needed only when a type is opened;
    // selector() relies on this to swap in a shorter bank after construction.
    explicit SentenceRun(const LineList &record = test::registeredRecord("Ana", "Lima"))
    {
        f.files = &files;
        f.putRecord(record);
        f.start();
        f.window->enterModuleMenu();
        f.writeBank("CSTEEX.txt", test::translationBank(12));
        f.writeBank("CPTEEX.txt", test::translationBank(12));
        f.writeBank("CSSEEX.txt", test::symbolizationBank(12));
        f.writeBank("CPSEEX.txt", test::symbolizationBank(12));
    }

    template <class T> T *find(const char *name) const { return f.find<T>(name); }
    void click(const char *name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // Opens a type from the module menu and chooses an exercise.
    void open(const char *typeButton, int exercise) const
    {
        click(typeButton);
        // The array has to be a named variable: click() gets a bare pointer into it. For exercise
        // 3 the name is "BtnEx3".
        const QByteArray b = "BtnEx" + QByteArray::number(exercise);
        click(b.constData());
    }
    QLineEdit *answerLine() const { return find<QLineEdit>("EditResCS"); }
    // Types the answer and presses "Conferir".
    void answer(const QString &text) const
    {
        // Cleared first, so that the text checked is exactly the one passed in, whatever an
        // earlier step left in the line.
        answerLine()->clear();
        test::typeText(answerLine(), text);
        click("BtOKTE");
    }
    QString label(const char *name) const { return find<QLabel>(name)->text(); }
    Run &run() const { return f.window->run(); }
    ExerciseSession &session() const { return f.window->session(); }
    LineList onDisk() const { return f.drive.readScrambled("id.txt"); }
    QStringList log() const
    {
        const QString text = find<QPlainTextEdit>("MemoRend")->toPlainText();
        // Splitting an empty string would give a list with one empty entry; an empty log must
        // count as no lines.
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }
    // Asks for the frame's own hidden flag, not isVisible(), which would also be false whenever a
    // parent is hidden. A true result therefore says nothing about the parents.
    bool shown(const char *frame) const { return !find<QFrame>(frame)->isHidden(); }
};

} // namespace

// Every test, and every row of a data-driven one, builds its own SentenceRun, so attempts, clock,
// disk and messages never carry over from one to the next.
class TestSentences : public QObject {
    Q_OBJECT
private slots:
    void panelLook();
    void solvedAtFirstCheck();
    void fourWrongThenRight();
    void laterWrongAnswersShowPhraseFive();
    void nearMissesAreWrong_data();
    void nearMissesAreWrong();
    void acceptedAnswerLines_data();
    void acceptedAnswerLines();
    void solvedSlotIsNeverRewritten();
    void lastExerciseReturnsToMenu();
    void diskGate();
    void emptyAnswer();
    void answerOutsideCodePage();
    void selector();
    void symbolizationSuccessAndSlot();
    void menuButtonAndReopening();
    void textBreaks_data();
    void textBreaks();
    void textOnTheLogsShowingAndHiding();
};

// Pins positions, sizes, colours, font sizes and tab order to exact values; a change of the layout
// has to be repeated here.
void TestSentences::panelLook()
{
    SentenceRun r;
    r.open("BTTraCS", 1);
    QFrame *panel = test::named<QFrame>(*r.f.window, "PanelCSTE");
    QCOMPARE(panel->geometry(), QRect(0, 0, 792, 554));
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(255, 255, 225));
    QCOMPARE(r.label("LBExCSTE"), QString::fromUtf8("Exercício"));
    QCOMPARE(r.find<QLabel>("LbTitTipo")->pos(), QPoint(15, 8));
    QCOMPARE(r.find<QLabel>("LbTitTipo")->font().pixelSize(), 27);
    QCOMPARE(r.find<QLabel>("LbTitExer")->pos(), QPoint(16, 45));
    QCOMPARE(r.find<QLabel>("LbTitExer")->font().pixelSize(), 21);
    QCOMPARE(r.find<QSpinBox>("SpinCS1")->geometry(), QRect(117, 77, 41, 29));
    QCOMPARE(r.find<QLineEdit>("EditResCS")->geometry(), QRect(8, 327, 777, 24));
    QCOMPARE(r.find<QPushButton>("BtOKTE")->geometry(), QRect(536, 376, 89, 32));
    QCOMPARE(r.find<QPushButton>("BtOKTE")->text(), QStringLiteral("Conferir"));
    QCOMPARE(r.find<QPushButton>("BtOKTE")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(r.find<QPushButton>("BtCSTESair")->geometry(), QRect(656, 376, 82, 31));
    QCOMPARE(r.find<QPushButton>("BtCSTESair")->text(), QStringLiteral("Menu"));
    QCOMPARE(r.find<QPushButton>("BtCSTESair")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(r.find<QLabel>("LbExp")->pos(), QPoint(96, 279));

    // "&" shows as itself.
    QCOMPARE(r.label("LbFra1"), QStringLiteral("Frase 1 & companhia"));
    QCOMPARE(r.find<QLabel>("LbFra1")->textFormat(), Qt::PlainText);
    QCOMPARE(r.label("LbFra2"), QStringLiteral("segunda linha 1"));
    QCOMPARE(r.label("LbTENome"), QStringLiteral("Ana,"));

    // Tab order: BtCSTESair, EditResCS, BtOKTE, SpinCS1.
    QWidget *w = r.find<QWidget>("BtCSTESair");
    const char *order[] = {"EditResCS", "BtOKTE", "SpinCS1"};
    for (const char *next : order) {
        w = w->nextInFocusChain();
        // The focus chain also runs through widgets without an object name. They are stepped over,
        // so only the named ones have to stand in this order.
        while (w && !w->objectName().size())
            w = w->nextInFocusChain();
        QCOMPARE(w->objectName(), QString::fromLatin1(next));
    }
}

void TestSentences::solvedAtFirstCheck()
{
    SentenceRun r;
    r.open("BTTraCS", 1);
    r.f.tickClock(7);
    // Taken after the exercise is open, so that the difference of one further down belongs to the
    // check alone.
    const int writesBefore = r.files.recordWrites;
    r.answer(QStringLiteral("resposta 1"));
    QCOMPARE(r.f.user.texts(),
             QStringList{QString::fromUtf8("Parabéns, você acertou! Rendimento: Excelente. Tempo gasto para resolver o "
                                           "exercício: 0 min 7 s.")});
    // The slot is 12 + 1 for exercise 1 of this type. The text holds the solved mark 1, one
    // attempt and the seven seconds ticked; memory and disk must agree.
    QCOMPARE(r.run().record().line(13), std::string("1//1///0 min 7 s"));
    QCOMPARE(r.onDisk().line(13), std::string("1//1///0 min 7 s"));
    QCOMPARE(r.files.recordWrites, writesBefore + 1);
    QCOMPARE(r.run().solvedCount(), 1);
    // Exercise 2 follows, afresh.
    QCOMPARE(r.find<QSpinBox>("SpinCS1")->value(), 2);
    QCOMPARE(r.label("LbFra1"), QStringLiteral("Frase 2 & companhia"));
    // Moving on resets the attempts and the clock, otherwise the time and the rating of exercise 2
    // would include those of exercise 1.
    QCOMPARE(r.session().AttemptCount(), 0);
    QCOMPARE(r.session().clock().seconds, 0);
    QVERIFY(r.answerLine()->text().isEmpty());
    QVERIFY(!r.shown("PanelRend"));
}

// Wrong answers add to the attempts and to the log but leave the exercise in place; the right one
// that follows counts as the fifth attempt and sets both the rating and the slot.
void TestSentences::fourWrongThenRight()
{
    SentenceRun r;
    r.open("BTTraCP", 3);
    for (int i = 1; i <= 4; ++i) {
        r.answer(QStringLiteral("errada %1").arg(i));
        // Each wrong check empties the line and returns the focus to it, although the click went
        // to the button, so the student can type again at once.
        QVERIFY(r.answerLine()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), r.answerLine());
    }
    QCOMPARE(r.f.user.texts(), (QStringList{Phrase1, Phrase2, Phrase3, Phrase4}));
    QVERIFY(r.shown("PanelRend"));
    QCOMPARE(r.label("LabelRend"), QString::fromUtf8("Respostas dadas até agora:"));
    QCOMPARE(r.log(), (QStringList{QString::fromUtf8("« errada 1 »"), QString::fromUtf8("« errada 2 »"),
                                   QString::fromUtf8("« errada 3 »"), QString::fromUtf8("« errada 4 »")}));
    QCOMPARE(r.session().AttemptCount(), 4);
    QCOMPARE(r.run().solvedCount(), 0);

    // Drops the four phrases, so that the next comparison sees only the message of the right
    // answer.
    r.f.user.clear();
    r.f.tickClock(65);
    r.answer(QStringLiteral("outra 3"));
    QCOMPARE(r.f.user.texts(),
             QStringList{QString::fromUtf8("Parabéns, você acertou! Rendimento: Fraco. Tempo gasto para resolver o "
                                           "exercício: 1 min 5 s.")});
    // The slot is 60 + 3 for this type. Four wrong answers and the right one make 5, and 65
    // seconds become 1 min 5 s.
    QCOMPARE(r.onDisk().line(63), std::string("1//5///1 min 5 s"));
    // The next exercise starts with an empty, hidden log.
    QVERIFY(!r.shown("PanelRend"));
    QVERIFY(r.log().isEmpty());
    QCOMPARE(r.find<QSpinBox>("SpinCS1")->value(), 4);
}

void TestSentences::laterWrongAnswersShowPhraseFive()
{
    SentenceRun r;
    r.open("BTSimCS", 2);
    for (int i = 0; i < 7; ++i)
        r.answer(QStringLiteral("x"));
    QCOMPARE(r.f.user.texts(), (QStringList{Phrase1, Phrase2, Phrase3, Phrase4, Phrase5, Phrase5, Phrase5}));
    QCOMPARE(r.log().size(), 7);
    // The rating is already there while the exercise is still unsolved: it follows the number of
    // attempts, not the success.
    QCOMPARE(r.session().RatingText(), std::string("Fraco"));
}

// Each row differs from an accepted answer of exercise 5 by a small detail, or is a text found
// elsewhere in the bank. The check compares exactly: it trims no blanks, folds no case and ignores
// no accent.
void TestSentences::nearMissesAreWrong_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("trailing space") << QStringLiteral("resposta 5 ");
    QTest::newRow("leading space") << QStringLiteral(" resposta 5");
    QTest::newRow("capital letter") << QStringLiteral("Resposta 5");
    QTest::newRow("accent missing") << QStringLiteral("acao 5");
    QTest::newRow("another accent") << QString::fromUtf8("açao 5");
    QTest::newRow("double space") << QStringLiteral("resposta  5");
    QTest::newRow("the text shown") << QStringLiteral("Frase 5 & companhia");
    QTest::newRow("another exercise's answer") << QStringLiteral("resposta 4");
}

void TestSentences::nearMissesAreWrong()
{
    QFETCH(QString, typed);
    SentenceRun r;
    r.open("BTTraCS", 5);
    r.answer(typed);
    QCOMPARE(r.f.user.texts(), QStringList{Phrase1});
    QCOMPARE(r.log(), QStringList{QString::fromUtf8("« ") + typed + QString::fromUtf8(" »")});
    // Slot 12 + 5 keeps the "0" of an unsolved exercise, as a wrong answer leaves no trace in it.
    QCOMPARE(r.onDisk().line(17), std::string("0"));
}

void TestSentences::acceptedAnswerLines_data()
{
    QTest::addColumn<QString>("typeButton");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("translation line 3") << "BTTraCS" << "resposta 6" << true;
    QTest::newRow("translation line 4") << "BTTraCS" << "outra 6" << true;
    QTest::newRow("translation line 5, accented") << "BTTraCP" << QString::fromUtf8("ação 6") << true;
    QTest::newRow("symbolization line 3 (shown)") << "BTSimCS" << "texto 6" << false;
    QTest::newRow("symbolization line 4 (shown)") << "BTSimCP" << "exp 6" << false;
    QTest::newRow("symbolization line 5") << "BTSimCS" << "P > Q 6" << true;
    QTest::newRow("symbolization line 6") << "BTSimCP" << "Q < P 6" << true;
}

void TestSentences::acceptedAnswerLines()
{
    QFETCH(QString, typeButton);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    SentenceRun r;
    r.open(typeButton.toLatin1().constData(), 6);
    r.answer(typed);
    QCOMPARE(r.run().solvedCount(), accepted ? 1 : 0);
    // The selector tells the outcome as well: a right answer to 6 moves on to 7, a wrong one stays
    // on 6.
    QCOMPARE(r.find<QSpinBox>("SpinCS1")->value(), accepted ? 7 : 6);
    if (!accepted)
        QCOMPARE(r.f.user.texts(), QStringList{Phrase1});
}

// Only a slot holding "0" receives a result. Solving again still gives the message, moves on and
// saves the record, but the old text of the slot stays, even when the new result is better.
void TestSentences::solvedSlotIsNeverRewritten()
{
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(24 + 8, "1//3///2 min 5 s");
    record.setLine(24 + 9, ""); // neither solved nor "0"
    SentenceRun r(record);
    r.open("BTSimCS", 8);
    QCOMPARE(r.label("LbTENome"), QString::fromUtf8("Ana, este exercício já foi resolvido."));
    int writes = r.files.recordWrites;
    r.answer(QStringLiteral("P > Q 8"));
    QCOMPARE(r.f.user.messages.size(), std::size_t(1));
    QCOMPARE(r.run().solvedCount(), 1);
    QCOMPARE(r.files.recordWrites, writes + 1); // saved all the same
    // The earlier three attempts and 2 min 5 s survive, though this time the first answer was
    // right.
    QCOMPARE(r.onDisk().line(32), std::string("1//3///2 min 5 s"));

    // Exercise 9: an empty slot is not written either.
    QCOMPARE(r.label("LbTENome"), QStringLiteral("Ana,"));
    writes = r.files.recordWrites;
    r.answer(QStringLiteral("P > Q 9"));
    // The count rises although slot 33 stays empty: it follows the right answers given, not the
    // slots filled.
    QCOMPARE(r.run().solvedCount(), 2);
    QCOMPARE(r.files.recordWrites, writes + 1);
    QCOMPARE(r.onDisk().line(33), std::string());
    QCOMPARE(r.onDisk(), r.run().record());
}

void TestSentences::lastExerciseReturnsToMenu()
{
    SentenceRun r;
    r.open("BTTraCP", 11);
    r.answer(QStringLiteral("x"));
    r.f.tickClock(4);
    r.answer(QStringLiteral("resposta 11"));
    QCOMPARE(r.find<QSpinBox>("SpinCS1")->value(), 12);
    QCOMPARE(r.label("LbFra1"), QStringLiteral("Frase 12 & companhia"));
    QCOMPARE(r.session().AttemptCount(), 0);
    QCOMPARE(r.session().clock().seconds, 0);
    // Slot 60 + 11, with one wrong and one right answer. The four seconds ticked belong to
    // exercise 11 only, so slot 72 further down shows 0 min 0 s.
    QCOMPARE(r.onDisk().line(71), std::string("1//2///0 min 4 s"));

    r.f.user.clear();
    r.f.window->setGreeting("Oi"); // the greeting is not set again on this way back
    r.answer(QStringLiteral("resposta 12"));
    // The usual message for a right answer comes first, then the notice that this was the last
    // exercise.
    QCOMPARE(r.f.user.messages.size(), std::size_t(2));
    QCOMPARE(r.f.user.texts().at(1), LastExercise);
    QCOMPARE(r.onDisk().line(72), std::string("1//1///0 min 0 s"));
    // The return to the menu needs no click on "Menu": answering both messages is enough.
    QVERIFY(!r.shown("PanelCSTE"));
    QVERIFY(!r.shown("PnlChange"));
    QVERIFY(r.shown("PanelPrincipal"));
    QCOMPARE(test::named<QLabel>(*r.f.window, "LBNome1")->text(), QStringLiteral("Oi"));
    QCOMPARE(r.session().ExMemo().count(), std::size_t(420)); // the bank stays
    QCOMPARE(r.run().solvedCount(), 2);
}

// The disk is looked at before an answer counts. Without a disk, or with another student's, the
// answer is neither counted nor recorded, even if it is right, and the module menu comes back.
void TestSentences::diskGate()
{
    {
        // No disk, and none put back when asked.
        SentenceRun r;
        r.open("BTTraCS", 2);
        // One wrong answer beforehand brings the attempts to 1, so that the value after the
        // refused check shows whether that check was counted.
        r.answer(QStringLiteral("x"));
        r.f.user.clear();
        r.f.drive.remove("id.txt");
        const int writes = r.files.recordWrites;
        r.answer(QStringLiteral("resposta 2"));
        QCOMPARE(r.f.user.messages.size(), std::size_t(2));
        QVERIFY(!r.shown("PanelCSTE"));
        QVERIFY(r.shown("PanelPrincipal"));
        QVERIFY(!r.shown("PanelRend"));
        // Still 1, not 2: the right answer given without a disk was not added.
        QCOMPARE(r.session().AttemptCount(), 1);
        QCOMPARE(r.run().solvedCount(), 0);
        QCOMPARE(r.files.recordWrites, writes);
        // This way back sets the greeting again, unlike the return after the last exercise.
        QCOMPARE(test::named<QLabel>(*r.f.window, "LBNome1")->text(), QString::fromUtf8("Olá, Ana,"));
    }
    {
        // Another student's disk: adopted, back at the module menu.
        SentenceRun r;
        r.open("BTSimCP", 1);
        // Rui's disk goes in while Ana's exercise is open; the change is noticed only when she
        // checks her answer.
        r.f.putRecord(test::registeredRecord("Rui", "Souza"));
        r.f.user.clear();
        r.answer(QStringLiteral("P > Q 1"));
        QCOMPARE(r.f.user.messages.size(), std::size_t(1));
        QVERIFY(r.f.user.texts().at(0).startsWith(QStringLiteral("Rui, ")));
        QVERIFY(!r.shown("PanelCSTE"));
        QVERIFY(r.shown("PanelPrincipal"));
        // Taking over another student starts a new state: no attempts and no solved exercises.
        QCOMPARE(r.session().AttemptCount(), 0);
        QCOMPARE(r.run().solvedCount(), 0);
        // Slot 72 + 1 keeps its "0", so Ana's right answer does not end up in Rui's record.
        QCOMPARE(r.onDisk().line(73), std::string("0"));
        QCOMPARE(r.run().studentKey(), std::string("Souza"));
        QCOMPARE(test::named<QLabel>(*r.f.window, "LBNome1")->text(), QString::fromUtf8("Olá, Rui,"));
    }
}

void TestSentences::emptyAnswer()
{
    SentenceRun r;
    r.open("BTTraCS", 1);
    // Return in the line and a click on the button take the same path, so both give the notice,
    // and neither counts as an attempt.
    QTest::keyClick(r.answerLine(), Qt::Key_Return);
    r.click("BtOKTE");
    QCOMPARE(r.f.user.texts(), (QStringList{EmptyAnswer, EmptyAnswer}));
    QCOMPARE(r.session().AttemptCount(), 0);
    // There is no rating until a first attempt has been counted.
    QVERIFY(r.session().RatingText().empty());
    QVERIFY(!r.shown("PanelRend"));
    QCOMPARE(QApplication::focusWidget(), r.answerLine());

    // Only spaces is an answer; Enter checks it as "Conferir" does.
    r.f.user.clear();
    QTest::keyClicks(r.answerLine(), QStringLiteral("  "));
    QTest::keyClick(r.answerLine(), Qt::Key_Enter);
    QCOMPARE(r.f.user.texts(), QStringList{Phrase1});
    // Four blanks stand between the marks: the two typed, plus one that belongs to each mark.
    QCOMPARE(r.log(), QStringList{QString::fromUtf8("«    »")});
    QTest::keyClicks(r.answerLine(), QStringLiteral("resposta 1"));
    QTest::keyClick(r.answerLine(), Qt::Key_Return);
    QCOMPARE(r.run().solvedCount(), 1);
}

// The arrow has no place in code page 1252, so the answer cannot equal a bank line. It must still
// pass as an ordinary wrong answer, and the log shows it as typed, arrow included.
void TestSentences::answerOutsideCodePage()
{
    SentenceRun r;
    r.open("BTSimCS", 1);
    const QString typed = QString::fromUtf8("P → Q 1");
    r.answer(typed);
    QCOMPARE(r.f.user.texts(), QStringList{Phrase1});
    QCOMPARE(r.log(), QStringList{QString::fromUtf8("« P → Q 1 »")});
    QCOMPARE(r.session().AttemptCount(), 1);
}

void TestSentences::selector()
{
    SentenceRun r;
    // Replaces the bank of twelve before the type is opened; the selector's upper end then has to
    // follow the eight exercises found.
    r.f.writeBank("CSTEEX.txt", test::translationBank(8));
    r.open("BTTraCS", 5);
    QSpinBox *spin = r.find<QSpinBox>("SpinCS1");
    r.answer(QStringLiteral("x"));
    QCOMPARE(r.session().AttemptCount(), 1);

    // Digits, Page Up and the wheel change nothing.
    spin->setFocus();
    QTest::keyClicks(spin, QStringLiteral("7"));
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClick(spin, Qt::Key_PageUp);
    // An angle of 120 is one notch of a usual wheel, enough to move a plain spin box by a step.
    QWheelEvent wheel(QPointF(5, 5), spin->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    QCOMPARE(spin->value(), 5);
    QCOMPARE(r.session().AttemptCount(), 1);

    // Up presents exercise 6 and forgets the attempts made on 5.
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), 6);
    QCOMPARE(r.label("LbFra1"), QStringLiteral("Frase 6 & companhia"));
    QCOMPARE(r.session().AttemptCount(), 0);
    QVERIFY(!r.shown("PanelRend"));
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->value(), 5);

    // The value already held presents nothing; beyond the range, the nearer end.
    r.answer(QStringLiteral("x"));
    spin->setValue(5);
    QCOMPARE(r.session().AttemptCount(), 1);
    // 40 becomes 8 and is presented as exercise 8; -3 becomes 1. A further step down from 1 stays
    // there and does not wrap to the end.
    spin->setValue(40);
    QCOMPARE(spin->value(), 8);
    QCOMPARE(r.label("LbFra1"), QStringLiteral("Frase 8 & companhia"));
    spin->setValue(-3);
    QCOMPARE(spin->value(), 1);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->value(), 1);

    // The last exercise of a shorter bank ends the type as exercise 12 does.
    spin->setValue(8);
    r.f.user.clear();
    r.answer(QStringLiteral("resposta 8"));
    QCOMPARE(r.f.user.messages.size(), std::size_t(2));
    QCOMPARE(r.f.user.texts().at(1), LastExercise);
    QVERIFY(r.shown("PanelPrincipal") && !r.shown("PanelCSTE"));
}

void TestSentences::symbolizationSuccessAndSlot()
{
    SentenceRun r;
    r.open("BTSimCP", 4);
    QVERIFY(!r.find<QLabel>("LBConven")->isHidden());
    QCOMPARE(r.label("LBConven"), QString::fromUtf8("Seja a seguinte convenção:"));
    QCOMPARE(r.label("LbFra1"), QStringLiteral("P: chove 4"));
    QCOMPARE(r.label("LbFra2"), QStringLiteral("Q: venta 4"));
    QCOMPARE(r.label("LbTra"), QStringLiteral("texto 4"));
    QCOMPARE(r.label("LbExp"), QStringLiteral("exp 4"));
    // A wrong answer first, so that the right one is the second attempt: the rating drops from
    // "Excelente" to "Ótimo" and slot 72 + 4 records 2.
    r.answer(QStringLiteral("y"));
    r.f.user.clear();
    r.f.tickClock(2);
    r.answer(QStringLiteral("Q < P 4"));
    QCOMPARE(r.f.user.texts(),
             QStringList{QString::fromUtf8("Parabéns você acertou! Rendimento: Ótimo. Tempo gasto para resolver o "
                                           "exercício: 0 min 2 s.")});
    QCOMPARE(r.onDisk().line(76), std::string("1//2///0 min 2 s"));

    // Translation hides the convention lines again.
    r.click("BtCSTESair");
    // Both kinds share one panel, so opening a translation has to undo what the symbolization
    // showed.
    r.open("BTTraCS", 1);
    QVERIFY(r.find<QLabel>("LBConven")->isHidden());
    QVERIFY(r.find<QLabel>("LbTra")->isHidden());
    QVERIFY(r.find<QLabel>("LbExp")->isHidden());
    QCOMPARE(r.label("LbTra"), QStringLiteral("resposta 1")); // filled, not shown
}

void TestSentences::menuButtonAndReopening()
{
    SentenceRun r;
    r.open("BTTraCS", 3);
    // Solving 3 moves on to 4, so the wrong answer after it belongs to exercise 4 and the panel is
    // left in the middle of that exercise.
    r.answer(QStringLiteral("resposta 3"));
    r.answer(QStringLiteral("errada"));
    QVERIFY(r.shown("PanelRend"));
    // A greeting that differs from the usual one; finding "Olá, Ana," afterwards proves that the
    // "Menu" button sets it anew.
    r.f.window->setGreeting("Oi");
    r.click("BtCSTESair");
    QVERIFY(!r.shown("PanelCSTE"));
    QVERIFY(!r.shown("PanelRend"));
    QVERIFY(r.log().isEmpty());
    // Leaving by the button also empties the bank, which stays filled after the last exercise.
    QVERIFY(r.session().ExMemo().empty());
    QCOMPARE(test::named<QLabel>(*r.f.window, "LBNome1")->text(), QString::fromUtf8("Olá, Ana,"));

    r.click("BTTraCS");
    // The list is made from the results so far: 3 carries the mark, while 4, tried but not solved,
    // does not.
    QCOMPARE(r.label("LbEx3"), QString::fromUtf8("Exercício 3 - já resolvido"));
    QCOMPARE(r.label("LbEx4"), QString::fromUtf8("Exercício 4"));
}

void TestSentences::textBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width"); // in characters
    QTest::addColumn<QStringList>("lines");
    const auto row = [](const char *name, const char *text, int width, QStringList lines) {
        QTest::newRow(name) << QString::fromUtf8(text) << width << lines;
    };
    row("fits", "traduza:   P & Q", 40, {"traduza:   P & Q"});
    // On one line this needs 8 + 3 + 13 = 24 characters and only 16 fit. The break falls at the
    // three blanks, which vanish, and not at a blank inside the formula.
    row("a formula goes whole to the next line", "traduza:   (P v Q) -> ~R", 16, {"traduza:", "(P v Q) -> ~R"});
    // The formula has 25 characters and the width is 20: it is still not split, but runs past the
    // width on a line of its own.
    row("a quantified formula", "traduza:   (x)(Cx -> (Ey)(By & Gxy))", 20,
        {"traduza:", "(x)(Cx -> (Ey)(By & Gxy))"});
    // The first line takes 24 of 30 characters; the next phrase with its letter would bring it to
    // 39. The "e" stays on the second line because it fits there, while the phrase after it does
    // not.
    row("a quoted phrase with its letter and the comma after it",
        "Sendo Nx = \"x é número\", Px = \"x é par\" e Ix = \"x é ímpar\",", 30,
        {"Sendo Nx = \"x é número\",", "Px = \"x é par\" e", "Ix = \"x é ímpar\","});
    // The first line is exactly 22 characters long, so a line that just reaches the width still
    // fits.
    row("curly quotes", "Sendo P = \u201cAna estuda\u201d e Q = \u201cBia lê\u201d", 22,
        {"Sendo P = \u201cAna estuda\u201d", "e Q = \u201cBia lê\u201d"});
    // The first sentence has 13 characters; five blanks and "Q:" would make 20 against a width of
    // 19.
    row("blanks kept within a line, dropped at a break", "P: Ana canta.     Q: Beto toca.", 19,
        {"P: Ana canta.", "Q: Beto toca."});
    row("a word wider than the line stands alone", "um supercalifragilístico dois", 6,
        {"um", "supercalifragilístico", "dois"});
    // With no closing quote there is no later place to break, so the rest stays in one piece,
    // wider than the 5 allowed.
    row("a quote left open runs to the end", "Sendo P = \"Ana estuda e", 5, {"Sendo", "P = \"Ana estuda e"});
    row("leading blanks kept", "  texto", 10, {"  texto"});
    // An empty text gives one empty line, not an empty list.
    row("empty", "", 10, {""});
}

// The breaks of an exercise's text: between words, never inside a formula or
// a quoted phrase, as many words on a line as fit.
void TestSentences::textBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    // Measures in characters after the conversion to Qt, so the widths of the rows depend on no
    // font.
    const auto measure = [](const std::string &s) { return int(toQt(s).size()); };
    QStringList got;
    // The text goes through the code page and back. Every row must keep to characters that code
    // page 1252 holds, since the converted result is used directly.
    for (const std::string &line : WrapExerciseText(*fromQt(text), width, measure))
        got << toQt(line);
    QCOMPARE(got, lines);
}

// A wrong answer shows the log: the text beside it is broken short of it;
// the next exercise hides the log and the text takes the panel's width again.
void TestSentences::textOnTheLogsShowingAndHiding()
{
    SentenceRun r;
    LineList bank = test::translationBank(12);
    bank.setLine(1, cp("Sendo P = \"o professor explica\", Q = \"os alunos prestam atenção\" e R = \"a turma aprende\","));
    bank.setLine(2, cp("traduza usando essas frases (comece com maiúscula):   (P & Q) -> R"));
    r.f.writeBank("CSTEEX.txt", bank);
    r.open("BTTraCS", 1);
    auto *fra1 = r.find<QLabel>("LbFra1");
    auto *fra2 = r.find<QLabel>("LbFra2");
    QCOMPARE(fra1->text().count(u'\n'), 0);
    QCOMPARE(fra2->text().count(u'\n'), 0);
    QCOMPARE(fra1->pos(), QPoint(16, 173));
    QCOMPARE(fra2->pos(), QPoint(16, 208));

    r.answer(QStringLiteral("errada"));
    QVERIFY(r.shown("PanelRend"));
    const QRect log = r.find<QFrame>("PanelRend")->geometry();
    // Only the breaks that must occur are checked, not their number, which depends on the font's
    // measures.
    QVERIFY(fra1->text().count(u'\n') >= 1);
    // The formula moves down as a whole, so it makes up the last line by itself.
    QCOMPARE(fra2->text().split(u'\n').last(), QStringLiteral("(P & Q) -> R"));
    for (const QLabel *l : {fra1, fra2})
        QVERIFY2(l->geometry().right() < log.left(), qPrintable(l->text()));
    // The first text grows downwards, so the second must move below it, and both must still end
    // above the answer line.
    QVERIFY(fra1->geometry().bottom() < fra2->y());
    QVERIFY(fra2->geometry().bottom() < r.answerLine()->y());

    // Choosing another exercise hides the log, and the texts must return to their first places,
    // not stay where the wrong answer had moved them.
    r.find<QSpinBox>("SpinCS1")->setValue(2);
    QVERIFY(!r.shown("PanelRend"));
    QCOMPARE(fra1->pos(), QPoint(16, 173));
    QCOMPARE(fra1->text().count(u'\n'), 0);
}

DOZURA_TEST_MAIN(TestSentences)
#include "test_sentences.moc"
