// The report commands: the disk test, the disk check before the save, the
// save, the report built from the file just written, and the preview shown.

#include <QtTest>

#include <QComboBox>
#include <QLocale>
#include <QScrollBar>
#include <QPdfWriter>

#include "storage/run.h"
#include "shell/shell.h"
#include "rules/exercises/exercisesession.h"
#include "screens/reports/openreport.h"
#include "rules/reports/reportcommand.h"
#include "screens/reports/previewwindow.h"
#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using namespace dozura::test;

namespace {

// The operating system's files, with the record's writes counted and
// failures on request.
class WatchedFiles : public PosixFileSystem {
public:
    // Counts id.txt writes let through to the base class. A failure forced by failWrites throws
    // before this goes up, so it isn't included.
    int recordWrites = 0;
    int failWrites = 0;          // the next writes of id.txt that fail
    bool failReads = false;      // every read of id.txt fails
    // Reads work until the first counted write, so start-up and the disk check pass and the read
    // that follows the save is the one that fails.
    bool failReadsAfterWrite = false;

    std::string readAll(const std::string &path) const override
    {
        // Other files keep working under both switches. The text thrown here is what
        // fileUnreadableAfterTheSave expects to be shown to the user.
        if (isRecord(path) && (failReads || (failReadsAfterWrite && recordWrites > 0)))
            throw FileError("Cannot open file id.txt");
        return PosixFileSystem::readAll(path);
    }
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
    {
        if (isRecord(path)) {
            if (failWrites > 0) {
                // Counted down before the throw, so failWrites = 1 spoils one attempt and lets the
                // retry through, while 2 spoils the retry as well.
                --failWrites;
                throw FileError("Cannot create file id.txt");
            }
            ++recordWrites;
        }
        return PosixFileSystem::replaceFile(path, bytes, how);
    }

private:
    // Matches on the file name alone, because the folder is a temporary one that differs for each
    // fixture.
    static bool isRecord(const std::string &path) { return fileNameOf(path) == "id.txt"; }
};

// Satisfies the preview window's constructor without a real printer: a request for a job gets a
// null device.
class NoPrinter : public ReportPrinter {
public:
    std::unique_ptr<QPagedPaintDevice> openJob() override { return nullptr; }
};

// The main window as the report commands see it.
class FakeShell : public Shell {
public:
    explicit FakeShell(Run &r) : run_(r), session_(r) {}
    Run &run() override { return run_; }
    ExerciseSession &session() override { return session_; }
    // Keeps every closing in order, so a test comparing the whole vector checks both the reason
    // and that the shell was asked exactly once.
    void closeForDisk(Run::DiskGate found) override { closings.push_back(found); }
    void hideExercisePanels() override {}
    void setGreeting(const std::string &) override {}
    void clearEditBoxes() override {}
    std::vector<Run::DiskGate> closings;

private:
    Run &run_;
    ExerciseSession session_;
};

// A registered student's run on a temporary drive, with the preview window.
struct Fixture {
    // The letter is just the name the drive goes by in messages; the data itself is in the
    // temporary folder whatever letter is given.
    explicit Fixture(char letter = 'A')
        : run(files, DataDrive{letter, drive.folder()}, user), shell(run), preview(user, printer)
    {
        // The record has to be on the drive before start(), which otherwise has no registered
        // student to find. Messages from start-up are cleared afterwards, so tests see only what
        // the command says.
        drive.writeScrambled("id.txt", registeredRecord("Ana", "Lima"));
        started = run.start() == Run::StartOutcome::Registered;
        user.clear();
    }
    void open(Module m) { OpenPerformanceReport(shell, preview, m); }

    // Declaration order matters: run is built from drive, files and user, shell from run, and
    // preview from user and printer. Members are destroyed in reverse, so each outlives what
    // refers to it.
    TempDrive drive;
    WatchedFiles files;
    MessageRecorder user;
    Run run;
    FakeShell shell;
    NoPrinter printer;
    PreviewWindow preview;
    bool started = false;
};

// Report texts are held in code page 1252 and need converting before they can be compared with a
// QString.
QString utf8(const std::string &cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

} // namespace

class TestReportCommand : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row, even one that stopped at a failed
    // check, so a Brazilian locale can't leak into tests that expect a point.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void diskOutThenBack_data();
    void diskOutThenBack();
    void twoCommandsWriteTwice();
    void reportIsTheFileJustWritten();
    void switchingModulesKeepsTheWindowAndZoom();
    void anotherStudentsDisk();
    void unreadableDiskAtTheCheck();
    void saveFailsTwice();
    void fileUnreadableAfterTheSave();
    void scoresUseTheRegionalSeparator();
};

void TestReportCommand::diskOutThenBack_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QString>("message");
    QTest::newRow("A") << 'A' << QString::fromUtf8("Ana, coloque o disco no Drive A para que o relatório possa ser impresso.");
    QTest::newRow("C") << 'C' << QString::fromUtf8("Ana, coloque o disco no Drive C para que o relatório possa ser impresso.");
}

void TestReportCommand::diskOutThenBack()
{
    QFETCH(char, letter);
    QFETCH(QString, message);
    Fixture f(letter);
    QVERIFY(f.started);
    // The run already holds Ana in memory, which is why the message can still name her with her
    // record gone from the drive.
    f.drive.remove("id.txt");
    f.open(Module::Sentential);
    QCOMPARE(f.user.texts(), QStringList{message});
    QCOMPARE(f.files.recordWrites, 0);
    // The failed check must not recreate the record from memory.
    QVERIFY(!f.drive.exists("id.txt"));
    QVERIFY(f.preview.isHidden());
    QVERIFY(!f.preview.report());
    QVERIFY(f.shell.closings.empty());

    // The disk is back: the same command saves and opens the report.
    f.user.clear();
    f.drive.writeScrambled("id.txt", registeredRecord("Ana", "Lima"));
    f.open(Module::Sentential);
    QVERIFY(f.user.messages.empty());
    QCOMPARE(f.files.recordWrites, 1);
    QVERIFY(f.preview.isVisible());
    QVERIFY(f.preview.report());
    QCOMPARE(f.preview.report()->module, Module::Sentential);
    QCOMPARE(utf8(f.preview.report()->studentLine), QStringLiteral("Aluno: Ana Lima"));
}

void TestReportCommand::twoCommandsWriteTwice()
{
    Fixture f;
    // Called directly, without shell or preview, to look at the result itself. Nothing changes
    // between the two calls, yet both must write the file.
    const ReportCommandResult first = RunReportCommand(f.run, Module::Predicate, ",");
    const ReportCommandResult second = RunReportCommand(f.run, Module::Predicate, ",");
    QCOMPARE(int(first.outcome), int(ReportCommandResult::Outcome::Built));
    QCOMPARE(int(second.outcome), int(ReportCommandResult::Outcome::Built));
    QCOMPARE(f.files.recordWrites, 2);
    QVERIFY(*first.report == *second.report);

    f.open(Module::Predicate);
    const ReportContents *shown = f.preview.report();
    f.open(Module::Predicate);
    QCOMPARE(f.files.recordWrites, 4);
    // The old pointer is compared only as an address; the report it pointed to may be gone once
    // another is bound.
    QVERIFY(f.preview.report() != shown); // a new report, bound in place of the first
    QVERIFY(*f.preview.report() == *first.report);
    QVERIFY(f.preview.isVisible());
    QVERIFY(f.user.messages.empty());
}

void TestReportCommand::reportIsTheFileJustWritten()
{
    Fixture f;
    // A solve held in memory reaches the disk with the command's save.
    f.run.recordSolve(30, "1//2///0 min 12 s");
    f.open(Module::Sentential);
    QCOMPARE(f.drive.readScrambled("id.txt").line(30), std::string("1//2///0 min 12 s"));
    QCOMPARE(utf8(f.preview.report()->sections[1].lines[5]),
             QString::fromUtf8("Exercício 6 - tentativas: 2, tempo: 0 min 12 s"));
    QCOMPARE(utf8(f.preview.report()->totalScore), QStringLiteral("1.19"));

    // A later solve is not in the report shown; the next command shows it.
    f.run.recordSolve(13, "1//1///0 min 3 s");
    // The preview holds a snapshot: changing the run's record leaves it alone until another
    // command builds a new report.
    QCOMPARE(utf8(f.preview.report()->sections[0].lines[0]), QString::fromUtf8("Exercício 1: não resolvido"));
    f.open(Module::Sentential);
    QCOMPARE(utf8(f.preview.report()->sections[0].lines[0]),
             QString::fromUtf8("Exercício 1 - tentativas: 1, tempo: 0 min 3 s"));
    // Two solves at 1.19 each.
    QCOMPARE(utf8(f.preview.report()->totalScore), QStringLiteral("2.38"));
    QVERIFY(f.drive.readScrambled("id.txt") == f.run.record());
}

void TestReportCommand::switchingModulesKeepsTheWindowAndZoom()
{
    Fixture f;
    f.open(Module::Sentential);
    test::named<QComboBox>(f.preview, "CBxZoom")->setEditText(QStringLiteral("175"));
    // Scrolls away from the top first, so that the value of 0 checked below shows a reset by the
    // new report.
    test::named<ReportPageView>(f.preview, "QRPreview")->verticalScrollBar()->setValue(400);
    f.open(Module::Predicate);
    QCOMPARE(f.preview.report()->module, Module::Predicate);
    QCOMPARE(test::named<ReportPageView>(f.preview, "QRPreview")->zoom(), 175);
    QCOMPARE(test::named<ReportPageView>(f.preview, "QRPreview")->verticalScrollBar()->value(), 0);
    QCOMPARE(test::named<QComboBox>(f.preview, "CBxZoom")->currentText(), QStringLiteral("175"));
    QVERIFY(f.preview.isVisible());
}

void TestReportCommand::anotherStudentsDisk()
{
    Fixture f;
    const LineList bia = registeredRecord("Bia", "Costa");
    f.drive.writeScrambled("id.txt", bia);
    f.open(Module::Sentential);
    // Bia's name comes from the disk and Ana's from the run in memory.
    QCOMPARE(f.user.texts(), QStringList{QString::fromUtf8(
                                 "Bia, você inseriu seu disquete durante a sessão de Ana. Aperte enter para o "
                                 "programa carregar os seus dados. Obrigado.")});
    // Nothing of Ana's is written over Bia's disk, no report is built, and
    // the module menu greets Bia.
    QCOMPARE(f.files.recordWrites, 0);
    QVERIFY(f.drive.readScrambled("id.txt") == bia);
    QVERIFY(f.preview.isHidden());
    QCOMPARE(f.shell.closings, std::vector{Run::DiskGate::Adopted});
    QCOMPARE(f.run.firstName(), std::string("Bia"));
    QCOMPARE(f.run.studentKey(), std::string("Costa"));

    // Bia's own command then goes through.
    f.user.clear();
    // The run now belongs to Bia, so the check finds the same student on the disk and goes on to
    // the save.
    f.open(Module::Sentential);
    QVERIFY(f.user.messages.empty());
    QCOMPARE(utf8(f.preview.report()->studentLine), QStringLiteral("Aluno: Bia Costa"));
}

void TestReportCommand::unreadableDiskAtTheCheck()
{
    Fixture f;
    // Set after the fixture is built, since start() has to read the record.
    f.files.failReads = true;
    f.open(Module::Predicate);
    QCOMPARE(f.user.texts(),
             QStringList({QString::fromUtf8("Por favor, coloque o disco no Drive A para permitir a continuação desta sessão."),
                          QString::fromUtf8("Não havia disco no Drive A. Não foi possível registrar seu resultado para "
                                            "efeito de relatório.")}));
    // The command stopped at the check, before any save.
    QCOMPARE(f.files.recordWrites, 0);
    QCOMPARE(f.shell.closings, std::vector{Run::DiskGate::NoDisk});
    QVERIFY(f.preview.isHidden());
}

void TestReportCommand::saveFailsTwice()
{
    Fixture f;
    // Enough to fail the first save and its retry. The first failure prompts for the disk; the
    // second gives up and asks for termination.
    f.files.failWrites = 2;
    f.open(Module::Sentential);
    QCOMPARE(f.user.texts(), QStringList({QStringLiteral("Ana, coloque o disco no Drive A."),
                                          QString::fromUtf8("Não havia disco no Drive A. Não foi possível registrar "
                                                            "os seus dados de acesso ao programa.")}));
    QCOMPARE(f.user.terminations, 1);
    QVERIFY(f.preview.isHidden());
    QVERIFY(!f.preview.report());
    // A failed save ends through the termination request, not through closeForDisk as a failed
    // disk check does.
    QVERIFY(f.shell.closings.empty());

    // One failure: the retry saves and the report opens.
    Fixture g;
    g.files.failWrites = 1;
    g.open(Module::Sentential);
    QCOMPARE(g.user.texts(), QStringList{QStringLiteral("Ana, coloque o disco no Drive A.")});
    QCOMPARE(g.user.terminations, 0);
    QVERIFY(g.preview.isVisible());
}

void TestReportCommand::fileUnreadableAfterTheSave()
{
    Fixture f;
    f.files.failReadsAfterWrite = true;
    f.open(Module::Sentential);
    // The save itself went through; only the report is lost, so the error is shown and the program
    // is not terminated.
    QCOMPARE(f.files.recordWrites, 1);
    QCOMPARE(f.user.texts(), QStringList{QStringLiteral("Cannot open file id.txt")});
    QVERIFY(f.preview.isHidden());
    QCOMPARE(f.user.terminations, 0);
}

void TestReportCommand::scoresUseTheRegionalSeparator()
{
    Fixture f;
    f.run.recordSolve(61, "1//1///0 min 9 s");
    // Must precede open(), because the separator is picked up when the report is built. The same
    // solve then reads 1,19 here and 1.19 after the switch back.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    f.open(Module::Predicate);
    QCOMPARE(utf8(f.preview.report()->predicateLine), QString::fromUtf8("Exercícios resolvidos: 1   Pontos: 1,19"));
    QLocale::setDefault(QLocale::c());
    f.open(Module::Predicate);
    QCOMPARE(utf8(f.preview.report()->totalScore), QStringLiteral("1.19"));
}

QTEST_MAIN(TestReportCommand)
#include "test_reportcommand.moc"
