// The scrambled line files and the student record on the disk.

#include <QtTest>

#include <QScopeGuard>
#include <QTemporaryDir>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "storage/cp1252.h"
#include "storage/ownfolder.h"
#include "storage/record.h"
#include "storage/scramble.h"
#include "tests/support/testsupport.h"

#include <vector>

using namespace dozura;
using dozura::test::cp;

namespace {

// Fails the data write after the first half of the bytes, as a full disk does.
class TornWriteFiles : public PosixFileSystem {
public:
    // Number of coming data writes that fail; each failure takes one off, and at zero writes pass
    // through unchanged.
    int failures = 0;
protected:
    bool writeBytes(int fd, const char *data, std::size_t size) override
    {
        if (failures > 0) {
            --failures;
            // The half write really reaches the descriptor, and its result does not matter because
            // failure is reported anyway. A 101-byte write leaves 50 bytes behind.
            PosixFileSystem::writeBytes(fd, data, size / 2);
            return false;
        }
        return PosixFileSystem::writeBytes(fd, data, size);
    }
};

} // namespace

class TestStorage : public QObject {
    Q_OBJECT
private slots:
    void encodeLine_data();
    void encodeLine();
    void everyStorableLineRoundTrips();
    void onlyControlBytesAreUnstorable();
    void lineEnds_data();
    void lineEnds();
    void readStopsAtNul();
    void longLinesKeptWhole();
    void failedReadKeepsList();
    void resultEntries_data();
    void resultEntries();
    void slotWrittenOnlyWhenZero();
    void freshRecordLayout();
    void saveRetriesOnceThenEnds();
    void tornWriteLeavesOldRecord();
    void savedRecordIsReadable_data();
#ifndef Q_OS_WIN
    // Each user's own drive C, a choice of the Linux build.
    void ownDriveMadeAtFirstStart();
#endif
    void savedRecordIsReadable();
    void diskCheckOutcomes();
    void literalsAreCodePage();
};

void TestStorage::encodeLine_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("stored");
    const auto up = [](char c) { return static_cast<char>((static_cast<unsigned char>(c) + ScrambleOffset) & 0xFF); };
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("one character") << QByteArray("a") << QByteArray(1, up('a'));
    // Each byte is raised modulo 256 and the order is turned round: a, b, c are 97, 98, 99, which
    // become 81, 82, 83, so the stored bytes are 83, 82, 81, or "SRQ".
    QTest::newRow("abc reversed and raised")
        << QByteArray("abc") << (QByteArray(1, up('c')) + up('b') + up('a'));
    // 0xE9 + 240 wraps past 255.
    QTest::newRow("wraps") << QByteArray("\xE9") << QByteArray(1, static_cast<char>(0xE9 + ScrambleOffset - 256));
}

// Each row is checked in both directions against fixed bytes, so a matching mistake in encoder and
// decoder cannot cancel out as it could in a round trip alone.
void TestStorage::encodeLine()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, stored);
    QCOMPARE(QByteArray::fromStdString(EncodeLine(plain.toStdString())), stored);
    QCOMPARE(QByteArray::fromStdString(DecodeLine(stored.toStdString())), plain);
}

void TestStorage::everyStorableLineRoundTrips()
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        if (isStorableByte(static_cast<unsigned char>(c)))
            all += static_cast<char>(c);
    for (std::size_t len = 0; len <= 255; ++len) {
        std::string line;
        // The start index moves with the length and the step is 7, so lines of different lengths
        // mix different bytes: length 3 takes indexes 3, 10 and 17.
        for (std::size_t i = 0; i < len; ++i)
            line += all[(i * 7 + len) % all.size()];
        QCOMPARE(DecodeLine(EncodeLine(line)), line);
        const std::string stored = EncodeLine(line);
        QCOMPARE(stored.size(), line.size());
        // A stored NUL would end the reading and a stored CR or LF would split the line. With an
        // offset of 240, plain 0x10 becomes 0x00, 0x1A becomes 0x0A and 0x1D becomes 0x0D, so
        // those three bytes must not count as storable.
        QVERIFY(stored.find_first_of(std::string("\0\r\n", 3)) == std::string::npos);
    }
}

void TestStorage::onlyControlBytesAreUnstorable()
{
    // The check runs one way: every refused byte must lie below 0x20, but a control byte that is
    // accepted does not fail here.
    for (int c = 0; c < 256; ++c)
        if (!isStorableByte(static_cast<unsigned char>(c)))
            QVERIFY2(c < 0x20, qPrintable(QString::number(c)));
    QVERIFY(isStorableText(cp("Ação é à ç õ € “” «»")));
    // Length counts as well as content: 255 bytes is the longest storable text, and one more is
    // refused though each character is fine.
    QVERIFY(!isStorableText(std::string(256, 'a')));
    QVERIFY(isStorableText(std::string(255, 'a')));
    QVERIFY(!isStorableText("a\tb"));
}

// Each row gives the raw content, the lines expected from it, and the bytes expected when they are
// joined again. Any kind of line end comes back as CR LF, and a last line without an end stays
// without one. In "LF CR", the LF closes "a" and the CR closes an empty line, as only CR followed
// by LF counts as one end.
void TestStorage::lineEnds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("writtenBack");
    QTest::newRow("empty file") << QByteArray() << QStringList() << QByteArray();
    QTest::newRow("CR LF, ending") << QByteArray("ab\r\ncd\r\n") << QStringList{"ab", "cd"} << QByteArray("ab\r\ncd\r\n");
    QTest::newRow("LF only") << QByteArray("ab\ncd\n") << QStringList{"ab", "cd"} << QByteArray("ab\r\ncd\r\n");
    QTest::newRow("lone CR") << QByteArray("ab\rcd") << QStringList{"ab", "cd"} << QByteArray("ab\r\ncd");
    QTest::newRow("no final end") << QByteArray("ab\r\ncd") << QStringList{"ab", "cd"} << QByteArray("ab\r\ncd");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"} << QByteArray("\r\n\r\nx\r\n");
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb");
}

void TestStorage::lineEnds()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, writtenBack);
    // The lines are plain text here: check the split and join rules directly,
    // then the whole cycle through a file.
    const LineList split = splitLines(content.toStdString());
    QStringList got;
    for (const auto &l : split.lines())
        got << QString::fromStdString(l);
    QCOMPARE(got, lines);
    QCOMPARE(QByteArray::fromStdString(joinLines(split)), writtenBack);

    test::TempDrive drive;
    LineList stored = split;
    // Each line is scrambled by itself before joining, so the line ends stay plain in the file.
    // Working on a copy of the split list also keeps whether the last line had an end.
    for (auto &l : stored.lines())
        l = EncodeLine(l);
    drive.writeRaw("f.txt", joinLines(stored));
    LineList read;
    ReadScrambledFile(defaultFileSystem(), drive.path("f.txt"), read);
    QCOMPARE(read.lines(), split.lines());
    WriteScrambledFile(defaultFileSystem(), drive.path("g.txt"), read);
    // Comparing whole files also catches a final line end lost or gained, which the comparison of
    // lines alone would not show.
    QCOMPARE(drive.readRaw("g.txt"), joinLines(stored));
}

void TestStorage::readStopsAtNul()
{
    test::TempDrive drive;
    // The NUL is built as a one-character string because a "\0" literal would be appended as an
    // empty text. It comes straight after the second line, so "dois" must survive whole while the
    // line end and "xyz" behind it are dropped.
    drive.writeRaw("f.txt", EncodeLine("um") + "\r\n" + EncodeLine("dois") + std::string(1, '\0') + "\r\nxyz");
    LineList read;
    ReadScrambledFile(defaultFileSystem(), drive.path("f.txt"), read);
    QCOMPARE(read.lines(), (std::vector<std::string>{"um", "dois"}));
}

void TestStorage::longLinesKeptWhole()
{
    test::TempDrive drive;
    // At 600 characters the line is past the 255 that isStorableText allows, yet writing and
    // reading must neither cut nor refuse it.
    LineList list({std::string(600, 'x'), "y"}, false);
    WriteScrambledFile(defaultFileSystem(), drive.path("f.txt"), list);
    QCOMPARE(drive.readScrambled("f.txt"), list);
}

void TestStorage::failedReadKeepsList()
{
    test::TempDrive drive;
    LineList list({"a", "b"});
    try {
        ReadScrambledFile(defaultFileSystem(), drive.path("CSTEEX.txt"), list);
        QFAIL("no error");
    } catch (const FileError &e) {
        // The message carries the bare file name although the read was given the full path in the
        // temporary folder.
        QCOMPARE(std::string(e.what()), std::string("Cannot open file CSTEEX.txt"));
    }
    // The list had content before the call, so this shows that a failed read does not clear it
    // first.
    QCOMPARE(list.lines(), (std::vector<std::string>{"a", "b"}));
}

void TestStorage::resultEntries_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<QString>("attempts");
    QTest::addColumn<QString>("time");
    // A solved slot reads 1, two slashes, the attempts, three slashes, the time. A lone "1" is
    // also solved, with both parts empty, while "0" and an empty slot are unsolved. The time is
    // plain text, so "0 min 60 s" is not carried over to a minute.
    QTest::newRow("entry") << "1//3///2 min 5 s" << true << "3" << "2 min 5 s";
    QTest::newRow("one alone") << "1" << true << "" << "";
    QTest::newRow("zero") << "0" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
    QTest::newRow("sixty seconds") << "1//12///0 min 60 s" << true << "12" << "0 min 60 s";
    QTest::newRow("no time") << "1//4///" << true << "4" << "";
}

void TestStorage::resultEntries()
{
    QFETCH(QString, slot);
    QFETCH(bool, solved);
    QFETCH(QString, attempts);
    QFETCH(QString, time);
    QCOMPARE(isSolvedSlot(slot.toStdString()), solved);
    // Slots are split only when solved; the expected parts in the other rows are unused.
    if (solved) {
        const auto parts = splitSolvedSlot(slot.toStdString());
        QCOMPARE(QString::fromStdString(parts.attempts), attempts);
        QCOMPARE(QString::fromStdString(parts.time), time);
    }
    QCOMPARE(ResultEntry(3, "2 min 5 s"), std::string("1//3///2 min 5 s"));
}

void TestStorage::slotWrittenOnlyWhenZero()
{
    LineList record({"", "Ana", "Silva", "0", "", "1//2///0 min 3 s"});
    QVERIFY(putResultEntry(record, 3, "1//1///0 min 1 s"));
    QVERIFY(!putResultEntry(record, 4, "x"));  // empty slot
    QVERIFY(!putResultEntry(record, 5, "x"));  // solved slot
    QVERIFY(!putResultEntry(record, 40, "x")); // beyond the end
    QCOMPARE(record.count(), std::size_t(6));
    QCOMPARE(record.line(5), std::string("1//2///0 min 3 s"));
}

void TestStorage::freshRecordLayout()
{
    const LineList r = freshRecord();
    // With 97 lines the last index is 96, so the slots at 13 to 96 are 84 in number.
    QCOMPARE(r.count(), std::size_t(97));
    QCOMPARE(r.line(1), std::string("teste"));
    for (std::size_t i = 13; i <= 96; ++i)
        QCOMPARE(r.line(i), std::string("0"));
    QVERIFY(isFreshRecord(r));
    LineList capital = r;
    // The mark of a fresh record is matched by exact case, so a student who enters "Teste" as a
    // name is not taken for a blank disk.
    capital.setLine(1, "Teste");
    QVERIFY(!isFreshRecord(capital));
}

void TestStorage::saveRetriesOnceThenEnds()
{
    test::TempDrive drive;
    test::MessageRecorder user;
    TornWriteFiles files;
    LineList record = test::registeredRecord(cp("João"), "Souza");
    drive.writeScrambled("id.txt", record);
    StudentDisk disk(files, DataDrive{'A', drive.folder()}, user);
    disk.readRecord();
    record.setLine(13, "1//1///0 min 9 s");

    files.failures = 1;
    QCOMPARE(disk.SaveStudentRecord(record), StudentDisk::SaveOutcome::Saved);
    QCOMPARE(user.messages, (std::vector<std::string>{cp("João, coloque o disco no Drive A.")}));
    QCOMPARE(drive.readScrambled("id.txt"), record);

    user.messages.clear();
    files.failures = 2;
    QCOMPARE(disk.SaveStudentRecord(record), StudentDisk::SaveOutcome::Ending);
    QCOMPARE(user.messages.size(), std::size_t(2));
    QCOMPARE(user.messages[1],
             cp("Não havia disco no Drive A. Não foi possível registrar os seus dados de acesso ao programa."));
    QCOMPARE(user.terminations, 1);
}

#ifndef Q_OS_WIN
void TestStorage::ownDriveMadeAtFirstStart()
{
    // The user's own drive C: in his data folder, made for him alone with a
    // blank record at the first start; a later start keeps his record.
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME"), savedData = qgetenv("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", savedHome);
        if (savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
    });
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    const std::string folder = userDataFolder("dozura-c");
    QCOMPARE(QString::fromStdString(folder), home.path() + "/.local/share/dozura-c");
    qputenv("XDG_DATA_HOME", "relative/data"); // not absolute: not taken
    QCOMPARE(userDataFolder("dozura-c"), folder);
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QCOMPARE(QString::fromStdString(userDataFolder("dozura-c")), home.path() + "/data/dozura-c");

    const mode_t mask = ::umask(0);
    prepareOwnDrive(defaultFileSystem(), folder);
    ::umask(mask);
    for (const std::string &made : {folder, home.path().toStdString() + "/.local"}) {
        struct stat st {};
        QVERIFY(::stat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        QCOMPARE(st.st_mode & 07777, 0700u);
    }
    const DataDrive drive{'C', folder};
    QCOMPARE(defaultFileSystem().permissions(drive.recordPath()), std::optional<unsigned>(0600));
    LineList record;
    ReadScrambledFile(defaultFileSystem(), drive.recordPath(), record);
    QCOMPARE(record, freshRecord());

    const LineList registered = test::registeredRecord("Ana", "Lima");
    WriteScrambledFile(defaultFileSystem(), drive.recordPath(), registered);
    prepareOwnDrive(defaultFileSystem(), folder);
    ReadScrambledFile(defaultFileSystem(), drive.recordPath(), record);
    QCOMPARE(record, registered);

    // A record lost beside its backup is not replaced by a blank one: the
    // start says it is missing, and the backup keeps the student's results.
    WriteScrambledFile(defaultFileSystem(), drive.backupPath(), registered);
    QVERIFY(::unlink(drive.recordPath().c_str()) == 0);
    prepareOwnDrive(defaultFileSystem(), folder);
    QVERIFY(!defaultFileSystem().exists(drive.recordPath()));
    ReadScrambledFile(defaultFileSystem(), drive.backupPath(), record);
    QCOMPARE(record, registered);
}
#endif

void TestStorage::savedRecordIsReadable_data()
{
    QTest::addColumn<int>("room"); // bytes the read limit leaves after the record
    QTest::addColumn<bool>("saved");
    const int grows = int(std::string("1//1///0 min 9 s").size() - 1);
    QTest::newRow("a save that fills the limit") << grows << true;
    QTest::newRow("a save one byte past the limit") << grows - 1 << false;
    QTest::newRow("a record at the limit, solved") << 0 << false;
}

void TestStorage::savedRecordIsReadable()
{
    // A record the program writes is one it reads: a save that would pass
    // the read limit is refused as a failed save (one prompt, one retry, the
    // end), and the record on the disk stays as it was, readable.
    QFETCH(int, room);
    QFETCH(bool, saved);
    test::TempDrive drive;
    test::MessageRecorder user;
    LineList record = test::registeredRecord("Ana", "Lima");
    // Lines beyond the slots, as a record may carry, up to the limit less `room`.
    const std::size_t wanted = MaxFileSize - static_cast<std::size_t>(room);
    std::size_t size = encodeLines(record).size();
    for (; size + 257 <= wanted; size += 257)
        record.lines().push_back(std::string(255, 'x'));
    const std::size_t rest = wanted - size;
    QVERIFY(rest >= 2);
    record.lines().push_back(std::string(rest - 2, 'x'));
    QCOMPARE(encodeLines(record).size(), wanted);
    drive.writeScrambled("id.txt", record);
    const std::string before = drive.readRaw("id.txt");

    StudentDisk disk(defaultFileSystem(), DataDrive{'A', drive.folder()}, user);
    QCOMPARE(disk.readRecord(), record);
    record.setLine(13, "1//1///0 min 9 s");
    if (saved) {
        QCOMPARE(disk.SaveStudentRecord(record), StudentDisk::SaveOutcome::Saved);
        QCOMPARE(drive.readRaw("id.txt").size(), MaxFileSize);
        QVERIFY(user.messages.empty());
    } else {
        QCOMPARE(disk.SaveStudentRecord(record), StudentDisk::SaveOutcome::Ending);
        QCOMPARE(user.messages, (std::vector<std::string>{
                                    "Ana, coloque o disco no Drive A.",
                                    cp("Não havia disco no Drive A. Não foi possível registrar os seus dados de acesso ao programa.")}));
        QCOMPARE(drive.readRaw("id.txt"), before);
    }
    // Whatever happened, the next start reads the disk's record.
    StudentDisk again(defaultFileSystem(), DataDrive{'A', drive.folder()}, user);
    QCOMPARE(again.readRecord().line(SurnameLine), std::string("Lima"));
    QVERIFY(drive.temporariesOf("id.txt").empty());
}

void TestStorage::tornWriteLeavesOldRecord()
{
    test::TempDrive drive;
    test::MessageRecorder user;
    TornWriteFiles files;
    const LineList before = test::registeredRecord("Ana", "Lima");
    drive.writeScrambled("id.txt", before);
    const std::string bytesBefore = drive.readRaw("id.txt");
    StudentDisk disk(files, DataDrive{'C', drive.folder()}, user);
    disk.readRecord();

    LineList after = before;
    after.setLine(13, "1//1///0 min 9 s");
    files.failures = 2;
    QCOMPARE(disk.SaveStudentRecord(after), StudentDisk::SaveOutcome::Ending);
    QCOMPARE(drive.readRaw("id.txt"), bytesBefore);
    QVERIFY(drive.temporariesOf("id.txt").empty());
    QCOMPARE(user.messages[0], std::string("Ana, coloque o disco no Drive C."));
}

void TestStorage::diskCheckOutcomes()
{
    test::TempDrive drive;
    test::MessageRecorder user;
    const LineList mine = test::registeredRecord("Ana", "Lima");
    drive.writeScrambled("id.txt", mine);
    StudentDisk disk(defaultFileSystem(), DataDrive{'A', drive.folder()}, user);
    LineList idMemo = disk.readRecord();

    // Same disk.
    QCOMPARE(disk.CheckStudentDisk("Lima", idMemo), StudentDisk::CheckOutcome::SameStudent);
    QVERIFY(user.messages.empty());

    // Missing, then put back while the prompt is open.
    drive.remove("id.txt");
    user.onMessage = [&](const std::string &) { drive.writeScrambled("id.txt", mine); };
    QCOMPARE(disk.CheckStudentDisk("Lima", idMemo), StudentDisk::CheckOutcome::SameStudent);
    QCOMPARE(user.messages, (std::vector<std::string>{
                                cp("Por favor, coloque o disco no Drive A para permitir a continuação desta sessão.")}));

    // Missing twice.
    user.messages.clear();
    user.onMessage = nullptr;
    drive.remove("id.txt");
    QCOMPARE(disk.CheckStudentDisk("Lima", idMemo), StudentDisk::CheckOutcome::NoDisk);
    QCOMPARE(user.messages.back(),
             cp("Não havia disco no Drive A. Não foi possível registrar seu resultado para efeito de relatório."));

    // A record that cannot be read counts as a missing disk.
    user.messages.clear();
    QVERIFY(QDir().mkdir(QString::fromStdString(drive.path("id.txt"))));
    QCOMPARE(disk.CheckStudentDisk("Lima", idMemo), StudentDisk::CheckOutcome::NoDisk);
    QDir().rmdir(QString::fromStdString(drive.path("id.txt")));

    // Another student's disk is adopted.
    user.messages.clear();
    const LineList other = test::registeredRecord("Bia", "Costa");
    drive.writeScrambled("id.txt", other);
    QCOMPARE(disk.CheckStudentDisk("Lima", idMemo), StudentDisk::CheckOutcome::AnotherStudent);
    QCOMPARE(user.messages, (std::vector<std::string>{
                                cp("Bia, você inseriu seu disquete durante a sessão de Ana. Aperte enter para o "
                                   "programa carregar os seus dados. Obrigado.")}));
    QCOMPARE(idMemo, other);
    QCOMPARE(disk.CheckStudentDisk("Costa", idMemo), StudentDisk::CheckOutcome::SameStudent);

    // Same surname, different record: another student all the same.
    user.messages.clear();
    LineList namesake = test::registeredRecord("Caio", "Costa");
    drive.writeScrambled("id.txt", namesake);
    QCOMPARE(disk.CheckStudentDisk("Costa", idMemo), StudentDisk::CheckOutcome::AnotherStudent);
    QCOMPARE(idMemo.line(1), std::string("Caio"));
}

void TestStorage::literalsAreCodePage()
{
    using namespace dozura::literals;
    QCOMPARE("ã"_cp, std::string("\xE3"));
    QCOMPARE("€"_cp, std::string("\x80"));
    QCOMPARE(cp1252ToUtf8("\xE3\x80"), std::string("ã€"));
    // These are the first two of the three UTF-8 bytes of the euro sign, so the conversion must
    // give no value instead of a partial text.
    QVERIFY(!utf8ToCp1252("\xE2\x82"));  // truncated sequence
    QVERIFY(!utf8ToCp1252("Ω"));
}

// No test here needs a window, so the main function creates a core application without the GUI.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStorage)
#include "test_scramble.moc"
