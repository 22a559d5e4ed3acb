#include <QtTest>

#include "tools/admin/progress.h"

#include <sstream>

using namespace dozura::admin;
using namespace std::chrono_literals;

// The progress line of a long run, on a terminal of the test's own with a
// clock the test moves.
class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void lineOfALongRun_data();
    void lineOfALongRun();
};

void TestProgress::lineOfALongRun_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QList<int>>("updates"); // milliseconds since the start of each update, disk by disk
    QTest::addColumn<QByteArray>("shown");

    const QByteArray wipe("\r\x1b[K");
    QTest::newRow("a run of a moment") << true << QList<int>{100, 900, 1999} << QByteArray();
    QTest::newRow("a long run") << true << QList<int>{500, 2000, 2300}
                                << QByteArray("\rdozura-admin: 2 of 3 disks read\x1b[K"
                                              "\rdozura-admin: 3 of 3 disks read\x1b[K")
                                       + wipe;
    QTest::newRow("rewritten a few times a second, the last disk always")
        << true << QList<int>{2000, 2100, 2150}
        << QByteArray("\rdozura-admin: 1 of 3 disks read\x1b[K"
                      "\rdozura-admin: 3 of 3 disks read\x1b[K")
               + wipe;
    QTest::newRow("standard error redirected") << false << QList<int>{2000, 3000, 4000} << QByteArray();
}

void TestProgress::lineOfALongRun()
{
    QFETCH(bool, terminal);
    QFETCH(QList<int>, updates);
    QFETCH(QByteArray, shown);

    std::ostringstream out;
    const Progress::Clock::time_point start{};
    Progress::Clock::time_point now = start;
    {
        Progress::Terminal t;
        t.out = &out;
        t.isTerminal = terminal;
        t.now = [&now] { return now; };
        Progress progress(std::size_t(updates.size()), t);
        for (int i = 0; i < updates.size(); ++i) {
            now = start + std::chrono::milliseconds(updates[i]);
            progress.update(std::size_t(i + 1));
        }
    }
    QCOMPARE(QByteArray::fromStdString(out.str()), shown);
}

QTEST_GUILESS_MAIN(TestProgress)
#include "test_progress.moc"
