// Two real Unix users on one machine with the C build's own folders: each
// user's drive C is made for him alone at his first start, and the other
// user can neither read, replace, remove nor block his record, nor plant a
// file in it. The test makes the two users (useradd) and removes them; it
// needs root to do so, and is skipped, saying why, where it cannot.

#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>


#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "storage/ownfolder.h"
#include "storage/record.h"
#include "storage/scramble.h"
#include "tests/support/testsupport.h"

using namespace dozura;

namespace {

struct UnixUser {
    QString name;
    QString home;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Switches the process to the user, for good.
bool becomeUser(const UnixUser &user)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0
        && ::setenv("HOME", user.home.toLocal8Bit().constData(), 1) == 0 && ::unsetenv("XDG_DATA_HOME") == 0;
}

// Runs `work` in a child process as the user; its exit status, or -1.
int asUser(const UnixUser &user, const std::function<int()> &work)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(becomeUser(user) ? work() : 100);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class NoOne : public UserPort {
public:
    void showMessage(const std::string &) override { ++messages; }
    void requestTermination() override {}
    int messages = 0;
};

// A's start and a save of his registration, as the program makes them.
int startAndRegister(const std::string &firstName)
{
    const std::string folder = userDataFolder("dozura-c");
    try {
        prepareOwnDrive(defaultFileSystem(), folder);
        NoOne user;
        StudentDisk disk(defaultFileSystem(), DataDrive{'C', folder}, user);
        LineList record = disk.readRecord();
        if (!isFreshRecord(record) && record.line(FirstNameLine) != firstName)
            return 2;
        record.setLine(FirstNameLine, firstName);
        record.setLine(SurnameLine, "Lima");
        return disk.SaveStudentRecord(record) == StudentDisk::SaveOutcome::Saved && user.messages == 0 ? 0 : 3;
    } catch (const FileError &) {
        return 1;
    }
}

} // namespace

class TestTwoUsers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachUserHisOwnFolder();
    void anotherUserCannotTouchTheRecord_data();
    void anotherUserCannotTouchTheRecord();
    void anotherUserCannotReadItWithTheTool();
    void theRecordSavesAfterTheAttempts();

private:
    QTemporaryDir homes_;
    UnixUser a_, b_;
    std::vector<QString> made_;
    QString folderOf(const UnixUser &user) const { return user.home + "/.local/share/dozura-c"; }
};

void TestTwoUsers::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("making two Unix users needs root (useradd); run the test as root to check what one user can do to "
              "another's record");
    const QString useradd = QStandardPaths::findExecutable(QStringLiteral("useradd"));
    if (useradd.isEmpty())
        QSKIP("no useradd on this machine: two Unix users cannot be made");
    // The homes are open to every user, as many are: the record's folder
    // must keep the other user out by itself.
    QVERIFY(::chmod(homes_.path().toLocal8Bit().constData(), 0755) == 0);
    const QString tag = QString::number(::getpid());
    for (UnixUser *user : {&a_, &b_}) {
        user->name = QStringLiteral("dzt%1%2").arg(tag, user == &a_ ? "a" : "b");
        user->home = homes_.filePath(user->name);
        QProcess add;
        add.start(useradd, {"-M", "-U", "-d", user->home, "-s", "/usr/sbin/nologin", user->name});
        if (!add.waitForFinished(30000) || add.exitCode() != 0)
            QSKIP(qPrintable("useradd could not make a user: " + QString::fromLocal8Bit(add.readAllStandardError())));
        made_.push_back(user->name);
        const passwd *account = ::getpwnam(user->name.toLocal8Bit().constData());
        QVERIFY(account);
        user->uid = account->pw_uid;
        user->gid = account->pw_gid;
        QVERIFY(QDir().mkpath(user->home));
        QVERIFY(::chown(user->home.toLocal8Bit().constData(), user->uid, user->gid) == 0);
        QVERIFY(::chmod(user->home.toLocal8Bit().constData(), 0755) == 0);
    }
    QCOMPARE(asUser(a_, [] { return startAndRegister("Ana"); }), 0);
    QCOMPARE(asUser(b_, [] { return startAndRegister("Bia"); }), 0);
}

void TestTwoUsers::cleanupTestCase()
{
    for (const QString &name : made_)
        QProcess::execute(QStringLiteral("userdel"), {name});
}

void TestTwoUsers::eachUserHisOwnFolder()
{
    for (const UnixUser *user : {&a_, &b_}) {
        for (const QString &folder : {user->home + "/.local", user->home + "/.local/share", folderOf(*user)}) {
            struct stat st {};
            QVERIFY2(::stat(folder.toLocal8Bit().constData(), &st) == 0, qPrintable(folder));
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(st.st_uid, user->uid);
            QCOMPARE(st.st_mode & 07777, 0700u);
        }
        struct stat st {};
        QVERIFY(::stat((folderOf(*user) + "/id.txt").toLocal8Bit().constData(), &st) == 0);
        QCOMPARE(st.st_uid, user->uid);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }
}

void TestTwoUsers::anotherUserCannotTouchTheRecord_data()
{
    QTest::addColumn<int>("attack");
    const char *names[] = {"read the record",        "list the folder",      "remove the record",
                           "move his record over it", "block the temporary", "plant a temporary file",
                           "read it as the program"};
    for (int i = 0; i < 7; ++i)
        QTest::newRow(names[i]) << i;
}

void TestTwoUsers::anotherUserCannotTouchTheRecord()
{
    // B, the second student, against A's record.
    QFETCH(int, attack);
    const std::string folder = folderOf(a_).toStdString();
    const std::string record = folder + "/id.txt";
    const std::string own = folderOf(b_).toStdString() + "/id.txt";
    const int done = asUser(b_, [&]() -> int {
        switch (attack) {
        case 0:
            return ::open(record.c_str(), O_RDONLY) >= 0;
        case 1:
            return ::opendir(folder.c_str()) != nullptr;
        case 2:
            return ::unlink(record.c_str()) == 0;
        case 3:
            return ::rename(own.c_str(), record.c_str()) == 0;
        case 4:
            return ::mkdir((folder + "/.id.txt.new").c_str(), 0777) == 0;
        case 5:
            return ::open((folder + "/.id.txt.0123abcd.new").c_str(), O_CREAT | O_WRONLY, 0666) >= 0;
        default:
            try {
                defaultFileSystem().readAll(record);
                return 1;
            } catch (const FileError &) {
                return 0;
            }
        }
    });
    QCOMPARE(done, 0);
}

void TestTwoUsers::anotherUserCannotReadItWithTheTool()
{
    // A copy of the tool in a folder every user can read: the build folder
    // may lie where the second user cannot go (root's home folder).
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    const auto everyoneRuns = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                              | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(shared.path(), everyoneRuns));
    const QString tool = shared.filePath(QStringLiteral("dozura-admin"));
    QVERIFY(QFile::copy(qEnvironmentVariable("DOZURA_BINARY_DIR") + "/tools/dozura-admin", tool));
    QVERIFY(QFile::setPermissions(tool, everyoneRuns));
    const UnixUser b = b_;
    const auto run = [&](const QStringList &arguments) {
        auto p = std::make_unique<QProcess>();
        p->setChildProcessModifier([b] {
            if (!becomeUser(b))
                ::_exit(100);
        });
        p->start(tool, arguments);
        return p;
    };
    // The second user runs the tool...
    const auto help = run({"--help"});
    QVERIFY(help->waitForFinished(30000));
    QCOMPARE(help->exitCode(), 0);
    // ...and cannot read the first one's record with it.
    const auto show = run({"show", folderOf(a_)});
    QVERIFY(show->waitForFinished(30000));
    QCOMPARE(show->exitCode(), 1);
    QVERIFY(!show->readAllStandardOutput().contains("Ana"));
}

void TestTwoUsers::theRecordSavesAfterTheAttempts()
{
    QCOMPARE(asUser(a_, [] { return startAndRegister("Ana"); }), 0);
    QCOMPARE(asUser(b_, [] { return startAndRegister("Bia"); }), 0);
    const LineList record = [&] {
        LineList lines;
        ReadScrambledFile(defaultFileSystem(), (folderOf(a_) + "/id.txt").toStdString(), lines);
        return lines;
    }();
    QCOMPARE(record.line(FirstNameLine), std::string("Ana"));
}

QTEST_GUILESS_MAIN(TestTwoUsers)
#include "test_twousers.moc"
