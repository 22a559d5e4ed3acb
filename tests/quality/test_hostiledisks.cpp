// The student's disk and the banks as an unlucky moment or another local
// user leaves them, with the real window: a disk swapped while a message or
// the registration panel is open is never written, a link planted at
// "id.txt" is never read through, the record keeps its permission bits (a
// read-only one fails the save) and the backup is never more readable, and
// a bank that is no regular file, or a huge one, is refused at once.

#include <QtTest>

#include <QAction>
#include <QDirIterator>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "storage/cp1252.h"
#include "storage/filesystem.h"
#include "storage/record.h"
#include "storage/scramble.h"
#include "tests/support/banks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using test::cp;

namespace {

const QString Solved =
    QString::fromUtf8("Parabéns, você acertou! Rendimento: Excelente. Tempo gasto para resolver o exercício: 0 min 0 s.");
const QString UnreadableAtStart = QString::fromUtf8(
    "Sinto muito, não foi possível ler os seus dados no disquete do Drive A. Verifique o disquete e tente novamente.");
const QString InsertDiskAtCheck =
    QString::fromUtf8("Por favor, coloque o disco no Drive A para permitir a continuação desta sessão.");
const QString NoDiskAtCheck = QString::fromUtf8(
    "Não havia disco no Drive A. Não foi possível registrar seu resultado para efeito de relatório.");
const QString SaveFailedTwice = QString::fromUtf8(
    "Não havia disco no Drive A. Não foi possível registrar os seus dados de acesso ao programa.");

QString swapMessage(const char *found, const char *ofRun)
{
    return QString::fromUtf8(found) + QString::fromUtf8(", você inseriu seu disquete durante a sessão de ")
           + QString::fromUtf8(ofRun) + QStringLiteral(". Aperte enter para o programa carregar os seus dados. Obrigado.");
}

// The stored bytes of a record, as the teachers' tool or the program writes it.
std::string storedRecord(const LineList &record)
{
    return encodeLines(record);
}

// Another student's disk: Bia Souza, with two results of her own.
LineList biasRecord()
{
    LineList record = test::registeredRecord("Bia", "Souza");
    record.setLine(20, "1//2///1 min 3 s");
    record.setLine(61, "1//1///0 min 9 s");
    return record;
}

unsigned modeOf(const std::string &path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// A registered student at the module menu, with the sentential translations.
struct StudentRun {
    test::WindowFixture f;
    // Errors that escape a handler are shown as messages, as the program does.

    explicit StudentRun(const LineList &record = test::registeredRecord("Ana", "Lima"))
    {
        f.putRecord(record);
        f.writeBank("CSTEEX.txt", test::translationBank(12));
    }
    template <class T> T *find(const char *name) const { return f.find<T>(name); }
    void click(const char *name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    bool shown(const char *frame) const { return !find<QFrame>(frame)->isHidden(); }

    void startAtMenu()
    {
        f.start();
        f.window->enterModuleMenu();
    }
    void open(int exercise)
    {
        f.window->showModuleMenu();
        click("BTTraCS");
        click(("BtnEx" + QByteArray::number(exercise)).constData());
    }
    void answer(int exercise)
    {
        auto *edit = find<QLineEdit>("EditResCS");
        edit->clear();
        test::typeText(edit, QStringLiteral("resposta %1").arg(exercise));
        click("BtOKTE");
    }
    // Runs `act` once, while the first message that begins with `prefix` is open.
    void whileMessage(const std::string &prefix, std::function<void()> act)
    {
        auto once = std::make_shared<bool>(false);
        f.user.onMessage = [prefix, act, once](const std::string &text) {
            if (!*once && text.rfind(prefix, 0) == 0) {
                *once = true;
                act();
            }
        };
    }
};

// The files under the folder (links not followed) that hold the bytes.
QStringList filesContaining(const QString &folder, const std::string &needle)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().toStdString().find(needle) != std::string::npos)
            found << it.fileName();
    }
    return found;
}

// Opens a FIFO for writing (and closes it) once `after` has passed, so that
// a reader blocked in opening it gets an empty file instead of hanging the
// test for ever; done() ends it earlier.
class FifoUnblocker {
public:
    FifoUnblocker(std::string path, std::chrono::milliseconds after)
        : thread_([this, path = std::move(path), after] {
              const auto until = std::chrono::steady_clock::now() + after;
              while (!done_ && std::chrono::steady_clock::now() < until)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              while (!done_) {
                  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      ::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~FifoUnblocker()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace

class TestHostileDisks : public QObject {
    Q_OBJECT
private slots:
    void swapWhileSuccessMessageIsOpen_data();
    void swapWhileSuccessMessageIsOpen();
    void swapWhileRegistrationPanelIsOpen_data();
    void swapWhileRegistrationPanelIsOpen();
    void linkAtRecordIsNeverReadThrough_data();
    void linkAtRecordIsNeverReadThrough();
    void permissionsKeptAndBackupNoMoreReadable_data();
    void permissionsKeptAndBackupNoMoreReadable();
    void readOnlyRecordFailsTheSave_data();
    void readOnlyRecordFailsTheSave();
    void oddBankRefusedAtOnce_data();
    void oddBankRefusedAtOnce();
};

void TestHostileDisks::swapWhileSuccessMessageIsOpen_data()
{
    QTest::addColumn<bool>("sameSurname");
    QTest::newRow("another student") << false;
    // Same surname, other results: the whole record tells the disks apart.
    QTest::newRow("another student of the same surname") << true;
}

void TestHostileDisks::swapWhileSuccessMessageIsOpen()
{
    QFETCH(bool, sameSurname);
    StudentRun r;
    r.startAtMenu();
    r.open(1);
    LineList other = biasRecord();
    if (sameSurname)
        other.setLine(SurnameLine, "Lima");
    const std::string otherBytes = storedRecord(other);
    r.whileMessage("Parab", [&] { r.f.drive.writeRaw("id.txt", otherBytes); });
    r.answer(1);

    // Nothing of Ana's run reaches Bia's disk, byte for byte.
    QCOMPARE(r.f.drive.readRaw("id.txt"), otherBytes);
    QCOMPARE(r.f.user.texts(), (QStringList{Solved, swapMessage("Bia", "Ana")}));
    // The run goes on for Bia from the module menu, as after a disk check.
    QVERIFY(r.shown("PanelPrincipal"));
    QVERIFY(!r.shown("PanelCSTE"));
    // Leaving the exercise panel greets her, as after a check that finds her disk.
    QCOMPARE(r.find<QLabel>("LBNome1")->text(), QString::fromUtf8("Olá, Bia,"));
    QCOMPARE(r.f.window->run().record(), other);
    QCOMPARE(r.f.window->run().solvedCount(), 0);
    QVERIFY(!r.f.window->terminationRequested());

    // Her own solve is saved onto her disk.
    r.f.user.clear();
    r.f.user.onMessage = nullptr;
    r.open(2);
    r.answer(2);
    QCOMPARE(r.f.user.texts(), QStringList{Solved});
    LineList expected = other;
    expected.setLine(14, "1//1///0 min 0 s");
    QCOMPARE(r.f.drive.readScrambled("id.txt"), expected);
}

void TestHostileDisks::swapWhileRegistrationPanelIsOpen_data()
{
    QTest::addColumn<bool>("blankDisk");
    QTest::newRow("a registered student's disk") << false;
    QTest::newRow("another blank disk") << true;
}

void TestHostileDisks::swapWhileRegistrationPanelIsOpen()
{
    QFETCH(bool, blankDisk);
    StudentRun r(freshRecord());
    MainWindow &w = r.f.start();
    test::typeText(test::named<QLineEdit>(w, "EditNome"), QStringLiteral("Carla"));
    QTest::keyClick(test::named<QLineEdit>(w, "EditNome"), Qt::Key_Return);
    test::typeText(test::named<QLineEdit>(w, "EditSobrenome"), QStringLiteral("Dias"));

    LineList other = biasRecord();
    if (blankDisk) {
        other = freshRecord();
        other.setLine(0, "disco 2");
    }
    const std::string otherBytes = storedRecord(other);
    r.f.drive.writeRaw("id.txt", otherBytes);
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);

    QCOMPARE(r.f.drive.readRaw("id.txt"), otherBytes);
    QCOMPARE(r.f.user.texts(), QStringList{swapMessage(blankDisk ? "teste" : "Bia", "Carla")});
    QCOMPARE(w.run().record(), other);
    if (!blankDisk) {
        // Bia's run, from the title screen on.
        QVERIFY(test::named<QFrame>(w, "PanelCadas")->isHidden());
        QVERIFY(test::named<QMenu>(w, "Opes1")->isEnabled());
        QCOMPARE(w.run().studentKey(), std::string("Souza"));
        r.f.tickOwl(100);
        QCOMPARE(test::named<QLabel>(w, "LBNome1")->text(), QString::fromUtf8("Olá, Bia,"));
        return;
    }
    // A blank disk is still to be registered: Enter again registers Carla on it.
    QVERIFY(!test::named<QFrame>(w, "PanelCadas")->isHidden());
    QVERIFY(!test::named<QMenu>(w, "Opes1")->isEnabled());
    r.f.user.clear();
    QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
    QVERIFY(r.f.user.messages.empty());
    LineList registered = other;
    registered.setLine(FirstNameLine, "Carla");
    registered.setLine(SurnameLine, "Dias");
    registered.setLine(RegistrationLine, "0");
    QCOMPARE(r.f.drive.readScrambled("id.txt"), registered);
    QVERIFY(test::named<QFrame>(w, "PanelCadas")->isHidden());
}

void TestHostileDisks::linkAtRecordIsNeverReadThrough_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("at the start") << "start";
    QTest::newRow("before a check") << "check";
    QTest::newRow("while the success message is open") << "save";
}

void TestHostileDisks::linkAtRecordIsNeverReadThrough()
{
    QFETCH(QString, when);
    // Another user's private file, which reads as a record, in a folder of
    // its own: the link points there.
    test::TempDrive elsewhere;
    LineList secret = test::registeredRecord("Maria", "Segredo");
    secret.setLine(5, "senha do banco 4417");
    elsewhere.writeScrambled("private.txt", secret);
    const std::string secretPath = elsewhere.path("private.txt");
    ::chmod(secretPath.c_str(), 0600);
    const std::string secretBytes = elsewhere.readRaw("private.txt");

    StudentRun r;
    const std::string record = r.f.drive.path("id.txt");
    const auto plantLink = [&] {
        ::unlink(record.c_str());
        if (::symlink(secretPath.c_str(), record.c_str()) != 0)
            qFatal("symlink");
    };
    QStringList expected;
    if (when == "start") {
        plantLink();
        r.f.start();
        expected = QStringList{UnreadableAtStart};
        QVERIFY(r.f.window->terminationRequested());
        QVERIFY(!r.f.drive.exists("Backup.txt"));
    } else {
        r.startAtMenu();
        r.open(1);
        if (when == "check") {
            plantLink();
            expected = QStringList{InsertDiskAtCheck, NoDiskAtCheck};
        } else {
            r.whileMessage("Parab", plantLink);
            expected = QStringList{Solved, QStringLiteral("Ana, coloque o disco no Drive A."), SaveFailedTwice};
        }
        r.answer(1);
        QCOMPARE(r.f.window->run().record().line(FirstNameLine), std::string("Ana"));
    }
    QCOMPARE(r.f.user.texts(), expected);
    if (when == "check")
        QVERIFY(r.shown("PanelPrincipal"));
    if (when == "save")
        QVERIFY(r.f.window->terminationRequested());

    // The private file is as it was, and no file the program wrote holds
    // its text, stored or plain.
    QCOMPARE(elsewhere.readRaw("private.txt"), secretBytes);
    QCOMPARE(modeOf(secretPath), 0600u);
    QVERIFY(QFileInfo(QString::fromStdString(record)).isSymLink());
    const QString drive = QString::fromStdString(r.f.drive.folder());
    for (const std::string &needle : {EncodeLine(secret.line(5)), secret.line(5), EncodeLine("Segredo")})
        QVERIFY2(filesContaining(drive, needle).isEmpty(), qPrintable(filesContaining(drive, needle).join(' ')));
}

void TestHostileDisks::permissionsKeptAndBackupNoMoreReadable_data()
{
    QTest::addColumn<unsigned>("recordMode");
    QTest::addColumn<int>("oldBackupMode"); // -1: no backup yet
    QTest::addColumn<unsigned>("backupMode");
    QTest::newRow("private record, no backup") << 0600u << -1 << 0600u;
    QTest::newRow("private record, world-readable backup") << 0600u << 0644 << 0600u;
    QTest::newRow("group-readable record") << 0640u << -1 << 0640u;
    // The C: build's shared record: every student may replace it.
    QTest::newRow("shared record") << 0666u << 0600 << 0666u;
}

void TestHostileDisks::permissionsKeptAndBackupNoMoreReadable()
{
    QFETCH(unsigned, recordMode);
    QFETCH(int, oldBackupMode);
    QFETCH(unsigned, backupMode);
    StudentRun r;
    const std::string record = r.f.drive.path("id.txt");
    ::chmod(record.c_str(), recordMode);
    if (oldBackupMode >= 0) {
        r.f.drive.writeScrambled("Backup.txt", LineList({"old"}));
        ::chmod(r.f.drive.path("Backup.txt").c_str(), static_cast<mode_t>(oldBackupMode));
    }
    // The usual mask, which lets a new file be read by everyone: the modes
    // are the record's own all the same.
    const mode_t mask = ::umask(022);
    r.startAtMenu();
    r.open(1);
    r.answer(1);
    ::umask(mask);

    QCOMPARE(r.f.user.texts(), QStringList{Solved});
    QCOMPARE(r.f.drive.readScrambled("id.txt").line(13), std::string("1//1///0 min 0 s"));
    QCOMPARE(modeOf(record), recordMode);
    QCOMPARE(r.f.drive.readScrambled("Backup.txt"), test::registeredRecord("Ana", "Lima"));
    QCOMPARE(modeOf(r.f.drive.path("Backup.txt")), backupMode);
}

void TestHostileDisks::readOnlyRecordFailsTheSave_data()
{
    QTest::addColumn<bool>("registration");
    QTest::newRow("a solve") << false;
    QTest::newRow("the registration") << true;
}

void TestHostileDisks::readOnlyRecordFailsTheSave()
{
    // Made read-only on purpose: not even the administrator's run writes it.
    QFETCH(bool, registration);
    StudentRun r(registration ? freshRecord() : test::registeredRecord("Ana", "Lima"));
    const std::string record = r.f.drive.path("id.txt");
    ::chmod(record.c_str(), 0444);
    const std::string before = r.f.drive.readRaw("id.txt");
    if (registration) {
        MainWindow &w = r.f.start();
        test::typeText(test::named<QLineEdit>(w, "EditNome"), QStringLiteral("Ana"));
        QTest::keyClick(test::named<QLineEdit>(w, "EditNome"), Qt::Key_Return);
        test::typeText(test::named<QLineEdit>(w, "EditSobrenome"), QStringLiteral("Lima"));
        QTest::keyClick(test::named<QLineEdit>(w, "EditSobrenome"), Qt::Key_Return);
        QCOMPARE(r.f.user.texts(), (QStringList{QStringLiteral("Ana, coloque o disco no Drive A."), SaveFailedTwice}));
    } else {
        r.startAtMenu();
        r.open(1);
        r.answer(1);
        QCOMPARE(r.f.user.texts(),
                 (QStringList{Solved, QStringLiteral("Ana, coloque o disco no Drive A."), SaveFailedTwice}));
    }
    QCOMPARE(r.f.user.terminations, 1);
    QVERIFY(r.f.window->terminationRequested());
    QCOMPARE(r.f.drive.readRaw("id.txt"), before);
    QCOMPARE(modeOf(record), 0444u);
    QVERIFY(r.f.drive.temporariesOf("id.txt").empty());
}

void TestHostileDisks::oddBankRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("link to a sound bank") << "link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("larger than the cap") << "huge";
}

void TestHostileDisks::oddBankRefusedAtOnce()
{
    QFETCH(QString, kind);
    StudentRun r;
    const std::string bank = r.f.bankPath("CSTEEX.txt");
    ::unlink(bank.c_str());
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(bank.c_str(), 0644), 0);
    } else if (kind == "zero") {
        QCOMPARE(::symlink("/dev/zero", bank.c_str()), 0);
    } else if (kind == "link") {
        r.f.writeBank("sound.txt", test::translationBank(12));
        QCOMPARE(::symlink(r.f.bankPath("sound.txt").c_str(), bank.c_str()), 0);
    } else if (kind == "folder") {
        QCOMPARE(::mkdir(bank.c_str(), 0755), 0);
    } else {
        // Sparse: no room taken on the disk.
        const int fd = ::open(bank.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, static_cast<off_t>(MaxFileSize) + 1), 0);
        ::close(fd);
    }
    r.startAtMenu();
    FifoUnblocker unblocker(bank, std::chrono::seconds(3));
    QElapsedTimer clock;
    clock.start();
    r.click("BTTraCS");
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(r.f.user.texts(), QStringList{QStringLiteral("Cannot open file CSTEEX.txt")});
    QVERIFY2(elapsed < 1000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // The program goes on: the student leaves with "Menu".
    QVERIFY(!r.f.window->terminationRequested());
    QCOMPARE(r.f.window->session().ExMemo().count(), std::size_t(0));
}

DOZURA_TEST_MAIN(TestHostileDisks)
#include "test_hostiledisks.moc"
