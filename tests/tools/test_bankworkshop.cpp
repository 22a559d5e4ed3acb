// The teacher's bank workshop through dozura-admin as a teacher runs it:
// help, bank check, preview, install, and the tool's language.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "storage/filesystem.h"
#include "storage/scramble.h"

using namespace dozura;

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

// The locale's language as a teacher's shell sets it.
QProcessEnvironment inLanguage(const QString &lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

Result admin(const QStringList &args, const QProcessEnvironment &env = inLanguage(QStringLiteral("C.UTF-8")))
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DOZURA_ADMIN), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString shipped(const char *bank)
{
    return QStringLiteral(DOZURA_BANK_DIR "/") + QLatin1String(bank) + QStringLiteral(".txt");
}

QString sourceOf(const char *bank)
{
    return qEnvironmentVariable("DOZURA_SOURCE_DIR") + QStringLiteral("/data/banks/") + QLatin1String(bank)
         + QStringLiteral(".src");
}

LineList readBank(const QString &path)
{
    LineList lines;
    ReadScrambledFile(defaultFileSystem(), path.toStdString(), lines);
    return lines;
}

void writeBank(const QString &path, const LineList &lines)
{
    WriteScrambledFile(defaultFileSystem(), path.toStdString(), lines);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestBankWorkshop : public QObject {
    Q_OBJECT

private slots:
    void helpForEveryCommand();
    void check();
    void previewWarnsOfALongLine();
    void install();
    void portugueseUnderPtBr();

private:
    QTemporaryDir dir_;
    // A CSTBEX bank with one truth value turned.
    QString damaged()
    {
        LineList lines = readBank(shipped("CSTBEX"));
        std::string values = lines.line(9);
        values[0] = values[0] == 'V' ? 'F' : 'V';
        lines.setLine(9, values);
        QDir(dir_.path()).mkpath(QStringLiteral("damaged"));
        const QString path = dir_.filePath(QStringLiteral("damaged/CSTBEX.txt"));
        writeBank(path, lines);
        return path;
    }
};

void TestBankWorkshop::helpForEveryCommand()
{
    const Result top = admin({QStringLiteral("--help")});
    QCOMPARE(top.code, 0);
    QStringList commands;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("(?m)^  ([a-z][a-z-]*) ")).globalMatch(top.out))
        commands << m.captured(1);
    QVERIFY(commands.contains(QStringLiteral("bank")));
    QList<QStringList> calls;
    for (const QString &c : commands)
        calls << QStringList{c, QStringLiteral("--help")} << QStringList{c, QStringLiteral("-h")};
    for (const char *sub : {"build", "check", "dump", "preview", "install"})
        calls << QStringList{QStringLiteral("bank"), QLatin1String(sub), QStringLiteral("--help")};
    for (const QStringList &call : calls) {
        const Result r = admin(call);
        QVERIFY2(r.code == 0, qPrintable(call.join(u' ') + QStringLiteral(": ") + r.err));
        QVERIFY2(r.out.startsWith(QStringLiteral("Usage: dozura-admin")), qPrintable(call.join(u' ')));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    }
}

void TestBankWorkshop::check()
{
    // Every shipped bank is right.
    QStringList banks;
    for (const char *b : {"CSTEEX", "CSSEEX", "CSTBEX", "CSDEEX", "CPTEEX", "CPSEEX", "CPDEEX"})
        banks << shipped(b);
    const Result right = admin(QStringList{QStringLiteral("bank"), QStringLiteral("check")} + banks);
    QCOMPARE(right.code, 0);
    QCOMPARE(right.out.count(QStringLiteral(": right, every exercise checked\n")), 7);

    // A damaged bank: the wrong value, at its line of the bank file.
    const QString bad = damaged();
    const Result damagedBank = admin({QStringLiteral("bank"), QStringLiteral("check"), shipped("CSTEEX"), bad});
    QCOMPARE(damagedBank.code, 1);
    QVERIFY2(damagedBank.out.contains(shipped("CSTEEX") + QStringLiteral(": right")), qPrintable(damagedBank.out));
    QVERIFY2(damagedBank.err.startsWith(bad + QStringLiteral(":1: exercise 1 is not valid: values: cell 1")),
             qPrintable(damagedBank.err));

    // A proof bank under a truth-table bank's name.
    const QString wrongKind = dir_.filePath(QStringLiteral("CSTBEX.txt"));
    QVERIFY(QFile::copy(shipped("CSDEEX"), wrongKind));
    const Result kind = admin({QStringLiteral("bank"), QStringLiteral("check"), wrongKind});
    QCOMPARE(kind.code, 1);
    QVERIFY2(kind.err.contains(wrongKind + QStringLiteral(":1: the bank has ")), qPrintable(kind.err));
    QVERIFY(!kind.out.contains(QStringLiteral("right")));

    // A name that is no bank's.
    const Result unnamed = admin({QStringLiteral("bank"), QStringLiteral("check"), dir_.filePath(QStringLiteral("x.txt"))});
    QCOMPARE(unnamed.code, 1);
    QVERIFY(unnamed.err.contains(QStringLiteral("the kind of bank is told by its name")));
}

void TestBankWorkshop::previewWarnsOfALongLine()
{
    QFile shippedSource(sourceOf("CSTEEX"));
    QVERIFY(shippedSource.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shippedSource.readAll());
    const QString line = QStringLiteral("text1: Sendo P = \"Ana estuda\" e Q = \"Bruno trabalha\",");
    QVERIFY(text.contains(line));
    text.replace(text.indexOf(line), line.size(),
                 line + QStringLiteral(" as duas frases que o aluno lê hoje com muita calma e atenção nesta longa "
                                       "tradução,"));
    const qsizetype number = text.left(text.indexOf(line)).count(u'\n') + 1;
    const QString source = dir_.filePath(QStringLiteral("CSTEEX.src"));
    QFile out(source);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();

    const QString pictures = dir_.filePath(QStringLiteral("preview"));
    const Result r = admin({QStringLiteral("bank"), QStringLiteral("preview"), source, pictures});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QStringList warnings = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.front().startsWith(source + QStringLiteral(":%1: warning: exercise 1: the text does not fit on "
                                                                  "one line of the screen")
                                                      .arg(number)),
             qPrintable(warnings.front()));
    // One picture of each exercise, of the whole window.
    for (int n = 1; n <= 12; ++n) {
        const QImage picture(QDir(pictures).filePath(QStringLiteral("exercise-%1.png").arg(n, 2, 10, QLatin1Char('0'))));
        QVERIFY2(!picture.isNull(), qPrintable(QString::number(n)));
        QVERIFY(picture.width() > 600);
    }
    // The build gives the same warning, and still builds.
    const QString bank = dir_.filePath(QStringLiteral("CSTEEX.txt"));
    const Result built = admin({QStringLiteral("bank"), QStringLiteral("build"), source, bank});
    QCOMPARE(built.code, 0);
    QVERIFY(built.out.contains(warnings.front()));
    // The shipped bank itself draws without a warning.
    const Result plain = admin({QStringLiteral("bank"), QStringLiteral("preview"), shipped("CSTEEX"),
                                dir_.filePath(QStringLiteral("plain"))});
    QCOMPARE(plain.code, 0);
    QCOMPARE(plain.out, QString());
}

void TestBankWorkshop::install()
{
    QTemporaryDir folder;
    const Result r = admin({QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--to"), folder.path(),
                            shipped("CSTEEX"), shipped("CPDEEX")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("CSTEEX.txt"))), bytesOf(shipped("CSTEEX")));
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("CPDEEX.txt"))), bytesOf(shipped("CPDEEX")));

    // One bank that is not right: nothing is installed, not even the right one.
    QTemporaryDir other;
    const Result refused = admin({QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--to"),
                                  other.path(), shipped("CSTEEX"), damaged()});
    QCOMPARE(refused.code, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("nothing installed: a bank is not right")), qPrintable(refused.err));
    QVERIFY(QDir(other.path()).entryList(QDir::Files).isEmpty());
}

void TestBankWorkshop::portugueseUnderPtBr()
{
    const QString bad = damaged();
    const QStringList call{QStringLiteral("bank"), QStringLiteral("check"), bad};
    const Result english = admin(call, inLanguage(QStringLiteral("C")));
    const Result portuguese = admin(call, inLanguage(QStringLiteral("pt_BR.UTF-8")));
    QCOMPARE(english.code, 1);
    QCOMPARE(portuguese.code, 1);
    const QString cell = bad + QStringLiteral(":1: ");
    QVERIFY2(english.err.startsWith(cell + QStringLiteral("exercise 1 is not valid: values: cell 1 (column 1")),
             qPrintable(english.err));
    QVERIFY2(portuguese.err.startsWith(cell + QStringLiteral("o exercício 1 não é válido: values: a célula 1 (coluna 1")),
             qPrintable(portuguese.err));
    // The help, and a source's fault as the build tells it.
    QVERIFY(admin({QStringLiteral("--help")}, inLanguage(QStringLiteral("pt_BR.UTF-8")))
                .out.startsWith(QStringLiteral("Uso: dozura-admin COMANDO [ARGUMENTOS]")));
    const QString empty = dir_.filePath(QStringLiteral("empty.src"));
    QFile(empty).open(QIODevice::WriteOnly);
    const Result build = admin({QStringLiteral("bank"), QStringLiteral("build"), empty,
                                dir_.filePath(QStringLiteral("empty.txt"))},
                               inLanguage(QStringLiteral("pt_BR.UTF-8")));
    QCOMPARE(build.err, empty + QStringLiteral(":1: a fonte está vazia: a primeira linha deve ser 'bank: NOME'\n"));
    // The class list's header.
    const QString disk = dir_.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    QCOMPARE(admin({QStringLiteral("new-disk"), disk}).code, 0);
    QVERIFY(admin({QStringLiteral("class"), disk}, inLanguage(QStringLiteral("pt_BR.UTF-8")))
                .out.startsWith(QStringLiteral("sobrenome,nome,sentencial_resolvidos,")));
    QVERIFY(admin({QStringLiteral("class"), disk}).out.startsWith(QStringLiteral("surname,first_name,")));
}

QTEST_GUILESS_MAIN(TestBankWorkshop)
#include "test_bankworkshop.moc"
