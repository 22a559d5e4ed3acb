// The bytes on the disk: what the system's file layer writes is exactly the
// scrambled lines joined by CR LF, read back as written, for every byte a
// line may hold. The files are looked at with QFile, not with the layer
// under test, so that a layer that translates line ends or stops at byte
// 0x1A (the stored form of "*") on some system is caught here.

#include <QtTest>

#include "storage/record.h"
#include "storage/scramble.h"
#include "tests/support/testsupport.h"

using namespace dozura;
using dozura::test::cp;

namespace {

class SilentUser : public UserPort {
public:
    std::vector<std::string> messages;
    void showMessage(const std::string &text) override { messages.push_back(text); }
    void requestTermination() override {}
};

std::string rawBytes(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return "(cannot open)";
    const QByteArray bytes = f.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string hex(const std::string &bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toHex(' ').toStdString();
}

} // namespace

class TestDiskBytes : public QObject {
    Q_OBJECT
private slots:
    void storedByte_data();
    void storedByte();
    void everyStorableByteOnItsOwnLine();
    void recordWithStarInTheName();
};

// A line "a", the byte, "z": stored reversed, every byte raised by 240.
void TestDiskBytes::storedByte_data()
{
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("stored");
    QTest::newRow("* is 0x1A, the end of a text file for some readers") << 0x2A << 0x1A;
    QTest::newRow("space") << 0x20 << 0x10;
    QTest::newRow("A") << 0x41 << 0x31;
    QTest::newRow("~") << 0x7E << 0x6E;
    QTest::newRow("+ stores as ESC") << 0x2B << 0x1B;
    QTest::newRow("0x1C stores as form feed, beside CR") << 0x1C << 0x0C;
    QTest::newRow("0x0F wraps to 0xFF") << 0x0F << 0xFF;
    QTest::newRow("0x11 stores as 0x01") << 0x11 << 0x01;
    QTest::newRow("ç") << 0xE7 << 0xD7;
    QTest::newRow("é") << 0xE9 << 0xD9;
    QTest::newRow("ÿ") << 0xFF << 0xEF;
    QTest::newRow("NBSP") << 0xA0 << 0x90;
}

void TestDiskBytes::storedByte()
{
    QFETCH(int, plain);
    QFETCH(int, stored);
    test::TempDrive drive;
    const std::string line = std::string("a") + char(plain) + "z";
    WriteScrambledFile(defaultFileSystem(), drive.path("id.txt"), LineList({line, line}));
    // 'a' + 240 = 0x51, 'z' + 240 = 0x6A, reversed.
    const std::string storedLine = std::string("\x6A") + char(stored) + "\x51";
    QCOMPARE(hex(rawBytes(drive.path("id.txt"))), hex(storedLine + "\r\n" + storedLine + "\r\n"));
    LineList back;
    ReadScrambledFile(defaultFileSystem(), drive.path("id.txt"), back);
    QCOMPARE(back.count(), std::size_t(2));
    QCOMPARE(hex(back.line(0)), hex(line));
    QCOMPARE(hex(back.line(1)), hex(line));
}

void TestDiskBytes::everyStorableByteOnItsOwnLine()
{
    test::TempDrive drive;
    std::vector<std::string> lines;
    std::string expected;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        if (!isStorableByte(c))
            continue;
        lines.push_back(std::string(3, char(c)));
        expected += std::string(3, char((b + 240) % 256)) + "\r\n";
    }
    // Every byte but NUL, LF and CR once stored: 256 - 3.
    QCOMPARE(lines.size(), std::size_t(253));
    WriteScrambledFile(defaultFileSystem(), drive.path("respostas.txt"), LineList(lines));
    const std::string onDisk = rawBytes(drive.path("respostas.txt"));
    QCOMPARE(onDisk.size(), lines.size() * 5);
    QCOMPARE(hex(onDisk), hex(expected));
    LineList back;
    ReadScrambledFile(defaultFileSystem(), drive.path("respostas.txt"), back);
    QCOMPARE(back.lines(), lines);
    QVERIFY(back.endsWithLineEnd());
}

// A student called "Ana*" on a registered disk: the save writes the 97 lines
// whole, and the record read back is the one saved (one line and a 3-byte
// file where the stored "*" ends a file read as text).
void TestDiskBytes::recordWithStarInTheName()
{
    test::TempDrive drive;
    LineList record = test::registeredRecord(cp("Ana*"), cp("Conceição*Lima"));
    WriteScrambledFile(defaultFileSystem(), drive.path("id.txt"), record);
    SilentUser user;
    StudentDisk disk(defaultFileSystem(), DataDrive{'A', drive.folder()}, user);
    LineList read = disk.readRecord();
    QCOMPARE(read.lines(), record.lines());
    read.setLine(FirstSlotLine, ResultEntry(2, "0 min 41 s"));
    QCOMPARE(disk.SaveStudentRecord(read), StudentDisk::SaveOutcome::Saved);
    QVERIFY(user.messages.empty());
    QCOMPARE(hex(rawBytes(drive.path("id.txt"))), hex(encodeLines(read)));
    std::size_t lineEnds = 0;
    for (const char c : rawBytes(drive.path("id.txt")))
        lineEnds += c == '\n';
    QCOMPARE(lineEnds, FreshRecordLineCount);
    QCOMPARE(disk.readRecord().lines(), read.lines());
}

QTEST_GUILESS_MAIN(TestDiskBytes)
#include "test_diskbytes.moc"
