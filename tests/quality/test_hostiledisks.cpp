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
#include <thread>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

#ifdef _WIN32
std::wstring wide(const std::string &path)
{
    return QString::fromStdString(path).toStdWString();
}

// Windows knows only the read-only attribute: 0444 or 0666.
unsigned modeOf(const std::string &path)
{
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444u : 0666u;
}

void setMode(const std::string &path, unsigned mode)
{
    ::SetFileAttributesW(wide(path).c_str(), (mode & 0222) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY);
}

// Wine maps every link to a link of the host, which it then shows as the
// file it names: a link case cannot be shown there.
bool underWine()
{
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// A symbolic link; false where this user may not make one.
bool makeLink(const std::string &target, const std::string &link)
{
    constexpr DWORD AllowUnprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    return ::CreateSymbolicLinkW(wide(link).c_str(), wide(target).c_str(), AllowUnprivileged) != 0;
}
#else
unsigned modeOf(const std::string &path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

void setMode(const std::string &path, unsigned mode)
{
    ::chmod(path.c_str(), static_cast<mode_t>(mode));
}

bool underWine()
{
    return false;
}

bool makeLink(const std::string &target, const std::string &link)
{
    return ::symlink(target.c_str(), link.c_str()) == 0;
}
#endif

void removeFile(const std::string &path)
{
    QFile::remove(QString::fromStdString(path));
}

// Links where they can be made and shown, or the test is skipped.
#define SKIP_WITHOUT_LINKS()                                                                                          \
    do {                                                                                                              \
        if (underWine())                                                                                              \
            QSKIP("Wine shows a link as the file it names: a link case Wine cannot show");                           \
    } while (false)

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

#ifndef _WIN32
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
#endif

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
    void folderAtRecord();
#ifdef _WIN32
    void recordHeldByAnotherProgram_data();
    void recordHeldByAnotherProgram();
    void finishedRecordPutInPlaceAtStart();
#endif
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
    SKIP_WITHOUT_LINKS();
    QFETCH(QString, when);
    // Another user's private file, which reads as a record, in a folder of
    // its own: the link points there.
    test::TempDrive elsewhere;
    LineList secret = test::registeredRecord("Maria", "Segredo");
    secret.setLine(5, "senha do banco 4417");
    elsewhere.writeScrambled("private.txt", secret);
    const std::string secretPath = elsewhere.path("private.txt");
    setMode(secretPath, 0600);
    const unsigned secretMode = modeOf(secretPath);
    const std::string secretBytes = elsewhere.readRaw("private.txt");

    StudentRun r;
    const std::string record = r.f.drive.path("id.txt");
    const auto plantLink = [&] {
        removeFile(record);
        if (!makeLink(secretPath, record))
            QFAIL("no link can be made here");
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
    QCOMPARE(modeOf(secretPath), secretMode);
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
#ifdef _WIN32
    // Windows knows only whether a file is read-only.
    QTest::newRow("record, no backup") << 0666u << -1 << 0666u;
    QTest::newRow("record and backup") << 0666u << 0666 << 0666u;
#else
    QTest::newRow("private record, no backup") << 0600u << -1 << 0600u;
    QTest::newRow("private record, world-readable backup") << 0600u << 0644 << 0600u;
    QTest::newRow("group-readable record") << 0640u << -1 << 0640u;
    // The C: build's shared record: every student may replace it.
    QTest::newRow("shared record") << 0666u << 0600 << 0666u;
#endif
}

void TestHostileDisks::permissionsKeptAndBackupNoMoreReadable()
{
    QFETCH(unsigned, recordMode);
    QFETCH(int, oldBackupMode);
    QFETCH(unsigned, backupMode);
    StudentRun r;
    const std::string record = r.f.drive.path("id.txt");
    setMode(record, recordMode);
    if (oldBackupMode >= 0) {
        r.f.drive.writeScrambled("Backup.txt", LineList({"old"}));
        setMode(r.f.drive.path("Backup.txt"), static_cast<unsigned>(oldBackupMode));
    }
#ifndef _WIN32
    // The usual mask, which lets a new file be read by everyone: the modes
    // are the record's own all the same.
    const mode_t mask = ::umask(022);
#endif
    r.startAtMenu();
    r.open(1);
    r.answer(1);
#ifndef _WIN32
    ::umask(mask);
#endif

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
    setMode(record, 0444);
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
#ifndef _WIN32
    // Windows has no FIFO and no /dev/zero on a disk.
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
#endif
    QTest::newRow("link to a sound bank") << "link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("larger than the cap") << "huge";
}

void TestHostileDisks::oddBankRefusedAtOnce()
{
    QFETCH(QString, kind);
    StudentRun r;
    const std::string bank = r.f.bankPath("CSTEEX.txt");
    removeFile(bank);
    if (kind == "link") {
        SKIP_WITHOUT_LINKS();
        r.f.writeBank("sound.txt", test::translationBank(12));
        QVERIFY(makeLink(r.f.bankPath("sound.txt"), bank));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(QString::fromStdString(bank)));
    } else if (kind == "huge") {
        // Sparse where the file system can: no room taken on the disk.
        QFile huge(QString::fromStdString(bank));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(static_cast<qint64>(MaxFileSize) + 1));
    }
#ifndef _WIN32
    else if (kind == "fifo") {
        QCOMPARE(::mkfifo(bank.c_str(), 0644), 0);
    } else if (kind == "zero") {
        QCOMPARE(::symlink("/dev/zero", bank.c_str()), 0);
    }
#endif
    r.startAtMenu();
#ifndef _WIN32
    FifoUnblocker unblocker(bank, std::chrono::seconds(3));
#endif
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

// A folder where the record should be: no record at the start, a failed
// save when it takes the record's place while the success message is open.
void TestHostileDisks::folderAtRecord()
{
    {
        StudentRun r;
        removeFile(r.f.drive.path("id.txt"));
        QVERIFY(QDir().mkdir(QString::fromStdString(r.f.drive.path("id.txt"))));
        r.f.start();
        QCOMPARE(r.f.user.texts(),
                 QStringList{QString::fromUtf8("Sinto muito, você deve inserir o disquete no Drive A: para ter acesso ao programa.")});
        QVERIFY(r.f.window->terminationRequested());
    }
    StudentRun r;
    r.startAtMenu();
    r.open(1);
    const std::string record = r.f.drive.path("id.txt");
    r.whileMessage("Parab", [&] {
        removeFile(record);
        QVERIFY(QDir().mkdir(QString::fromStdString(record)));
    });
    r.answer(1);
    QCOMPARE(r.f.user.texts(), (QStringList{Solved, QStringLiteral("Ana, coloque o disco no Drive A."), SaveFailedTwice}));
    QVERIFY(r.f.window->terminationRequested());
    QVERIFY(QFileInfo(QString::fromStdString(record)).isDir());
    QVERIFY(!r.f.drive.exists(".id.txt.new"));
}

#ifdef _WIN32
// Another program (an indexer, an antivirus) opens the record while the
// success message is open, letting others read and write it but not rename
// over it, or not share it at all: the save waits for it a moment, and
// fails as a missing disk does when it is held for good.
void TestHostileDisks::recordHeldByAnotherProgram_data()
{
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("heldMs"); // -1: to the end of the test
    QTest::newRow("shared for reading and writing, 300 ms") << int(FILE_SHARE_READ | FILE_SHARE_WRITE) << 300;
    QTest::newRow("not shared, 300 ms") << 0 << 300;
    QTest::newRow("shared for reading and writing, for good") << int(FILE_SHARE_READ | FILE_SHARE_WRITE) << -1;
    QTest::newRow("not shared, for good") << 0 << -1;
}

void TestHostileDisks::recordHeldByAnotherProgram()
{
    QFETCH(int, share);
    QFETCH(int, heldMs);
    StudentRun r;
    r.startAtMenu();
    r.open(1);
    const std::string record = r.f.drive.path("id.txt");
    const std::string before = r.f.drive.readRaw("id.txt");
    HANDLE held = INVALID_HANDLE_VALUE;
    std::thread release;
    r.whileMessage("Parab", [&] {
        held = ::CreateFileW(wide(record).c_str(), GENERIC_READ, static_cast<DWORD>(share), nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (heldMs >= 0)
            release = std::thread([&held, heldMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
                ::CloseHandle(held);
            });
    });
    r.answer(1);
    if (release.joinable())
        release.join();
    else
        ::CloseHandle(held);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    if (heldMs >= 0) {
        QCOMPARE(r.f.user.texts(), QStringList{Solved});
        QCOMPARE(r.f.drive.readScrambled("id.txt").line(13), std::string("1//1///0 min 0 s"));
    } else {
        QCOMPARE(r.f.user.texts(), (QStringList{Solved, QStringLiteral("Ana, coloque o disco no Drive A."), SaveFailedTwice}));
        QCOMPARE(r.f.drive.readRaw("id.txt"), before);
    }
    QVERIFY(!r.f.drive.exists(".id.txt.new"));
    QVERIFY(!r.f.drive.exists(".id.txt.ready"));
}

// On FAT a rename over a file removes the file, then renames: a machine
// stopped between the two leaves the finished record under its own name
// and none at id.txt. The start finds it and puts it in place; a file left
// at a temporary name, unfinished, is never taken for the record.
void TestHostileDisks::finishedRecordPutInPlaceAtStart()
{
    StudentRun r(test::registeredRecord("Ana", "Lima"));
    const LineList finished = biasRecord();
    removeFile(r.f.drive.path("id.txt"));
    r.f.drive.writeRaw(".id.txt.ready", storedRecord(finished));
    r.f.drive.writeRaw(".id.txt.0123abcd.new", storedRecord(test::registeredRecord("Caio", "Parcial")));
    r.f.start();
    QVERIFY(!r.f.window->terminationRequested());
    QCOMPARE(r.f.window->run().record().line(FirstNameLine), std::string("Bia"));
    QCOMPARE(r.f.drive.readScrambled("id.txt"), finished);
    QVERIFY(!r.f.drive.exists(".id.txt.ready"));

    // With no finished record, the unfinished one stays where it is.
    StudentRun lost;
    removeFile(lost.f.drive.path("id.txt"));
    lost.f.drive.writeRaw(".id.txt.0123abcd.new", storedRecord(finished));
    lost.f.start();
    QVERIFY(lost.f.window->terminationRequested());
    QVERIFY(!lost.f.drive.exists("id.txt"));
}
#endif

DOZURA_TEST_MAIN(TestHostileDisks)
#include "test_hostiledisks.moc"
