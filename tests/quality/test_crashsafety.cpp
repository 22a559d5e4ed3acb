// The record survives a program killed at any moment: a child saves records
// in a loop with SaveStudentRecord and is killed with SIGKILL at random, again
// and again; after every kill the record on the disk is, line for line, the
// last record the child had saved or the one it was saving.

#include <QtTest>

#include <chrono>
#include <functional>
#include <utility>
#include <csignal>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "storage/run.h"
#include "storage/filesystem.h"
#include "storage/scramble.h"
#include "tests/quality/savedrecords.h"
#include "tests/support/windowfixture.h"

extern char **environ;

using namespace dozura;

namespace {

constexpr int Kills = 600;

// A running dozura-saveloop with its standard output on a pipe.
class SaveLoop {
public:
    SaveLoop(const std::string &folder, long start)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            qFatal("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const std::string startText = std::to_string(start);
        std::string program = DOZURA_SAVELOOP;
        char *argv[] = {program.data(), const_cast<char *>(folder.c_str()), const_cast<char *>(startText.c_str()),
                        nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            qFatal("cannot start %s", program.c_str());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~SaveLoop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    // Waits until the child has reported a save, or the time is up.
    bool waitForFirstSave(std::chrono::milliseconds limit)
    {
        pollfd p{out_, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(limit.count())) == 1;
    }

    // Kills the child and returns how it ended (the wait status).
    int kill()
    {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    // Every number the child reported (call after kill()).
    std::vector<long> reported()
    {
        std::string all;
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(out_, buffer, sizeof buffer)) > 0)
            all.append(buffer, static_cast<std::size_t>(got));
        std::vector<long> numbers;
        std::size_t start = 0;
        for (std::size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
            numbers.push_back(std::stol(all.substr(start, end - start)));
        return numbers;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    void killedSaveLeavesOldOrNewRecord();
    void leftoverTemporaryIsNeverRead();
    void staleTemporaryOfAnotherDisk_data();
    void staleTemporaryOfAnotherDisk();
};

void TestCrashSafety::killedSaveLeavesOldOrNewRecord()
{
    test::TempDrive drive;
    const DataDrive data{'A', drive.folder()};
    WriteScrambledFile(defaultFileSystem(), data.recordPath(), test::savedRecord(0));

    const auto seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> microseconds(0, 3000);
    std::bernoulli_distribution afterFirstSave(0.5);

    long onDisk = 0;
    int beforeAnySave = 0, duringWrite = 0, savedButNotReported = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int kill = 1; kill <= Kills; ++kill) {
        SaveLoop child(drive.folder(), onDisk);
        // Half of the kills come while the child starts or makes its first
        // save, the other half in the middle of its loop.
        if (afterFirstSave(random))
            child.waitForFirstSave(std::chrono::seconds(10));
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        const int status = child.kill();
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                 qPrintable(QStringLiteral("the save loop ended by itself (status %1, seed %2)").arg(status).arg(seed)));

        const std::vector<long> reported = child.reported();
        const long lastSaved = reported.empty() ? onDisk : reported.back();
        if (reported.empty())
            ++beforeAnySave;
        if (!drive.temporariesOf("id.txt").empty())
            ++duringWrite;

        LineList record;
        ReadScrambledFile(defaultFileSystem(), data.recordPath(), record);
        const long found = test::savedRecordNumber(record);
        QVERIFY2(found == lastSaved || found == lastSaved + 1,
                 qPrintable(QStringLiteral("kill %1: the disk holds record %2 after record %3 was saved (seed %4)")
                                .arg(kill).arg(found).arg(lastSaved).arg(seed)));
        if (found == lastSaved + 1)
            ++savedButNotReported;
        onDisk = found;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    qInfo("%d kills in %.1f s (seed %u): %d before the first save, %d in the middle of a write (temporary file "
          "left), %d after the record was replaced but before the save returned; %ld records saved in all",
          Kills, seconds, seed, beforeAnySave, duringWrite, savedButNotReported, onDisk);
    // The kills must have landed inside writes, or the test proves nothing.
    QVERIFY(duringWrite > 0);

    // The next save, by the program or the teachers' tool, leaves no
    // temporary file behind, whatever the last kill left.
    test::MessageRecorder user;
    StudentDisk disk(defaultFileSystem(), data, user);
    disk.readRecord();
    LineList next = test::savedRecord(onDisk + 1);
    QCOMPARE(disk.SaveStudentRecord(next), StudentDisk::SaveOutcome::Saved);
    QVERIFY(drive.temporariesOf("id.txt").empty());
    QVERIFY(user.messages.empty());
}

void TestCrashSafety::leftoverTemporaryIsNeverRead()
{
    // Writes killed after their temporary files were filled (of this version
    // and of an earlier one, with its fixed name): the start reads the
    // record, and the next save removes the stale files, even one that is
    // read-only or a link somewhere else, and renames none of them into
    // place. A folder at a temporary name blocks nothing.
    test::TempDrive drive;
    const DataDrive data{'A', drive.folder()};
    drive.writeScrambled("id.txt", test::savedRecord(7));
    for (const char *stale : {".id.txt.new", ".id.txt.0123abcd.new"}) {
        drive.writeScrambled(stale, test::savedRecord(8));
        QFile::setPermissions(QString::fromStdString(drive.path(stale)), QFileDevice::ReadOwner);
    }
    QVERIFY(QDir().mkdir(QString::fromStdString(drive.path(".id.txt.ffffffff.new"))));
    drive.writeRaw("elsewhere.txt", "keep");
    for (const char *link : {".Backup.txt.new", ".Backup.txt.deadbeef.new"})
        QVERIFY(QFile::link(QString::fromStdString(drive.path("elsewhere.txt")), QString::fromStdString(drive.path(link))));

    test::MessageRecorder user;
    Run run(defaultFileSystem(), data, user);
    QCOMPARE(run.start(), Run::StartOutcome::Registered);
    QCOMPARE(test::savedRecordNumber(run.record()), 7L);
    run.writeBackup();
    QCOMPARE(test::savedRecordNumber(drive.readScrambled("Backup.txt")), 7L);
    QCOMPARE(drive.readRaw("elsewhere.txt"), std::string("keep"));
    QVERIFY(drive.temporariesOf("Backup.txt").empty());

    // Record 7 has its first 7 slots solved: a solve of the 8th is saved.
    const std::size_t slot = FirstSlotLine + 7;
    run.recordSolve(slot, ResultEntry(1, "0 min 9 s"));
    QCOMPARE(run.save(), Run::SaveOutcome::Saved);
    LineList expected = test::savedRecord(7);
    expected.setLine(slot, ResultEntry(1, "0 min 9 s"));
    QCOMPARE(drive.readScrambled("id.txt"), expected);
    QCOMPARE(drive.temporariesOf("id.txt"), std::vector<std::string>{".id.txt.ffffffff.new"});
    QVERIFY(user.messages.empty());
}

void TestCrashSafety::staleTemporaryOfAnotherDisk()
{
    // The drive's folder is a mount point: the disk in it changes between the
    // save's last look at the record and its rename. The other disk carries
    // the temporary files of its own killed saves; none of them is renamed
    // over its record or its refused answers, and the save goes to the
    // folder it began in, whose record it had looked at.
    QFETCH(QString, file);
    test::TempDrive ours, other;
    QTemporaryDir mount;
    const QString drivePath = mount.filePath(QStringLiteral("drive"));
    QVERIFY(QFile::link(QString::fromStdString(ours.folder()), drivePath));
    const DataDrive data{'A', drivePath.toStdString()};
    ours.writeScrambled("id.txt", test::savedRecord(7));
    other.writeScrambled("id.txt", test::savedRecord(4));
    other.writeScrambled(RefusedAnswersFile, LineList({"2026-03-02|CSTEEX|1||Bia estuda"}, true));
    const std::string name = file.toStdString();
    for (const std::string &stale : {"." + name + ".new", "." + name + ".0123abcd.new"})
        other.writeScrambled(stale, test::savedRecord(1));
    const std::string otherRecord = other.readRaw("id.txt"), otherAnswers = other.readRaw(RefusedAnswersFile);

    class SwapBeforeRename : public PosixFileSystem {
    public:
        std::function<void()> swap;
    protected:
        bool replace(const OpenFolder &folder, const std::string &tempName, const std::string &target) override
        {
            if (swap)
                std::exchange(swap, nullptr)();
            return PosixFileSystem::replace(folder, tempName, target);
        }
    } files;
    test::MessageRecorder user;
    Run run(files, data, user);
    QCOMPARE(run.start(), Run::StartOutcome::Registered);
    run.writeBackup();
    const std::size_t slot = FirstSlotLine + 7;
    run.recordSolve(slot, ResultEntry(1, "0 min 9 s"));
    run.gatherRefused("CSTEEX", 1, 0, "Ana estuda");
    files.swap = [&] {
        QFile::remove(drivePath);
        QFile::link(QString::fromStdString(other.folder()), drivePath);
    };
    if (name == "id.txt") {
        QCOMPARE(run.save(), Run::SaveOutcome::Saved);
        LineList expected = test::savedRecord(7);
        expected.setLine(slot, ResultEntry(1, "0 min 9 s"));
        QCOMPARE(ours.readScrambled("id.txt"), expected);
    } else {
        // The record is saved before the swap; the refused answers follow.
        files.swap = nullptr;
        QCOMPARE(run.save(), Run::SaveOutcome::Saved);
        run.gatherRefused("CSTEEX", 1, 0, "Ana estuda de novo");
        files.swap = [&] {
            QFile::remove(drivePath);
            QFile::link(QString::fromStdString(other.folder()), drivePath);
        };
        run.writeRefusedAnswers();
        QVERIFY(ours.exists(RefusedAnswersFile));
    }
    QCOMPARE(other.readRaw("id.txt"), otherRecord);
    QCOMPARE(other.readRaw(RefusedAnswersFile), otherAnswers);
    QCOMPARE(other.temporariesOf(name).size(), std::size_t(2));
    QVERIFY(user.messages.empty());
}

void TestCrashSafety::staleTemporaryOfAnotherDisk_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("the record") << QStringLiteral("id.txt");
    QTest::newRow("the refused answers") << QString::fromLatin1(RefusedAnswersFile);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crashsafety.moc"
