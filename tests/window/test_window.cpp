// The main window driven headless: start-up, registration, the owl, the
// clocks and the closing summary.

#include <QtTest>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPagedPaintDevice>

#include "shell/settings.h"
#include "shell/textedge.h"
#include "screens/reports/reportprinter.h"
#include "screens/reports/previewwindow.h"
#include "storage/scramble.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::cp;
using dozura::test::WindowFixture;

namespace {

// Fails every write of the record until told otherwise.
class FailingWrites : public PosixFileSystem {
public:
    // The number of coming writes of id.txt that fail. Each failure uses one up, so with 2 the
    // third write goes through, and with 0 the class behaves like its base.
    int failures = 0;
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
    {
        // Only the record's file name is matched, so a write of Backup.txt goes through. The
        // exception comes before the base class is called, which leaves the old file as it was.
        if (failures > 0 && fileNameOf(path) == "id.txt") {
            --failures;
            throw FileError("Cannot create file id.txt");
        }
        return PosixFileSystem::replaceFile(path, bytes, how);
    }
};

QString labelText(const WindowFixture &f, const char *name)
{
    return f.find<QLabel>(name)->text();
}

} // namespace

// Each test sets up a drive folder, starts a window on it and reads the outcome from three places:
// the widgets, the files on the drive and the fixture's user, who notes messages and terminations.
// The owl and the clocks move by explicit ticks, so no test waits for real seconds to pass.
class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void startWithoutRecord_data();
    void startWithoutRecord();
    void windowAndMenu();
    void freshRecordAsksToRegister();
    void registrationMessagesAndSave();
    void registrationWithEmptyFirstName();
    void enterOnTitleScreenAfterRegistration();
    void testeAgainKeepsResults();
    void unstorableNameIsRefused_data();
    void unstorableNameIsRefused();
    void registrationSaveFailsTwice();
    void registeredStartWritesBackupAndBlinks();
    void titleScreenFirstThenTheRest();
    void backupOnlyOfTheDiskReadAtStart();
    void enterAtOnceThenTick100OnlyGreets();
    void unreadableRecordEndsInOrder();
    void clocks();
    void diskSwapStartsAgain();
    void closingThroughSair();
    void closingWithALongFirstName();
    void closingThroughWindowDuringRegistration();
    void nameShownAsTyped();
};

// The drive letter is part of the message, so two letters show that it is taken from the start and
// not fixed in the text.
void TestWindow::startWithoutRecord_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("message");
    QTest::newRow("A") << 'A' << QString::fromUtf8("Sinto muito, você deve inserir o disquete no Drive A: para ter acesso ao programa.");
    QTest::newRow("C") << 'C' << QString::fromUtf8("Sinto muito, você deve inserir o disquete no Drive C: para ter acesso ao programa.");
}

// No record is put on the drive, which is what the program meets with no disk inserted. It must
// give one message, ask once for its end, write no backup and leave the window unshown.
void TestWindow::startWithoutRecord()
{
    QFETCH(char, letter);
    QFETCH(QString, message);
    WindowFixture f;
    f.start(letter);
    QCOMPARE(f.user.texts(), QStringList{message});
    QCOMPARE(f.user.terminations, 1);
    QVERIFY(!f.drive.exists("Backup.txt"));
    QVERIFY(!f.window->isVisible());
}

void TestWindow::windowAndMenu()
{
    WindowFixture f;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    MainWindow &w = f.start();
    QCOMPARE(w.windowTitle(), QStringLiteral("Vandril"));
    QCOMPARE(w.centralWidget()->size(), QSize(792, 554));
    // Equal minimum and maximum sizes mean that the window cannot be resized, which the fixed
    // coordinates checked below rely on.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(test::named<QAction>(w, "Sair1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(test::named<QAction>(w, "Contedo1")->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(test::named<QMenu>(w, "Opes1")->title(), QString::fromUtf8("&Opções"));
    QCOMPARE(test::named<QMenu>(w, "Ajuda1")->title(), QStringLiteral("Aj&uda"));
    // Separators have no text of their own, so they are written as "-" to let one comparison cover
    // the items, their order and their grouping.
    QStringList items;
    for (QAction *a : test::named<QMenu>(w, "Opes1")->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{QString::fromUtf8("Relatórios"), "Menu", "-", "&Sair"}));
    QCOMPARE(test::named<QMenu>(w, "Relatrios1")->actions().size(), 2);
    QCOMPARE(test::named<QAction>(w, "ClculoSentencial1")->text(), QString::fromUtf8("Cálculo Sentencial"));
    QCOMPARE(test::named<QAction>(w, "ClculodePredicados1")->text(), QString::fromUtf8("Cálculo de Predicados"));
    QCOMPARE(test::named<QAction>(w, "Sobre1")->text(), QStringLiteral("S&obre"));
    // Every panel hidden at start, in the places of the window.
    for (const char *name : {"PanelCadas", "PnlSair", "PanelPrincipal", "PanelCSTE", "PanelDem", "PnlTable",
                             "PanelRend", "PnlChange"})
        QVERIFY2(f.find<QFrame>(name)->isHidden(), name);
    QCOMPARE(test::named<QFrame>(w, "PanelCadas")->geometry(), QRect(0, 80, 793, 249));
    QCOMPARE(test::named<QFrame>(w, "PanelRend")->geometry(), QRect(421, 48, 365, 177));
    QCOMPARE(test::named<QFrame>(w, "PnlTable")->geometry(), QRect(0, 0, 792, 554));
    QCOMPARE(test::named<QLabel>(w, "LabelDozura")->pos(), QPoint(8, 24));
    QCOMPARE(test::named<QLabel>(w, "LabelDozura")->font().pixelSize(), 37);
    QCOMPARE(test::named<QLabel>(w, "Label21")->text(), QStringLiteral("Tecle ENTER para iniciar"));
    QCOMPARE(test::named<QLabel>(w, "wol")->geometry(), QRect(80, 136, 40, 58));
    QCOMPARE(test::named<QLabel>(w, "Logo")->geometry(), QRect(220, 376, 380, 68));
    QVERIFY(!test::named<QLabel>(w, "LabelDep")->text().isEmpty());
    // The family is taken from the font really found, and either of the two names will do, since
    // the fonts installed differ between systems.
    QVERIFY(QFontInfo(test::named<QLabel>(w, "LabelDozura")->font()).family().contains("Liberation Sans")
            || QFontInfo(test::named<QLabel>(w, "LabelDozura")->font()).family().contains("Arial"));
}

// A fresh record leads to the registration panel without a message. The options menu stays
// disabled, so its commands cannot be reached before there is a student, while the help menu
// remains open.
void TestWindow::freshRecordAsksToRegister()
{
    WindowFixture f;
    f.putRecord(freshRecord());
    MainWindow &w = f.start();
    QVERIFY(f.user.messages.empty());
    QVERIFY(!test::named<QFrame>(w, "PanelCadas")->isHidden());
    QVERIFY(!test::named<QMenu>(w, "Opes1")->isEnabled());
    QVERIFY(test::named<QMenu>(w, "Ajuda1")->isEnabled());
    // The ticker of 50 ms drives the owl. It stands still during registration, so the title
    // screen's count of 100 ticks cannot run out behind the panel.
    QVERIFY(!f.tickers.withInterval(50)->isActive());
    QVERIFY(test::named<QLabel>(w, "wol")->pixmap().isNull());
    // The backup is made for a registered student's record; a fresh one holds nothing to keep.
    QVERIFY(!f.drive.exists("Backup.txt"));
    QCOMPARE(test::named<QLabel>(w, "LabelCadas")->text(), QStringLiteral("Cadastre-se para  ter acesso ao programa"));
    QCOMPARE(test::named<QLineEdit>(w, "EditNome")->geometry(), QRect(8, 65, 289, 24));
    QCOMPARE(test::named<QLineEdit>(w, "EditSobrenome")->geometry(), QRect(8, 146, 289, 24));
}

// This goes through the whole registration by keyboard: Enter in an empty field gives a message
// and keeps the panel, Enter in a filled first name moves on, and Enter in a filled surname saves.
void TestWindow::registrationMessagesAndSave()
{
    WindowFixture f;
    f.putRecord(freshRecord());
    MainWindow &w = f.start();
    test::named<QLineEdit>(w, "EditNome")->setFocus();
    QTest::keyClick(test::named<QLineEdit>(w, "EditNome"), Qt::Key_Return);
    // The first field is still empty, so the message has no name to use and addresses the student
    // as "Desconhecido". Once a name has been typed, the message for the surname uses it.
    QCOMPARE(f.user.texts(),
             QStringList{QString::fromUtf8("Sinto muito, Desconhecido, mas o preencimento desse campo é obrigatório.")});
    QVERIFY(test::named<QLineEdit>(w, "EditNome")->hasFocus());

    f.user.clear();
    test::typeText(test::named<QLineEdit>(w, "EditNome"), QString::fromUtf8("João"));
    QTest::keyClick(test::named<QLineEdit>(w, "EditNome"), Qt::Key_Return);
    QVERIFY(f.user.messages.empty());
    QVERIFY(test::named<QLineEdit>(w, "EditSobrenome")->hasFocus());
    // Qt::Key_Enter is the key of the numeric keypad, Qt::Key_Return the main one. Both are used
    // in this test because the fields must treat them alike.
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Enter);
    QCOMPARE(f.user.texts(),
             QStringList{QString::fromUtf8("Sinto muito, João, mas o preencimento desse campo é obrigatório.")});
    QVERIFY(!test::named<QFrame>(w, "PanelCadas")->isHidden());

    f.user.clear();
    test::typeText(test::named<QLineEdit>(w, "EditSobrenome"), QString::fromUtf8("Conceição"));
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
    QVERIFY(f.user.messages.empty());
    const LineList saved = f.drive.readScrambled("id.txt");
    QCOMPARE(saved.count(), std::size_t(97));
    QCOMPARE(saved.line(1), cp("João"));
    QCOMPARE(saved.line(2), cp("Conceição"));
    QCOMPARE(saved.line(3), std::string("0"));
    // The surname alone, in the code page of the record, serves as the key of the student.
    QCOMPARE(w.run().studentKey(), cp("Conceição"));
    QVERIFY(test::named<QFrame>(w, "PanelCadas")->isHidden());
    QVERIFY(test::named<QMenu>(w, "Opes1")->isEnabled());
    QVERIFY(f.tickers.withInterval(50)->isActive());
    // The Enter that registered shows the title screen, not the module menu.
    QVERIFY(test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    QVERIFY(test::named<QLabel>(w, "Label21")->isVisible());
    QCOMPARE(test::named<QLabel>(w, "Label21")->text(), QStringLiteral("Tecle ENTER para iniciar"));
    // The title screen gives way to the module menu at tick 100, which at 50 ms a tick is 5
    // seconds. Stopping at 99 and adding one tick pins the exact limit.
    f.tickOwl(99);
    QVERIFY(test::named<QLabel>(w, "wol")->isVisible());
    QVERIFY(test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    f.tickOwl();
    QVERIFY(!test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    QCOMPARE(test::named<QLabel>(w, "LBNome1")->text(), QString::fromUtf8("Olá, João,"));
}

void TestWindow::registrationWithEmptyFirstName()
{
    WindowFixture f;
    f.putRecord(freshRecord());
    MainWindow &w = f.start();
    // Setting the focus by hand passes over the first field and its check, since Enter checks only
    // the field it is pressed in. This is how a record with an empty first name comes about, and
    // the greeting then reads "Olá, ,".
    test::named<QLineEdit>(w, "EditSobrenome")->setFocus();
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
    QCOMPARE(f.user.texts(),
             QStringList{QString::fromUtf8("Sinto muito, , mas o preencimento desse campo é obrigatório.")});
    QTest::keyClicks(test::named<QLineEdit>(w, "EditSobrenome"), "Lima");
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
    QCOMPARE(f.drive.readScrambled("id.txt").line(1), std::string());
    w.enterModuleMenu();
    QCOMPARE(test::named<QLabel>(w, "LBNome1")->text(), QString::fromUtf8("Olá, ,"));
}

// The fields leave with their panel: keys on the title screen reach the
// window, and Enter there opens the module menu, not a second registration.
void TestWindow::enterOnTitleScreenAfterRegistration()
{
    WindowFixture f;
    f.putRecord(freshRecord());
    MainWindow &w = f.start();
    QTest::keyClicks(test::named<QLineEdit>(w, "EditNome"), "Ana");
    QTest::keyClick(test::named<QLineEdit>(w, "EditNome"), Qt::Key_Return);
    QTest::keyClicks(test::named<QLineEdit>(w, "EditSobrenome"), "Lima");
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
    QVERIFY(test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    const std::string saved = f.drive.readRaw("id.txt");
    // With the panel gone there may be no focused widget at all; the keys then go to the window,
    // as they would from the keyboard.
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QVERIFY(keys->isVisible());
    QTest::keyClicks(keys, "xy");
    QTest::keyClick(keys, Qt::Key_Return);
    QVERIFY(!test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    QCOMPARE(test::named<QLabel>(w, "LBNome1")->text(), QString::fromUtf8("Olá, Ana,"));
    // The field still reads "Lima" without "xy", which shows that the letters did not reach it.
    // The unchanged file below shows that Enter did not save a second time.
    QCOMPARE(test::named<QLineEdit>(w, "EditSobrenome")->text(), QStringLiteral("Lima"));
    QCOMPARE(w.run().studentKey(), std::string("Lima"));
    QCOMPARE(f.drive.readRaw("id.txt"), saved);
}

void TestWindow::testeAgainKeepsResults()
{
    WindowFixture f;
    LineList record = freshRecord();
    record.setLine(0, "cabeçalho");
    record.setLine(7, "livre");
    record.setLine(20, "1//2///1 min 4 s");
    record.setLine(3, "9");
    f.putRecord(record);
    MainWindow &w = f.start();
    QVERIFY(!test::named<QFrame>(w, "PanelCadas")->isHidden());
    QTest::keyClicks(test::named<QLineEdit>(w, "EditNome"), "teste");
    QTest::keyClick(test::named<QLineEdit>(w, "EditNome"), Qt::Key_Return);
    QTest::keyClicks(test::named<QLineEdit>(w, "EditSobrenome"), "Lima");
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
    LineList expected = record;
    expected.setLine(2, "Lima");
    expected.setLine(3, "0");
    QCOMPARE(f.drive.readScrambled("id.txt"), expected);

    // At the next start the student is asked again, results kept.
    WindowFixture again;
    again.putRecord(expected);
    again.start();
    QVERIFY(!test::named<QFrame>(*again.window, "PanelCadas")->isHidden());
}

void TestWindow::unstorableNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    // The ë exists in Windows-1252 and the Ω does not, so a single character is enough to have the
    // whole name refused.
    QTest::newRow("outside the code page") << QString::fromUtf8("Zoë Ωmega");
    QTest::newRow("too long") << QString(256, u'a');
}

void TestWindow::unstorableNameIsRefused()
{
    QFETCH(QString, name);
    WindowFixture f;
    f.putRecord(freshRecord());
    MainWindow &w = f.start();
    const std::string before = f.drive.readRaw("id.txt");
    // setText fills both fields without the Enter that would move from one to the other, so the
    // name meets its first check when Enter in the surname starts the save.
    test::named<QLineEdit>(w, "EditNome")->setText(name);
    test::named<QLineEdit>(w, "EditSobrenome")->setText("Lima");
    test::named<QLineEdit>(w, "EditSobrenome")->setFocus();
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
    QCOMPARE(f.user.messages.size(), std::size_t(1));
    QVERIFY(f.user.texts()[0].startsWith(QString::fromUtf8("Sinto muito, o nome")));
    QVERIFY(!test::named<QFrame>(w, "PanelCadas")->isHidden());
    // The bytes on the drive are compared, not the decoded lines, so even a rewrite with the same
    // contents in another form would show.
    QCOMPARE(f.drive.readRaw("id.txt"), before);
}

void TestWindow::registrationSaveFailsTwice()
{
    WindowFixture f;
    FailingWrites files;
    // The file system must be exchanged before start(), because the window receives it when it is
    // built.
    f.files = &files;
    f.putRecord(freshRecord());
    MainWindow &w = f.start();
    // Two failures cover the first save and the one repeated after the student is asked for the
    // disk. With 1 the repeat would succeed and the program would go on.
    files.failures = 2;
    QTest::keyClicks(test::named<QLineEdit>(w, "EditNome"), "Ana");
    QTest::keyClick(test::named<QLineEdit>(w, "EditNome"), Qt::Key_Return);
    QTest::keyClicks(test::named<QLineEdit>(w, "EditSobrenome"), "Lima");
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
    QCOMPARE(f.user.texts(),
             (QStringList{"Ana, coloque o disco no Drive A.",
                          QString::fromUtf8("Não havia disco no Drive A. Não foi possível registrar os seus dados "
                                            "de acesso ao programa.")}));
    QCOMPARE(f.user.terminations, 1);
    // The termination is already requested, so close() must not bring the farewell message: the
    // two messages above remain the only ones.
    QVERIFY(w.terminationRequested());
    // The end made no closing summary, and closing the window now runs nothing more.
    w.close();
    QCOMPARE(f.user.messages.size(), std::size_t(2));
    QVERIFY(isFreshRecord(f.drive.readScrambled("id.txt")));
}

void TestWindow::registeredStartWritesBackupAndBlinks()
{
    WindowFixture f;
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(30, "1//1///0 min 7 s");
    f.putRecord(record);
    MainWindow &w = f.start();
    QCOMPARE(f.drive.readScrambled("Backup.txt"), record);
    QCOMPARE(w.run().studentKey(), std::string("Lima"));
    QVERIFY(test::named<QFrame>(w, "PanelCadas")->isHidden());
    // The owl has no picture until its first tick.
    QVERIFY(test::named<QLabel>(w, "wol")->pixmap().isNull());

    // Open, half closed, closed, open on four ticks, then open for sixteen.
    const auto shows = [&](const QPixmap &frame) { return test::named<QLabel>(w, "wol")->pixmap().toImage() == frame.toImage(); };
    QString seen;
    for (int tick = 1; tick <= 40; ++tick) {
        f.tickOwl();
        // A picture that matches none of the three frames gives "?", so the string compared below
        // also shows at which tick the sequence went wrong.
        seen += shows(settingsPicture(QStringLiteral("owl1.png"))) ? 'o' : shows(settingsPicture(QStringLiteral("owl2.png"))) ? 'h' : shows(settingsPicture(QStringLiteral("owl3.png"))) ? 'c' : '?';
    }
    // One round takes 20 ticks, 4 for the blink and 16 with the eyes open, so 40 ticks show two
    // rounds and also prove that the pattern repeats.
    QCOMPARE(seen, QString("ohco") + QString(16, 'o') + "ohco" + QString(16, 'o'));
    QCOMPARE(w.owlTicks(), 40);
    QVERIFY(test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    // 40 ticks have passed, so 59 more make 99 and the menu is still hidden. The next tick is
    // number 100 and opens it.
    f.tickOwl(59);
    QVERIFY(test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    f.tickOwl();
    QVERIFY(!test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    QCOMPARE(test::named<QLabel>(w, "LBNome1")->text(), QString::fromUtf8("Olá, Ana,"));
    // The owl goes on blinking behind the panels.
    f.tickOwl(300);
    // 100 and 300 ticks make 400: the counter is not set back when the menu opens.
    QCOMPARE(w.owlTicks(), 400);
}

void TestWindow::titleScreenFirstThenTheRest()
{
    // The backup, the hidden panels and screens and the preview window wait
    // until the title screen has been painted; a student quicker than that
    // paint gets what he asks for at once, and the backup is still of the
    // record as the start read it.
    struct NoPrinter : ReportPrinter {
        // No device is handed out, so nothing can be printed; the test needs the printer only for
        // the preview that goes with it.
        std::unique_ptr<QPagedPaintDevice> openJob() override { return nullptr; }
    } printer;
    const LineList record = test::registeredRecord("Ana", "Lima");
    for (const bool quick : {false, true}) {
        WindowFixture f;
        f.putRecord(record);
        // The window is built here directly, without f.start(), so that its state before the first
        // paint can be examined.
        MainWindow w(WindowServices{*f.files, DataDrive{'A', f.drive.folder()}, f.user, f.tickers, nullptr, &printer});
        QVERIFY(!w.screensBuilt());
        QVERIFY(!w.findChild<QFrame *>(QStringLiteral("PanelPrincipal")));
        QVERIFY(!w.preview());
        QVERIFY(!f.drive.exists("Backup.txt"));
        if (quick) {
            w.run().recordSolve(30, "1//1///0 min 7 s");
            // The save must first write the backup that is still waiting. Backup.txt then holds
            // the record as read, without the result in slot 30, while id.txt already has it.
            QCOMPARE(w.run().save(), Run::SaveOutcome::Saved);
            QCOMPARE(f.drive.readScrambled("Backup.txt"), record);
            QCOMPARE(f.drive.readScrambled("id.txt"), w.run().record());
            test::named<QAction>(w, "ClculoSentencial1")->trigger();
            QVERIFY(w.preview() && w.preview()->report());
            // The preview opened by the report command is hidden again, so that both rounds can
            // expect it out of sight at the end.
            w.preview()->hide();
            w.enterModuleMenu();
            QVERIFY(w.screensBuilt());
            QVERIFY(test::named<QFrame>(w, "PanelPrincipal")->findChild<QWidget *>(QStringLiteral("BTTraCS")));
        }
        w.show();
        // The rest of the start waits for the first paint, so the event loop has to run until the
        // window reports that it has finished.
        QVERIFY(QTest::qWaitFor([&] { return w.startFinished(); }));
        // In the quick round the backup exists already. It must still equal the starting record,
        // so the end of the start may not replace it with the one that has the new result.
        QCOMPARE(f.drive.readScrambled("Backup.txt"), record);
        QVERIFY(w.screensBuilt());
        QVERIFY(w.preview());
        QCOMPARE(w.preview()->isVisible(), false);
        QVERIFY(f.user.messages.empty());
    }
}

void TestWindow::backupOnlyOfTheDiskReadAtStart()
{
    // Another student's disk put in before the title screen is painted gets
    // no backup of the record read at the start: the backup, like a save,
    // writes only while the disk holds that record.
    WindowFixture f;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    MainWindow w(WindowServices{*f.files, DataDrive{'A', f.drive.folder()}, f.user, f.tickers, nullptr, nullptr});
    const LineList other = test::registeredRecord("Bia", "Costa");
    // The other disk goes in after the constructor has read Ana's record and before show() allows
    // the paint that releases the backup.
    f.drive.writeScrambled("id.txt", other);
    w.show();
    QVERIFY(QTest::qWaitFor([&] { return w.startFinished(); }));
    QVERIFY(!f.drive.exists("Backup.txt"));
    QCOMPARE(f.drive.readScrambled("id.txt"), other);
    QVERIFY(f.user.messages.empty());
}

void TestWindow::enterAtOnceThenTick100OnlyGreets()
{
    WindowFixture f;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    MainWindow &w = f.start();
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(!test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    // The label gets a text of its own, so that the greeting found after tick 100 is known to have
    // been written by that tick and not by the Enter before it.
    test::named<QLabel>(w, "LBNome1")->setText("x");
    f.tickOwl(100);
    QCOMPARE(test::named<QLabel>(w, "LBNome1")->text(), QString::fromUtf8("Olá, Ana,"));
}

void TestWindow::unreadableRecordEndsInOrder()
{
    struct UnreadableRecord : PosixFileSystem {
        std::string readAll(const std::string &path) const override
        {
            // The record exists but cannot be read, which differs from startWithoutRecord, where
            // there is no file. The start must end with one message and one termination, and make
            // no backup.
            if (fileNameOf(path) == "id.txt")
                throw FileError("Cannot read file id.txt");
            return PosixFileSystem::readAll(path);
        }
    } files;
    WindowFixture f;
    f.files = &files;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    f.start();
    QCOMPARE(f.user.messages.size(), std::size_t(1));
    QVERIFY(f.user.texts()[0].contains(QString::fromUtf8("não foi possível ler")));
    QCOMPARE(f.user.terminations, 1);
    QVERIFY(!f.drive.exists("Backup.txt"));
}

void TestWindow::clocks()
{
    RunClock c;
    QCOMPARE(TimeText(c), std::string("0 min 0 s"));
    // Seconds run from 1 to 60, not from 0 to 59, so the minute changes one tick later than on a
    // usual clock: tick 60 reads "0 min 60 s", tick 61 "1 min 1 s" and tick 120 "1 min 60 s".
    std::vector<std::pair<int, std::string>> expected = {
        {1, "0 min 1 s"}, {7, "0 min 7 s"}, {60, "0 min 60 s"}, {61, "1 min 1 s"}, {120, "1 min 60 s"},
        {125, "2 min 5 s"}};
    int ticks = 0;
    for (const auto &[at, text] : expected) {
        // The clock runs on from one expected value to the next, so the times in the list must be
        // in rising order.
        while (ticks < at) {
            c.tick();
            ++ticks;
            QVERIFY(c.seconds >= 1 && c.seconds <= 60);
            // However the time is split, no tick may be lost: after 120 ticks, 1 * 60 + 60 gives
            // 120.
            QCOMPARE(c.minutes * 60 + c.seconds, ticks);
        }
        QCOMPARE(TimeText(c), text);
    }

    WindowFixture f;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    MainWindow &w = f.start();
    QVERIFY(f.tickers.withInterval(1000)->isActive());
    f.tickClock(61);
    // The run and the session have a clock each, and one tick advances both. Their readings part
    // only when a disk is adopted, as diskSwapStartsAgain shows.
    QCOMPARE(TimeText(w.run().clock()), std::string("1 min 1 s"));
    QCOMPARE(TimeText(w.session().clock()), std::string("1 min 1 s"));
}

void TestWindow::diskSwapStartsAgain()
{
    WindowFixture f;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    MainWindow &w = f.start();
    w.run().recordSolve(13, ResultEntry(1, "0 min 5 s"));
    f.tickClock(30);
    f.putRecord(test::registeredRecord("Bia", "Costa"));
    // checkDisk finds another student's record and takes it over: the solves and the run's clock
    // start from nothing, while the session's clock keeps its 30 seconds. The second check meets
    // the student it now knows and changes nothing.
    QCOMPARE(w.run().checkDisk(), Run::DiskGate::Adopted);
    QCOMPARE(w.run().studentKey(), std::string("Costa"));
    QCOMPARE(w.run().solvedCount(), 0);
    QCOMPARE(TimeText(w.run().clock()), std::string("0 min 0 s"));
    QCOMPARE(TimeText(w.session().clock()), std::string("0 min 30 s"));
    QCOMPARE(w.run().checkDisk(), Run::DiskGate::GoOn);
}

void TestWindow::closingWithALongFirstName()
{
    // 80 characters: the name ends with an ellipsis inside the panel, and
    // the greeting and the full stop stay.
    WindowFixture f;
    // "Maximiliana" has 11 letters, and 69 more make 80.
    const std::string name = "Maximiliana" + std::string(69, 'a');
    f.putRecord(test::registeredRecord(name, "Lima"));
    MainWindow &w = f.start();
    w.enterModuleMenu();
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_S));
    const QString shown = labelText(f, "LbSairNome");
    // The ending is an ellipsis followed by the sentence's own full stop, so only the name may be
    // shortened and not the finished sentence.
    QVERIFY2(shown.startsWith(QString::fromUtf8("Até logo, Maximiliana")) && shown.endsWith(QString::fromUtf8("….")),
             qPrintable(shown));
    QVERIFY(test::named<QLabel>(w, "LbSairNome")->geometry().right() < test::named<QFrame>(w, "PnlSair")->width());
}

void TestWindow::closingThroughSair()
{
    WindowFixture f;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    MainWindow &w = f.start();
    w.enterModuleMenu();
    w.run().recordSolve(13, ResultEntry(1, "0 min 5 s"));
    w.run().recordSolve(14, ResultEntry(2, "0 min 9 s"));
    f.tickClock(75);
    // The bytes are taken after the two solves, which are recorded in memory without a save. The
    // same bytes at the end show that closing does not write them either.
    const std::string recordBefore = f.drive.readRaw("id.txt");
    bool summaryShownBehind = false;
    // The callback runs while the message is being shown, the only moment at which one can tell
    // that the summary was already on the window behind it.
    f.user.onMessage = [&](const std::string &) { summaryShownBehind = !test::named<QFrame>(w, "PnlSair")->isHidden(); };
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(f.user.texts(), QStringList{"Volte logo e pratique sempre!"});
    QVERIFY(summaryShownBehind);
    QCOMPARE(f.user.terminations, 1);
    QCOMPARE(labelText(f, "LbSairNome"), QString::fromUtf8("Até logo, Ana."));
    QCOMPARE(labelText(f, "LbExerResolvidos"), QString::fromUtf8("Você resolveu 2 exercício(s) nesta sessão."));
    QVERIFY(test::named<QLabel>(w, "LbSairNome")->geometry().right() < test::named<QFrame>(w, "PnlSair")->width());
    // The 75 ticks give 1 minute and 15 seconds, and the two recorded solves give the 2 in the
    // line above.
    QCOMPARE(labelText(f, "LbTempoSair"), QString::fromUtf8("Tempo gasto: 1 min e 15 s."));
    QVERIFY(test::named<QFrame>(w, "PanelPrincipal")->isHidden());
    // The end closes the window without running the closing again, and saves nothing.
    w.close();
    QCOMPARE(f.user.messages.size(), std::size_t(1));
    QCOMPARE(f.drive.readRaw("id.txt"), recordBefore);
}

void TestWindow::closingThroughWindowDuringRegistration()
{
    WindowFixture f;
    f.putRecord(freshRecord());
    MainWindow &w = f.start();
    // The shortcut belongs to the options menu, which is disabled during registration, so it must
    // do nothing. Closing the window itself remains possible and runs the usual farewell.
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_S));
    QVERIFY(f.user.messages.empty());
    QVERIFY(test::named<QFrame>(w, "PnlSair")->isHidden());
    w.close();
    QCOMPARE(f.user.texts(), QStringList{"Volte logo e pratique sempre!"});
    // Nobody has registered, so the farewell uses the first name found in the fresh record.
    QCOMPARE(labelText(f, "LbSairNome"), QString::fromUtf8("Até logo, teste."));
    QCOMPARE(labelText(f, "LbExerResolvidos"), QString::fromUtf8("Você resolveu 0 exercício(s) nesta sessão."));
    QVERIFY(test::named<QFrame>(w, "PanelCadas")->isHidden());
    QCOMPARE(f.user.terminations, 1);
}

void TestWindow::nameShownAsTyped()
{
    WindowFixture f;
    f.startAtModuleMenu("<b>Ana</b> & Cia", "Lima");
    QCOMPARE(test::named<QLabel>(*f.window, "LBNome1")->text(), QString::fromUtf8("Olá, <b>Ana</b> & Cia,"));
    // With QLabel's default AutoText the tags would be taken for rich text and vanish from the
    // name; PlainText shows them as typed.
    QCOMPARE(test::named<QLabel>(*f.window, "LBNome1")->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestWindow)
#include "test_window.moc"
