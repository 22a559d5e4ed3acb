// The refused answers of a run and their file "respostas.txt": the line
// layout, the text a typed answer is kept as, the cap of 5,000, and the
// writing beside the record with each save, only onto the disk of the run's
// record, never with a word to the student.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

#include "storage/run.h"
#include "storage/refusedanswers.h"
#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::cp;

namespace {

RefusedAnswer refused(const char *bank, int exercise, const char *text, int step = 0, const char *justification = "")
{
    return {"2026-03-02", bank, exercise, step, cp(text), cp(justification)};
}

struct RunOnDisk {
    test::TempDrive drive;
    test::MessageRecorder user;
    Run run{defaultFileSystem(), DataDrive{'A', drive.folder()}, user};

    RunOnDisk()
    {
        drive.writeScrambled("id.txt", test::registeredRecord("Ana", "Lima"));
        if (run.start() != Run::StartOutcome::Registered)
            qFatal("registered start expected");
    }
    QStringList answersOnDisk() const
    {
        QStringList out;
        const LineList file = drive.readScrambled(RefusedAnswersFile);
        for (const std::string &l : file.lines())
            out << QString::fromStdString(cp1252ToUtf8(l));
        return out;
    }
};

} // namespace

class TestRefusedAnswers : public QObject {
    Q_OBJECT
private slots:
    void lineLayout();
    void linesOfAnotherLayout_data();
    void linesOfAnotherLayout();
    void typedText_data();
    void typedText();
    void keptWithinTheCap();
    void onlyTheNewLinesAreAdded();
    void writtenAgainOnlyPastTheCap();
    void writtenWithEachSaveBesideTheRecord();
    void nothingNewNothingWritten();
    void onlyOntoTheRunsDisk();
    void failuresAreSilent();
};

void TestRefusedAnswers::lineLayout()
{
    const RefusedAnswer sym = refused("CSSEEX", 3, "Q -> P");
    QCOMPARE(QString::fromStdString(refusedAnswerLine(sym)), QStringLiteral("2026-03-02|CSSEEX|3||Q -> P"));
    const RefusedAnswer proof = refused("CPDEEX", 12, "Rab | x", 3, "MP 1,2");
    QCOMPARE(QString::fromStdString(refusedAnswerLine(proof)), QStringLiteral("2026-03-02|CPDEEX|12|3|Rab | x//MP 1,2"));
    const RefusedAnswer tra = refused("CPTEEX", 1, "Não há|nada.");
    for (const RefusedAnswer &a : {sym, proof, tra})
        QCOMPARE(parseRefusedAnswerLine(refusedAnswerLine(a)), std::optional<RefusedAnswer>(a));
    // A long answer is cut to the 255 characters of a line.
    const RefusedAnswer longOne = {"2026-03-02", "CSTEEX", 1, 0, std::string(400, 'a'), ""};
    const std::string line = refusedAnswerLine(longOne);
    QCOMPARE(line.size(), std::size_t(255));
    QCOMPARE(parseRefusedAnswerLine(line)->answer, std::string(255 - 21, 'a'));
}

void TestRefusedAnswers::linesOfAnotherLayout_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << "";
    QTest::newRow("no fields") << "P -> Q";
    QTest::newRow("bad date") << "2026-3-02|CSSEEX|3||P";
    QTest::newRow("not a bank's name") << "2026-03-02|CSSEEX.txt|3||P";
    QTest::newRow("exercise 13") << "2026-03-02|CSSEEX|13||P";
    QTest::newRow("exercise 0") << "2026-03-02|CSSEEX|0||P";
    QTest::newRow("step outside proofs") << "2026-03-02|CSSEEX|3|4|P";
    QTest::newRow("empty answer") << "2026-03-02|CSSEEX|3||";
    QTest::newRow("proof line without //") << "2026-03-02|CSDEEX|3|4|P MP 1,2";
    QTest::newRow("line 7") << "2026-03-02|CPDEEX|3|7|P//MP 1,2";
}

void TestRefusedAnswers::linesOfAnotherLayout()
{
    QFETCH(QString, line);
    QVERIFY(!parseRefusedAnswerLine(line.toStdString()));
}

void TestRefusedAnswers::typedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("accents") << QStringLiteral("Não é o caso que João cante.") << QStringLiteral("Não é o caso que João cante.");
    QTest::newRow("outside the code page") << QStringLiteral("P → Q") << QStringLiteral("P ? Q");
    QTest::newRow("control character") << QStringLiteral("P\tQ") << QStringLiteral("P?Q");
    QTest::newRow("euro sign") << QStringLiteral("€") << QStringLiteral("€");
}

void TestRefusedAnswers::typedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(QString::fromStdString(cp1252ToUtf8(storableTypedText(typed.toStdString()))), kept);
    // Not UTF-8: each broken byte is one "?", and what follows is read on.
    QCOMPARE(storableTypedText("a\xC3" "b\xE2\x82"), std::string("a?b??"));
    QVERIFY(isStorableText(storableTypedText("\x1A\r\n\x7F\xC2\x81")));
}

void TestRefusedAnswers::keptWithinTheCap()
{
    // Written again, the file keeps its newest lines within the kept size.
    std::vector<RefusedAnswer> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back(refused("CSSEEX", 1, (std::string(200, 'x') + std::to_string(i)).c_str()));
    const LineList once = withRefusedAnswers(LineList({"older"}, false), {many.begin(), many.begin() + 10});
    QCOMPARE(once.count(), std::size_t(11));
    QCOMPARE(once.line(0), std::string("older"));
    QVERIFY(once.endsWithLineEnd());
    const LineList kept = withRefusedAnswers(once, many);
    const std::size_t stored = encodeLines(kept).size();
    QVERIFY2(stored <= RefusedAnswersKept && stored + 240 > RefusedAnswersKept, std::to_string(stored).c_str());
    QCOMPARE(parseRefusedAnswerLine(kept.lines().back())->answer, std::string(200, 'x') + "2999");
    QCOMPARE(parseRefusedAnswerLine(kept.line(0))->answer,
             std::string(200, 'x') + std::to_string(3000 - int(kept.count())));

    RefusedAnswers gathered;
    for (int i = 0; i < 5002; ++i)
        gathered.add(refused("CSSEEX", 1, std::to_string(i).c_str()));
    QCOMPARE(gathered.pending().size(), MaxRefusedAnswers);
    QCOMPARE(gathered.pending().front().answer, std::string("2"));

    // The record, its backup, the temporary copy each of them is written
    // through, and the file with the copy of its rewrite at the cap, all on
    // one 1.44 MB disk (2,847 clusters of 512 bytes), the largest record a
    // disk can hold (every line of 255 characters) counted for each.
    constexpr std::size_t FloppyBytes = 2847 * 512;
    constexpr std::size_t LargestRecord = 97 * 257;
    QVERIFY(RefusedAnswersCap + RefusedAnswersKept + 4 * LargestRecord < FloppyBytes);
}

// Counts the writes of respostas.txt by kind.
class CountingFiles : public PosixFileSystem {
public:
    int replaced = 0;
    int appended = 0;
    bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
    {
        replaced += fileNameOf(path) == RefusedAnswersFile;
        return PosixFileSystem::replaceFile(path, bytes, how);
    }
    AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override
    {
        appended += fileNameOf(path) == RefusedAnswersFile;
        return PosixFileSystem::appendLines(path, bytes, how);
    }
};

void TestRefusedAnswers::onlyTheNewLinesAreAdded()
{
    CountingFiles files;
    test::TempDrive drive;
    test::MessageRecorder user;
    drive.writeScrambled("id.txt", test::registeredRecord("Ana", "Lima"));
    // A file from before, its last line cut short by a write that stopped.
    const std::string before = encodeLines(LineList({"2026-01-05|CSSEEX|1||P", "2026-01-05|CSSEEX|2||Q"}, true));
    const std::string torn = encodeLines(LineList({"2026-01-05|CSSEEX|3||Q v"}, false));
    drive.writeRaw(RefusedAnswersFile, before + torn);
    struct stat was {};
    QCOMPARE(::stat(drive.path(RefusedAnswersFile).c_str(), &was), 0);

    // The reader skips the cut line.
    QCOMPARE(ReadRefusedAnswersFile(defaultFileSystem(), drive.path(RefusedAnswersFile)).lines(),
             (std::vector<std::string>{"2026-01-05|CSSEEX|1||P", "2026-01-05|CSSEEX|2||Q"}));

    Run run(files, DataDrive{'A', drive.folder()}, user);
    QCOMPARE(run.start(), Run::StartOutcome::Registered);
    run.gatherRefused("CSTEEX", 4, 0, "Ana estuda");
    run.gatherRefused("CSDEEX", 2, 4, "P", "MP 1,2");
    QCOMPARE(run.save(), Run::SaveOutcome::Saved);

    // The same file, its whole lines as they were and the new ones after
    // them; the cut line is gone.
    const std::string after = drive.readRaw(RefusedAnswersFile);
    QCOMPARE(after.substr(0, before.size()), before);
    const LineList added = decodeLines(after.substr(before.size()));
    QCOMPARE(added.count(), std::size_t(2));
    QVERIFY(added.endsWithLineEnd());
    QCOMPARE(added.line(0).substr(10), std::string("|CSTEEX|4||Ana estuda"));
    QCOMPARE(added.line(1).substr(10), std::string("|CSDEEX|2|4|P//MP 1,2"));
    struct stat is {};
    QCOMPARE(::stat(drive.path(RefusedAnswersFile).c_str(), &is), 0);
    QCOMPARE(is.st_ino, was.st_ino);
    QCOMPARE(files.appended, 1);
    QCOMPARE(files.replaced, 0);
    QVERIFY(run.refused().empty());
}

void TestRefusedAnswers::writtenAgainOnlyPastTheCap()
{
    CountingFiles files;
    test::TempDrive drive;
    test::MessageRecorder user;
    drive.writeScrambled("id.txt", test::registeredRecord("Ana", "Lima"));
    // A file just under the cap: lines of 255 characters, numbered.
    LineList full;
    std::size_t size = 0;
    for (int i = 0; size + 257 <= RefusedAnswersCap - 100; ++i, size += 257) {
        const std::string head = "2026-01-05|CSTEEX|1||" + std::to_string(i) + " ";
        full.append(head + std::string(255 - head.size(), 'a'));
    }
    full.setEndsWithLineEnd(true);
    drive.writeScrambled(RefusedAnswersFile, full);

    Run run(files, DataDrive{'A', drive.folder()}, user);
    QCOMPARE(run.start(), Run::StartOutcome::Registered);
    // A short answer still fits: added.
    run.gatherRefused("CSTEEX", 2, 0, "curta");
    QCOMPARE(run.save(), Run::SaveOutcome::Saved);
    QCOMPARE(files.appended, 1);
    QCOMPARE(files.replaced, 0);
    QCOMPARE(drive.readScrambled(RefusedAnswersFile).count(), full.count() + 1);
    // A long one takes the file past the cap: it is written again, with its
    // newest lines within half the cap, the new answer last.
    run.gatherRefused("CSTEEX", 3, 0, std::string(230, 'b'));
    QCOMPARE(run.save(), Run::SaveOutcome::Saved);
    QCOMPARE(files.replaced, 1);
    const std::string stored = drive.readRaw(RefusedAnswersFile);
    QVERIFY(stored.size() <= RefusedAnswersKept);
    const LineList kept = decodeLines(stored);
    QCOMPARE(kept.lines().back().substr(10), "|CSTEEX|3||" + std::string(230, 'b'));
    QCOMPARE(kept.lines()[kept.count() - 2].substr(10), std::string("|CSTEEX|2||curta"));
    QCOMPARE(kept.lines()[kept.count() - 3], full.lines().back());
    QVERIFY(run.refused().empty());
    QVERIFY(user.messages.empty());
}

void TestRefusedAnswers::writtenWithEachSaveBesideTheRecord()
{
    RunOnDisk d;
    d.drive.writeScrambled(RefusedAnswersFile, LineList({"2026-01-05|CSSEEX|1||P"}, true));
    d.run.gatherRefused("CSSEEX", 2, 0, "P→Q");
    d.run.gatherRefused("CSDEEX", 4, 5, "Q", "MP 1,3");
    QCOMPARE(d.run.save(), Run::SaveOutcome::Saved);
    const QStringList lines = d.answersOnDisk();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("2026-01-05|CSSEEX|1||P"));
    const QRegularExpression today(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d\\|"));
    QVERIFY(today.match(lines[1]).hasMatch());
    QCOMPARE(lines[1].mid(11), QStringLiteral("CSSEEX|2||P?Q"));
    QCOMPARE(lines[2].mid(11), QStringLiteral("CSDEEX|4|5|Q//MP 1,3"));
    QVERIFY(d.run.refused().empty());
    QVERIFY(d.user.messages.empty());
    // Never more readable than the record.
    struct stat record {}, answers {};
    QCOMPARE(::stat(d.drive.path("id.txt").c_str(), &record), 0);
    QCOMPARE(::stat(d.drive.path(RefusedAnswersFile).c_str(), &answers), 0);
    QCOMPARE(answers.st_mode & 0777, record.st_mode & 0666);
}

void TestRefusedAnswers::nothingNewNothingWritten()
{
    RunOnDisk d;
    QCOMPARE(d.run.save(), Run::SaveOutcome::Saved);
    d.run.writeRefusedAnswers();
    QVERIFY(!d.drive.exists(RefusedAnswersFile));
}

void TestRefusedAnswers::onlyOntoTheRunsDisk()
{
    // Another student's disk put in after the last save: the answers wait.
    RunOnDisk d;
    d.run.gatherRefused("CSTEEX", 1, 0, "Ana estuda");
    d.drive.writeScrambled("id.txt", test::registeredRecord("Bia", "Costa"));
    d.run.writeRefusedAnswers();
    QVERIFY(!d.drive.exists(RefusedAnswersFile));
    QCOMPARE(d.run.refused().pending().size(), std::size_t(1));
    // The save that then finds her disk adopts it: Ana's answers never reach
    // it, and Bia's own go on from there.
    QCOMPARE(d.run.save(), Run::SaveOutcome::Adopted);
    QVERIFY(d.run.refused().empty());
    QVERIFY(!d.drive.exists(RefusedAnswersFile));
    d.run.gatherRefused("CSTEEX", 1, 0, "Bia estuda");
    QCOMPARE(d.run.save(), Run::SaveOutcome::Saved);
    QCOMPARE(d.answersOnDisk().size(), 1);
    QVERIFY(d.answersOnDisk()[0].endsWith("|CSTEEX|1||Bia estuda"));

    // A disk swapped while the file is being written gets nothing: the
    // guard looks at the record right before the file takes its place.
    class SwapWhileWriting : public PosixFileSystem {
    public:
        std::function<void()> swap;
        bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
        {
            if (swap && fileNameOf(path) == RefusedAnswersFile)
                std::exchange(swap, nullptr)();
            return PosixFileSystem::replaceFile(path, bytes, how);
        }
        AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override
        {
            if (swap && fileNameOf(path) == RefusedAnswersFile)
                std::exchange(swap, nullptr)();
            return PosixFileSystem::appendLines(path, bytes, how);
        }
    } files;
    test::TempDrive drive;
    test::MessageRecorder user;
    drive.writeScrambled("id.txt", test::registeredRecord("Ana", "Lima"));
    Run run(files, DataDrive{'A', drive.folder()}, user);
    QCOMPARE(run.start(), Run::StartOutcome::Registered);
    run.gatherRefused("CSTEEX", 1, 0, "Ana estuda");
    files.swap = [&] { drive.writeScrambled("id.txt", test::registeredRecord("Bia", "Costa")); };
    run.writeRefusedAnswers();
    QVERIFY(!drive.exists(RefusedAnswersFile));
    QCOMPARE(QDir(QString::fromStdString(drive.folder())).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QVERIFY(user.messages.empty());
}

void TestRefusedAnswers::failuresAreSilent()
{
    // A link at the file's name is neither read through nor replaced.
    {
        RunOnDisk d;
        test::TempDrive elsewhere;
        elsewhere.writeScrambled("target.txt", LineList({"kept"}, true));
        QVERIFY(QFile::link(QString::fromStdString(elsewhere.path("target.txt")),
                            QString::fromStdString(d.drive.path(RefusedAnswersFile))));
        d.run.gatherRefused("CSTEEX", 1, 0, "Ana estuda");
        QCOMPARE(d.run.save(), Run::SaveOutcome::Saved);
        QCOMPARE(elsewhere.readScrambled("target.txt"), LineList({"kept"}, true));
        QVERIFY(QFileInfo(QString::fromStdString(d.drive.path(RefusedAnswersFile))).isSymLink());
        QCOMPARE(d.run.refused().pending().size(), std::size_t(1));
        QVERIFY(d.user.messages.empty());
    }
    // A folder at the name.
    {
        RunOnDisk d;
        QVERIFY(QDir().mkpath(QString::fromStdString(d.drive.path(RefusedAnswersFile))));
        d.run.gatherRefused("CSTEEX", 1, 0, "Ana estuda");
        QCOMPARE(d.run.save(), Run::SaveOutcome::Saved);
        QVERIFY(QFileInfo(QString::fromStdString(d.drive.path(RefusedAnswersFile))).isDir());
        QVERIFY(d.user.messages.empty());
    }
    // A write that fails (a full disk, say) leaves the former file whole and
    // the answers for the next save.
    {
        class FullDisk : public PosixFileSystem {
        public:
            bool full = true;
            bool replaceFile(const std::string &path, const std::string &bytes, const Replacement &how) override
            {
                if (full && fileNameOf(path) == RefusedAnswersFile)
                    throw FileError("Cannot write file respostas.txt");
                return PosixFileSystem::replaceFile(path, bytes, how);
            }
            AppendOutcome appendLines(const std::string &path, const std::string &bytes, const Addition &how) override
            {
                if (full && fileNameOf(path) == RefusedAnswersFile)
                    throw FileError("Cannot write file respostas.txt");
                return PosixFileSystem::appendLines(path, bytes, how);
            }
        } files;
        test::TempDrive drive;
        test::MessageRecorder user;
        drive.writeScrambled("id.txt", test::registeredRecord("Ana", "Lima"));
        drive.writeScrambled(RefusedAnswersFile, LineList({"2026-01-05|CSSEEX|1||P"}, true));
        Run run(files, DataDrive{'A', drive.folder()}, user);
        QCOMPARE(run.start(), Run::StartOutcome::Registered);
        run.gatherRefused("CSTEEX", 1, 0, "Ana estuda");
        QCOMPARE(run.save(), Run::SaveOutcome::Saved);
        QCOMPARE(drive.readScrambled(RefusedAnswersFile).count(), std::size_t(1));
        QCOMPARE(run.refused().pending().size(), std::size_t(1));
        files.full = false;
        QCOMPARE(run.save(), Run::SaveOutcome::Saved);
        QCOMPARE(drive.readScrambled(RefusedAnswersFile).count(), std::size_t(2));
        QVERIFY(user.messages.empty());
    }
}

QTEST_GUILESS_MAIN(TestRefusedAnswers)
#include "test_refusedanswers.moc"
