// "Imprimir" on the system's default printer, against a print system of the
// test's own: a CUPS scheduler with its own configuration folder and socket,
// started and stopped here, with a queue that takes jobs and one that
// rejects them. Skipped, with the reason, where CUPS cannot run.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "window/application.h"
#include "rules/reports/reportcontents.h"
#include "screens/reports/reportprinter.h"
#include "screens/reports/previewwindow.h"
#include "storage/record.h"
#include "tests/support/windowfixture.h"

using namespace dozura;

namespace {

// The scheduler's folder: short, for its socket's path.
QString schedulerFolder;

const QString CannotPrint = QString::fromUtf8("Não foi possível usar a impressora. O relatório não pôde ser impresso.");

// The same report for both queues, so that only the queue decides between success and refusal.
ReportContents report()
{
    LineList r = test::registeredRecord("Ana", "Lima");
    r.setLine(FirstSlotLine, "1//1///0 min 40 s");
    return BuildReport(Module::Sentential, r, ",");
}

// The jobs of a queue, every state.
int jobCount(const char *queue)
{
    cups_job_t *jobs = nullptr;
    // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones, since a
    // job written to a file may be done before the count is taken.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    if (count > 0)
        cupsFreeJobs(count, jobs);
    // A failed request gives -1, so a count of 0 also proves that the scheduler answered.
    return count;
}

QString jobTitle(const char *queue)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    // The title is copied into the QString before the job array that owns it is freed. Without
    // jobs it stays empty.
    QString title = count > 0 ? QString::fromUtf8(jobs[count - 1].title) : QString();
    if (count > 0)
        cupsFreeJobs(count, jobs);
    return title;
}

} // namespace

// initTestCase() starts the scheduler that both queue tests share, and cleanupTestCase() stops it.
// Each test sets the default printer for itself, so neither depends on the other having run.
class TestCupsPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void acceptingQueue();
    void rejectingQueue();

private:
    bool tool(const QString &program, const QStringList &args);
    QProcess cupsd_;
    QString skipped_;
    QString lpadmin_;
};

// Runs a command to its end and returns true only for a normal exit with code 0. A program that
// does not start, crashes or takes more than 20 seconds counts as failed, and its error output
// goes to the test's log.
bool TestCupsPrinting::tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s %s: %s", qPrintable(program), qPrintable(args.join(u' ')), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A skip or failure in here keeps the queue tests from running. The steps build on each other:
// programs, user, folders, configuration, scheduler, and the queues last, because lpadmin needs a
// scheduler that answers.
void TestCupsPrinting::initTestCase()
{
    const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
    // The folders are named because /usr/sbin is often not in an ordinary user's PATH.
    const QString lpadmin = lpadmin_ = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {"/usr/sbin", "/usr/bin"});
    const QString cupsreject = QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {"/usr/sbin", "/usr/bin"});
    if (!QFile::exists(cupsd) || lpadmin.isEmpty() || cupsreject.isEmpty())
        QSKIP("CUPS is not installed here (cupsd, lpadmin, cupsreject of cups-daemon and cups-client)");
    // The scheduler runs its programs as an ordinary user: this one, or "lp"
    // when the test runs as the administrator.
    QString user, groupName;
    if (::geteuid() == 0) {
        const passwd *lp = ::getpwnam("lp");
        const ::group *lpGroup = lp ? ::getgrgid(lp->pw_gid) : nullptr;
        if (!lp || !lpGroup)
            QSKIP("run as the administrator, and there is no user lp for CUPS's programs");
        // The names are copied at once, as the entries from getpwnam and getgrgid lie in static
        // storage that a later call may overwrite.
        user = QString::fromLocal8Bit(lp->pw_name);
        groupName = QString::fromLocal8Bit(lpGroup->gr_name);
    } else {
        const passwd *me = ::getpwuid(::geteuid());
        const ::group *mine = me ? ::getgrgid(me->pw_gid) : nullptr;
        if (!me || !mine)
            QSKIP("this user has no name for CUPS's configuration");
        user = QString::fromLocal8Bit(me->pw_name);
        groupName = QString::fromLocal8Bit(mine->gr_name);
    }
    const QDir d(schedulerFolder);
    for (const char *sub : {"spool/temp", "cache", "state", "log", "out"})
        QVERIFY(d.mkpath(QString::fromLatin1(sub)));
    // mkdtemp gives the folder to its owner alone. When the test runs as root, programs running as
    // "lp" must still be able to enter it.
    QFile::setPermissions(schedulerFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Qt's permission flags are hexadecimal digits, so 0x7777 is read, write and execute for
    // everybody; the queues' output files are created in this folder.
    QFile::setPermissions(d.filePath(QStringLiteral("out")), QFile::Permissions(0x7777));
    // True only if the file opened and took every byte, so a half-written configuration stops the
    // test here.
    const auto write = [&](const char *name, const QString &text) {
        QFile f(d.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
    };
    QVERIFY(write("cupsd.conf", QStringLiteral("Listen %1/cups.sock\n"
                                               "Browsing No\nWebInterface No\nDefaultAuthType None\nLogLevel info\n"
                                               "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                               "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n"
                                               "</Policy>\n")
                                    .arg(schedulerFolder)));
    QVERIFY(write("cups-files.conf",
                  QStringLiteral("FileDevice Yes\nServerRoot %1\nStateDir %1/state\nCacheDir %1/cache\n"
                                 "RequestRoot %1/spool\nTempDir %1/spool/temp\nAccessLog %1/log/access_log\n"
                                 "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nServerBin /usr/lib/cups\n"
                                 "DataDir /usr/share/cups\nUser %2\nGroup %3\nSystemGroup %4\n")
                      .arg(schedulerFolder, user, groupName,
                           // another group than the programs' (the policy lets anyone in)
                           groupName == QLatin1String("root") ? QStringLiteral("sys") : QStringLiteral("root"))));
    // With -f the scheduler stays in the foreground and remains this QProcess's child, so its
    // state can be watched and it can be stopped later.
    cupsd_.start(cupsd, {"-f", "-c", d.filePath("cupsd.conf"), "-s", d.filePath("cups-files.conf")});
    if (!cupsd_.waitForStarted(5000))
        QSKIP("cupsd does not start here");
    // The wait ends early when the socket appears or the process is gone. The state is tested
    // again afterwards, because the end of the process also ends the wait successfully.
    if (!QTest::qWaitFor([&] { return QFile::exists(d.filePath("cups.sock")) || cupsd_.state() != QProcess::Running; },
                         10000)
        || cupsd_.state() != QProcess::Running) {
        QFile log(d.filePath(QStringLiteral("log/error_log")));
        skipped_ = QString::fromUtf8(cupsd_.readAllStandardError())
                 + (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).trimmed() : QString());
        QSKIP(qPrintable(QStringLiteral("cupsd does not run here (exit %1): ").arg(cupsd_.exitCode()) + skipped_.right(600)));
    }
    // Placed after -p, the -E enables the queue and lets it accept jobs. Both queues start out
    // alike; cupsreject then closes "Recusa" to new jobs.
    for (const char *queue : {"Aceita", "Recusa"})
        QVERIFY(tool(lpadmin, {"-p", queue, "-v", QStringLiteral("file://%1/out/%2.prn").arg(schedulerFolder, queue), "-E",
                               "-m", "raw"}));
    QVERIFY(tool(cupsreject, {"Recusa"}));
}

void TestCupsPrinting::cleanupTestCase()
{
    // Also reached after a skip, when the scheduler may never have started. It is asked to end
    // first and killed only after 10 seconds.
    if (cupsd_.state() == QProcess::Running) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000))
            cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

void TestCupsPrinting::acceptingQueue()
{
    QVERIFY(tool(lpadmin_, {"-d", "Aceita"}));
    test::MessageRecorder user;
    DefaultPrinter printer;
    PreviewWindow p(user, printer);
    p.ShowReport(report());
    // The count is compared with an earlier one, so jobs already in the queue do not matter.
    const int before = jobCount("Aceita");
    QTest::mouseClick(test::named<QPushButton>(p, "BtnPrint"), Qt::LeftButton);
    QCOMPARE(user.texts(), QStringList());
    QVERIFY(!p.isVisible());
    QCOMPARE(jobCount("Aceita"), before + 1);
    QCOMPARE(jobTitle("Aceita"), QString::fromUtf8("Relatório de Desempenho"));
}

void TestCupsPrinting::rejectingQueue()
{
    QVERIFY(tool(lpadmin_, {"-d", "Recusa"}));
    test::MessageRecorder user;
    DefaultPrinter printer;
    PreviewWindow p(user, printer);
    p.ShowReport(report());
    QTest::mouseClick(test::named<QPushButton>(p, "BtnPrint"), Qt::LeftButton);
    // Exactly one message is expected; a second one, or another text, fails the comparison.
    QCOMPARE(user.texts(), QStringList{CannotPrint});
    QCOMPARE(jobCount("Recusa"), 0);
    QVERIFY(p.isVisible()); // as for a printer that cannot begin
}

int main(int argc, char **argv)
{
    // The print system of the test, named before anything asks for one.
    char folder[] = "/tmp/dozura-cups-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    schedulerFolder = QString::fromLatin1(folder);
    // A value starting with a slash is taken as a socket's path. The commands run by tool()
    // inherit it, so they reach this scheduler and not the system's.
    setenv("CUPS_SERVER", (std::string(folder) + "/cups.sock").c_str(), 1);
    setenv("CUPS_SERVERROOT", folder, 1);
    int status = 0;
    {
        // The inner block ends the test object, with its scheduler process, and then the
        // application before the folder is removed.
        dozura::Application app(argc, argv);
        TestCupsPrinting test;
        status = QTest::qExec(&test, argc, argv);
    }
    QDir(schedulerFolder).removeRecursively();
    return status;
}

#include "test_cupsprinting.moc"
