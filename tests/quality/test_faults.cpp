// Faults at every file operation of a run, through the file seam: each one
// ends in its message (or passes unseen where nothing depends on it), the
// program goes on or ends in order, and the record never loses a result.
// Then a data drive that becomes read-only or full in the middle of a run.

#include <QtTest>

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPushButton>

#include <functional>

#include "screens/reports/reportprinter.h"
#include "screens/reports/previewwindow.h"
#include "storage/cp1252.h"
#include "storage/record.h"
#include "tests/support/banks.h"
#include "tests/quality/faultyfiles.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using test::FaultyFiles;
using Op = FaultyFiles::Op;

namespace {

const QString Solved =
    QString::fromUtf8("Parabéns, você acertou! Rendimento: Excelente. Tempo gasto para resolver o exercício: 0 min 0 s.");
const QString Farewell = QStringLiteral("Volte logo e pratique sempre!");
const QString NoDiskAtStart =
    QString::fromUtf8("Sinto muito, você deve inserir o disquete no Drive A: para ter acesso ao programa.");
const QString UnreadableAtStart = QString::fromUtf8(
    "Sinto muito, não foi possível ler os seus dados no disquete do Drive A. Verifique o disquete e tente novamente.");
const QString InsertDiskAtCheck =
    QString::fromUtf8("Por favor, coloque o disco no Drive A para permitir a continuação desta sessão.");
const QString InsertDiskAtSave = QStringLiteral("Ana, coloque o disco no Drive A.");
const QString SaveFailedTwice = QString::fromUtf8(
    "Não havia disco no Drive A. Não foi possível registrar os seus dados de acesso ao programa.");
const QString NoDiskForReport =
    QString::fromUtf8("Ana, coloque o disco no Drive A para que o relatório possa ser impresso.");

// No printer: nothing is printed in these runs.
class NoPrinter : public ReportPrinter {
public:
    std::unique_ptr<QPagedPaintDevice> openJob() override { return nullptr; }
};

// The record of the run: registered, with results from earlier runs.
LineList startingRecord()
{
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(20, "1//2///1 min 3 s");
    record.setLine(61, "1//1///0 min 9 s");
    record.setLine(96, "1//7///12 min 60 s");
    return record;
}

// A run of the real window through the seam: the start, the opening of the
// sentential translations, a right answer to exercise 1, then the opening
// again and a right answer to exercise 2 (which shows that the program is
// still usable after whatever went wrong before), the sentential report,
// then "&Sair".
struct RunUnderFaults {
    FaultyFiles files;
    test::WindowFixture f;
    NoPrinter printer;
    std::unique_ptr<PreviewWindow> preview;
    // Called as each phase begins.
    std::function<void(const std::string &)> onPhase;
    // Messages shown after the program had asked to end.
    int messagesAfterEnd = 0;

    RunUnderFaults()
    {
        f.files = &files;
        files.driveFolder = f.drive.folder();
        f.putRecord(startingRecord());
        f.writeBank("CSTEEX.txt", test::translationBank(12));
        f.user.onMessage = [this](const std::string &) {
            if (f.user.terminations > 0)
                ++messagesAfterEnd;
        };
    }
    ~RunUnderFaults()
    {
        f.window.reset();
    }
    template <class T> T *find(const char *name) const { return f.find<T>(name); }
    void click(const char *name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    bool shown(const char *frame) const { return !find<QFrame>(frame)->isHidden(); }
    bool ended() const { return f.window->terminationRequested(); }
    // Whether the report command got as far as the preview.
    bool reportShown() const { return preview && preview->report() != nullptr; }

    void phase(const char *name)
    {
        files.phase = name;
        if (onPhase)
            onPhase(name);
    }
    // Opens the sentential translations at the exercise; a student who is
    // shown an error instead goes back to the module menu. False then.
    bool open(int exercise)
    {
        f.window->showModuleMenu();
        const std::size_t before = f.user.messages.size();
        click("BTTraCS");
        if (f.user.messages.size() != before) {
            f.window->showModuleMenu();
            return false;
        }
        click(("BtnEx" + QByteArray::number(exercise)).constData());
        return true;
    }
    void answer(int exercise)
    {
        auto *edit = find<QLineEdit>("EditResCS");
        edit->clear();
        test::typeText(edit, QStringLiteral("resposta %1").arg(exercise));
        click("BtOKTE");
    }

    void play()
    {
        phase("start");
        preview = std::make_unique<PreviewWindow>(f.user, printer);
        f.preview = preview.get();
        f.start();
        if (ended())
            return;
        f.window->enterModuleMenu();
        phase("open");
        const bool opened = open(1);
        phase("check");
        if (opened)
            answer(1);
        if (ended())
            return;
        phase("again");
        if (open(2))
            answer(2);
        if (ended())
            return;
        phase("report");
        f.window->showModuleMenu();
        test::named<QAction>(*f.window, "ClculoSentencial1")->trigger();
        if (ended())
            return;
        phase("closing");
        f.window->quit();
    }

    LineList onDisk() const { return f.drive.readScrambled("id.txt"); }
    QStringList leftovers() const
    {
        return QDir(QString::fromStdString(f.drive.folder())).entryList({QStringLiteral(".*.new")}, QDir::Files | QDir::Hidden);
    }
};

// What the student sees when the operation fails once, which of the two
// solves of the run reach the disk, and whether the report is shown.
struct Outcome {
    QStringList messages;
    bool firstSolved = true;
    bool secondSolved = true;
    bool reportShown = true;
};

// `step` counts the operations of the phase from 0; `last` tells the last.
Outcome expectedOutcome(const FaultyFiles::Operation &op, int step, bool last)
{
    const QString noBank = QStringLiteral("Cannot open file CSTEEX.txt");
    const bool onRecord = op.file == "id.txt";
    const bool reading = op.op == Op::Exists || op.op == Op::Read;
    if (op.phase == "start" && onRecord)
        return {{op.op == Op::Exists ? NoDiskAtStart : UnreadableAtStart}, false, false, false};
    if (op.phase == "open")
        return {{noBank, Solved, Farewell}, false, true};
    if (op.phase == "again" && !onRecord)
        return {{Solved, noBank, Farewell}, true, false};
    // The report command looks for the file first, then checks the disk as an
    // answer does, saves, and reads the record back for the report.
    if (op.phase == "report" && step == 0)
        return {{Solved, Solved, NoDiskForReport, Farewell}, true, true, false};
    if (op.phase == "report" && last)
        return {{Solved, Solved, QStringLiteral("Cannot open file id.txt"), Farewell}, true, true, false};
    // A fault at a check or a save asks for the disk; the next look or the
    // retry finds it. A fault at the backup passes unseen.
    // The prompt of a check comes before the solve's "Parabéns", that of its
    // save after it; a report command has no message of its own.
    QStringList messages{Solved, Solved, Farewell};
    const int solve = op.phase == "check" ? 0 : op.phase == "again" ? 1 : -1;
    const int at = op.phase == "report" ? 2 : reading ? solve : solve + 1;
    if (onRecord && (solve >= 0 || op.phase == "report"))
        messages.insert(at, reading ? InsertDiskAtCheck : InsertDiskAtSave);
    return {messages};
}

std::vector<FaultyFiles::Operation> operationsOfARun()
{
    RunUnderFaults dry;
    dry.play();
    if (dry.f.user.texts() != QStringList({Solved, Solved, Farewell}) || !dry.reportShown())
        qFatal("the run without faults went otherwise: %s", qPrintable(dry.f.user.texts().join(" | ")));
    return dry.files.log();
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void everyOperationFailingOnce_data();
    void everyOperationFailingOnce();
    void driveTurnsReadOnlyOrFull_data();
    void driveTurnsReadOnlyOrFull();
    void driveBackBeforeTheRetry();
};

void TestFaults::everyOperationFailingOnce_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("firstSolved");
    QTest::addColumn<bool>("secondSolved");
    QTest::addColumn<bool>("reportShown");
    const auto ops = operationsOfARun();
    int step = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        step = i > 0 && ops[i].phase == ops[i - 1].phase ? step + 1 : 0;
        const bool last = i + 1 == ops.size() || ops[i + 1].phase != ops[i].phase;
        const Outcome outcome = expectedOutcome(ops[i], step, last);
        QTest::addRow("%zu %s", i, test::describe(ops[i]).c_str())
            << static_cast<int>(i) << outcome.messages << outcome.firstSolved << outcome.secondSolved
            << outcome.reportShown;
    }
}

void TestFaults::everyOperationFailingOnce()
{
    QFETCH(int, index);
    QFETCH(QStringList, messages);
    QFETCH(bool, firstSolved);
    QFETCH(bool, secondSolved);
    QFETCH(bool, reportShown);
    RunUnderFaults r;
    r.files.failAt = static_cast<std::size_t>(index);
    r.play();

    QCOMPARE(r.f.user.texts(), messages);
    QCOMPARE(r.reportShown(), reportShown);
    // Ended in order: once, by the start or by "&Sair", with nothing after.
    QCOMPARE(r.f.user.terminations, 1);
    QCOMPARE(r.messagesAfterEnd, 0);

    // The record on the disk is whole, keeps every result it had and holds
    // the solves of the run.
    LineList expected = startingRecord();
    if (firstSolved)
        expected.setLine(13, "1//1///0 min 0 s");
    if (secondSolved)
        expected.setLine(14, "1//1///0 min 0 s");
    QCOMPARE(r.onDisk(), expected);
    QVERIFY2(r.leftovers().isEmpty(), qPrintable(r.leftovers().join(' ')));
}

void TestFaults::driveTurnsReadOnlyOrFull_data()
{
    QTest::addColumn<int>("disk");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QStringList>("messages");
    const QStringList atSolve{Solved, InsertDiskAtSave, SaveFailedTwice};
    QTest::newRow("read-only at the first solve") << int(FaultyFiles::Disk::ReadOnly) << "check" << atSolve;
    QTest::newRow("full at the first solve") << int(FaultyFiles::Disk::Full) << "check" << atSolve;
    QTest::newRow("read-only at the second solve")
        << int(FaultyFiles::Disk::ReadOnly) << "again" << (QStringList{Solved} + atSolve);
    QTest::newRow("full at the second solve")
        << int(FaultyFiles::Disk::Full) << "again" << (QStringList{Solved} + atSolve);
    const QStringList atReport{Solved, Solved, InsertDiskAtSave, SaveFailedTwice};
    QTest::newRow("read-only at the report") << int(FaultyFiles::Disk::ReadOnly) << "report" << atReport;
    QTest::newRow("full at the report") << int(FaultyFiles::Disk::Full) << "report" << atReport;
}

void TestFaults::driveTurnsReadOnlyOrFull()
{
    QFETCH(int, disk);
    QFETCH(QString, phase);
    QFETCH(QStringList, messages);
    RunUnderFaults r;
    r.onPhase = [&](const std::string &name) {
        if (QString::fromStdString(name) == phase)
            r.files.disk = FaultyFiles::Disk(disk);
    };
    r.play();

    // One retry after the message, then the end, and nothing after it: no
    // next exercise, no farewell.
    QCOMPARE(r.f.user.texts(), messages);
    QCOMPARE(r.f.user.terminations, 1);
    QCOMPARE(r.messagesAfterEnd, 0);
    QVERIFY(r.ended());
    // The record on the disk is the one saved last, whole; the drive holds
    // no half-written file.
    LineList expected = startingRecord();
    if (phase != "check")
        expected.setLine(13, "1//1///0 min 0 s");
    if (phase == "report")
        expected.setLine(14, "1//1///0 min 0 s");
    QCOMPARE(r.onDisk(), expected);
    QVERIFY(!r.reportShown());
    QCOMPARE(r.f.drive.readScrambled("Backup.txt"), startingRecord());
    QVERIFY2(r.leftovers().isEmpty(), qPrintable(r.leftovers().join(' ')));
}

void TestFaults::driveBackBeforeTheRetry()
{
    // The student frees the disk (or makes room) while the first message is
    // open: the retry saves and the run goes on.
    RunUnderFaults r;
    r.onPhase = [&](const std::string &name) {
        if (name == "check")
            r.files.disk = FaultyFiles::Disk::ReadOnly;
    };
    r.f.user.onMessage = [&](const std::string &text) {
        if (test::cp(InsertDiskAtSave.toUtf8().constData()) == text)
            r.files.disk = FaultyFiles::Disk::Working;
    };
    r.play();
    QCOMPARE(r.f.user.texts(), (QStringList{Solved, InsertDiskAtSave, Solved, Farewell}));
    LineList expected = startingRecord();
    expected.setLine(13, "1//1///0 min 0 s");
    expected.setLine(14, "1//1///0 min 0 s");
    QCOMPARE(r.onDisk(), expected);
    QVERIFY(r.leftovers().isEmpty());
}

DOZURA_TEST_MAIN(TestFaults)
#include "test_faults.moc"
