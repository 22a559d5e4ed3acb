// dozura-admin as a teacher runs it: new-disk, show, verify and class on
// student disks made with the program's own scrambler in temporary folders,
// and every file it writes on a full disk or over its own inputs.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#ifndef Q_OS_WIN
#include <cstring>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <pty.h>
#endif
#include <csignal>
#include <filesystem>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "storage/cp1252.h"
#include "storage/record.h"
#include "storage/scramble.h"
#include "tests/support/admintool.h"
#include "tests/support/testsupport.h"

using namespace dozura;
using dozura::test::cp;
using dozura::test::registeredRecord;
using dozura::test::TempDrive;

namespace {

using Result = test::ToolResult;

// Runs the built dozura-admin through the shared test runner and hands back its exit code and both
// output streams. The child inherits the test's environment unless a caller passes its own, as the
// sudo, display and locale tests do. inChild is a hook passed on to the runner; FullDisk::run uses
// it to set limits for the tool.
Result admin(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
             const std::function<void()> &inChild = {})
{
    return test::runTool(QStringLiteral(DOZURA_ADMIN), args, env, inChild);
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Takes the record by value, so the caller's copy stays as it was; verify() relies on this when it
// derives several broken records from one sound one. The pairs are record line and text, and a
// later pair for the same line wins.
LineList withSlots(LineList record, const std::vector<std::pair<std::size_t, std::string>> &entries)
{
    for (const auto &[line, slot] : entries)
        record.setLine(line, slot);
    return record;
}

LineList solvedLines(const char *first, const char *surname, std::size_t from, std::size_t to)
{
    LineList record = registeredRecord(cp(first), cp(surname));
    for (std::size_t i = from; i <= to; ++i)
        record.setLine(i, "1//2///1 min 3 s");
    return record;
}

// Student disks as folders of one temporary folder.
class Disks {
public:
    // The folder of a disk holding the record, written with the real scrambler.
    QString disk(const QString &name, const LineList &record)
    {
        // The folder has to be there before the record is written into it. mkpath also succeeds on
        // a folder that already exists.
        QDir().mkpath(folder(name));
        drive_.writeScrambled((name + "/id.txt").toStdString(), record);
        return folder(name);
    }
    // Writes the bytes just as given, without scrambling. The caller has to encode them first if
    // the tool is to read anything from them, which allows a record that the ordinary writer would
    // not produce.
    QString diskRaw(const QString &name, const std::string &bytes)
    {
        QDir().mkpath(folder(name));
        drive_.writeRaw((name + "/id.txt").toStdString(), bytes);
        return folder(name);
    }
    // A disk whose id.txt cannot be read: a folder in its place.
    QString unreadableDisk(const QString &name)
    {
        // mkpath makes id.txt itself a folder, so the name exists but cannot be opened as a file.
        // Unlike a file without read permission, this also fails when the tests run as root.
        QDir().mkpath(folder(name) + "/id.txt");
        return folder(name);
    }
    // A disk whose id.txt is a link to itself.
    QString loopDisk(const QString &name)
    {
        QDir().mkpath(folder(name));
        // The link's target is relative and is resolved from the folder the link lies in, so
        // id.txt leads back to id.txt. Opening it fails, though the name is in the folder.
        QFile::link(QStringLiteral("id.txt"), folder(name) + "/id.txt");
        return folder(name);
    }
    // Builds the path and creates nothing, so tests also use it to name folders that must be
    // missing. With an empty name it gives the temporary folder with a slash at the end, which the
    // CSV tests use as a prefix.
    QString folder(const QString &name) const { return q(drive_.folder()) + "/" + name; }
    QString record(const QString &name) const { return folder(name) + "/id.txt"; }
    // Reads the record back unscrambled, so that it can be compared with freshRecord() or with the
    // lines put in.
    LineList read(const QString &name) const { return drive_.readScrambled((name + "/id.txt").toStdString()); }
    QByteArray bytes(const QString &path) const
    {
        // A file that cannot be opened gives an empty array, the same as an empty file.
        // Comparisons against contents that are not empty therefore also prove that the file is
        // still there.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList entries(const QString &name = QString()) const
    {
        // Hidden and System bring in dot files, dangling links, FIFOs and sockets, so a temporary
        // file left by the tool shows up in the comparison. Sorting by name makes the list
        // comparable with a fixed one. Without a name it lists the folder that holds the disks.
        return QDir(name.isEmpty() ? q(drive_.folder()) : folder(name))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    // Owns the temporary folder in which the disks of one test lie, so each test that makes its
    // own Disks starts from an empty one.
    TempDrive drive_;
};

#ifndef Q_OS_WIN
// A folder on a disk with no room left: a small tmpfs, filled up, where the
// test may mount one (as root, as on CI); elsewhere a plain folder, and the
// tool runs with a file size limit of nothing, so that each write it makes
// fails as it does on a full disk.
class FullDisk {
public:
    FullDisk()
    {
        // The tmpfs is mounted over the temporary folder and hides it while mounted. Without the
        // right to mount, the call fails, mounted_ stays false and run() takes the other way to
        // make writes fail.
        mounted_ = ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k,mode=0755")
            == 0;
    }
    ~FullDisk()
    {
        // This runs before dir_ is destroyed, and it has to: a folder cannot be removed while
        // something is mounted on it. MNT_DETACH takes the mount out of the tree even if a file in
        // it is still open.
        if (mounted_)
            ::umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time when it is destroyed.
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Without a name the path ends in a slash, which fullDisk() counts on when it puts it in place
    // of "DISK/".
    QString path(const QString &name = QString()) const { return dir_.path() + "/" + name; }
    // A file there before the disk fills up.
    void place(const QString &name, const QByteArray &bytes) const
    {
        // To be called before fill(), since on the mounted tmpfs there is no room afterwards. A
        // failing QVERIFY leaves just this function and marks the test as failed; the caller goes
        // on.
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // Takes the room left, so that the next write fails for want of space.
    void fill() const
    {
        // Without the tmpfs there is nothing to fill: this folder is on the ordinary disk, and
        // filling that would take all of its space.
        if (!mounted_)
            return;
        // Unbuffered, so that each write reaches the tmpfs at once and a lack of room shows in its
        // return value. Through a buffer, write() could report success for bytes that do not fit.
        QFile f(path(QStringLiteral("filler")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        // Ends at the first write that is short or fails. With nothing placed before, 64k holds at
        // most 128 blocks of 512 bytes.
        while (f.write(block) == block.size()) {
        }
    }
    // Both branches make the tool's writes to files fail, but with different system errors: no
    // space left on the tmpfs, file too large under the limit. Tests that use it should therefore
    // not look for the text of one of them.
    Result run(const QStringList &args) const
    {
        if (mounted_)
            return admin(args);
        // A write past the limit raises SIGXFSZ, which ends a process by default; ignored, the
        // write fails with an error that the tool can report. The ignored signal and the limit
        // both survive exec. The limit does not touch pipes, so the tool's messages still arrive.
        return admin(args, QProcessEnvironment::systemEnvironment(), [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        });
    }
    QStringList entries() const
    {
        // Lists hidden and special files too, as Disks::entries does, and then takes out the
        // filler, so that the test sees just what it placed and what the tool left behind.
        QStringList names = QDir(dir_.path())
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    // Declared before mounted_ and destroyed after the destructor's body has run, so the folder
    // outlives the mount on it.
    QTemporaryDir dir_;
    bool mounted_ = false;
};
#endif

// The text of one page, counted from 1, or of the whole document when page is 0. If pdftotext
// fails, the text is empty and the caller's search for a word fails with it.
QString pdfText(const QString &pdf, int page = 0)
{
    QProcess p;
    // -layout keeps the cells of a table row on one text line, padded with spaces. The tests
    // depend on this when they match a row with \s+ between its cells.
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The lone dash as output name makes pdftotext write to standard output, so no text file
    // appears in the disks' folder.
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the count from pdfinfo's "Pages:" line. Without such a line the result is -1, which none
// of the tests' page counts accepts.
int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The rows of CSV text without its header, for plain comparisons.
QStringList csvRows(const QString &csv)
{
    // Splits at every newline, those within quoted fields too, so it suits tables whose fields
    // hold none. The header stays as row 0.
    QStringList rows = csv.split('\n');
    // Output that ends in a newline leaves one empty string after the split: "a\nb\n" becomes a, b
    // and "". That one goes; empty rows further up stay, and classExerciseMedians finds the gap
    // between its two tables by one.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot named like another with _data
// added supplies the rows for it. Each test makes its own temporary folders, so a slot can run
// alone or be moved; the one thing they share is pdftotext_, set in initTestCase.
class TestAdmin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void arguments_data();
    void arguments();
    void operandsKeepTheirBytes();
    void newDiskPreparesEveryFolder();
    void newDiskRefusesAndGoesOn();
    void newDiskOwnedByItsStudent();
    void showTable();
    void showJson();
    void showLines();
    void terminalOutputEscaped();
    void showDamagedAndUnreadable();
    void verify_data();
    void verify();
    void verifySeveral();
    void classCsvSortedWithScores();
    void classDecimalComma();
    void classExerciseMedians();
    void classPdf();
    void classPdfWithoutDisplay();
    void classPdfPortugueseOnTheLocalesPaper();
    void classPdfFailureLeavesNothing();
    void fullDisk_data();
    void fullDisk();
    void outputOverAnInput_data();
    void outputOverAnInput();
    void outputNotARegularFile_data();
    void outputNotARegularFile();
    void classCsvDropsControlBytes();
    void standardOutputFull();
    void progressOnATerminalOnly();

private:
    // Path of pdftotext, empty where it is not installed. The tests that read the text of a PDF
    // skip themselves then.
    QString pdftotext_;
};

void TestAdmin::initTestCase()
{
    // A failure here stops the whole run, so a missing program gives one clear message with its
    // path and not a failure in each test.
    QVERIFY2(QFile::exists(QStringLiteral(DOZURA_ADMIN)), DOZURA_ADMIN);
    pdftotext_ = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// Exit codes in these rows: 0 for help, 2 for a command line that is wrong in itself, 1 for a
// command line that reads well but names something that cannot be opened.
void TestAdmin::arguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out"); // fragment of standard output
    QTest::addColumn<QString>("err"); // fragment of standard error

    QTest::newRow("nothing") << QStringList{} << 2 << "" << "Usage: dozura-admin COMMAND";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "  class [--csv | --pdf OUT]" << "";
    QTest::newRow("unknown command") << QStringList{"frob"} << 2 << "" << "unknown command 'frob'";
    QTest::newRow("new-disk help") << QStringList{"new-disk", "--help"} << 0 << "Usage: dozura-admin new-disk [--owner USER] FOLDER..."
                                   << "";
    QTest::newRow("new-disk without folder") << QStringList{"new-disk"} << 2 << "" << "no FOLDER given";
    QTest::newRow("new-disk unknown option") << QStringList{"new-disk", "--force", "x"} << 2 << ""
                                             << "unknown option '--force'";
    QTest::newRow("show help") << QStringList{"show", "-h"} << 0 << "--lines" << "";
    QTest::newRow("show without record") << QStringList{"show"} << 2 << "" << "no RECORD given";
    QTest::newRow("show two records") << QStringList{"show", "a", "b"} << 2 << "" << "one RECORD at a time";
    QTest::newRow("show json and lines") << QStringList{"show", "--json", "--lines", "a"} << 2 << ""
                                         << "do not go together";
    QTest::newRow("verify help") << QStringList{"verify", "--help"} << 0 << "1//3///2 min 5 s" << "";
    QTest::newRow("verify without record") << QStringList{"verify"} << 2 << "" << "no RECORD given";
    QTest::newRow("class help") << QStringList{"class", "--help"} << 0
                                << "have a full stop and the fields are separated by ','" << "";
    QTest::newRow("class without record") << QStringList{"class", "--exercises"} << 2 << "" << "no RECORD given";
    QTest::newRow("class csv and pdf") << QStringList{"class", "--csv", "--pdf", "x.pdf", "a"} << 2 << ""
                                       << "do not go together";
    // "a" is taken as a record and --pdf stands last, so nothing is left to be its value.
    QTest::newRow("class pdf without file") << QStringList{"class", "a", "--pdf"} << 2 << ""
                                            << "option '--pdf' needs a value";
    // How options are read, whatever reads them.
    QTest::newRow("help after an operand") << QStringList{"show", "a", "--help"} << 0 << "--lines" << "";
    // The operand "a" does not exist, yet the status is 2 and not 1: options are judged before
    // records are opened.
    QTest::newRow("unknown short option") << QStringList{"show", "-x", "a"} << 2 << "" << "unknown option '-x'";
    // The letter h alone would print the help and give 0. Joined to an unknown letter, the whole
    // word is refused.
    QTest::newRow("help with an unknown letter") << QStringList{"verify", "-hx", "a"} << 2 << ""
                                                 << "unknown option '-hx'";
    QTest::newRow("value on a flag") << QStringList{"show", "--json=yes", "a"} << 2 << ""
                                     << "option '--json' takes no value";
    // The two flags stand on either side of an operand, so the repeat has to be noticed across the
    // whole command line.
    QTest::newRow("flag twice") << QStringList{"class", "--csv", "a", "--csv"} << 2 << ""
                                << "option '--csv' given twice";
    // An equals sign with nothing after it counts as a missing value, not as an empty file name.
    QTest::newRow("empty joined value") << QStringList{"class", "--pdf=", "a"} << 2 << ""
                                        << "option '--pdf' needs a value";
    // --module needs a value and takes the next word even though it begins with dashes. The
    // message names '--png' as the bad module, which shows that it was not read as an option.
    QTest::newRow("value taken whatever it looks like") << QStringList{"report", "--module", "--png", "a", "b"} << 2
                                                        << "" << "--module takes cs or cp, not '--png'";
    QTest::newRow("joined value") << QStringList{"report", "--module=xx", "a", "b"} << 2 << ""
                                  << "--module takes cs or cp, not 'xx'";
    // After "--" the word -h is an operand: the tool looks for a file of that name and ends with
    // 1, where the option would have printed help and given 0.
    QTest::newRow("operands after --") << QStringList{"show", "--", "-h"} << 1 << "" << "-h: no such file or folder";
    QTest::newRow("lone dash is an operand") << QStringList{"verify", "-"} << 1 << "" << "-: no such file or folder";
}

void TestAdmin::arguments()
{
    // Wrong command lines and help are the same path through here; the row's code decides which of
    // the two streams must be empty.
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Result r = admin(args);
    QVERIFY2(r.code == code, qPrintable(QStringLiteral("status %1, not %2; out: %3; err: %4")
                                            .arg(r.code)
                                            .arg(code)
                                            .arg(r.out, r.err)));
    // contains("") is true for any text, so a row with an empty fragment checks nothing here. The
    // test of the code below makes up for it: on failure standard output must be empty, on success
    // standard error.
    QVERIFY2(r.out.contains(out), qPrintable(r.out));
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    if (code != 0)
        QCOMPARE(r.out, QString());
    else
        QCOMPARE(r.err, QString());
}

void TestAdmin::operandsKeepTheirBytes()
{
    // Folder names as they are on the disk: UTF-8, and a byte that is not
    // (a name written in another code page), passed by the shell as bytes.
#ifdef Q_OS_WIN
    QSKIP("names are UTF-16 on Windows: no name has bytes that are not UTF-8");
#endif
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const std::string root = base.path().toStdString();
    // The first name is valid UTF-8 for "Turma Ação". In the second, 0xE9 stands alone at the end,
    // which is not valid UTF-8.
    const std::string names[] = {"Turma A\xc3\xa7\xc3\xa3o", "disco\xe9"};
    // std::filesystem takes the bytes of a std::string as they are on POSIX systems, so the odd
    // name reaches the disk unchanged.
    for (const std::string &name : names)
        QVERIFY(std::filesystem::create_directory(root + "/" + name));
    QProcess p;
    // A QString could not carry the lone byte to the tool, so the shell makes the names with
    // printf: octal \303\247 is C3 A7 and \351 is E9. The words after the script become $0, the
    // program, and $1, the folder. exec puts the tool in the shell's place, so the exit code is
    // the tool's own.
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("exec \"$0\" new-disk \"$1/$(printf 'Turma A\\303\\247\\303\\243o')\" "
                            "\"$1/$(printf 'disco\\351')\""),
             QStringLiteral(DOZURA_ADMIN), base.path()});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardError(), QByteArray());
    for (const std::string &name : names)
        QVERIFY2(std::filesystem::is_regular_file(root + "/" + name + "/id.txt"), name.c_str());
}

void TestAdmin::newDiskPreparesEveryFolder()
{
    Disks disks;
    QStringList folders;
    // The last name holds spaces and a letter outside ASCII, to show that operands are not split
    // or recoded on the way.
    for (const char *name : {"ana", "bruno", "disco com espaço"}) {
        QDir().mkpath(disks.folder(name));
        folders << disks.folder(name);
    }
    // All three folders go into one call, so one run has to prepare them all.
    const Result r = admin(QStringList{"new-disk"} + folders);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    for (const char *name : {"ana", "bruno", "disco com espaço"}) {
        QCOMPARE(disks.read(name), freshRecord());
        // Just id.txt may be in the folder: a temporary file used while writing must be gone by
        // the end.
        QCOMPARE(disks.entries(name), QStringList{"id.txt"});
    }
    // A blank disk is one the program registers on: verify agrees.
    QCOMPARE(admin({"verify", folders[0]}).code, 0);
}

void TestAdmin::newDiskRefusesAndGoesOn()
{
    Disks disks;
    const QString taken = disks.disk("taken", registeredRecord("Ana", "Souza"));
    const QByteArray before = disks.bytes(disks.record("taken"));
    QDir().mkpath(disks.folder("free"));
    QDir().mkpath(disks.folder("linked"));
    // The target does not exist, so a check that follows links would take the name as free. The
    // tool must count the link itself as a record that is there and must not write through it.
    QFile::link(QStringLiteral("elsewhere.txt"), disks.record("linked"));
    // Opening for writing creates an empty file, which stands where a folder is expected.
    QFile plain(disks.folder("plain-file"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    // The four operands that must be refused come before the good one. "free" gets its record at
    // the end of the test only if the run goes on after each refusal, and the exit code is still
    // 1.
    const Result r = admin({"new-disk", taken, disks.folder("missing"), disks.folder("plain-file"),
                            disks.folder("linked"), disks.folder("free")});
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(disks.record("taken") + " already exists; a student's record is never overwritten"),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(disks.folder("missing") + ": no such folder"), qPrintable(r.err));
    QVERIFY2(r.err.contains(disks.folder("plain-file") + ": not a folder"), qPrintable(r.err));
    QVERIFY2(r.err.contains(disks.record("linked") + " already exists"), qPrintable(r.err));
    // Compares the scrambled bytes, not the decoded lines, so even a rewrite of the same content
    // in another form would be noticed.
    QCOMPARE(disks.bytes(disks.record("taken")), before);
    QCOMPARE(disks.entries("taken"), QStringList{"id.txt"});
    // A missing folder is reported and not created, so a mistyped path leaves no new folder
    // behind.
    QVERIFY(!QFileInfo::exists(disks.folder("missing")));
    QCOMPARE(disks.read("free"), freshRecord());

    // A folder where nothing can be created, even for root: the failure is
    // told and no file is left behind.
    if (QFileInfo(QStringLiteral("/proc")).isDir()) {
        const Result failed = admin({"new-disk", QStringLiteral("/proc")});
        QCOMPARE(failed.code, 1);
        QVERIFY2(failed.err.contains("/proc: Cannot create file id.txt"), qPrintable(failed.err));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/id.txt")));
        // The pattern begins with a dot, so Hidden is needed for such names to be listed at all.
        QVERIFY(QDir(QStringLiteral("/proc")).entryList({QStringLiteral(".id.txt.*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
}

// A disk prepared with sudo is not root's: under sudo the record is the
// user's who ran it, and --owner gives the folder and the record to the
// student, who must be able to replace the record.
void TestAdmin::newDiskOwnedByItsStudent()
{
    Disks disks;
    QDir().mkpath(disks.folder("x"));
    // Comes before the checks for platform and root, so it runs everywhere. An unknown owner is a
    // wrong argument, code 2, and must be noticed before the folder gets its record, as the empty
    // listing shows.
    const Result unknown = admin({"new-disk", "--owner", "no-such-user-here", disks.folder("x")});
    QCOMPARE(unknown.code, 2);
    QVERIFY2(unknown.err.contains("--owner: no user named 'no-such-user-here' on this machine"), qPrintable(unknown.err));
    QCOMPARE(disks.entries("x"), QStringList());
#ifdef Q_OS_WIN
    QSKIP("Windows knows no owner to give a disk to");
#else
    // Only root may give files to another user. For other users the test ends here as skipped,
    // with the unknown owner already checked.
    if (::geteuid() != 0)
        QSKIP("giving a disk to another user needs root");

    // lstat looks at the name itself and does not follow a link. If it fails, both ids have all
    // bits set, which matches none of the owners compared below.
    const auto ownerOf = [](const QString &path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? std::pair<uid_t, gid_t>(st.st_uid, st.st_gid)
                                                                       : std::pair<uid_t, gid_t>(~0u, ~0u);
    };
    const std::pair<uid_t, gid_t> nobody(65534, 65534);
    // The same account once by name and once by number; both forms must give the same owner and
    // group. Each gets a folder of its own, since new-disk refuses one that already holds a
    // record.
    for (const QString &who : {QStringLiteral("nobody"), QStringLiteral("65534")}) {
        const QString folder = disks.folder("ana-" + who);
        QDir().mkpath(folder);
        const Result r = admin({"new-disk", "--owner", who, folder});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(ownerOf(folder) == nobody);
        QVERIFY(ownerOf(folder + "/id.txt") == nobody);
        QCOMPARE(disks.read("ana-" + who), freshRecord());
    }

    // Under sudo: the record is the caller's, the folder stays as it is.
    QProcessEnvironment sudo = QProcessEnvironment::systemEnvironment();
    // sudo leaves the caller's ids in these two variables. The test sets them itself, so sudo need
    // not be installed.
    sudo.insert("SUDO_UID", "65534");
    sudo.insert("SUDO_GID", "65534");
    const QString folder = disks.folder("sudo");
    QDir().mkpath(folder);
    const Result r = admin({"new-disk", folder}, sudo);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(ownerOf(folder + "/id.txt") == nobody);
    // The folder was made by this process, which is root at this point, so owner 0 means the tool
    // left it alone. Only --owner changes the folder too.
    QVERIFY(ownerOf(folder).first == 0);

    // Without sudo, root's own.
    const QString plain = disks.folder("plain");
    QDir().mkpath(plain);
    QCOMPARE(admin({"new-disk", plain}).code, 0);
    // Taken with the sudo case, this shows that the variables made the difference, since the
    // command is otherwise the same.
    QVERIFY(ownerOf(plain + "/id.txt").first == 0);
#endif
}

void TestAdmin::showTable()
{
    Disks disks;
    const QString folder = disks.disk(
        "jose", withSlots(registeredRecord(cp("José"), cp("Araújo")),
                          {{13, "1//3///2 min 5 s"}, {16, "1//1///0 min 40 s"}, {96, "1//12///10 min 60 s"}}));
    const Result r = admin({"show", folder});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    // The type's line adds up its exercises: 3 + 1 = 4 attempts and 125 + 40 = 165 seconds, shown
    // as 2 min 45 s. An exercise's own row keeps the stored wording, so "10 min 60 s" stays there
    // while the sum above it reads 11 min 0 s.
    const QString expected = QStringLiteral(
        "Student: José Araújo\n"
        "Solved: 3 of 84\n"
        "\n"
        "Cálculo Sentencial: 2 of 48 solved\n"
        "  Tradução de Expressões: 2 of 12 solved, 4 attempts, 2 min 45 s\n"
        "    Exercise  Attempts  Time\n"
        "           1         3  2 min 5 s\n"
        "           4         1  0 min 40 s\n"
        "  Simbolização de Expressões: 0 of 12 solved\n"
        "  Exercícios com Tabelas: 0 of 12 solved\n"
        "  Demonstrações: 0 of 12 solved\n"
        "\n"
        "Cálculo de Predicados: 1 of 36 solved\n"
        "  Tradução de Expressões: 0 of 12 solved\n"
        "  Simbolização de Expressões: 0 of 12 solved\n"
        "  Demonstrações: 1 of 12 solved, 12 attempts, 11 min 0 s\n"
        "    Exercise  Attempts  Time\n"
        "          12        12  10 min 60 s\n");
    QCOMPARE(r.out, expected);

    // The record file itself names the same student.
    QCOMPARE(admin({"show", disks.record("jose")}).out, expected);
    QVERIFY(admin({"show", disks.disk("blank", freshRecord())}).out.startsWith("Student: none yet (a blank disk"));
}

void TestAdmin::showJson()
{
    Disks disks;
    const QString folder = disks.disk(
        "jose", withSlots(registeredRecord(cp("José"), cp("Araújo \"Zé\"")),
                          {{13, "1//3///2 min 5 s"}, {16, "1"}, {96, "1//12///10 min 60 s"}}));
    const Result r = admin({"show", "--json", folder});
    QCOMPARE(r.code, 0);
    QJsonParseError error;
    // The whole output has to be one JSON document. A stray word before or after it would be a
    // parse error, and the message then shows the text.
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + "\n" + r.out));
    QCOMPARE(o["record"].toString(), disks.record("jose"));
    QCOMPARE(o["lines"].toInt(), 97);
    // toBool gets true as its default, so a missing key fails the comparison as well and cannot
    // pass as false.
    QCOMPARE(o["blankDisk"].toBool(true), false);
    QCOMPARE(o["firstName"].toString(), QStringLiteral("José"));
    QCOMPARE(o["surname"].toString(), QStringLiteral("Araújo \"Zé\""));
    QCOMPARE(o["solved"].toInt(), 3);

    const QJsonArray modules = o["modules"].toArray();
    QCOMPARE(modules.size(), 2);
    QCOMPARE(modules[0]["module"].toString(), QStringLiteral("Cálculo Sentencial"));
    QCOMPARE(modules[0]["solved"].toInt(), 2);
    // Twelve exercises to a type: four types make the 48 sentential slots, three the 36 predicate
    // ones.
    QCOMPARE(modules[0]["types"].toArray().size(), 4);
    QCOMPARE(modules[1]["types"].toArray().size(), 3);
    const QJsonObject translation = modules[0]["types"][0].toObject();
    QCOMPARE(translation["type"].toString(), QStringLiteral("Tradução de Expressões"));
    QCOMPARE(translation["firstLine"].toInt(), 13);
    QCOMPARE(translation["solved"].toInt(), 2);
    QCOMPARE(translation["attempts"].toInt(), 3);
    QCOMPARE(translation["seconds"].toInt(), 125);
    const QJsonArray solved = translation["exercises"].toArray();
    QCOMPARE(solved.size(), 2);
    // Compares the complete object, so a key added, renamed or dropped in the tool's output fails
    // here.
    QCOMPARE(solved[0].toObject(), QJsonObject({{"exercise", 1}, {"line", 13}, {"slot", "1//3///2 min 5 s"},
                                                {"attempts", 3}, {"attemptsText", "3"}, {"time", "2 min 5 s"},
                                                {"seconds", 125}}));
    // A bare "1" counts as solved, with nothing to read from it.
    QCOMPARE(solved[1]["exercise"].toInt(), 4);
    // isNull is true for a JSON null and false for a key that is absent, so the keys must be
    // present even when there is nothing to tell.
    QVERIFY(solved[1]["attempts"].isNull());
    QVERIFY(solved[1]["seconds"].isNull());
    // "10 min 60 s" is 10 * 60 + 60 = 660 seconds; a seconds part of 60 is taken as it stands.
    QCOMPARE(modules[1]["types"][2]["exercises"][0]["seconds"].toInt(), 660);
    QCOMPARE(modules[1]["types"][0]["exercises"].toArray().size(), 0);
    // The warning about the bare slot goes to standard error, which keeps standard output pure
    // JSON, and the exit code stays 0.
    QVERIFY2(r.err.contains("not well formed"), qPrintable(r.err));
}

void TestAdmin::showLines()
{
    Disks disks;
    LineList record = withSlots(registeredRecord(cp("José"), cp("Araújo")), {{13, "1//3///2 min 5 s"}});
    record.setLine(0, cp("não usado"));
    const Result r = admin({"show", "--lines", disks.disk("jose", record)});
    QCOMPARE(r.code, 0);
    const QStringList lines = csvRows(r.out);
    QCOMPARE(lines.size(), 97);
    QCOMPARE(lines[0], QStringLiteral("0\tnão usado"));
    QCOMPARE(lines[1], QStringLiteral("1\tJosé"));
    QCOMPARE(lines[2], QStringLiteral("2\tAraújo"));
    QCOMPARE(lines[13], QStringLiteral("13\t1//3///2 min 5 s"));
    QCOMPARE(lines[96], QStringLiteral("96\t0"));
}

// A record's control bytes reach the teacher's terminal escaped, never raw:
// a name that would retitle the window, clear the screen and hide what
// follows is shown as the bytes it holds.
void TestAdmin::terminalOutputEscaped()
{
    Disks disks;
    // Terminal sequences that set the window title, clear the screen and hide text. The array's
    // size less its closing NUL gives the length, so no byte is lost on the way into the string.
    static const char firstBytes[] = "Ana\x1b]0;owned\x07\x1b[2J\x1b[8m";
    const std::string first(firstBytes, sizeof firstBytes - 1);
    // Two bytes that Windows-1252 leaves undefined, then a backslash followed by the letters x1b
    // as plain text, then DEL: twelve bytes in all. The plain backslash must come out doubled, or
    // this text would look the same as an escaped 0x1B.
    const std::string surname = std::string("Sou\x9d\x81za\\x1b\x7f", 12);
    LineList record = withSlots(registeredRecord(first, surname), {{13, "1//3\x1b[8m///2 min 5 s"}});
    // The length is given because a string made from the plain literal would end at its first
    // byte, the NUL.
    record.setLine(0, std::string("\0\r", 2));
    const QString folder = disks.disk("x", record);
    const QString firstShown = QStringLiteral("Ana\\x1b]0;owned\\x07\\x1b[2J\\x1b[8m");
    const QString surnameShown = QStringLiteral("Sou\\x9d\\x81za\\\\x1b\\x7f");
    // True if the text holds a control character: below 0x20 except newline and tab, or from 0x7F
    // to 0x9F. Newline and tab are the tool's own layout; the upper range is DEL and the C1
    // controls, which some terminals obey like escape sequences.
    const auto raw = [](const QString &text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) {
            return (c.unicode() < 0x20 && c != u'\n' && c != u'\t') || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
        });
    };

    const Result table = admin({"show", folder});
    QVERIFY2(table.out.contains("Student: " + firstShown + " " + surnameShown), qPrintable(table.out));
    QVERIFY(table.out.contains("\\x1b[8m"));

    const Result lines = admin({"show", "--lines", folder});
    // value() gives an empty string for a row that is not there, so short output fails the
    // comparisons below without reading past the list's end.
    const QStringList rows = lines.out.split('\n');
    QCOMPARE(rows.value(0), QStringLiteral("0\t\\x00\\x0d"));
    QCOMPARE(rows.value(1), "1\t" + firstShown);
    QCOMPARE(rows.value(2), "2\t" + surnameShown);
    QCOMPARE(rows.value(13), QStringLiteral("13\t1//3\\x1b[8m///2 min 5 s"));

    const Result verify = admin({"verify", folder});
    // The escape byte inside slot 13 spoils its form, so verify reports the record and quotes the
    // slot, which must be escaped too.
    QCOMPARE(verify.code, 1);
    QVERIFY2(verify.out.contains("\"1//3\\x1b[8m///2 min 5 s\""), qPrintable(verify.out));
    // The JSON carries the text itself, every control escaped as JSON does.
    const Result json = admin({"show", "--json", folder});
    QVERIFY2(json.out.contains("\"firstName\": \"Ana\\u001b]0;owned\\u0007\\u001b[2J\\u001b[8m\""), qPrintable(json.out));
    QVERIFY2(json.out.contains("Sou\\u009d\\u0081za\\\\x1b\\u007f"), qPrintable(json.out));
    // Parsing the output again shows that the escapes lose nothing: the surname comes back as the
    // same characters that its bytes decode to.
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8());
    QCOMPARE(doc.object().value("surname").toString(), QString::fromStdString(cp1252ToUtf8(surname)));

    // All four results, and both streams of each, go through the check, so warnings on standard
    // error are covered too.
    for (const Result *r : {&table, &lines, &verify, &json})
        QVERIFY2(!raw(r->out) && !raw(r->err), qPrintable(r->out + r->err));
}

void TestAdmin::showDamagedAndUnreadable()
{
    Disks disks;
    LineList shortRecord = registeredRecord("Ana", "Souza");
    shortRecord.lines().resize(50);
    shortRecord.setLine(13, "1//2///0 min 9 s");
    const Result damaged = admin({"show", disks.disk("short", shortRecord)});
    QCOMPARE(damaged.code, 0);
    QVERIFY(damaged.out.contains("Solved: 1 of 84"));
    QVERIFY2(damaged.err.contains(disks.record("short") + " is not well formed (see dozura-admin verify)"),
             qPrintable(damaged.err));

    const Result unreadable = admin({"show", disks.unreadableDisk("folder")});
    QCOMPARE(unreadable.code, 1);
    QCOMPARE(unreadable.out, QString());
    QVERIFY2(unreadable.err.contains("id.txt is a folder"), qPrintable(unreadable.err));

    QDir().mkpath(disks.folder("empty"));
    // Asked for JSON, the tool still leaves standard output empty on failure, so a program reading
    // it gets no half document.
    const Result none = admin({"show", "--json", disks.folder("empty")});
    QCOMPARE(none.code, 1);
    QCOMPARE(none.out, QString());
    QVERIFY2(none.err.contains(disks.record("empty") + ": the folder holds no id.txt"), qPrintable(none.err));
}

void TestAdmin::verify_data()
{
    // Names the disk that verify() builds for the row. A new kind needs a branch there, or it
    // falls through to the last one and becomes a missing folder.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out"); // fragments, separated by '|'
    QTest::addColumn<QString>("err");

    QTest::newRow("sound") << "sound" << 0 << "well formed, 97 lines, the record of Ana Souza, 2 of 84 solved" << "";
    QTest::newRow("blank disk") << "blank" << 0 << "well formed, 97 lines, a blank disk" << "";
    QTest::newRow("wrong line count") << "short" << 1
                                      << "not well formed, 1 problem|the record has 90 lines; it needs at least 97"
                                      << "";
    QTest::newRow("malformed slot")
        << "slot" << 1
        << "not well formed, 1 problem|  line 30: Cálculo Sentencial, Simbolização de Expressões, exercise 6: "
           "\"1//3///2 min\": the time \"2 min\" does not read"
        << "";
    QTest::newRow("unstorable byte") << "byte" << 1 << "line 3: the line character 2 is the byte 0x07" << "";
    // Not "nul": on Windows that names the null device in every folder.
    QTest::newRow("NUL byte") << "nul-byte" << 1 << "NUL byte at offset|the record has 50 lines" << "";
    QTest::newRow("id.txt is a folder") << "folder" << 1 << "" << "id.txt is a folder, not a record";
#ifndef Q_OS_WIN
    // A link case Wine cannot show.
    QTest::newRow("link loop") << "loop" << 1 << "" << "Cannot open file id.txt";
#endif
    // verify() creates nothing for this kind, so not even the folder is there.
    QTest::newRow("no record") << "missing" << 1 << "" << "no such file or folder";
}

void TestAdmin::verify()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    Disks disks;
    LineList sound = withSlots(registeredRecord("Ana", "Souza"), {{13, "1//3///2 min 5 s"}, {96, "1//1///0 min 60 s"}});
    QString operand;
    if (kind == "sound") {
        operand = disks.disk(kind, sound);
    } else if (kind == "blank") {
        operand = disks.disk(kind, freshRecord());
    } else if (kind == "short") {
        sound.lines().resize(90);
        operand = disks.disk(kind, sound);
    } else if (kind == "slot") {
        operand = disks.disk(kind, withSlots(sound, {{30, "1//3///2 min"}}));
    } else if (kind == "byte") {
        operand = disks.disk(kind, withSlots(sound, {{3, std::string("0\x07", 2)}}));
    } else if (kind == "nul-byte") {
        // Stored as the program stores it, with a NUL byte in line 50.
        LineList stored = sound;
        for (std::string &line : stored.lines())
            line = EncodeLine(line);
        stored.setLine(50, std::string("\0", 1));
        operand = disks.diskRaw(kind, joinLines(stored));
    } else if (kind == "folder") {
        operand = disks.unreadableDisk(kind);
    } else if (kind == "loop") {
        operand = disks.loopDisk(kind);
    } else {
        operand = disks.folder(kind);
    }
    const Result r = admin({"verify", operand});
    QCOMPARE(r.code, code);
    // An empty list of fragments leaves nothing to check, as for the records that could not be
    // read at all. The fragments are searched one by one, in no fixed order.
    for (const QString &fragment : out.split('|', Qt::SkipEmptyParts))
        QVERIFY2(r.out.contains(fragment), qPrintable(r.out));
    // No expected error means that standard error must be empty: what verify finds wrong in a
    // record that it could read is its result and goes to standard output.
    if (err.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
}

void TestAdmin::verifySeveral()
{
    Disks disks;
    const QString good = disks.disk("good", registeredRecord("Ana", "Souza"));
    const QString bad = disks.disk("bad", withSlots(registeredRecord("Bia", "Lima"), {{13, "sim"}}));
    // One bad record among good ones makes the exit code 1, but each record still gets its own
    // verdict.
    const Result r = admin({"verify", good, bad});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(disks.record("good") + ": well formed"), qPrintable(r.out));
    QVERIFY2(r.out.contains(disks.record("bad") + ": not well formed, 1 problem\n  line 13: "), qPrintable(r.out));
    // The same disk named twice is no mistake, and the code is 0 because both verdicts are good.
    QCOMPARE(admin({"verify", good, good}).code, 0);
}

void TestAdmin::classCsvSortedWithScores()
{
    Disks disks;
    LineList damaged = registeredRecord("Davi", "Lima");
    damaged.lines().resize(96);
    damaged.setLine(13, "1");
    // Given out of order on purpose of the comparison below: the students must come out sorted,
    // then the blank disk, then the two that could not be read.
    const QStringList operands = {
        disks.disk("a", solvedLines("Ana", "Souza", 13, 22)),
        disks.folder("gone"),
        disks.disk("b", solvedLines("Bruno", "Álvares", 13, 96)),
        disks.disk("c", solvedLines("Carla", "Alves", 14, 96)),
        disks.disk("d", registeredRecord("Aline", "souza")),
        disks.unreadableDisk("u"),
        disks.disk("e", solvedLines("Álvaro", "Souza", 61, 61)),
        disks.disk("f", damaged),
        disks.disk("blank", freshRecord()),
    };
    const Result r = admin(QStringList{"class"} + operands);
    QCOMPARE(r.code, 0);
    const QString p = disks.folder(QString());
    // Each solved exercise is worth 1.19 points: 48 give 57.12, 36 give 42.84 and 83 give 98.77.
    // All 84 would add up to 99.96 but are shown as 100. Accents and case do not count in the
    // sorting, so Álvares comes before Alves, and souza, Aline before Souza, Álvaro. Fields that
    // hold the separator are quoted.
    const QStringList expected = {
        "surname,first_name,sentential_solved,sentential_points,predicate_solved,predicate_points,total_solved,"
        "total_score,record,remark",
        "Álvares,Bruno,48,57.12,36,42.84,84,100," + p + "b/id.txt,",
        "Alves,Carla,47,55.93,36,42.84,83,98.77," + p + "c/id.txt,",
        "Lima,Davi,1,1.19,0,0,1,1.19," + p + "f/id.txt,\"not well formed, 2 problems (see dozura-admin verify)\"",
        "souza,Aline,0,0,0,0,0,0," + p + "d/id.txt,",
        "Souza,Álvaro,0,0,1,1.19,1,1.19," + p + "e/id.txt,",
        "Souza,Ana,10,11.9,0,0,10,11.9," + p + "a/id.txt,",
        ",,0,0,0,0,0,0," + p + "blank/id.txt,\"blank disk, not registered\"",
        ",,,,,,,," + p + "gone,cannot be read: no such file or folder",
        ",,,,,,,," + p + "u/id.txt,\"cannot be read: id.txt is a folder, not a record\"",
    };
    QCOMPARE(csvRows(r.out), expected);
    // Every record that could not be read is named on standard error too.
    QVERIFY2(r.err.contains(p + "gone: no such file or folder; listed with the reason"), qPrintable(r.err));
    QVERIFY2(r.err.contains(p + "u/id.txt: id.txt is a folder"), qPrintable(r.err));

    // A name typed like a spreadsheet formula is written as text.
    Disks more;
    // Cells beginning with = or + get an apostrophe in front, in both name columns, so that a
    // spreadsheet does not compute them.
    const Result formula = admin({"class", more.disk("x", registeredRecord("=HYPERLINK(1)", "+Silva"))});
    QCOMPARE(csvRows(formula.out).value(1),
             "'+Silva,'=HYPERLINK(1),0,0,0,0,0,0," + more.folder(QString()) + "x/id.txt,");
}

void TestAdmin::classDecimalComma()
{
    Disks disks;
    const Result r = admin({"class", "--decimal-comma", disks.disk("a", solvedLines("Ana", "Souza", 13, 22)),
                            disks.disk("b", solvedLines("Bia", "Lima; Costa", 13, 95))});
    QCOMPARE(r.code, 0);
    const QString p = disks.folder(QString());
    QCOMPARE(csvRows(r.out),
             QStringList({"surname;first_name;sentential_solved;sentential_points;predicate_solved;predicate_points;"
                          "total_solved;total_score;record;remark",
                          "\"Lima; Costa\";Bia;48;57,12;35;41,65;83;98,77;" + p + "b/id.txt;",
                          "Souza;Ana;10;11,9;0;0;10;11,9;" + p + "a/id.txt;"}));
}

void TestAdmin::classExerciseMedians()
{
    Disks disks;
    // Exercise 1 has attempts 1, 6, 2 and times 30, 125, 60: medians 2 and 60. Exercise 2 has two
    // solvers, so its medians are the means of the pairs: (1 + 4) / 2 = 2.5 and (10 + 21) / 2 =
    // 15.5.
    const QStringList operands = {
        disks.disk("a", withSlots(registeredRecord("Ana", "A"), {{13, "1//1///0 min 30 s"}, {14, "1//1///0 min 10 s"}})),
        disks.disk("b", withSlots(registeredRecord("Bia", "B"), {{13, "1//6///2 min 5 s"}, {14, "1//4///0 min 21 s"}})),
        disks.disk("c", withSlots(registeredRecord("Caio", "C"), {{13, "1//2///0 min 60 s"}, {96, "1"}})),
        disks.unreadableDisk("u"),
        disks.disk("blank", freshRecord()),
    };
    for (const bool comma : {false, true}) {
        QStringList args{"class", "--exercises"};
        if (comma)
            args << "--decimal-comma";
        const Result r = admin(args + operands);
        QCOMPARE(r.code, 0);
        const QStringList rows = csvRows(r.out);
        // The empty row divides the table of students from the table of exercises.
        const qsizetype blank = rows.indexOf(QString());
        QCOMPARE(blank, qsizetype(6)); // header, three students, the blank disk, the unreadable record
        // Seven rows up to and including the empty one, a header, and one row for each of the 84
        // exercises, solved or not.
        QCOMPARE(rows.size(), blank + 1 + 1 + 84);
        const QString s = comma ? ";" : ",";
        QCOMPARE(rows[blank + 1], QStringList({"module", "type", "exercise", "record_line", "solved_by",
                                               "median_attempts", "median_seconds", "median_time",
                                               "refused_answers"})
                                      .join(s));
        QCOMPARE(rows[blank + 2], QStringList({"Cálculo Sentencial", "Tradução de Expressões", "1", "13", "3", "2",
                                               "60", "1 min 0 s", "0"})
                                      .join(s));
        // The seconds column keeps the half, while the readable time is rounded up to 16 s. The
        // decimals follow the chosen mark.
        QCOMPARE(rows[blank + 3], QStringList({"Cálculo Sentencial", "Tradução de Expressões", "2", "14", "2",
                                               comma ? "2,5" : "2.5", comma ? "15,5" : "15.5", "0 min 16 s", "0"})
                                      .join(s));
        // Nobody solved this one, so its medians are empty cells and not zeros, which would read
        // as a real result.
        QCOMPARE(rows[blank + 4],
                 QStringList({"Cálculo Sentencial", "Tradução de Expressões", "3", "15", "0", "", "", "", "0"}).join(s));
        QCOMPARE(rows[blank + 2 + 24],
                 QStringList({"Cálculo Sentencial", "Exercícios com Tabelas", "1", "37", "0", "", "", "", ""}).join(s));
        // Solved by one student with a bare "1", so it counts as solved but gives no attempts or
        // time for a median.
        QCOMPARE(rows.last(),
                 QStringList({"Cálculo de Predicados", "Demonstrações", "12", "96", "1", "", "", "", "0"}).join(s));
    }
}

void TestAdmin::classPdf()
{
    if (pdftotext_.isEmpty())
        QSKIP("pdftotext is not installed");
    Disks disks;
    const QStringList operands = {
        disks.disk("a", withSlots(solvedLines("Ana", "Souza", 13, 22), {{23, "1//5///0 min 20 s"}})),
        disks.disk("b", solvedLines("Bruno", "Álvares", 13, 96)),
        disks.disk("c", withSlots(registeredRecord("Carla", "Alves"), {{23, "1//2///0 min 30 s"}})),
        disks.unreadableDisk("u"),
        disks.disk("blank", freshRecord()),
    };
    const QString pdf = disks.folder("turma.pdf");
    const Result r = admin(QStringList{"class", "--pdf", pdf} + operands);
    QCOMPARE(r.code, 0);
    // With --pdf the results go to the file alone, and standard output stays empty.
    QCOMPARE(r.out, QString());
    QCOMPARE(pdfPages(pdf), 1);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains("Class results"), qPrintable(text));
    QVERIFY2(text.contains("3 students; 1 blank disk; 1 record could not be read"), qPrintable(text));
    // \s+ stands between the cells because the number of spaces depends on the column widths.
    const QRegularExpression row(QStringLiteral("Álvares, Bruno\\s+48\\s+57.12\\s+36\\s+42.84\\s+100"));
    QVERIFY2(row.match(text).hasMatch(), qPrintable(text));
    QVERIFY2(QRegularExpression(QStringLiteral("Souza, Ana\\s+11\\s+13.09\\s+0\\s+0\\s+13.09")).match(text).hasMatch(),
             qPrintable(text));
    const qsizetype alvares = text.indexOf("Álvares, Bruno");
    const qsizetype alves = text.indexOf("Alves, Carla");
    const qsizetype souza = text.indexOf("Souza, Ana");
    const qsizetype unreadable = text.indexOf("cannot be read: id.txt");
    // indexOf gives -1 for text that is not found. Because the first place must be 0 or more and
    // each next one greater, the chain also proves that all four are on the page.
    QVERIFY2(alvares >= 0 && alvares < alves && alves < souza && souza < unreadable, qPrintable(text));

    // Writes to the same path as before, so the run also has to replace its own earlier PDF.
    const Result withExercises
        = admin(QStringList{"class", "--decimal-comma", "--exercises", "--pdf", pdf} + operands);
    QCOMPARE(withExercises.code, 0);
    QVERIFY(pdfPages(pdf) >= 2);
    QVERIFY2(pdfText(pdf, 1).contains("57,12"), qPrintable(pdfText(pdf, 1)));
    const QString exercises = pdfText(pdf, 2);
    // Exercise 11 of the sentential translations (slot 23) was solved by all
    // three, exercise 12 (slot 24) by one; the symbolizations beside them by one.
    QVERIFY2(exercises.contains("Cálculo Sentencial"), qPrintable(exercises));
    QVERIFY2(exercises.contains("Cálculo de Predicados"), qPrintable(exercises));
    // For slot 23 the attempts 5, 2, 2 have the median 2 and the times 20, 63, 30 the median 30
    // seconds. The second group of cells is exercise 11 of the symbolizations, slot 35, which
    // Bruno alone solved in 63 seconds.
    QVERIFY2(QRegularExpression(QStringLiteral("\\n\\s*11\\s+3\\s+2\\s+0 min 30 s\\s+1\\s+2\\s+1 min 3 s"))
                 .match(exercises)
                 .hasMatch(),
             qPrintable(exercises));
    QVERIFY2(QRegularExpression(QStringLiteral("\\n\\s*12\\s+1\\s+2\\s+1 min 3 s")).match(exercises).hasMatch(),
             qPrintable(exercises));
    // Exercise 1 was solved by Ana and Bruno with the same attempts and time, so the medians equal
    // the single values.
    QVERIFY2(QRegularExpression(QStringLiteral("\\n\\s*1\\s+2\\s+2\\s+1 min 3 s")).match(exercises).hasMatch(),
             qPrintable(exercises));
}

void TestAdmin::classPdfWithoutDisplay()
{
    if (pdftotext_.isEmpty())
        QSKIP("pdftotext is not installed");
    Disks disks;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables the tool has no display to connect to and no platform chosen for it,
    // and must still draw the page.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    const QString pdf = disks.folder("turma.pdf");
    const Result r = admin({"class", "--pdf", pdf, disks.disk("a", solvedLines("Ana", "Souza", 13, 22))}, env);
    QCOMPARE(r.code, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("Souza, Ana\\s+10\\s+11.9")).match(pdfText(pdf)).hasMatch(),
             qPrintable(pdfText(pdf)));
}

// The text after "Page size:" in pdfinfo's output. pdfinfo adds the paper's name in brackets for
// sizes that it knows, and the tests look for that name. Without such a line the result is empty
// and matches no paper.
QString pdfPageSize(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+(.*)\\n"))
                                          .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1) : QString();
}

// Under pt_BR every page of the class PDF is Portuguese, on A4 paper (the
// locale's LC_PAPER), its column captions broken between words only, and a
// blank disk shown by its record, not as a student named "teste". The
// student's report keeps the page the program prints.
void TestAdmin::classPdfPortugueseOnTheLocalesPaper()
{
    if (pdftotext_.isEmpty())
        QSKIP("pdftotext is not installed");
    Disks disks;
    const QStringList operands = {
        disks.disk("a", withSlots(solvedLines("Ana", "Souza", 13, 22), {{23, "1//5///0 min 20 s"}})),
        disks.disk("b", solvedLines("Bruno", "Álvares", 13, 96)),
        disks.disk("blank", freshRecord()),
    };
    const QString pdf = disks.folder("turma.pdf");
    const QProcessEnvironment portuguese = test::inLanguage(QStringLiteral("pt_BR.UTF-8"));
    const Result r = admin(QStringList{"class", "--exercises", "--pdf", pdf} + operands, portuguese);
    QCOMPARE(r.code, 0);
    QVERIFY2(pdfPageSize(pdf).contains("(A4)"), qPrintable(pdfPageSize(pdf)));
    const int pages = pdfPages(pdf);
    // Fewer than three pages would mean that parts of the class results with --exercises are
    // missing, and the search for English words would then prove less.
    QVERIFY(pages >= 3);
    // Words of the English templates that no Portuguese text of the pages has.
    const QRegularExpression english(
        QStringLiteral("\\b(Refused|answers|Exercises?|Solved|Attempts|Time|Points|Student|students|Remark|Total "
                       "score|Class results|page|blank disk|How many|keeps)\\b"));
    QString all;
    // Goes page by page so that a failure can name the page and the word. The pages are joined in
    // all for the searches below.
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        const QRegularExpressionMatch m = english.match(text);
        QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("page %1: '%2' in\n%3").arg(page).arg(m.captured(), text)));
        all += text;
    }
    for (const char *heading : {"Resultados da turma", "Exercícios", "Respostas recusadas", "Quantas respostas"})
        QVERIFY2(all.contains(QString::fromUtf8(heading)), heading);
    // Each word of a caption stands whole on its page.
    QStringList words;
    // Splits the text into whole words. A caption broken inside a word, say "Observa" over "ção",
    // would leave two pieces here, and the search for "Observação" would fail.
    for (const QString &line : all.split(u'\n'))
        words << line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const char *caption : {"Aluno", "Resolvidos", "Pontos", "Nota", "total", "Observação", "Exercício",
                                "Tentativas", "Tempo", "Tradução", "Simbolização", "Expressões", "Demonstrações",
                                "Sentencial", "Predicados"})
        QVERIFY2(words.contains(QString::fromUtf8(caption)), caption);
    const QString first = pdfText(pdf, 1);
    QVERIFY2(!first.contains(QStringLiteral("teste")), qPrintable(first));
    QVERIFY2(first.contains(disks.record("blank")), qPrintable(first));

    // The locale's paper: LC_PAPER over LANG, US Letter where the locale has it.
    QProcessEnvironment letter = portuguese;
    // Changes the paper on a copy of the Portuguese environment, so that portuguese can be used
    // again for the report below.
    letter.insert(QStringLiteral("LC_PAPER"), QStringLiteral("en_US.UTF-8"));
    QCOMPARE(admin(QStringList{"class", "--pdf", pdf} + operands, letter).code, 0);
    QVERIFY2(pdfPageSize(pdf).contains("(letter)"), qPrintable(pdfPageSize(pdf)));
    QCOMPARE(admin(QStringList{"class", "--pdf", pdf} + operands, test::inLanguage(QStringLiteral("de_DE.UTF-8"))).code, 0);
    QVERIFY2(pdfPageSize(pdf).contains("(A4)"), qPrintable(pdfPageSize(pdf)));

    // The report is the program's page, whatever the locale.
    const QString report = disks.folder("ana.pdf");
    QCOMPARE(admin({"report", "--module", "cs", operands[0], report}, portuguese).code, 0);
    QVERIFY2(pdfPageSize(report).contains("(letter)"), qPrintable(pdfPageSize(report)));
}

void TestAdmin::classPdfFailureLeavesNothing()
{
    Disks disks;
    const QString record = disks.disk("a", solvedLines("Ana", "Souza", 13, 22));

    // The folder for the PDF is missing, which is a failure while writing, code 1. The folder is
    // not created for the occasion.
    const Result missingFolder = admin({"class", "--pdf", disks.folder("nowhere/turma.pdf"), record});
    QCOMPARE(missingFolder.code, 1);
    QVERIFY2(missingFolder.err.contains(disks.folder("nowhere/turma.pdf") + ": "), qPrintable(missingFolder.err));
    QVERIFY(!QFileInfo::exists(disks.folder("nowhere")));

    // A folder at OUT is a wrong argument.
    QDir().mkpath(disks.folder("out.pdf"));
    QCOMPARE(admin({"class", "--pdf", disks.folder("out.pdf"), record}).code, 2);
    QVERIFY(QFileInfo(disks.folder("out.pdf")).isDir());
    QCOMPARE(disks.entries("out.pdf"), QStringList());

    // Wrong arguments write nothing either, and an earlier PDF stays as it was.
    QFile old(disks.folder("old.pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    // Closed before the tool runs, so that the seven bytes are on the disk and not in the test's
    // buffer.
    old.close();
    // Here the option is unknown, in the next call the record is missing. Both give 2 before the
    // output is touched, with and without an earlier file at that path.
    QCOMPARE(admin({"class", "--pdf", disks.folder("old.pdf"), "--bogus", record}).code, 2);
    QCOMPARE(admin({"class", "--pdf", disks.folder("new.pdf")}).code, 2);
    QCOMPARE(disks.bytes(disks.folder("old.pdf")), QByteArray("earlier"));
    // Lists the whole folder, hidden files too, so neither new.pdf nor a temporary file may have
    // been left by the four failed runs.
    QCOMPARE(disks.entries(), QStringList({"a", "old.pdf", "out.pdf"}));

    // A successful run replaces it whole.
    QCOMPARE(admin({"class", "--pdf", disks.folder("old.pdf"), record}).code, 0);
    // A PDF begins with these characters, so the earlier text is gone from the start of the file.
    QVERIFY(disks.bytes(disks.folder("old.pdf")).startsWith("%PDF-"));
    QCOMPARE(disks.entries(), QStringList({"a", "old.pdf", "out.pdf"}));
}

void TestAdmin::fullDisk_data()
{
    QTest::addColumn<QStringList>("args"); // "DISK/" stands for the full disk's folder
    QTest::addColumn<QString>("out");     // the file that must not appear, or stay as it was
    QTest::addColumn<QByteArray>("earlier");

    // An empty array means that no file was there before the run, and the folder must then be
    // empty afterwards.
    const QByteArray none;
    QTest::newRow("report") << QStringList{"report", "--module", "cs", "RECORD", "DISK/r.pdf"} << "r.pdf" << none;
    QTest::newRow("report png") << QStringList{"report", "--module", "cp", "--png", "RECORD", "DISK/r.png"} << "r.png"
                                << none;
    // The earlier file takes its room before the disk is filled. A tool that emptied it first and
    // then failed would leave it changed.
    QTest::newRow("report over an earlier one")
        << QStringList{"report", "--module", "cs", "RECORD", "DISK/r.pdf"} << "r.pdf" << QByteArray("%PDF-1.4 earlier");
    QTest::newRow("class pdf") << QStringList{"class", "--exercises", "--pdf", "DISK/turma.pdf", "RECORD"}
                               << "turma.pdf" << none;
    QTest::newRow("class pdf over an earlier one")
        << QStringList{"class", "--pdf", "DISK/turma.pdf", "RECORD"} << "turma.pdf" << QByteArray("%PDF-1.4 earlier");
    // new-disk gets the folder itself and chooses the name id.txt, so that is the name its message
    // must hold.
    QTest::newRow("new-disk") << QStringList{"new-disk", "DISK/"} << "id.txt" << none;
    QTest::newRow("bank build") << QStringList{"bank", "build", "SOURCE", "DISK/CSTEEX.txt"} << "CSTEEX.txt" << none;
}

// Nothing truncated is ever left: exit 1 with the reason, and the folder
// holds what it held before, with no temporary file beside it.
void TestAdmin::fullDisk()
{
#ifdef Q_OS_WIN
    QSKIP("a full disk is made with a tmpfs or a file size limit, both of the POSIX systems");
#else
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QByteArray, earlier);
    Disks disks;
    // The record lies on the ordinary disk, outside the full folder, so reading succeeds and just
    // the writing can fail.
    const QString record = disks.disk("a", solvedLines("Ana", "Souza", 13, 40));
    FullDisk full;
    // place() has to come before fill(): afterwards there would be no room for the earlier file.
    if (!earlier.isEmpty())
        full.place(out, earlier);
    full.fill();
    // A bank source that builds where there is room: the shipped bank, dumped.
    const QString source = disks.folder("CSTEEX.src");
    if (args.contains("SOURCE")) {
        const Result dumped = admin({"bank", "dump", QStringLiteral(DOZURA_BANK_DIR "/CSTEEX.txt")});
        QCOMPARE(dumped.code, 0);
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dumped.out.toUtf8());
        f.close();
        // Building the same source where there is room must succeed. The failure further down then
        // comes from the full disk and not from the source.
        QCOMPARE(admin({"bank", "build", source, disks.folder("CSTEEX.txt")}).code, 0);
    }
    // args is this test's own copy, so the words can be changed in place. RECORD and SOURCE are
    // replaced as whole words, "DISK/" also at the start of a longer one: "DISK/r.pdf" becomes the
    // folder's path, its slash and r.pdf.
    for (QString &arg : args)
        arg = arg == "RECORD" ? record : arg == "SOURCE" ? source : arg.replace("DISK/", full.path());
    const Result r = full.run(args);
    QCOMPARE(r.code, 1);
    // Looks for the file's name and not for the system's reason, which differs between a full
    // tmpfs and the file size limit.
    QVERIFY2(r.err.contains(out), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    // The folder holds just the earlier file, or nothing. A partial output or a temporary file
    // would be one name too many.
    QCOMPARE(full.entries(), earlier.isEmpty() ? QStringList() : QStringList{out});
    if (!earlier.isEmpty())
        QCOMPARE(disks.bytes(full.path(out)), earlier);
#endif
}

void TestAdmin::outputOverAnInput_data()
{
    QTest::addColumn<QStringList>("args");
    // Operands: "A" the record file of disk a, "DISK-A" its folder, "B" the
    // record of disk b, "LINK" a symbolic link to A, "HARD" a hard link to
    // A, "SRC" a bank source.
    QTest::newRow("report over its record") << QStringList{"report", "--module", "cs", "A", "A"};
    QTest::newRow("report over its disk's record") << QStringList{"report", "--module", "cs", "DISK-A", "A"};
    QTest::newRow("report png over its record") << QStringList{"report", "--module", "cp", "--png", "A", "A"};
    QTest::newRow("report over a link to its record") << QStringList{"report", "--module", "cs", "A", "LINK"};
    QTest::newRow("report over a hard link") << QStringList{"report", "--module", "cs", "DISK-A", "HARD"};
    QTest::newRow("class pdf over a record") << QStringList{"class", "--pdf", "B", "DISK-A", "B"};
    QTest::newRow("class pdf over a link") << QStringList{"class", "--pdf", "LINK", "B", "DISK-A"};
    QTest::newRow("bank build over its source") << QStringList{"bank", "build", "SRC", "SRC"};
    // "RESP" is the refused answers of disk a, read by --exercises.
    QTest::newRow("class pdf over refused answers")
        << QStringList{"class", "--exercises", "--pdf", "RESP", "DISK-A"};
    // Without --exercises the refused answers are not used for the PDF, but they are the student's
    // file all the same, and the run must still be refused.
    QTest::newRow("class pdf over refused answers, without --exercises")
        << QStringList{"class", "--pdf", "RESP", "DISK-A", "B"};
}

// Refused before anything is read or written: every file stays byte for byte.
void TestAdmin::outputOverAnInput()
{
    QFETCH(QStringList, args);
#ifdef Q_OS_WIN
    // QFile::link makes a shortcut there, a file of its own.
    if (args.contains("LINK"))
        QSKIP("a link case Wine cannot show");
#endif
    Disks disks;
    const QString a = disks.disk("a", solvedLines("Ana", "Souza", 13, 40));
    const QString b = disks.disk("b", solvedLines("Bia", "Lima", 13, 20));
#ifndef Q_OS_WIN
    QVERIFY(QFile::link(a + "/id.txt", disks.folder("link")));
#endif
#ifdef Q_OS_WIN
    // CreateHardLinkW takes the new name first and the existing file second; link() in the other
    // branch takes them the other way round.
    QVERIFY(::CreateHardLinkW(disks.folder("hard").toStdWString().c_str(), (a + "/id.txt").toStdWString().c_str(), nullptr));
#else
    // A hard link is a second name for the same file with nothing to mark it as a link. The tool
    // can recognize it by comparing the files' identity, not their paths.
    QVERIFY(::link((a + "/id.txt").toLocal8Bit().constData(), disks.folder("hard").toLocal8Bit().constData()) == 0);
#endif
    const QString source = disks.folder("CSTEEX.src");
    {
        // The inner block closes the file at its end, so the bytes are written before the tool
        // runs and before they are read for the comparison.
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bank: CSTEEX\n");
    }
    const QString answers = a + "/respostas.txt";
    {
        QFile f(answers);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("respostas");
    }
    // Maps the short words of the data rows to real paths. Words that are not in the map, such as
    // the command and its options, are passed on unchanged.
    const QMap<QString, QString> operands = {{"A", a + "/id.txt"},         {"DISK-A", a}, {"RESP", answers},
                                             {"B", b + "/id.txt"},         {"LINK", disks.folder("link")},
                                             {"HARD", disks.folder("hard")}, {"SRC", source}};
    for (QString &arg : args)
        arg = operands.value(arg, arg);
    const QByteArray recordA = disks.bytes(a + "/id.txt");
    const QByteArray recordB = disks.bytes(b + "/id.txt");
    const QByteArray sourceBytes = disks.bytes(source);
    // Listed before the run and again after it, for the common folder and both disks, so a new,
    // lost or temporary file in any of them is noticed.
    const QStringList before = disks.entries() + disks.entries("a") + disks.entries("b");

    const Result r = admin(args);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains("it is not written over"), qPrintable(r.err));
    QCOMPARE(disks.bytes(a + "/id.txt"), recordA);
    QCOMPARE(disks.bytes(b + "/id.txt"), recordB);
    QCOMPARE(disks.bytes(source), sourceBytes);
    QCOMPARE(disks.bytes(answers), QByteArray("respostas"));
#ifndef Q_OS_WIN
    // Writing a new file and renaming it into place would leave the record intact but turn the
    // link into a plain file. The comparison of bytes would not show that.
    QVERIFY(QFileInfo(disks.folder("link")).isSymLink());
#endif
    QCOMPARE(disks.entries() + disks.entries("a") + disks.entries("b"), before);
}

void TestAdmin::outputNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("args"); // OUT stands for the odd file
#ifdef Q_OS_WIN
    // Windows has folders and devices (NUL), no FIFO, no socket on a disk.
    const auto kinds = {"folder", "device"};
#else
    const auto kinds = {"fifo", "folder", "socket", "link to a device", "link to a fifo"};
#endif
    // Each kind is tried with the three commands that write a file, so a new kind in the list adds
    // three rows.
    for (const char *kind : kinds) {
        QTest::addRow("report to a %s", kind) << kind << QStringList{"report", "--module", "cs", "DISK-A", "OUT"};
        QTest::addRow("class pdf to a %s", kind) << kind << QStringList{"class", "--pdf", "OUT", "DISK-A"};
        QTest::addRow("bank build to a %s", kind) << kind << QStringList{"bank", "build", "SRC", "OUT"};
    }
}

// An OUT that is not a regular file is refused as a wrong argument and left
// as it was: a device, a FIFO or a socket is never replaced by a file.
void TestAdmin::outputNotARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, args);
    Disks disks;
    const QString a = disks.disk("a", solvedLines("Ana", "Souza", 13, 40));
    const QString source = disks.folder("CSTEEX.src");
    QFile::copy(qEnvironmentVariable("DOZURA_SOURCE_DIR") + "/data/banks/CSTEEX.src", source);
#ifdef Q_OS_WIN
    const QString out = kind == "device" ? QStringLiteral("NUL") : disks.folder("out");
    // "device" needs nothing made: NUL is a name that Windows itself provides.
    if (kind == "folder")
        QVERIFY(QDir().mkdir(out));
    for (QString &arg : args)
        arg = arg == "OUT" ? out : arg == "DISK-A" ? a : arg == "SRC" ? source : arg;
    const Result r = admin(args);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(out) && (r.err.contains("not a regular file") || r.err.contains("is a folder")),
             qPrintable(r.err));
    if (kind == "folder")
        QVERIFY(QFileInfo(out).isDir() && QDir(out).isEmpty());
#else
    const QString out = disks.folder("out");
    const QString fifo = disks.folder("fifo");
    // Made for all kinds, since "link to a fifo" needs it as a target; the kind "fifo" moves it to
    // the output's name. Opening a FIFO for writing waits for a reader, so a tool that opened it
    // would hang here.
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0644), 0);
    int listening = -1;
    if (kind == "fifo") {
        QVERIFY(QFile::rename(fifo, out));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(out));
    } else if (kind == "socket") {
        // Binding a local socket to a path creates the socket file, and that file stays after the
        // descriptor is closed.
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = out.toLocal8Bit();
        // sun_path is a short fixed array. The name must be shorter than it, so that a zero from
        // the cleared struct is left to end it; a very long temporary path fails here and is not
        // cut.
        QVERIFY(std::size_t(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        QCOMPARE(::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    } else {
        QVERIFY(QFile::link(kind == "link to a device" ? QStringLiteral("/dev/null") : fifo, out));
    }
    // lstat keeps to the name itself, so for the two link kinds it is the link that is compared
    // and not what it points to.
    struct stat before {};
    QCOMPARE(::lstat(out.toLocal8Bit().constData(), &before), 0);
    for (QString &arg : args)
        arg = arg == "OUT" ? out : arg == "DISK-A" ? a : arg == "SRC" ? source : arg;

    const Result r = admin(args);
    if (listening >= 0)
        ::close(listening);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(out) && (r.err.contains("not a regular file") || r.err.contains("is a folder")),
             qPrintable(r.err));
    struct stat after {};
    QCOMPARE(::lstat(out.toLocal8Bit().constData(), &after), 0);
    // A file put in its place by a rename would have another inode, and the mode includes the kind
    // of file. Both being equal means that the same object is still there.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    struct stat null {};
    // Run as root, a tool that followed the link could have replaced the device itself, so the
    // device is checked on its own.
    QVERIFY(::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode));
#endif
}

// A hostile record's control bytes (NUL, CR, escape, DEL, and the undefined
// bytes of Windows-1252, which decode to C1 controls) never reach a cell, and
// a formula hidden behind one is still written as text.
void TestAdmin::classCsvDropsControlBytes()
{
    Disks disks;
    // The surname holds a NUL in the middle, so its length is taken from the array; a length found
    // by looking for the first NUL would lose the rest.
    static const char surnameBytes[] = "\x01=Sou\0za\r\x1b[2J";
    static const char firstBytes[] = "A\x7fna\x81\x9d\tLu\x0b";
    const std::string surname(surnameBytes, sizeof surnameBytes - 1);
    const std::string first(firstBytes, sizeof firstBytes - 1);
    const QString record = disks.disk("x", registeredRecord(first, surname));
    QCOMPARE(disks.read("x").line(SurnameLine), surname); // the record holds them as they are

    for (const bool comma : {false, true}) {
        QStringList args{"class", record};
        // Puts the option between the command and the record.
        if (comma)
            args.insert(1, "--decimal-comma");
        const Result r = admin(args);
        QCOMPARE(r.code, 0);
        const QStringList rows = csvRows(r.out);
        QCOMPARE(rows.size(), 2);
        const QString s = comma ? ";" : ",";
        // Just the control bytes go: of the clear-screen sequence the visible "[2J" stays, and the
        // tab in the first name is dropped too. With 0x01 gone the surname begins with =, so the
        // apostrophe has to be decided on the text after the dropping.
        QVERIFY2(rows[1].startsWith("'=Souza[2J" + s + "AnaLu" + s + "0" + s), qPrintable(rows[1]));
        for (const QChar c : r.out) {
            const char16_t u = c.unicode();
            // Newline is the one control character allowed, so a carriage return at the end of a
            // row would fail here as well.
            QVERIFY2(u == '\n' || (u >= 0x20 && u != 0x7F && (u < 0x80 || u > 0x9F)), qPrintable(QString::number(u, 16)));
        }
    }
}

// What goes to standard output fails as loudly when it cannot be written.
void TestAdmin::standardOutputFull()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    Disks disks;
    const QString record = disks.disk("a", solvedLines("Ana", "Souza", 13, 40));
    // Every write to /dev/full fails for want of space. Short output may stay in a buffer until
    // the run ends, so an error can come as late as the last flush, and each of these commands
    // must still notice it.
    const QList<QStringList> commands = {{"show", record},
                                         {"show", "--json", record},
                                         {"verify", record},
                                         {"class", "--exercises", record},
                                         {"bank", "dump", QStringLiteral(DOZURA_BANK_DIR "/CSTEEX.txt")}};
    for (const QStringList &args : commands) {
        QProcess p;
        // QProcess is used directly here because standard output has to go to the device, while
        // standard error still comes back through a pipe.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(DOZURA_ADMIN), args);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 1, qPrintable(args.join(' ')));
        QVERIFY2(err.contains("standard output could not be written (No space left on device)"), qPrintable(err));
    }
}

// The progress line is for long runs (its timing and its terminal are
// test_progress's): a run of a moment on a terminal leaves nothing there but
// the command's own words.
void TestAdmin::progressOnATerminalOnly()
{
#ifdef Q_OS_WIN
    QSKIP("a terminal of the test (a pty) is of the POSIX systems");
#else
    Disks disks;
    const QStringList operands = {disks.disk("a", solvedLines("Ana", "Souza", 13, 22)),
                                  disks.disk("b", solvedLines("Bia", "Lima", 13, 20))};
    for (const QStringList &call : {QStringList{"refused"}, QStringList{"class", "--exercises"}}) {
        QStringList args = call + operands;
        // On a terminal.
        std::vector<QByteArray> bytes{QByteArray(DOZURA_ADMIN)};
        // The arguments are encoded before the fork, so that the child just has to point at bytes
        // that are already there.
        for (const QString &a : args)
            bytes.push_back(QFile::encodeName(a));
        int terminal = -1;
        // The child gets a new terminal as its standard input, output and error; the parent reads
        // what is shown on it through terminal.
        const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        QVERIFY(child >= 0);
        if (child == 0) {
            ::unsetenv("LANGUAGE");
            ::setenv("LC_ALL", "C.UTF-8", 1);
            // Results go to /dev/null, which leaves standard error on the terminal, so seen holds
            // just the messages. The language is fixed above because the check below searches for
            // English words.
            const int out = ::open("/dev/null", O_WRONLY);
            ::dup2(out, STDOUT_FILENO);
            std::vector<char *> argv;
            for (QByteArray &b : bytes)
                argv.push_back(b.data());
            // execv needs a null pointer at the end of the list. It returns only if it failed, and
            // _exit then ends the child without running the test program's own cleanup a second
            // time; 127 fails the status check below.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        QByteArray seen;
        char buffer[4096];
        for (;;) {
            // When the child has ended and its side of the terminal is closed, Linux reports an
            // error here and not an end of file, so both count as the end.
            const ssize_t n = ::read(terminal, buffer, sizeof buffer);
            if (n <= 0)
                break;
            seen.append(buffer, n);
        }
        // The child is waited for after its output has been read to the end. The other way round,
        // a child with more to say than the terminal's buffer holds would block, and both would
        // wait for ever.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(terminal);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, seen.constData());
        // A run of a moment shows no progress: the line waits two seconds
        // (its timing is test_progress's).
        QVERIFY2(!seen.contains("disks read"), seen.constData());
    }
#endif
}

// The test itself needs no graphical application; the PDFs are drawn in the tool's own process.
// The moc file is included below because the class with Q_OBJECT is declared in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestAdmin)
#include "test_admin.moc"
