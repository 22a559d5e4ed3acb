// The teacher's installed banks over the shipped ones: where the folder is
// for an installed program, and which file a bank's read goes to.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "storage/localbanks.h"

using namespace dozura;

class TestLocalBanks : public QObject {
    Q_OBJECT
private slots:
    void folderOfAnInstalledProgram_data();
    void folderOfAnInstalledProgram();
    void teachersBankFirst();
};

void TestLocalBanks::folderOfAnInstalledProgram_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::newRow("installed") << "/usr/lib/dozura-a/dozura-a" << "dozura-a" << "/var/lib/dozura-a/banks";
    QTest::newRow("the C build") << "/usr/lib/dozura-c/dozura-c" << "dozura-c" << "/var/lib/dozura-c/banks";
    QTest::newRow("unpacked under a folder") << "/tmp/x/usr/lib/dozura-c/dozura-c" << "dozura-c"
                                             << "/tmp/x/var/lib/dozura-c/banks";
    QTest::newRow("the teachers' tool, for each program") << "/usr/bin/dozura-admin" << "dozura-c"
                                                           << "/var/lib/dozura-c/banks";
    QTest::newRow("a build tree's program") << "/home/p/dozura/build/default/app/dozura-a" << "dozura-a" << "";
    QTest::newRow("another program's folder") << "/usr/lib/dozura-c/dozura-c" << "dozura-a" << "";
    QTest::newRow("under /usr/local") << "/usr/local/lib/dozura-a/dozura-a" << "dozura-a" << "";
    QTest::newRow("the laboratory's folder") << "C:/Lab/Lógica/dozura-c.exe" << "dozura-c" << "C:/Lab/Lógica/banks";
    QTest::newRow("the tool in the laboratory's folder") << "C:\\Lab\\dozura-admin.exe" << "dozura-a"
                                                         << "C:\\Lab\\banks";
    QTest::newRow("another program's .exe") << "C:/Lab/dozura-c.exe" << "dozura-a" << "";
    QTest::newRow("an .exe of another name") << "C:/Lab/dozura-a-old.exe" << "dozura-a" << "";
}

void TestLocalBanks::folderOfAnInstalledProgram()
{
    QFETCH(QString, executable);
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QCOMPARE(QString::fromStdString(localBanksFolder(executable.toStdString(), program.toStdString())), folder);
}

void TestLocalBanks::teachersBankFirst()
{
    QTemporaryDir shipped, local;
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(shipped.filePath("CSTEEX.txt"), "shipped CSTEEX");
    write(shipped.filePath("CSSEEX.txt"), "shipped CSSEEX");
    write(shipped.filePath("id.txt"), "not a bank");
    write(local.filePath("CSTEEX.txt"), "the teacher's CSTEEX");
    write(local.filePath("id.txt"), "not read from there");
    QVERIFY(QFile::link(shipped.filePath("CSSEEX.txt"), local.filePath("CPTEEX.txt")));
    QVERIFY(QDir(local.path()).mkdir("CPDEEX.txt"));
    write(shipped.filePath("CPDEEX.txt"), "shipped CPDEEX");

    LocalBanksFileSystem files(defaultFileSystem(), local.path().toStdString(),
                               {"CSTEEX.txt", "CSSEEX.txt", "CPTEEX.txt", "CPDEEX.txt"});
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(shipped.path()));
    QCOMPARE(files.readAll("CSTEEX.txt"), std::string("the teacher's CSTEEX"));
    QCOMPARE(files.readAll("CSSEEX.txt"), std::string("shipped CSSEEX")); // none installed
    QCOMPARE(files.readAll("id.txt"), std::string("not a bank"));        // only banks are looked for
    QCOMPARE(files.readAll("CPDEEX.txt"), std::string("shipped CPDEEX")); // a folder there is no bank
    // A link where the teacher's bank would be is refused as a bank that
    // cannot be read, not followed and not passed over. (QFile::link makes
    // a shortcut on Windows: a link case Wine cannot show.)
#ifndef Q_OS_WIN
    QVERIFY_THROWS_EXCEPTION(FileError, files.readAll("CPTEEX.txt"));
    QVERIFY(files.exists("CPTEEX.txt"));
#endif
    // Without a folder (a build tree's program) every read is the shipped one.
    LocalBanksFileSystem none(defaultFileSystem(), std::string(), {"CSTEEX.txt"});
    QCOMPARE(none.readAll("CSTEEX.txt"), std::string("shipped CSTEEX"));
    QVERIFY(QDir::setCurrent(before));
}

QTEST_GUILESS_MAIN(TestLocalBanks)
#include "test_localbanks.moc"
