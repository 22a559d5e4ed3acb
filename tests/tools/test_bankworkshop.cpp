// The teacher's bank workshop through dozura-admin as a teacher runs it:
// help, bank check, preview, install, and the tool's language.

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>
#include <map>
#include <set>

#include "storage/filesystem.h"
#include "tests/support/admintool.h"
#include "storage/scramble.h"

using namespace dozura;

namespace {

using Result = test::ToolResult;
using test::inLanguage;

Result admin(const QStringList &args, const QProcessEnvironment &env = inLanguage(QStringLiteral("C.UTF-8")))
{
    return test::runTool(QStringLiteral(DOZURA_ADMIN), args, env);
}

#ifndef Q_OS_WIN
// The tool run in a folder of the teacher's, as a shell there runs it.
Result adminIn(const QString &folder, const QStringList &args, const QProcessEnvironment &env)
{
    const QByteArray path = QFile::encodeName(folder);
    return test::runTool(QStringLiteral(DOZURA_ADMIN), args, env, [path] {
        if (::chdir(path.constData()) != 0)
            ::_exit(127);
    });
}

// An X display number with no server behind it: no socket and no lock.
int freeDisplay()
{
    for (int n = 90; n < 190; ++n)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return n;
    return -1;
}

// A socket where an X server would listen, which only records whether a
// program called on it.
class ListeningDisplay {
public:
    bool listen(const QString &path)
    {
        path_ = QFile::encodeName(path);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || std::size_t(path_.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, path_.constData(), std::size_t(path_.size()));
        return ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 && ::listen(fd_, 8) == 0;
    }
    bool called() const
    {
        pollfd p{fd_, POLLIN, 0};
        return fd_ >= 0 && ::poll(&p, 1, 0) > 0;
    }
    ~ListeningDisplay()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(path_.constData());
        }
    }

private:
    QByteArray path_;
    int fd_ = -1;
};
#endif

// The pictures of a preview folder, and whatever else lies there.
[[maybe_unused]] QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

[[maybe_unused]] QStringList twelvePictures()
{
    QStringList names;
    for (int n = 1; n <= 12; ++n)
        names << QStringLiteral("exercise-%1.png").arg(n, 2, 10, QLatin1Char('0'));
    return names;
}

// The compiled bank, the form that check and install take. The folder macro must be a string
// literal, as it is joined to the slash at compile time.
QString shipped(const char *bank)
{
    return QStringLiteral(DOZURA_BANK_DIR "/") + QLatin1String(bank) + QStringLiteral(".txt");
}

// The written source of a bank, the form that build and preview take. The source tree is found
// through an environment variable at run time; without it the path starts at /data/banks, and the
// tests that open a source themselves stop at their QVERIFY.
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

// Lets a test edit plain lines and put them back in the scrambled form, so that the tool meets a
// fault in the content and not in the encoding.
void writeBank(const QString &path, const LineList &lines)
{
    WriteScrambledFile(defaultFileSystem(), path.toStdString(), lines);
}

// A file that cannot be opened gives an empty array, so a copy that was never installed compares
// unequal to a shipped bank with content.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


// Where the sources hand a text to the translation: the arguments of these
// calls that are English templates ("say" and "tr" of the tool, "say",
// "counted", "error" and the parsers' "fail" of the compiler, a help text
// marked for later, the header names of a CSV table).
const std::map<QString, std::set<int>> &templateArguments()
{
    // Argument numbers count from 0, as Frame::argument does. For "counted" the count itself is
    // argument 0, and its two templates are 1 and 2.
    static const std::map<QString, std::set<int>> calls = {
        {QStringLiteral("say"), {0}},        {QStringLiteral("tr"), {0}},
        {QStringLiteral("counted"), {1, 2}}, {QStringLiteral("plural"), {1, 2}},
        {QStringLiteral("error"), {1}},      {QStringLiteral("fail"), {0}},
        {QStringLiteral("setError"), {0}},   {QStringLiteral("usageError"), {1}},
        {QStringLiteral("QT_TRANSLATE_NOOP"), {1}}, {QStringLiteral("headerRow"), {1}},
    };
    return calls;
}

// The English templates of one C++ source: each string literal (adjacent
// ones joined, escapes and raw strings read as the compiler reads them)
// that stands as a template argument of templateArguments(), directly or in
// a braced list there.
QStringList templatesIn(const QByteArray &code)
{
    // One open bracket around the current position. The argument number rises with each comma
    // directly inside that bracket, so commas of inner brackets do not disturb the outer call's
    // count.
    struct Frame {
        QString call; // empty for a brace or a parenthesis that calls nothing
        int argument = 0;
        bool brace = false;
    };
    std::vector<Frame> frames;
    QStringList found;
    // Kept as raw bytes until the literal ends, since a character beyond ASCII may be spelled as
    // several \x escapes that decode only together.
    QByteArray literal;
    bool inLiteral = false, lastWasLiteral = false;
    QString lastIdentifier;
    bool lastWasIdentifier = false;
    // Closes the pending literal and keeps it if it stands as a template. It looks at the frames
    // as they are now, so it must run before a bracket is popped or a comma counted.
    const auto endLiteral = [&] {
        if (!inLiteral)
            return;
        inLiteral = false;
        // Walks outwards past braces to the nearest parenthesis, and that one alone decides. In
        // headerRow(x, {"a", "b"}) the inner comma counts in the brace's frame, so the call's
        // argument stays 1 and both names are taken. In say(f("a")) the nearest call is f, and "a"
        // is left out.
        for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
            if (f->brace)
                continue;
            const auto it = templateArguments().find(f->call);
            if (it != templateArguments().end() && it->second.count(f->argument) && !literal.isEmpty())
                found << QString::fromUtf8(literal);
            break;
        }
        literal.clear();
    };
    const qsizetype n = code.size();
    // The header has no increment: each branch moves i past what it has read. Comments,
    // preprocessor lines and blanks leave the lastWas flags alone, so literals with these between
    // them are still joined.
    for (qsizetype i = 0; i < n;) {
        const char c = code[i];
        if (c == '/' && i + 1 < n && code[i + 1] == '/') {
            i = code.indexOf('\n', i);
            // A comment on the last line has no newline after it; indexOf then gives -1, and going
            // to n ends the loop instead of starting over.
            i = i < 0 ? n : i;
            continue;
        }
        if (c == '/' && i + 1 < n && code[i + 1] == '*') {
            i = code.indexOf("*/", i + 2);
            i = i < 0 ? n : i + 2;
            continue;
        }
        if (c == '#' && (i == 0 || code[i - 1] == '\n')) { // a preprocessor line
            i = code.indexOf('\n', i);
            i = i < 0 ? n : i;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Has to come before the identifier branch, which would swallow the R and leave the rest
        // to be read as an ordinary string. An R inside a longer name does not get here, as that
        // branch reads whole names.
        if (c == 'R' && i + 1 < n && code[i + 1] == '"') {
            const qsizetype open = code.indexOf('(', i);
            // The closing mark carries the delimiter between the quote and the parenthesis. For
            // R"x(ab)x" with i = 0, open is 3, the delimiter is the one character at 2, and end is
            // )x" of three characters. It is found at 6, the text is the two characters from 4,
            // and i moves on to 9.
            const QByteArray end = ')' + code.mid(i + 2, open - i - 2) + '"';
            const qsizetype close = code.indexOf(end, open);
            if (!lastWasLiteral)
                endLiteral();
            inLiteral = true;
            literal += code.mid(open + 1, close - open - 1);
            i = close + end.size();
            lastWasLiteral = true;
            lastWasIdentifier = false;
            continue;
        }
        if (c == '"') {
            if (!lastWasLiteral)
                endLiteral();
            inLiteral = true;
            // Stops on the closing quote. An escaped quote does not end it, because the escape
            // branch steps over the character after the backslash.
            for (++i; i < n && code[i] != '"'; ++i) {
                if (code[i] != '\\') {
                    literal += code[i];
                    continue;
                }
                // The letters n, t and x are turned into what they stand for; a quote or a
                // backslash falls to the last branch and is added as itself.
                const char e = code[++i];
                if (e == 'n')
                    literal += '\n';
                else if (e == 't')
                    literal += '\t';
                else if (e == 'x') {
                    // Builds one byte from at most two hex digits. For \xc3 the value is first 12,
                    // then 12 * 16 + 3 = 195. With a following \xa7 the two bytes become the
                    // single letter ç when endLiteral decodes the text as UTF-8.
                    int value = 0, digits = 0;
                    while (i + 1 < n && digits < 2 && std::isxdigit(static_cast<unsigned char>(code[i + 1]))) {
                        value = value * 16 + QByteArray(1, code[++i]).toInt(nullptr, 16);
                        ++digits;
                    }
                    literal += static_cast<char>(value);
                } else
                    literal += e;
            }
            ++i;
            lastWasLiteral = true;
            lastWasIdentifier = false;
            continue;
        }
        // From here on the token is no string, so a pending literal is complete. The call comes
        // before the bracket and comma handling below: at the closing parenthesis of say("a") the
        // frame of say is still on the stack.
        endLiteral();
        lastWasLiteral = false;
        if (c == '\'') { // a character literal, which may be a quote
            // Steps over the whole literal, three characters for 'a' and four for '\n'. Without
            // this a '"' would open a string and a '(' would push a frame that nothing closes.
            i += code[i + 1] == '\\' ? 4 : 3;
            lastWasIdentifier = false;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const qsizetype start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '_'))
                ++i;
            // Only the last name before a parenthesis counts, so tool.say(...) and ns::say(...)
            // are both taken as calls of say.
            lastIdentifier = QString::fromLatin1(code.mid(start, i - start));
            lastWasIdentifier = true;
            continue;
        }
        // A parenthesis that follows no name gets an empty call, which is not in the table, so a
        // literal directly in it is not collected. Square brackets count as braces: endLiteral
        // looks through them, and their commas stay their own.
        if (c == '(')
            frames.push_back({lastWasIdentifier ? lastIdentifier : QString(), 0, false});
        else if (c == '{' || c == '[')
            frames.push_back({QString(), 0, true});
        else if ((c == ')' || c == '}' || c == ']') && !frames.empty())
            frames.pop_back();
        else if (c == ',' && !frames.empty())
            ++frames.back().argument;
        // Cleared after the test for '(' above, which needs it. A second parenthesis, as in
        // f(x)("a"), therefore does not pass for another call of f.
        lastWasIdentifier = false;
        ++i;
    }
    endLiteral();
    return found;
}

// The sources that the Portuguese translation translates, by context.
std::map<QString, QSet<QString>> portugueseSources()
{
    std::map<QString, QSet<QString>> out;
    QFile file(qEnvironmentVariable("DOZURA_SOURCE_DIR") + QStringLiteral("/tools/admin/i18n/dozura-admin_pt_BR.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const bool unfinished = xml.attributes().value(QStringLiteral("type")) == u"unfinished";
            if (!xml.readElementText().isEmpty() && !unfinished)
                out[context].insert(source);
        }
    }
    return out;
}
// refused run by `tool` on a disk of its own whose log holds one refused
// answer to a proof and one to a translation; `banks`, when given, is
// named with --banks.
Result refusedOnADisk(const QString &tool, const QString &disk, const QString &banks = QString())
{
    if (!QDir().mkpath(disk))
        return {};
    LineList answers;
    answers.lines().push_back("2026-05-04|CPDEEX|1|3|P//1 MP");
    answers.lines().push_back("2026-05-04|CSTEEX|1||Ana estuda.");
    writeBank(disk + QStringLiteral("/respostas.txt"), answers);
    QStringList call{QStringLiteral("refused")};
    if (!banks.isEmpty())
        call << QStringLiteral("--banks") << banks;
    return test::runTool(tool, call << disk, inLanguage(QStringLiteral("C.UTF-8")));
}

} // namespace

class TestBankWorkshop : public QObject {
    Q_OBJECT

private slots:
    void helpForEveryCommand();
    void check();
    void previewWarnsOfALongLine();
    void previewRelativeFolderOffAnyDisplay_data();
    void previewRelativeFolderOffAnyDisplay();
    void previewPicturesReplacedWhole();
    void buildWarningsSaySo();
    void install();
    void installBesideTheShippedBanks();
    void installNeedsRoot();
    void installInTheLaboratoryFolder();
    void portugueseUnderPtBr();
    void portugueseFileFaults();
    void noRuntimeFolderNotes();
    void everyTemplateHasItsPortuguese();
    void oneMessageOfEachKind_data();
    void oneMessageOfEachKind();

private:
    // Lives as long as the test object and removes its content when destroyed, so fixtures need no
    // clean-up of their own.
    QTemporaryDir dir_;
    // A CSTBEX bank with one truth value turned.
    QString damaged()
    {
        LineList lines = readBank(shipped("CSTBEX"));
        std::string values = lines.line(9);
        // Any first letter other than V becomes V, so the value always changes. It is the first
        // character of the line, and the tests expect the fault to be reported as cell 1 of
        // exercise 1.
        values[0] = values[0] == 'V' ? 'F' : 'V';
        lines.setLine(9, values);
        // The file must keep the name CSTBEX.txt, as the tool tells the kind of bank by its name.
        // A folder of its own keeps it apart from the CSTBEX.txt that check() puts directly in
        // dir_. Later calls write the same file again.
        QDir(dir_.path()).mkpath(QStringLiteral("damaged"));
        const QString path = dir_.filePath(QStringLiteral("damaged/CSTBEX.txt"));
        writeBank(path, lines);
        return path;
    }
};

// Takes the command names from the tool's own top help, so a command listed there is tested
// without being added here. The subcommands of bank are not read from it and are listed by hand.
void TestBankWorkshop::helpForEveryCommand()
{
    const Result top = admin({QStringLiteral("--help")});
    QCOMPARE(top.code, 0);
    QStringList commands;
    // Matches a line that begins with exactly two spaces, then a lower-case name and a space; text
    // indented more deeply does not match, since a letter must come third.
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("(?m)^  ([a-z][a-z-]*) ")).globalMatch(top.out))
        commands << m.captured(1);
    // Guards the pattern: if the layout of the help changed so that nothing matched, the loop
    // below would otherwise pass with the bank subcommands alone.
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
        // Help that was asked for belongs on standard output, so nothing may appear on standard
        // error.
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
    // Both banks go in one call: the right one must still be reported as right while the damaged
    // one sets the exit code to 1.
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
    // A line that fits the panel's width, but not beside the answer log that
    // shows after the first wrong answer (about 58 characters there).
    const QString second = QStringLiteral("text1: Sendo P = \"Carlos está em casa\",");
    QVERIFY(text.contains(second));
    text.replace(text.indexOf(second), second.size(), second + QStringLiteral(" numa tarde de sábado bem chuvosa,"));
    const qsizetype secondNumber = text.left(text.indexOf(second)).count(u'\n') + 1;
    const QString source = dir_.filePath(QStringLiteral("CSTEEX.src"));
    QFile out(source);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();

    const QString pictures = dir_.filePath(QStringLiteral("preview"));
    const Result r = admin({QStringLiteral("bank"), QStringLiteral("preview"), source, pictures});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QStringList warnings = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(warnings.size(), 2);
    QVERIFY2(warnings.front().startsWith(source + QStringLiteral(":%1: warning: exercise 1: the text does not fit on "
                                                                  "one line of the screen (")
                                                      .arg(number)),
             qPrintable(warnings.front()));
    QVERIFY2(warnings.back().startsWith(source + QStringLiteral(":%1: warning: exercise 2: the text does not fit on "
                                                                 "one line of the screen once the answer log shows, "
                                                                 "after the first wrong answer (2 lines at its font, "
                                                                 "about 5")
                                                     .arg(secondNumber)),
             qPrintable(warnings.back()));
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
    QVERIFY(built.out.contains(warnings.back()));
    // Every shipped bank draws without a warning: no text wraps and no
    // formula is broken on any screen (a table header breaks between the
    // halves of its formula, which is its layout).
    for (const char *name : {"CSTEEX", "CSSEEX", "CSTBEX", "CSDEEX", "CPTEEX", "CPSEEX", "CPDEEX"}) {
        const Result plain = admin({QStringLiteral("bank"), QStringLiteral("preview"), sourceOf(name),
                                    dir_.filePath(QStringLiteral("plain-") + QLatin1String(name))});
        QVERIFY2(plain.code == 0, qPrintable(plain.err));
        QVERIFY2(plain.out.isEmpty(), qPrintable(plain.out));
    }
}

void TestBankWorkshop::previewRelativeFolderOffAnyDisplay_data()
{
    QTest::addColumn<QString>("display"); // "none", "dead", "listening" (a socket that records a call) or "live"
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM as the session has it
    QTest::newRow("no display") << "none" << "";
    QTest::newRow("a display that is gone") << "dead" << "";
    QTest::newRow("a display that is gone, X asked for") << "dead" << "xcb";
    QTest::newRow("a display that answers") << "listening" << "";
    QTest::newRow("a live X server") << "live" << "";
}

// bank preview and bank build as FORMAT.md shows them, with folders named
// relative to where the teacher runs the tool, paint off any screen:
// whatever display the session names, no window opens on it and the width
// checks measure the same.
void TestBankWorkshop::previewRelativeFolderOffAnyDisplay()
{
#ifdef Q_OS_WIN
    QSKIP("an X display and a shell's folder are of the POSIX systems");
#else
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QProcessEnvironment env = inLanguage(QStringLiteral("C.UTF-8"));
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    ListeningDisplay listener;
    QProcess server;
    const int number = freeDisplay();
    if (display != u"none") {
        QVERIFY(number > 0);
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
    }
    if (display == u"listening") {
        QDir().mkpath(QStringLiteral("/tmp/.X11-unix"));
        if (!listener.listen(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            QSKIP("no X socket can be made in /tmp/.X11-unix here");
    } else if (display == u"live") {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed");
        server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x1024x24")});
        QVERIFY(server.waitForStarted());
        QDeadlineTimer ready(10000);
        while (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) && !ready.hasExpired())
            QThread::msleep(50);
        QVERIFY(QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)));
    }

    // The teacher's folder, with a source holding one line too long for the
    // screen: the same warning whatever the display.
    QTemporaryDir teacher;
    QFile shippedSource(sourceOf("CSTEEX"));
    QVERIFY(shippedSource.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shippedSource.readAll());
    const QString line = QStringLiteral("text1: Sendo P = \"Ana estuda\" e Q = \"Bruno trabalha\",");
    text.replace(line, line + QStringLiteral(" as duas frases que o aluno lê hoje com muita calma e atenção nesta "
                                             "longa tradução,"));
    QFile source(teacher.filePath(QStringLiteral("CSTEEX.src")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(text.toUtf8());
    source.close();

    const Result preview = adminIn(teacher.path(), {QStringLiteral("bank"), QStringLiteral("preview"),
                                                   QStringLiteral("CSTEEX.src"), QStringLiteral("prev-cste")},
                                   env);
    QVERIFY2(preview.code == 0, qPrintable(preview.err));
    QCOMPARE(preview.err, QString());
    QCOMPARE(entriesOf(teacher.filePath(QStringLiteral("prev-cste"))), twelvePictures());
    QVERIFY2(preview.out.startsWith(QStringLiteral("CSTEEX.src:6: warning: exercise 1: the text does not fit on one "
                                                   "line of the screen (2 lines")),
             qPrintable(preview.out));
    QCOMPARE(preview.out.count(u'\n'), 1);
    const QImage first(teacher.filePath(QStringLiteral("prev-cste/exercise-01.png")));
    QVERIFY(first.width() > 600);

    const Result build = adminIn(teacher.path(), {QStringLiteral("bank"), QStringLiteral("build"),
                                                 QStringLiteral("CSTEEX.src"), QStringLiteral("CSTEEX.txt")},
                                 env);
    QVERIFY2(build.code == 0, qPrintable(build.err));
    QVERIFY2(build.out.contains(preview.out), qPrintable(build.out));
    QVERIFY(QFileInfo(teacher.filePath(QStringLiteral("CSTEEX.txt"))).isFile());

    if (display == u"listening") {
        QVERIFY2(!listener.called(), "the tool called on the session's display");
    }
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished(10000);
    }
#endif
}

// Each picture is put in place whole, through the same atomic replace as
// every other file of the tool: a link or a folder at a picture's name is
// refused before anything is written, and a preview that cannot finish
// leaves no file of its own behind.
void TestBankWorkshop::previewPicturesReplacedWhole()
{
#ifdef Q_OS_WIN
    QSKIP("its first case is a link: a link case Wine cannot show");
#else
    QTemporaryDir teacher;
    const QString out = teacher.filePath(QStringLiteral("prev"));
    QVERIFY(QDir().mkpath(out));
    const QString elsewhere = teacher.filePath(QStringLiteral("elsewhere.png"));
    QVERIFY(QFile::link(elsewhere, out + QStringLiteral("/exercise-03.png")));
    const QStringList call{QStringLiteral("bank"), QStringLiteral("preview"), sourceOf("CSTEEX"), out};
    const Result linked = admin(call);
    QCOMPARE(linked.code, 1);
    QVERIFY2(linked.err.contains(out + QStringLiteral("/exercise-03.png: not a picture of an earlier preview")),
             qPrintable(linked.err));
    QVERIFY(!QFileInfo::exists(elsewhere));
    QCOMPARE(entriesOf(out), QStringList{QStringLiteral("exercise-03.png")});
    QCOMPARE(entriesOf(teacher.path()), QStringList{QStringLiteral("prev")});

    // A folder at a picture's name: nothing written either.
    QVERIFY(QFile::remove(out + QStringLiteral("/exercise-03.png")));
    QVERIFY(QDir().mkpath(out + QStringLiteral("/exercise-07.png")));
    QCOMPARE(admin(call).code, 1);
    QCOMPARE(entriesOf(out), QStringList{QStringLiteral("exercise-07.png")});

    // A folder that cannot be made (a file stands in its way): the reason.
    QFile plain(teacher.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const Result blocked = admin({QStringLiteral("bank"), QStringLiteral("preview"), sourceOf("CSTEEX"),
                                  teacher.filePath(QStringLiteral("plain/prev"))});
    QCOMPARE(blocked.code, 1);
    QVERIFY2(blocked.err.contains(QStringLiteral("plain/prev: the folder could not be made (")),
             qPrintable(blocked.err));

    // An earlier preview's pictures are replaced, and nothing else is left.
    QVERIFY(QDir(out).rmdir(QStringLiteral("exercise-07.png")));
    QFile earlier(out + QStringLiteral("/exercise-01.png"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    QCOMPARE(admin(call).code, 0);
    QCOMPARE(entriesOf(out), twelvePictures());
    QVERIFY(!QImage(out + QStringLiteral("/exercise-01.png")).isNull());
#endif
}

// What does not stop a build is said to be a warning, in the tool's
// language; the rare forms left out are counted in one line unless asked for.
void TestBankWorkshop::buildWarningsSaySo()
{
    const QString source = sourceOf("CSTEEX");
    const QStringList build{QStringLiteral("bank"), QStringLiteral("build"), source, dir_.filePath(QStringLiteral("w.txt"))};
    const Result listed = admin(QStringList(build) << QStringLiteral("--verbose"));
    QCOMPARE(listed.code, 0);
    const QStringList forms = listed.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(forms.size() > 1);
    const QRegularExpression formLine(QRegularExpression::escape(source)
                                      + QStringLiteral(":\\d+: warning: exercise \\d+, over the cap of 32 answers, not stored: '.+'$"));
    for (const QString &f : forms)
        QVERIFY2(formLine.match(f).hasMatch(), qPrintable(f));

    const Result plain = admin(build);
    QCOMPARE(plain.code, 0);
    QCOMPARE(plain.out, source + QStringLiteral(": warning: %1 rare forms over the cap, not stored (--verbose lists them)\n")
                                     .arg(forms.size()));
    const Result portuguese = admin(build, inLanguage(QStringLiteral("pt_BR.UTF-8")));
    QCOMPARE(portuguese.out, source + QStringLiteral(": aviso: %1 formas raras além do limite, não guardadas "
                                                     "(--verbose as lista)\n")
                                          .arg(forms.size()));
    const Result portugueseList = admin(QStringList(build) << QStringLiteral("--verbose"),
                                        inLanguage(QStringLiteral("pt_BR.UTF-8")));
    QVERIFY2(portugueseList.out.contains(QStringLiteral(": aviso: exercício ")), qPrintable(portugueseList.out));

    // A symbolization that leaves the five-form rule: built, with a warning.
    QFile shippedSymbolizations(sourceOf("CSSEEX"));
    QVERIFY(shippedSymbolizations.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shippedSymbolizations.readAll());
    const QString second = QStringLiteral("answer: P & Q\nanswer: Q & P\n");
    QVERIFY(text.contains(second));
    const qsizetype at = text.indexOf(second);
    text.replace(at, second.size(), QStringLiteral("answer: P & Q\n"));
    const QString noteAt = QStringLiteral(":%1: ").arg(text.left(at).count(u'\n') + 1);
    const QString symbolizations = dir_.filePath(QStringLiteral("CSSEEX.src"));
    QFile out(symbolizations);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    const QStringList left{QStringLiteral("bank"), QStringLiteral("build"), symbolizations,
                           dir_.filePath(QStringLiteral("CSSEEX.txt"))};
    const Result note = admin(left);
    QCOMPARE(note.code, 0);
    QCOMPARE(note.out, symbolizations + noteAt
                           + QStringLiteral("warning: 'Q & P' is left out: the five-form rule takes it from the first "
                                            "answer 'P & Q' as answer 2\n"));
    const Result portugueseNote = admin(left, inLanguage(QStringLiteral("pt_BR.UTF-8")));
    QVERIFY2(portugueseNote.out.startsWith(symbolizations + noteAt + QStringLiteral("aviso: ")),
             qPrintable(portugueseNote.out));
}

void TestBankWorkshop::install()
{
    QTemporaryDir folder;
    const Result r = admin({QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--to"), folder.path(),
                            shipped("CSTEEX"), shipped("CPDEEX")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // Compared byte for byte: an installed bank has to be an exact copy of the file given.
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("CSTEEX.txt"))), bytesOf(shipped("CSTEEX")));
    QCOMPARE(bytesOf(folder.filePath(QStringLiteral("CPDEEX.txt"))), bytesOf(shipped("CPDEEX")));

    // One bank that is not right: nothing is installed, not even the right one.
    QTemporaryDir other;
    // The right bank is named first on purpose of the check: a tool that copied each bank as soon
    // as it was checked would leave CSTEEX.txt behind, and the empty folder below would not hold.
    const Result refused = admin({QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--to"),
                                  other.path(), shipped("CSTEEX"), damaged()});
    QCOMPARE(refused.code, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("nothing installed: a bank is not right")), qPrintable(refused.err));
    QVERIFY(QDir(other.path()).entryList(QDir::Files).isEmpty());
}

// The teacher's banks go to a folder of their own, which no package owns,
// all of them or none; --list tells which bank each program reads and
// --remove goes back to the shipped one. The machine is an installed layout
// in a temporary folder: the tool in ROOT/usr/bin, the programs' banks in
// ROOT/usr/share/dozura-a and dozura-c.
void TestBankWorkshop::installBesideTheShippedBanks()
{
#ifdef Q_OS_WIN
    QSKIP("the packages' layout (usr/bin, usr/share) is the Linux build's");
#else
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("usr/bin"))));
    const QString tool = root.filePath(QStringLiteral("usr/bin/dozura-admin"));
    QVERIFY(QFile::copy(QStringLiteral(DOZURA_ADMIN), tool));
    const QStringList kinds{QStringLiteral("CSTEEX"), QStringLiteral("CSSEEX"), QStringLiteral("CSTBEX"),
                            QStringLiteral("CSDEEX"), QStringLiteral("CPTEEX"), QStringLiteral("CPSEEX"),
                            QStringLiteral("CPDEEX")};
    std::map<QString, QByteArray> package; // every file of the two packages' banks, as shipped
    for (const char *program : {"dozura-a", "dozura-c"}) {
        const QString share = root.filePath(QStringLiteral("usr/share/") + QLatin1String(program));
        QVERIFY(QDir().mkpath(share));
        for (const QString &kind : kinds) {
            QVERIFY(QFile::copy(shipped(kind.toLatin1().constData()), share + u'/' + kind + QStringLiteral(".txt")));
            package[share + u'/' + kind + QStringLiteral(".txt")] = bytesOf(share + u'/' + kind + QStringLiteral(".txt"));
        }
    }
    // A bank of the teacher's, in the teacher's folder.
    QDir(dir_.path()).mkpath(QStringLiteral("teacher"));
    const QString mine = dir_.filePath(QStringLiteral("teacher/CSTEEX.txt"));
    QVERIFY(QFile::copy(shipped("CSTEEX"), mine));
    const QStringList call{QStringLiteral("bank"), QStringLiteral("install"), mine, shipped("CPDEEX")};
    const Result installed = test::runTool(tool, call, inLanguage(QStringLiteral("C.UTF-8")));
    QVERIFY2(installed.code == 0, qPrintable(installed.err));
    for (const char *program : {"dozura-a", "dozura-c"}) {
        const QString local = root.filePath(QStringLiteral("var/lib/") + QLatin1String(program) + QStringLiteral("/banks"));
        QVERIFY2(installed.out.contains(local + QStringLiteral("/CSTEEX.txt: installed")), qPrintable(installed.out));
        QCOMPARE(bytesOf(local + QStringLiteral("/CSTEEX.txt")), bytesOf(mine));
        QCOMPARE(bytesOf(local + QStringLiteral("/CPDEEX.txt")), bytesOf(shipped("CPDEEX")));
    }
    // The package's files are as they were shipped (what dpkg -V compares).
    for (const auto &[path, bytes] : package)
        QVERIFY2(bytesOf(path) == bytes, qPrintable(path));

    const Result list = test::runTool(tool, {QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--list")},
                                      inLanguage(QStringLiteral("C.UTF-8")));
    QCOMPARE(list.code, 0);
    QVERIFY2(list.out.startsWith(QStringLiteral("dozura-a:\n  CSTEEX.txt  %1 (the teacher's, installed with bank install)\n"
                                                "  CSSEEX.txt  %2 (shipped with the package)\n")
                                     .arg(root.filePath(QStringLiteral("var/lib/dozura-a/banks/CSTEEX.txt")),
                                          root.filePath(QStringLiteral("usr/share/dozura-a/CSSEEX.txt")))),
             qPrintable(list.out));
    QVERIFY(list.out.contains(QStringLiteral("\ndozura-c:\n")));
    QCOMPARE(list.out.count(QStringLiteral("(the teacher's")), 4);

    const Result removed = test::runTool(
        tool, {QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--remove"), QStringLiteral("CSTEEX")},
        inLanguage(QStringLiteral("pt_BR.UTF-8")));
    QCOMPARE(removed.code, 0);
    QVERIFY2(removed.out.contains(QStringLiteral("var/lib/dozura-c/banks/CSTEEX.txt: removido; o programa volta a ler ")
                                  + root.filePath(QStringLiteral("usr/share/dozura-c/CSTEEX.txt"))),
             qPrintable(removed.out));
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("var/lib/dozura-a/banks/CSTEEX.txt"))));
    QVERIFY(QFile::exists(root.filePath(QStringLiteral("var/lib/dozura-a/banks/CPDEEX.txt"))));
    for (const auto &[path, bytes] : package)
        QVERIFY2(bytesOf(path) == bytes, qPrintable(path));
    const Result again = test::runTool(tool, {QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--list")},
                                       inLanguage(QStringLiteral("C.UTF-8")));
    QCOMPARE(again.out.count(QStringLiteral("(the teacher's")), 2);
    const Result wrongKind = test::runTool(
        tool, {QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--remove"), QStringLiteral("XYZ")},
        inLanguage(QStringLiteral("C.UTF-8")));
    QCOMPARE(wrongKind.code, 2);

    // refused judges by the banks the installed program reads, wherever it
    // is run: no --banks needed.
    const Result judged = refusedOnADisk(tool, dir_.filePath(QStringLiteral("installed-disk")));
    QCOMPARE(judged.code, 0);
    QCOMPARE(judged.err, QString());
    QVERIFY2(judged.out.contains(QStringLiteral("Ana estuda.")), qPrintable(judged.out));

    // All or nothing: when one bank cannot be written (a folder stands at
    // its name in dozura-c's folder), the banks put before it are put back
    // as they were, in both programs' folders.
    const QString cLocal = root.filePath(QStringLiteral("var/lib/dozura-c/banks"));
    QVERIFY(QFile::remove(cLocal + QStringLiteral("/CPDEEX.txt")));
    QVERIFY(QDir(cLocal).mkdir(QStringLiteral("CPDEEX.txt")));
    const QByteArray aBefore = bytesOf(root.filePath(QStringLiteral("var/lib/dozura-a/banks/CPDEEX.txt")));
    const Result blocked = test::runTool(tool, call, inLanguage(QStringLiteral("C.UTF-8")));
    QCOMPARE(blocked.code, 1);
    QVERIFY2(blocked.err.contains(QStringLiteral("nothing installed")), qPrintable(blocked.err));
    QCOMPARE(blocked.out, QString());
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("var/lib/dozura-a/banks/CSTEEX.txt"))));
    QVERIFY(!QFile::exists(cLocal + QStringLiteral("/CSTEEX.txt")));
    QCOMPARE(bytesOf(root.filePath(QStringLiteral("var/lib/dozura-a/banks/CPDEEX.txt"))), aBefore);
    QCOMPARE(entriesOf(cLocal), QStringList{QStringLiteral("CPDEEX.txt")});
    QCOMPARE(entriesOf(root.filePath(QStringLiteral("var/lib/dozura-a/banks"))), QStringList{QStringLiteral("CPDEEX.txt")});
#endif
}

// On Windows the laboratory's folder holds the programs, the tool and the
// shipped banks together; the teacher's banks go into its folder banks,
// which the programs read first, and the shipped ones stay as they were,
// so that --remove goes back to them rather than taking away the only bank
// of its kind. The folder has a non-ASCII name, as a teacher's may.
void TestBankWorkshop::installInTheLaboratoryFolder()
{
#ifndef Q_OS_WIN
    QSKIP("the laboratory's folder is the Windows build's layout");
#else
    QTemporaryDir root;
    const QString lab = root.filePath(QStringLiteral("Laboratório"));
    QVERIFY(QDir().mkpath(lab));
    const QString tool = lab + QStringLiteral("/dozura-admin.exe");
    QVERIFY(QFile::copy(QStringLiteral(DOZURA_ADMIN), tool));
    for (const char *program : {"dozura-a.exe", "dozura-c.exe"}) {
        QFile exe(lab + u'/' + QLatin1String(program));
        QVERIFY(exe.open(QIODevice::WriteOnly));
    }
    const QStringList kinds{QStringLiteral("CSTEEX"), QStringLiteral("CPDEEX")};
    std::map<QString, QByteArray> package;
    for (const QString &kind : kinds) {
        const QString file = lab + u'/' + kind + QStringLiteral(".txt");
        QVERIFY(QFile::copy(shipped(kind.toLatin1().constData()), file));
        package[file] = bytesOf(file);
    }
    QDir(dir_.path()).mkpath(QStringLiteral("teacher"));
    const QString mine = dir_.filePath(QStringLiteral("teacher/CSTEEX.txt"));
    QVERIFY(QFile::copy(shipped("CSTEEX"), mine));
    const QString local = lab + QStringLiteral("/banks");

    const Result installed =
        test::runTool(tool, {QStringLiteral("bank"), QStringLiteral("install"), mine}, inLanguage(QStringLiteral("C.UTF-8")));
    QVERIFY2(installed.code == 0, qPrintable(installed.err));
    QCOMPARE(installed.out.count(QStringLiteral(": installed")), 1);
    QCOMPARE(bytesOf(local + QStringLiteral("/CSTEEX.txt")), bytesOf(mine));
    QCOMPARE(entriesOf(local), QStringList{QStringLiteral("CSTEEX.txt")});
    for (const auto &[path, bytes] : package)
        QVERIFY2(bytesOf(path) == bytes, qPrintable(path));

    const Result list = test::runTool(tool, {QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--list")},
                                      inLanguage(QStringLiteral("C.UTF-8")));
    QCOMPARE(list.code, 0);
    // Both programs read the one folder: it is listed once.
    QVERIFY2(list.out.startsWith(QStringLiteral("dozura-a, dozura-c:\n  CSTEEX.txt  %1 (the teacher's, installed with bank "
                                                "install)\n  CSSEEX.txt  %2 (shipped with the package)\n")
                                     .arg(QDir::toNativeSeparators(local) + QStringLiteral("\\CSTEEX.txt"),
                                          QDir::toNativeSeparators(lab) + QStringLiteral("\\CSSEEX.txt"))),
             qPrintable(list.out));
    QCOMPARE(list.out.count(QStringLiteral("(the teacher's")), 1);
    QCOMPARE(list.out.count(QStringLiteral("(shipped with")), 6);

    // refused judges by the banks the laboratory's programs read, wherever
    // it is run: no --banks needed.
    const Result judged = refusedOnADisk(tool, dir_.filePath(QStringLiteral("lab-disk")));
    QCOMPARE(judged.code, 0);
    QCOMPARE(judged.err, QString());
    QVERIFY2(judged.out.contains(QStringLiteral("Ana estuda.")), qPrintable(judged.out));
    QCOMPARE(judged.out, refusedOnADisk(tool, dir_.filePath(QStringLiteral("lab-disk-named")), lab).out);

    const Result removed = test::runTool(
        tool, {QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--remove"), QStringLiteral("CSTEEX")},
        inLanguage(QStringLiteral("C.UTF-8")));
    QVERIFY2(removed.code == 0, qPrintable(removed.err));
    QVERIFY2(removed.out.contains(QStringLiteral("the program reads ")), qPrintable(removed.out));
    QCOMPARE(entriesOf(local), QStringList());
    for (const auto &[path, bytes] : package)
        QVERIFY2(bytesOf(path) == bytes, qPrintable(path));
    const Result again = test::runTool(
        tool, {QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--remove"), QStringLiteral("CPDEEX")},
        inLanguage(QStringLiteral("C.UTF-8")));
    QCOMPARE(again.code, 0);
    QVERIFY2(again.out.contains(QStringLiteral("no bank of the teacher's here")), qPrintable(again.out));
    for (const auto &[path, bytes] : package)
        QVERIFY2(bytesOf(path) == bytes, qPrintable(path));
#endif
}

// Installing into a folder of root's without being root: the tool says that
// it needs root, and copies nothing. The tests run as root, so the tool is
// run as the unprivileged user "nobody" where the machine lets us.
void TestBankWorkshop::installNeedsRoot()
{
#ifdef Q_OS_WIN
    QSKIP("root and its folders are of the POSIX systems");
#else
    QStringList prefix; // the command that runs the tool as an unprivileged user
    QTemporaryDir rootOwned;
    QString folder;
    if (::geteuid() == 0) {
        const QStringList asNobody{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                   QStringLiteral("--clear-groups")};
        QProcess probe;
        probe.start(QStringLiteral("setpriv"), asNobody + QStringList{QStringLiteral("id"), QStringLiteral("-u")});
        if (!probe.waitForFinished(10000) || probe.exitCode() != 0 || probe.readAllStandardOutput().trimmed() != "65534")
            QSKIP("the tests run as root and setpriv (util-linux) cannot run a command as the user nobody here");
        prefix << QStringLiteral("setpriv") << asNobody;
        // Root's folder, as the installed programs' are: readable by all,
        // writable by root alone.
        QVERIFY(QFile::setPermissions(rootOwned.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                            | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                            | QFileDevice::ExeOther));
        folder = rootOwned.path();
    } else {
        // Not root already: the root folder belongs to root.
        if (QFileInfo(QStringLiteral("/")).ownerId() != 0 || ::access("/", W_OK) == 0)
            QSKIP("no folder of root's that this user cannot write into");
        folder = QStringLiteral("/");
    }
    // The tool and the bank from a folder of the test's own that every user
    // can read, wherever the checkout lies (root's home folder is closed to
    // the user nobody): the folder of root's is then the one thing refused.
    QTemporaryDir readable;
    QVERIFY(readable.isValid());
    const auto everyoneReads = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                               | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(readable.path(), everyoneReads));
    const QString tool = readable.filePath(QStringLiteral("dozura-admin"));
    const QString bank = readable.filePath(QStringLiteral("CSTEEX.txt"));
    QVERIFY(QFile::copy(QStringLiteral(DOZURA_ADMIN), tool));
    QVERIFY(QFile::copy(shipped("CSTEEX"), bank));
    QVERIFY(QFile::setPermissions(tool, everyoneReads));
    QVERIFY(QFile::setPermissions(bank, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther));
    if (!prefix.isEmpty()) {
        QProcess runs;
        runs.start(prefix.front(), prefix.mid(1) + QStringList{tool, QStringLiteral("--help")});
        if (!runs.waitForFinished(10000) || runs.exitCode() != 0)
            QSKIP("the user nobody cannot run a copy of the tool in a folder of the test's own");
    }
    QProcess p;
    p.setProcessEnvironment(inLanguage(QStringLiteral("C")));
    p.start(prefix.isEmpty() ? tool : prefix.front(),
            (prefix.isEmpty() ? QStringList() : prefix.mid(1) + QStringList{tool})
                + QStringList{QStringLiteral("bank"), QStringLiteral("install"), QStringLiteral("--to"), folder, bank});
    QVERIFY(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(err, QStringLiteral("dozura-admin: %1: this folder belongs to root; installing banks there needs root: "
                                 "run 'sudo dozura-admin bank install ...'\n")
                      .arg(folder));
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("CSTEEX.txt"))));
#endif
}

// Runs the same calls in both languages and expects the same exit codes with different words. The
// file, the line number and the field name "values" read alike in both.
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
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement, which leaves an empty source.
    QFile(empty).open(QIODevice::WriteOnly);
    const Result build = admin({QStringLiteral("bank"), QStringLiteral("build"), empty,
                                dir_.filePath(QStringLiteral("empty.txt"))},
                               inLanguage(QStringLiteral("pt_BR.UTF-8")));
    QCOMPARE(build.err, empty + QStringLiteral(":1: a fonte está vazia: a primeira linha deve ser 'bank: NOME'\n"));
    // The class list's header.
    const QString disk = dir_.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    // Made under the default language. The two listings below read this same disk, so the header
    // follows the language of the call and not that of the disk's making.
    QCOMPARE(admin({QStringLiteral("new-disk"), disk}).code, 0);
    QVERIFY(admin({QStringLiteral("class"), disk}, inLanguage(QStringLiteral("pt_BR.UTF-8")))
                .out.startsWith(QStringLiteral("sobrenome,nome,sentencial_resolvidos,")));
    QVERIFY(admin({QStringLiteral("class"), disk}).out.startsWith(QStringLiteral("surname,first_name,")));
}

// A file the storage code cannot open or write is told in the tool's
// language, not in the program's English beside a Portuguese reason.
void TestBankWorkshop::portugueseFileFaults()
{
    QTemporaryDir folder;
    const QString bank = folder.filePath(QStringLiteral("CSTEEX.txt"));
    QVERIFY(QDir().mkpath(bank)); // a folder where the bank should be
    const QString disk = folder.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    QCOMPARE(admin({QStringLiteral("new-disk"), disk}).code, 0);
    LineList answers;
    answers.lines().push_back("2026-05-04|CSTEEX|1||Ana estuda.");
    writeBank(disk + QStringLiteral("/respostas.txt"), answers);
    const QProcessEnvironment portuguese = inLanguage(QStringLiteral("pt_BR.UTF-8"));
    const Result check = admin({QStringLiteral("bank"), QStringLiteral("check"), bank}, portuguese);
    QCOMPARE(check.code, 1);
    QCOMPARE(check.err, QStringLiteral("dozura-admin: %1: Não foi possível abrir o arquivo CSTEEX.txt\n").arg(bank));
    const Result refused = admin({QStringLiteral("refused"), QStringLiteral("--banks"), folder.path(), disk}, portuguese);
    QVERIFY2(refused.err.contains(bank + QStringLiteral(": Não foi possível abrir o arquivo CSTEEX.txt; as suas "
                                                        "respostas não são julgadas")),
             qPrintable(refused.err));
    const Result made = admin({QStringLiteral("new-disk"), QStringLiteral("/proc")}, portuguese);
    QVERIFY2(made.err.contains(QStringLiteral("/proc: Não foi possível criar o arquivo id.txt")), qPrintable(made.err));
    for (const Result &r : {check, refused, made})
        QVERIFY2(!r.err.contains(QStringLiteral("Cannot")), qPrintable(r.err));
    // In English, the program's own words.
    QCOMPARE(admin({QStringLiteral("bank"), QStringLiteral("check"), bank}).err,
             QStringLiteral("dozura-admin: %1: Cannot open file CSTEEX.txt\n").arg(bank));
}

// Run as root or under sudo, the session has no runtime folder of its own
// (XDG_RUNTIME_DIR unset, or the folder of the user who ran sudo): Qt's
// word on it is not the tool's, and no command prints it.
void TestBankWorkshop::noRuntimeFolderNotes()
{
#ifdef Q_OS_WIN
    QSKIP("runtime folders and their owners are of the POSIX systems");
#else
    QTemporaryDir folder;
    const QString disk = folder.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    QCOMPARE(admin({QStringLiteral("new-disk"), disk}).code, 0);
    QTemporaryDir othersRuntime; // a runtime folder that is not this user's
    QVERIFY(QFile::setPermissions(othersRuntime.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const bool othersFolder = ::geteuid() == 0 && ::chown(QFile::encodeName(othersRuntime.path()).constData(), 65534, 65534) == 0;
    QList<QProcessEnvironment> sessions;
    QProcessEnvironment unset = inLanguage(QStringLiteral("pt_BR.UTF-8"));
    unset.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    sessions << unset;
    if (othersFolder) {
        QProcessEnvironment sudo = unset;
        sudo.insert(QStringLiteral("XDG_RUNTIME_DIR"), othersRuntime.path());
        sessions << sudo;
    }
    for (const QProcessEnvironment &env : sessions) {
        const QList<QStringList> calls = {
            {QStringLiteral("class"), QStringLiteral("--exercises"), QStringLiteral("--pdf"),
             folder.filePath(QStringLiteral("turma.pdf")), disk},
            {QStringLiteral("report"), QStringLiteral("--module"), QStringLiteral("cs"), disk,
             folder.filePath(QStringLiteral("r.pdf"))},
            {QStringLiteral("bank"), QStringLiteral("preview"), shipped("CSTBEX"), folder.filePath(QStringLiteral("p"))},
            {QStringLiteral("verify"), disk},
        };
        for (const QStringList &call : calls) {
            const Result r = admin(call, env);
            QVERIFY2(r.code == 0, qPrintable(call.join(u' ') + QStringLiteral(": ") + r.err));
            QVERIFY2(r.err.isEmpty(), qPrintable(call.join(u' ') + QStringLiteral(": ") + r.err));
        }
    }
#endif
}

// Every text the tool or the compiler hands to the translation has its
// Portuguese: the compiler's in its own context, the tool's in either (the
// tool looks in both).
void TestBankWorkshop::everyTemplateHasItsPortuguese()
{
    const std::map<QString, QSet<QString>> portuguese = portugueseSources();
    // Both contexts must be there before the loop, which looks them up with at(); that throws for
    // a key that is absent.
    QVERIFY(portuguese.count(QStringLiteral("bankc")) && portuguese.count(QStringLiteral("dozura-admin")));
    const QString root = qEnvironmentVariable("DOZURA_SOURCE_DIR");
    QStringList missing;
    bool sawAHelp = false;
    for (const char *folder : {"tools/bankc", "tools/admin"}) {
        // A text of the compiler counts only if its own context has it, while a text of the tool
        // may be found in either.
        const bool compiler = QLatin1String(folder) == QLatin1String("tools/bankc");
        const QDir dir(root + u'/' + QLatin1String(folder));
        for (const QString &name : dir.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const QString &t : templatesIn(file.readAll())) {
                // Places and punctuation alone ("%1, %2") read the same in every language.
                if (!QString(t).remove(QRegularExpression(QStringLiteral("%[1-9]"))).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                    continue;
                // Remembers that one known help text was collected. A scanner that found nothing
                // would leave the list of missing texts empty and the test would pass without
                // having looked at anything.
                sawAHelp = sawAHelp || t.startsWith(QStringLiteral("Usage: dozura-admin verify"));
                const bool known = portuguese.at(QStringLiteral("bankc")).contains(t)
                                || (!compiler && portuguese.at(QStringLiteral("dozura-admin")).contains(t));
                if (!known)
                    missing << QStringLiteral("%1/%2: %3").arg(QLatin1String(folder), name, t);
            }
        }
    }
    QVERIFY(sawAHelp); // the scanner reads raw strings inside the marker
    for (const QString &m : missing) // the whole list, as a failure's message is cut short
        qWarning("no Portuguese for %s", qPrintable(m));
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 texts without their Portuguese").arg(missing.size())));
}

// One message of each kind in both languages: a record command's, the
// option parser's, and a proof's refusal, each with its arguments in place.
void TestBankWorkshop::oneMessageOfEachKind_data()
{
    QTest::addColumn<QStringList>("call"); // {FILE} stands for the fixture
    QTest::addColumn<QString>("english");  // what the output holds, standard output and error together
    QTest::addColumn<QString>("portuguese");

    // A record cut short at 90 lines.
    QDir(dir_.path()).mkpath(QStringLiteral("short"));
    const QString record = dir_.filePath(QStringLiteral("short/id.txt"));
    writeBank(record, LineList(std::vector<std::string>(90, "0")));
    QTest::newRow("verify") << QStringList{QStringLiteral("verify"), record}
                            << record + QStringLiteral(": not well formed, 1 problem\n  the record has 90 lines; it "
                                                       "needs at least 97 (lines 0 to 96), so the slots of lines 90 to "
                                                       "96 are missing\n")
                            << record + QStringLiteral(": mal formado, 1 problema\n  o registro tem 90 linhas; ele "
                                                       "precisa de pelo menos 97 (linhas 0 a 96), portanto faltam as "
                                                       "posições das linhas 90 a 96\n");
    QTest::newRow("parser") << QStringList{QStringLiteral("show"), QStringLiteral("--bogus"), record}
                            << QStringLiteral("dozura-admin: show: unknown option '--bogus' (see dozura-admin show "
                                              "--help)\n")
                            << QStringLiteral("dozura-admin: show: opção desconhecida: '--bogus' (veja dozura-admin "
                                              "show --help)\n");

    // A proof whose line 5, got by MP, is justified MT.
    QFile shippedSource(sourceOf("CSDEEX"));
    QVERIFY(shippedSource.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shippedSource.readAll());
    const QString step = QStringLiteral("step: R // MP 2,4\n");
    const qsizetype at = text.indexOf(step);
    // Stops on -1, when the step is not in the shipped source, before the replacement uses the
    // position.
    QVERIFY(at > 0);
    text.replace(at, step.size(), QStringLiteral("step: R // MT 2,4\n"));
    const QString source = dir_.filePath(QStringLiteral("CSDEEX.src"));
    QFile out(source);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    out.close();
    const QString where = source + QStringLiteral(":%1: ").arg(text.left(at).count(u'\n') + 1);
    QTest::newRow("proof") << QStringList{QStringLiteral("bank"), QStringLiteral("build"), source,
                                          dir_.filePath(QStringLiteral("CSDEEX.txt"))}
                           << where + QStringLiteral("line 5: MT needs a cited conditional, the negation of its "
                                                     "consequent, and this line the negation of its antecedent\n")
                           << where + QStringLiteral("linha 5: MT pede um condicional citado e a negação do seu "
                                                     "consequente, e esta linha a negação do seu antecedente\n");
}

void TestBankWorkshop::oneMessageOfEachKind()
{
    QFETCH(QStringList, call);
    QFETCH(QString, english);
    QFETCH(QString, portuguese);
    const Result c = admin(call, inLanguage(QStringLiteral("C")));
    const Result pt = admin(call, inLanguage(QStringLiteral("pt_BR.UTF-8")));
    // The rows need not share one exit code; it must show a failure and be the same in both
    // languages.
    QVERIFY(c.code > 0);
    QCOMPARE(pt.code, c.code);
    // Both streams are joined, so a row does not say on which of them its message appears.
    QVERIFY2((c.out + c.err).contains(english), qPrintable(c.out + c.err));
    QVERIFY2((pt.out + pt.err).contains(portuguese), qPrintable(pt.out + pt.err));
}

// Starts a core application without a GUI, so the test program itself needs no display. The moc
// file is included below because a class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestBankWorkshop)
#include "test_bankworkshop.moc"
