// The truth-table exercises on the real window: the cells and their keys,
// the check with its messages, the recording and the way on.

#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "shell/messagebox.h"
#include "storage/run.h"
#include "screens/exercises/tablescreen.h"
#include "storage/cp1252.h"
#include "tests/support/banks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::cp;
using dozura::test::WindowFixture;
using dozura::test::click;
using dozura::test::focused;

namespace {

QLineEdit *cellOf(const WindowFixture &f, int k)
{
    return f.find<QLineEdit>(QByteArray("EdtTb" + QByteArray::number(k)).constData());
}

// The object name of the field that has the window's focus.
// The module menu, the truth-table type opened and exercise n chosen.
void openTables(WindowFixture &f, int exercise, const LineList &bank = test::tableBank(),
                const LineList &record = test::registeredRecord("Ana", "Lima"))
{
    f.writeBank("CSTBEX.txt", bank);
    f.putRecord(record);
    f.start();
    f.window->enterModuleMenu();
    click(f, "BTTabCS");
    click(f, ("BtnEx" + QByteArray::number(exercise)).constData());
    f.user.clear();
}

// Types the values into the cells from the first, as a student does: a
// backspace to empty a filled cell, then the letter, which moves the focus on.
void fillAnswer(const WindowFixture &f, const std::string &values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        QLineEdit *cell = cellOf(f, int(i) + 1);
        cell->end(false);
        QTest::keyClick(cell, Qt::Key_Backspace);
        QTest::keyClicks(cell, QString(QChar(values[i])).toLower());
    }
}

// One-column exercise 6 answered right, the last cell filled without a key
// and holding the focus: the next Enter there solves the table.
void lastCellFilledWithTheFocus(WindowFixture &f)
{
    openTables(f, 6);
    const std::string answer = test::tableAnswer(6);
    fillAnswer(f, answer.substr(0, 3));
    cellOf(f, 4)->setText(QString(QChar(answer[3])));
    cellOf(f, 4)->setFocus();
}

// Keys as the keyboard sends them: each press and each release is one event,
// with the modifiers held at that moment, sent to the field that has the
// focus then. (QTest's own calls add presses and releases of the modifiers
// and send them all to one widget.)
void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers held)
{
    QString text;
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(held & (Qt::ControlModifier | Qt::AltModifier)))
        text = QChar(held & Qt::ShiftModifier ? int(key) : int(key) - Qt::Key_A + 'a');
    QKeyEvent event(type, key, held, text);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}
void press(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier)
{
    sendKey(QEvent::KeyPress, key, held);
}
void release(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier)
{
    sendKey(QEvent::KeyRelease, key, held);
}

} // namespace

class TestTableWindow : public QObject {
    Q_OBJECT
private slots:
    void presentation();
    void typingInCells();
    void modifierKeysDoNotMove();
    void arrowsAfterLetters();
    void releaseInACellTheFocusCameBackTo();
    void enterWithAnEmptyCell();
    void twoColumnsCheckEightCells();
    void solveAtTheSecondCheck();
    void enterSolvesAndTheNextExerciseHasTheFocus();
    void oneAndFiveColumnMessages_data();
    void oneAndFiveColumnMessages();
    void lastExerciseBackToTheMenu();
    void columnCountNotANumber();
    void columnCountOutOfRange();
    void presentationEmptiesTheWindowsEditBoxes();
    void menuButtonAndCommand();
    void diskGone();
    void anotherStudentsDisk_data();
    void anotherStudentsDisk();
};

void TestTableWindow::presentation()
{
    WindowFixture f;
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(36 + 3, "1//2///0 min 9 s");
    openTables(f, 3, test::tableBank(), record);

    QCOMPARE(f.find<QLabel>("LbTitTipoTb")->text(), QStringLiteral("Cálculo Sentencial"));
    QCOMPARE(f.find<QLabel>("LbTitExerTb")->text(), QStringLiteral("Tabelas"));
    QCOMPARE(f.find<QLabel>("Label15")->text(),
             QStringLiteral("Preencha a tabela abaixo com os valores de verdade para"));
    QCOMPARE(f.find<QLabel>("LbTbPrv")->text(), QStringLiteral("Fórmula 3"));
    QCOMPARE(f.find<QLabel>("LbTbNome")->text(), QStringLiteral("Ana, este exercício já foi resolvido."));
    for (int c = 1; c <= 5; ++c) {
        QLabel *header = f.find<QLabel>(("LbTb" + QByteArray::number(c)).constData());
        QCOMPARE(header->text(), QStringLiteral("Coluna %1 de 3").arg(c));
        QCOMPARE(header->isHidden(), c > 3);
    }
    for (int k = 1; k <= 20; ++k)
        QCOMPARE(cellOf(f, k)->isHidden(), k > 12);
    QCOMPARE(f.find<QSpinBox>("SpinTb")->value(), 3);
    QCOMPARE(focused(f), QStringLiteral("EdtTb1"));
    QCOMPARE(f.find<QPushButton>("BtnOKTB")->text(), QStringLiteral("Conferir"));
    QCOMPARE(f.find<QPushButton>("BtnSairTb")->text(), QStringLiteral("Menu"));

    // Exercise 4 is not solved: the plain name line.
    f.find<QSpinBox>("SpinTb")->setValue(4);
    QCOMPARE(f.find<QLabel>("LbTbNome")->text(), QStringLiteral("Ana,"));
    QVERIFY(!cellOf(f, 16)->isHidden());
    QVERIFY(cellOf(f, 17)->isHidden());
}

void TestTableWindow::typingInCells()
{
    WindowFixture f;
    openTables(f, 5); // five columns

    // v becomes V and the focus moves on.
    QTest::keyClicks(cellOf(f, 1), "v");
    QCOMPARE(cellOf(f, 1)->text(), QStringLiteral("V"));
    QCOMPARE(focused(f), QStringLiteral("EdtTb2"));
    // x is emptied on release, the focus stays.
    QTest::keyClicks(cellOf(f, 2), "x");
    QCOMPARE(cellOf(f, 2)->text(), QString());
    QCOMPARE(focused(f), QStringLiteral("EdtTb2"));
    QTest::keyClicks(cellOf(f, 2), "f");
    QCOMPARE(cellOf(f, 2)->text(), QStringLiteral("F"));
    QCOMPARE(focused(f), QStringLiteral("EdtTb3"));

    // The last cell keeps the focus after its letter; a second letter makes
    // two, and the cell is emptied.
    cellOf(f, 20)->setFocus();
    QTest::keyClicks(cellOf(f, 20), "V");
    QCOMPARE(cellOf(f, 20)->text(), QStringLiteral("V"));
    QCOMPARE(focused(f), QStringLiteral("EdtTb20"));
    QTest::keyClicks(cellOf(f, 20), "f");
    QCOMPARE(cellOf(f, 20)->text(), QString());
    QCOMPARE(focused(f), QStringLiteral("EdtTb20"));

    // A key without text in an empty cell leaves the focus there.
    cellOf(f, 7)->setFocus();
    QTest::keyClick(cellOf(f, 7), Qt::Key_Shift);
    QCOMPARE(focused(f), QStringLiteral("EdtTb7"));
}

// A capital typed with Shift, let go in either order, moves on by one cell;
// modifiers let go in a filled cell and Ctrl+A there leave the focus in it.
void TestTableWindow::modifierKeysDoNotMove()
{
    WindowFixture f;
    openTables(f, 5);
    for (int k : {2, 3})
        cellOf(f, k)->setText(QStringLiteral("F")); // a table being corrected

    // Shift down, V, Shift up first, then V up.
    press(Qt::Key_Shift);
    press(Qt::Key_V, Qt::ShiftModifier);
    release(Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(focused(f), QStringLiteral("EdtTb1"));
    release(Qt::Key_V);
    QCOMPARE(cellOf(f, 1)->text(), QStringLiteral("V"));
    QCOMPARE(focused(f), QStringLiteral("EdtTb2"));

    // Shift down, V in the filled cell 2 (its text selected), V up, then
    // Shift up in the filled cell 3.
    cellOf(f, 2)->selectAll();
    press(Qt::Key_Shift);
    press(Qt::Key_V, Qt::ShiftModifier);
    release(Qt::Key_V, Qt::ShiftModifier);
    QCOMPARE(cellOf(f, 2)->text(), QStringLiteral("V"));
    QCOMPARE(focused(f), QStringLiteral("EdtTb3"));
    release(Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(focused(f), QStringLiteral("EdtTb3"));

    // Ctrl+A in the filled cell, then each modifier let go there.
    press(Qt::Key_Control);
    press(Qt::Key_A, Qt::ControlModifier);
    release(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(focused(f), QStringLiteral("EdtTb3"));
    QCOMPARE(cellOf(f, 3)->selectedText(), QStringLiteral("F"));
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta, Qt::Key_CapsLock}) {
        release(key);
        QCOMPARE(focused(f), QStringLiteral("EdtTb3"));
    }
    // An arrow let go with Alt held is no move either; without it, it is.
    press(Qt::Key_Down, Qt::AltModifier);
    release(Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(focused(f), QStringLiteral("EdtTb3"));
    press(Qt::Key_Right);
    release(Qt::Key_Right);
    QCOMPARE(focused(f), QStringLiteral("EdtTb7"));
    QCOMPARE(cellOf(f, 3)->text(), QStringLiteral("F"));
}

void TestTableWindow::releaseInACellTheFocusCameBackTo()
{
    WindowFixture f;
    lastCellFilledWithTheFocus(f);
    // Enter pressed in EdtTb4 solves: the next exercise takes the focus to
    // EdtTb1, where the key is let go.
    QTest::keyPress(cellOf(f, 4), Qt::Key_Return);
    QCOMPARE(focused(f), QStringLiteral("EdtTb1"));
    QTest::keyRelease(cellOf(f, 1), Qt::Key_Return);
    // Back in EdtTb4: the next key let go there runs its rule.
    cellOf(f, 4)->setFocus();
    QTest::keyRelease(cellOf(f, 4), Qt::Key_Up);
    QCOMPARE(focused(f), QStringLiteral("EdtTb3"));
}

void TestTableWindow::arrowsAfterLetters()
{
    WindowFixture f;
    openTables(f, 1); // one column

    // V in EdtTb4 with one column: nowhere to go.
    cellOf(f, 4)->setFocus();
    QTest::keyClicks(cellOf(f, 4), "v");
    QCOMPARE(focused(f), QStringLiteral("EdtTb4"));

    // Up in a filled cell: the content moves on, then Up goes to k - 1.
    cellOf(f, 3)->setText(QStringLiteral("F"));
    cellOf(f, 3)->setFocus();
    QTest::keyClick(cellOf(f, 3), Qt::Key_Up);
    QCOMPARE(focused(f), QStringLiteral("EdtTb2"));
    // Left in a filled cell of column 1 stays.
    QTest::keyClick(cellOf(f, 3), Qt::Key_Left);
    QCOMPARE(focused(f), QStringLiteral("EdtTb3"));
    QCOMPARE(cellOf(f, 3)->text(), QStringLiteral("F"));

    // Two columns: V in EdtTb4 continues at the top of column 2; there Up
    // and Left go back.
    f.find<QSpinBox>("SpinTb")->setValue(2);
    cellOf(f, 4)->setFocus();
    QTest::keyClicks(cellOf(f, 4), "v");
    QCOMPARE(focused(f), QStringLiteral("EdtTb5"));
    QTest::keyClick(cellOf(f, 5), Qt::Key_Up);
    QCOMPARE(focused(f), QStringLiteral("EdtTb4"));
    QTest::keyClick(cellOf(f, 5), Qt::Key_Left);
    QCOMPARE(focused(f), QStringLiteral("EdtTb1"));
    QTest::keyClick(cellOf(f, 1), Qt::Key_Up);
    QCOMPARE(focused(f), QStringLiteral("EdtTb1"));
    QTest::keyClick(cellOf(f, 1), Qt::Key_Right);
    QCOMPARE(focused(f), QStringLiteral("EdtTb5"));
    QTest::keyClick(cellOf(f, 5), Qt::Key_Right);
    QCOMPARE(focused(f), QStringLiteral("EdtTb5"));

    // Four columns: Right in EdtTb13 stays.
    f.find<QSpinBox>("SpinTb")->setValue(4);
    cellOf(f, 13)->setFocus();
    QTest::keyClick(cellOf(f, 13), Qt::Key_Right);
    QCOMPARE(focused(f), QStringLiteral("EdtTb13"));
    QTest::keyClick(cellOf(f, 13), Qt::Key_Down);
    QCOMPARE(focused(f), QStringLiteral("EdtTb14"));
}

void TestTableWindow::enterWithAnEmptyCell()
{
    WindowFixture f;
    openTables(f, 2);
    fillAnswer(f, test::tableAnswer(2).substr(0, 7)); // cell 8 stays empty
    QCOMPARE(focused(f), QStringLiteral("EdtTb8"));
    QTest::keyClick(cellOf(f, 8), Qt::Key_Return);
    QCOMPARE(f.user.texts(), QStringList{QStringLiteral("A tabela ainda não foi completamente preenchida.")});
    QCOMPARE(f.window->session().AttemptCount(), 0);
    QCOMPARE(focused(f), QStringLiteral("EdtTb8"));
    QCOMPARE(cellOf(f, 7)->text(), QString(QChar(test::tableAnswer(2)[6])));
}

void TestTableWindow::twoColumnsCheckEightCells()
{
    WindowFixture f;
    openTables(f, 2);
    const std::string answer = test::tableAnswer(2);
    QCOMPARE(answer.size(), std::size_t{8});
    QVERIFY(cellOf(f, 9)->isHidden());

    // Cell 8 wrong: the first phrase, the cells kept, nothing logged.
    std::string wrong = answer;
    wrong[7] = wrong[7] == 'V' ? 'F' : 'V';
    fillAnswer(f, wrong);
    click(f, "BtnOKTB");
    QCOMPARE(f.user.texts(), QStringList{QStringLiteral("Sua resposta não está correta. Tente outra vez.")});
    QCOMPARE(f.window->session().AttemptCount(), 1);
    QCOMPARE(cellOf(f, 8)->text(), QString(QChar(wrong[7])));
    QVERIFY(f.find<QFrame>("PanelRend")->isHidden());
    QVERIFY(f.window->session().MemoRend().lines().empty());

    // Cell 8 right; the hidden cell 9 holds nothing and is not read.
    cellOf(f, 8)->setText(QString(QChar(answer[7])));
    f.user.clear();
    click(f, "BtnOKTB");
    QCOMPARE(f.user.texts().size(), 1);
    QVERIFY(f.user.texts().front().startsWith(QStringLiteral("Parabéns! Você preencheu corretamente a tabela! Rendimento: Ótimo.")));
    QCOMPARE(f.find<QSpinBox>("SpinTb")->value(), 3);
}

void TestTableWindow::solveAtTheSecondCheck()
{
    WindowFixture f;
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(36 + 4, "1//1///0 min 3 s");
    openTables(f, 3, test::tableBank(), record);
    const int solvedBefore = f.window->run().solvedCount();

    fillAnswer(f, std::string(12, 'V'));
    click(f, "BtnOKTB");
    f.tickClock(7);
    fillAnswer(f, test::tableAnswer(3));
    f.user.clear();
    click(f, "BtnOKTB");

    // Three columns: no final ".".
    QCOMPARE(f.user.texts(), QStringList{QStringLiteral("Parabéns! Você preencheu corretamente a tabela! Rendimento: "
                                                        "Ótimo. Tempo gasto para fazer o exercício: 0 min 7 s")});
    QCOMPARE(f.window->run().solvedCount(), solvedBefore + 1);
    QCOMPARE(f.drive.readScrambled("id.txt").line(39), std::string("1//2///0 min 7 s"));
    QCOMPARE(f.window->run().record().line(39), std::string("1//2///0 min 7 s"));
    // Exercise 4 is presented, its cells empty and its own name line shown.
    QCOMPARE(f.find<QSpinBox>("SpinTb")->value(), 4);
    QCOMPARE(f.find<QLabel>("LbTbPrv")->text(), QStringLiteral("Fórmula 4"));
    QCOMPARE(f.find<QLabel>("LbTbNome")->text(), QStringLiteral("Ana, este exercício já foi resolvido."));
    for (int k = 1; k <= 20; ++k)
        QCOMPARE(cellOf(f, k)->text(), QString());
    QCOMPARE(f.window->session().AttemptCount(), 0);
    QCOMPARE(f.window->session().clock().seconds, 0);

    // A second solve of exercise 3 keeps the first entry.
    f.find<QSpinBox>("SpinTb")->setValue(3);
    fillAnswer(f, test::tableAnswer(3));
    click(f, "BtnOKTB");
    QCOMPARE(f.drive.readScrambled("id.txt").line(39), std::string("1//2///0 min 7 s"));
    QCOMPARE(f.window->run().solvedCount(), solvedBefore + 2);
}

void TestTableWindow::enterSolvesAndTheNextExerciseHasTheFocus()
{
    WindowFixture f;
    lastCellFilledWithTheFocus(f);
    QTest::keyClick(cellOf(f, 4), Qt::Key_Return);
    QCOMPARE(f.user.texts().size(), 1);
    QVERIFY(f.user.texts().front().contains(QStringLiteral("Rendimento: Excelente.")));
    QCOMPARE(f.find<QSpinBox>("SpinTb")->value(), 7);
    QCOMPARE(focused(f), QStringLiteral("EdtTb1"));
}

void TestTableWindow::oneAndFiveColumnMessages_data()
{
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("message");
    QTest::newRow("1 column") << 1
                              << QStringLiteral("Parabéns! Você preencheu corretamente a tabela! Rendimento: "
                                                "Excelente. Tempo gasto para fazer o exercício: 0 min 2 s.");
    QTest::newRow("5 columns") << 5
                               << QStringLiteral("Parabéns! Você preencheu corretamente a tabela! Rendimento foi: "
                                                 "Excelente. Tempo gasto para fazer o exercício: 0 min 2 s");
}

void TestTableWindow::oneAndFiveColumnMessages()
{
    QFETCH(int, exercise);
    QFETCH(QString, message);
    WindowFixture f;
    openTables(f, exercise);
    f.tickClock(2);
    fillAnswer(f, test::tableAnswer(exercise));
    click(f, "BtnOKTB");
    QCOMPARE(f.user.texts(), QStringList{message});
    QCOMPARE(f.drive.readScrambled("id.txt").line(std::size_t(36 + exercise)), std::string("1//1///0 min 2 s"));
}

void TestTableWindow::lastExerciseBackToTheMenu()
{
    WindowFixture f;
    openTables(f, 12);
    fillAnswer(f, test::tableAnswer(12));
    // The cells are emptied right after the success message: the table
    // behind the last-exercise message is empty.
    QStringList firstCell;
    f.user.onMessage = [&](const std::string &) { firstCell << cellOf(f, 1)->text(); };
    click(f, "BtnOKTB");
    QCOMPARE(f.user.texts().size(), 2);
    QCOMPARE(f.user.texts().at(1),
             QStringLiteral("Este é o último exercício do módulo. Vamos retornar agora ao Menu Principal."));
    QCOMPARE(firstCell, (QStringList{QString(QChar(test::tableAnswer(12)[0])), QString()}));
    QCOMPARE(f.drive.readScrambled("id.txt").line(48).substr(0, 6), std::string("1//1//"));
    QVERIFY(f.find<QFrame>("PnlTable")->isHidden());
    QVERIFY(f.find<QFrame>("PnlChange")->isHidden());
    QVERIFY(!f.find<QFrame>("PanelPrincipal")->isHidden());
}

void TestTableWindow::columnCountNotANumber()
{
    WindowFixture f;
    // Exercise 2 names its columns in letters.
    openTables(f, 1, test::tableBank(12, 2, "Tabela 2//dois"));
    QTest::keyClicks(cellOf(f, 1), "v");
    f.find<QSpinBox>("SpinTb")->setValue(2);

    // The student is told, the table of exercise 1 is gone and cannot be filled.
    QCOMPARE(f.user.texts(), QStringList{QStringLiteral("O exercício 2 não pode ser apresentado: o arquivo CSTBEX.txt "
                                                        "não informa corretamente o número de colunas da tabela. "
                                                        "Escolha outro exercício ou volte ao Menu.")});
    QCOMPARE(f.find<QLabel>("LbTbPrv")->text(), QString());
    QCOMPARE(f.find<QLabel>("LbTb1")->text(), QString());
    QCOMPARE(cellOf(f, 1)->text(), QString());
    QVERIFY(!cellOf(f, 1)->isEnabled());
    QCOMPARE(focused(f), QStringLiteral("SpinTb"));

    // "Conferir" does nothing.
    f.user.clear();
    click(f, "BtnOKTB");
    QVERIFY(f.user.messages.empty());
    QCOMPARE(f.window->session().AttemptCount(), 0);

    // The program goes on: exercise 3 is presented and can be solved.
    f.find<QSpinBox>("SpinTb")->setValue(3);
    QVERIFY(cellOf(f, 1)->isEnabled());
    QCOMPARE(f.find<QLabel>("LbTbPrv")->text(), QStringLiteral("Fórmula 3"));
    QCOMPARE(focused(f), QStringLiteral("EdtTb1"));
    fillAnswer(f, test::tableAnswer(3));
    click(f, "BtnOKTB");
    QVERIFY(f.user.texts().front().startsWith(QStringLiteral("Parabéns!")));
}

void TestTableWindow::columnCountOutOfRange()
{
    WindowFixture f;
    // Exercise 3 asks for seven columns: the two columns of exercise 2 stay.
    openTables(f, 2, test::tableBank(12, 3, "Tabela 3//7"));
    f.find<QSpinBox>("SpinTb")->setValue(3);
    QVERIFY(f.user.messages.empty());
    QCOMPARE(f.find<QLabel>("LbTbPrv")->text(), QStringLiteral("Fórmula 3"));
    QVERIFY(!cellOf(f, 8)->isHidden());
    QVERIFY(cellOf(f, 9)->isHidden());
    fillAnswer(f, "VVVVVVVV");
    click(f, "BtnOKTB");
    QVERIFY(f.user.messages.empty());
    QCOMPARE(f.window->session().AttemptCount(), 0);
}

void TestTableWindow::presentationEmptiesTheWindowsEditBoxes()
{
    WindowFixture f;
    openTables(f, 1);
    f.find<QLineEdit>("EditResCS")->setText(QStringLiteral("resposta"));
    f.find<QLineEdit>("EditEta1")->setText(QStringLiteral("P"));
    f.find<QLineEdit>("EditNome")->setText(QStringLiteral("Ana"));
    f.find<QSpinBox>("SpinDem")->setValue(5);
    f.find<QSpinBox>("SpinTb")->setValue(2);
    QCOMPARE(f.find<QLineEdit>("EditResCS")->text(), QString());
    QCOMPARE(f.find<QLineEdit>("EditEta1")->text(), QString());
    QCOMPARE(f.find<QLineEdit>("EditNome")->text(), QString());
    // Selectors are not plain edit boxes.
    QCOMPARE(f.find<QSpinBox>("SpinDem")->value(), 5);
    QCOMPARE(f.find<QSpinBox>("SpinTb")->value(), 2);
}

void TestTableWindow::menuButtonAndCommand()
{
    WindowFixture f;
    openTables(f, 1);
    click(f, "BtnSairTb");
    QVERIFY(f.find<QFrame>("PnlTable")->isHidden());
    QVERIFY(!f.find<QFrame>("PanelPrincipal")->isHidden());
    QVERIFY(!f.window->session().ExMemo().empty()); // the bank stays

    // The "Menu" command closes the panel as well.
    click(f, "BTTabCS");
    click(f, "BtnEx1");
    QVERIFY(!f.find<QFrame>("PnlTable")->isHidden());
    test::named<QAction>(*f.window, "Menu1")->trigger();
    QVERIFY(f.find<QFrame>("PnlTable")->isHidden());
    QVERIFY(f.find<QFrame>("PnlChange")->isHidden());
}

void TestTableWindow::diskGone()
{
    WindowFixture f;
    openTables(f, 1);
    fillAnswer(f, test::tableAnswer(1));
    f.drive.remove("id.txt");
    click(f, "BtnOKTB");
    // The disk check's own prompt; the table is closed and nothing counted.
    QVERIFY(!f.user.messages.empty());
    QVERIFY(f.find<QFrame>("PnlTable")->isHidden());
    QCOMPARE(f.window->session().AttemptCount(), 0);
}

void TestTableWindow::anotherStudentsDisk_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Conferir") << false;
    QTest::newRow("Enter in a cell") << true;
}

void TestTableWindow::anotherStudentsDisk()
{
    QFETCH(bool, byEnter);
    WindowFixture f;
    openTables(f, 1);
    fillAnswer(f, test::tableAnswer(1));
    f.putRecord(test::registeredRecord("Rui", "Souza"));
    // The message shows in a real box, which takes the keyboard while it is
    // open; OK closes it.
    f.user.onMessage = [](const std::string &text) {
        QTimer::singleShot(0, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        MessageBoxUser().showMessage(text);
    };
    if (byEnter) {
        QCOMPARE(focused(f), QStringLiteral("EdtTb4"));
        QTest::keyClick(cellOf(f, 4), Qt::Key_Return);
    } else {
        click(f, "BtnOKTB");
    }
    QCOMPARE(f.user.messages.size(), std::size_t(1));
    QVERIFY(f.find<QFrame>("PnlTable")->isHidden());
    QVERIFY(!f.find<QFrame>("PanelPrincipal")->isHidden());
    QCOMPARE(f.window->session().AttemptCount(), 0);
    // The table's "Menu" leaves the greeting as the adoption set it: the name alone.
    QCOMPARE(test::named<QLabel>(*f.window, "LBNome1")->text(), QStringLiteral("Rui"));
}

DOZURA_TEST_MAIN(TestTableWindow)
#include "test_tablewindow.moc"
