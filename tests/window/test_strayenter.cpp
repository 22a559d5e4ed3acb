// An Enter pressed after an exercise screen was left reaches no hidden
// screen: keys go through the window as the keyboard sends them, and every
// message is a real message box closed with Enter, so that the window loses
// and regains its activation as it does for a student.

#include <QtTest>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include "storage/cp1252.h"
#include "tests/support/banks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::WindowFixture;

namespace {

enum class Shape { Line, Table, SententialProof, PredicateProof };

struct TypeCase {
    const char *button;
    const char *bank;
    const char *panel;
    Shape shape;
};

const TypeCase Types[] = {
    {"BTTraCS", "CSTEEX.txt", "PanelCSTE", Shape::Line},         {"BTSimCS", "CSSEEX.txt", "PanelCSTE", Shape::Line},
    {"BTTabCS", "CSTBEX.txt", "PnlTable", Shape::Table},         {"BTDemCS", "CSDEEX.txt", "PanelDem", Shape::SententialProof},
    {"BTTraCP", "CPTEEX.txt", "PanelCSTE", Shape::Line},         {"BTSimCP", "CPSEEX.txt", "PanelCSTE", Shape::Line},
    {"BTDemCP", "CPDEEX.txt", "PanelDem", Shape::PredicateProof},
};

enum class Way { LastExercise, MenuButton, MenuCommand, WrongThenRight, DiskSwap };

QWindow *windowOf(const WindowFixture &f)
{
    return f.window->windowHandle();
}

// A key as the keyboard sends it: to the window, which hands it to the
// control that has its focus.
void press(QWindow *window, Qt::Key key)
{
    QTest::keyClick(window, key);
    QCoreApplication::processEvents();
}

// Text typed into the field that has the focus, key by key.
void typeFocused(const WindowFixture &f, const QString &text)
{
    QWidget *w = f.window->focusWidget();
    QVERIFY2(w, "no field has the focus");
    test::typeText(w, text);
}

QString utf8(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// Each message is a modal box, closed with Enter on its own window.
void answerMessagesWithEnter(WindowFixture &f)
{
    f.user.onMessage = [](const std::string &text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vandril"), utf8(text), QMessageBox::Ok);
        QTimer::singleShot(0, &box, [&box] {
            if (QTest::qWaitForWindowExposed(&box, 1000) && box.windowHandle())
                QTest::keyClick(box.windowHandle(), Qt::Key_Return);
            else
                box.accept();
            // The key click runs the event loop once more after the key. On
            // Windows that inner run takes the wake-up the box's exit left
            // for the box's own loop, which would then sleep until the next
            // message comes: a queued no-op is that message.
            QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
        });
        box.exec();
    };
}

struct Walk {
    WindowFixture f;
    const TypeCase &type;
    int solves = 0;

    explicit Walk(const TypeCase &t) : type(t)
    {
        f.writeBank("CSTEEX.txt", test::translationBank(12));
        f.writeBank("CPTEEX.txt", test::translationBank(12));
        f.writeBank("CSSEEX.txt", test::symbolizationBank(12));
        f.writeBank("CPSEEX.txt", test::symbolizationBank(12));
        f.writeBank("CSTBEX.txt", test::tableBank());
        f.writeBank("CSDEEX.txt", test::proofBank(false));
        f.writeBank("CPDEEX.txt", test::proofBank(true));
        f.startAtModuleMenu();
        answerMessagesWithEnter(f);
    }

    void open(int exercise) const
    {
        test::click(f, type.button);
        test::click(f, ("BtnEx" + QByteArray::number(exercise)).constData());
    }

    bool shown(const char *panel) const { return !f.find<QFrame>(panel)->isHidden(); }

    // The right answer (or a wrong one) typed and checked with Enter, as a
    // student does it.
    void answer(int exercise, bool right)
    {
        QWindow *w = windowOf(f);
        switch (type.shape) {
        case Shape::Line: {
            const bool symbolization = QByteArray(type.button).startsWith("BTSim");
            const QString text = !right ? QStringLiteral("errado")
                               : symbolization ? QStringLiteral("P > Q %1").arg(exercise)
                                               : QStringLiteral("resposta %1").arg(exercise);
            f.find<QLineEdit>("EditResCS")->setFocus();
            typeFocused(f, text);
            press(w, Qt::Key_Return);
            break;
        }
        case Shape::Table: {
            std::string values = test::tableAnswer(exercise);
            if (!right)
                values[0] = values[0] == 'V' ? 'F' : 'V';
            // Each cell emptied and filled, as a student corrects a table.
            for (std::size_t i = 0; i < values.size(); ++i) {
                auto *cell = f.find<QLineEdit>(("EdtTb" + QByteArray::number(int(i) + 1)).constData());
                cell->setFocus();
                cell->end(false);
                QTest::keyClick(cell, Qt::Key_Backspace);
                QTest::keyClicks(cell, QString(QChar(values[i])).toLower());
            }
            press(w, Qt::Key_Return);
            break;
        }
        case Shape::SententialProof:
        case Shape::PredicateProof: {
            const int steps = type.shape == Shape::PredicateProof ? 4 : 3;
            for (int s = 0; s < steps; ++s) {
                typeFocused(f, right ? QString::fromStdString(test::proofFormula(exercise, s)) : QStringLiteral("errado"));
                press(w, Qt::Key_Return);
                typeFocused(f, right ? utf8(test::proofJustification(s)) : QStringLiteral("nada"));
                press(w, Qt::Key_Return);
                if (!right)
                    return; // a wrong line ends the attempt
                if (!shown(type.panel))
                    break; // solved, or a swapped disk closed the exercise
            }
            break;
        }
        }
        if (right)
            ++solves;
    }
};

} // namespace

class TestStrayEnter : public QObject {
    Q_OBJECT
private slots:
    void enterAtTheModuleMenu_data();
    void enterAtTheModuleMenu();
};

void TestStrayEnter::enterAtTheModuleMenu_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("way");
    const std::pair<const char *, Way> ways[] = {{"after the last exercise", Way::LastExercise},
                                                 {"after Menu", Way::MenuButton},
                                                 {"after the Menu command", Way::MenuCommand},
                                                 {"after a wrong answer then a right one", Way::WrongThenRight},
                                                 {"after a disk swap", Way::DiskSwap}};
    for (int t = 0; t < int(std::size(Types)); ++t)
        for (const auto &[name, way] : ways)
            QTest::addRow("%s %s", Types[t].button, name) << t << int(way);
}

void TestStrayEnter::enterAtTheModuleMenu()
{
    QFETCH(int, type);
    QFETCH(int, way);
    Walk walk(Types[type]);
    WindowFixture &f = walk.f;
    const char *panel = walk.type.panel;

    switch (Way(way)) {
    case Way::LastExercise:
        walk.open(12);
        walk.answer(12, true);
        break;
    case Way::MenuButton: {
        walk.open(4);
        walk.answer(4, true); // on to exercise 5
        const char *menu = walk.type.shape == Shape::Table ? "BtnSairTb"
                         : walk.type.shape == Shape::Line  ? "BtCSTESair"
                                                           : "DemSair";
        // The Menu button pressed without taking the focus: the focus stays
        // in the field until the panel goes.
        QMetaObject::invokeMethod(f.find<QPushButton>(menu), &QPushButton::click);
        break;
    }
    case Way::MenuCommand:
        walk.open(4);
        walk.answer(4, true);
        f.find<QAction>("Menu1")->trigger();
        break;
    case Way::WrongThenRight:
        walk.open(12);
        walk.answer(12, false);
        walk.answer(12, true);
        break;
    case Way::DiskSwap:
        walk.open(6);
        walk.answer(6, true);
        // Another student's disk in the drive: the next check adopts it and
        // goes back to the menu.
        f.putRecord(test::registeredRecord("Bia", "Souza"));
        walk.answer(7, true);
        walk.solves = 0; // the swap starts the count again
        break;
    }
    QCoreApplication::processEvents();
    QVERIFY2(!walk.shown(panel), panel);
    QVERIFY(walk.shown("PanelPrincipal"));
    QCOMPARE(int(f.window->run().solvedCount()), walk.solves);

    // Enter, pressed twice, does nothing but what it does at the menu, and
    // the focus is on no hidden control.
    f.user.clear();
    const LineList before = f.drive.readScrambled("id.txt");
    press(windowOf(f), Qt::Key_Return);
    press(windowOf(f), Qt::Key_Enter);
    QCOMPARE(f.user.texts(), QStringList());
    QCOMPARE(int(f.window->run().solvedCount()), walk.solves);
    QCOMPARE(f.drive.readScrambled("id.txt").lines(), before.lines());
    QVERIFY(walk.shown("PanelPrincipal"));
    if (QWidget *focus = f.window->focusWidget())
        QVERIFY2(focus->isVisible(), qPrintable(focus->objectName()));
}

DOZURA_TEST_MAIN(TestStrayEnter)
#include "test_strayenter.moc"
