// The refused answers for the teacher: every judgement of the bank
// compiler's logic as a table of cases on the shipped banks, and
// dozura-admin refused and class --exercises on disks made by the test with
// the program's own line layout and scrambler, down to --suggest output
// that compiles once put into its source.

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>

#include "storage/refusedanswers.h"
#include "storage/cp1252.h"
#include "storage/filesystem.h"
#include "storage/scramble.h"
#include "tests/support/admintool.h"
#include "tests/support/testsupport.h"
#include "tools/admin/refusedjudge.h"
#include "tools/bankc/bank.h"
#include "rules/exercises/sentences.h"

using namespace dozura;
using namespace dozura::admin;
using dozura::test::cp;
using dozura::test::registeredRecord;

namespace {

std::string sourceText(const char *bank)
{
    QFile f(QStringLiteral(DOZURA_SOURCE) + "/data/banks/" + bank + ".src");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

LineList shippedBank(const char *bank)
{
    return bankc::compileBank(sourceText(bank)).lines;
}

using Result = test::ToolResult;
using test::inLanguage;

Result runAdmin(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    return test::runTool(QStringLiteral(DOZURA_ADMIN), args, env);
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

RefusedAnswer answer(const char *date, TypeId type, int exercise, const char *text, int step = 0,
                     const char *justification = "")
{
    return {date, bankc::bankName(exerciseType(type)), exercise, step, cp(text), cp(justification)};
}

// Student disks as folders: a record and the refused answers, written as
// the program writes them.
class Disks {
public:
    QString disk(const QString &name, const char *first, const char *surname, const std::vector<RefusedAnswer> &answers)
    {
        QDir().mkpath(folder(name));
        WriteScrambledFile(defaultFileSystem(), (folder(name) + "/id.txt").toStdString(),
                           registeredRecord(cp(first), cp(surname)));
        if (!answers.empty())
            WriteScrambledFile(defaultFileSystem(), (folder(name) + "/respostas.txt").toStdString(),
                               withRefusedAnswers(LineList(), answers));
        return folder(name);
    }
    QString folder(const QString &name) const { return dir_.path() + "/" + name; }

private:
    QTemporaryDir dir_;
};

QStringList lines(const QString &text)
{
    QStringList rows = text.split('\n');
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// The source with each block of the suggestion put below the heading of
// the exercise it names.
std::string withSuggestion(const std::string &source, const QString &suggestion)
{
    QStringList out = q(source).split('\n');
    const QStringList blocks = suggestion.split(QStringLiteral("\n\n"));
    const QRegularExpression heading(QStringLiteral("^# (== exercise \\d+ ==)"));
    for (const QString &block : blocks) {
        const QRegularExpressionMatch m = heading.match(block);
        if (!m.hasMatch())
            continue;
        const qsizetype at = out.indexOf(m.captured(1));
        if (at < 0)
            return {};
        out.insert(at + 1, block);
    }
    return out.join('\n').toStdString();
}

// The source as a teacher makes it from a suggestion, doing what its
// comments say: each commented answer line taken out of its comment, one
// offered "in place of line N" put there, the rest below the heading of the
// exercise it names. Empty when the suggestion names a line or an exercise
// the source does not have.
std::string takenUp(const std::string &source, const QString &suggestion)
{
    QStringList text = q(source).split('\n');
    QStringList rest;
    const QRegularExpression inPlace(QStringLiteral("^# to store it, put this line in place of line (\\d+):$"));
    const QStringList offered = suggestion.split('\n');
    for (qsizetype i = 0; i < offered.size(); ++i) {
        const QRegularExpressionMatch m = inPlace.match(offered[i]);
        if (m.hasMatch() && i + 1 < offered.size() && offered[i + 1].startsWith(QStringLiteral("# answer: "))) {
            const qsizetype at = m.captured(1).toInt() - 1;
            if (at < 0 || at >= text.size() || !text[at].startsWith(QStringLiteral("answer: ")))
                return {};
            text[at] = offered[++i].mid(2);
            continue;
        }
        rest << (offered[i].startsWith(QStringLiteral("# answer: ")) ? offered[i].mid(2) : offered[i]);
    }
    return withSuggestion(text.join('\n').toStdString(), rest.join('\n'));
}

// Every line a suggestion offers, commented or not, has the tally of who
// typed it on the comment line above it, and nothing after the answer.
void checkTallies(const QString &suggestion)
{
    const QStringList rows = lines(suggestion);
    const QRegularExpression tally(QStringLiteral("^# \\(\\d+ (student|students|aluno|alunos), \\d+ (time|times|vez|vezes)\\)$"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows[i].startsWith(QStringLiteral("answer: ")) && !rows[i].startsWith(QStringLiteral("# answer: ")))
            continue;
        QVERIFY2(!rows[i].contains(QStringLiteral(" (1 ")), qPrintable(rows[i]));
        // Above it: the tally, or the instruction that follows the tally.
        qsizetype above = i - 1;
        while (above >= 0 && !tally.match(rows[above]).hasMatch() && rows[above].startsWith(QStringLiteral("# "))
               && !rows[above].contains(QStringLiteral("answer: ")) && i - above < 4)
            --above;
        QVERIFY2(above >= 0 && tally.match(rows[above]).hasMatch(), qPrintable(suggestion));
    }
}

// A bank built by the tool, as the program reads it.
LineList builtBank(const std::string &source, const QString &folder, const char *bank)
{
    const QString path = folder + "/" + bank + ".src";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(source.data(), qint64(source.size()));
    f.close();
    const QString built = folder + "/" + bank + ".txt";
    if (runAdmin({"bank", "build", path, built}).code != 0)
        return {};
    LineList lines;
    ReadScrambledFile(defaultFileSystem(), built.toStdString(), lines);
    return lines;
}

// The sources the tool's Portuguese translation has, in every context.
const QSet<QString> &portugueseTemplates()
{
    static const QSet<QString> templates = [] {
        QSet<QString> out;
        QFile file(QStringLiteral(DOZURA_SOURCE) + "/tools/admin/i18n/dozura-admin_pt_BR.ts");
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no translation file");
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"source")
                out.insert(xml.readElementText());
        }
        return out;
    }();
    return templates;
}

} // namespace

class TestRefused : public QObject {
    Q_OBJECT
private slots:
    void judgements_data();
    void judgements();
    void answersOfNoType_data();
    void answersOfNoType();
    void mostCommonFirst();
    void tableAndCsv();
    void suggestCompilesInItsSource();
    void suggestWithoutRoom();
    void suggestionsTakenUpAreAccepted();
    void unreadableFilesAndBanks();
    void classCountsRefusedAnswers();
    void portugueseUnderPtBr();
};

void TestRefused::judgements_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("justification");
    QTest::addColumn<int>("judgement");
    QTest::addColumn<QString>("note");

    const auto row = [](const char *name, const char *bank, int exercise, int step, const char *text,
                        const char *justification, Judgement j, const char *note) {
        QTest::newRow(name) << bank << exercise << step << QString::fromUtf8(text) << QString::fromUtf8(justification)
                            << int(j) << QString::fromUtf8(note);
    };
    // Symbolization: equivalence proved as the compiler proves it.
    row("sentential, accepted", "CSSEEX", 1, 0, "Q & P", "", Judgement::Accepted, "");
    row("sentential, equivalent", "CSSEEX", 1, 0, "~(~P v ~Q)", "", Judgement::Equivalent, "to 'P & Q'");
    row("sentential, not equivalent", "CSSEEX", 1, 0, "P v Q", "", Judgement::NotEquivalent, "to 'P & Q'");
    row("sentential, no blanks", "CSSEEX", 1, 0, "P&Q", "", Judgement::Unreadable, "");
    row("sentential, outer parentheses", "CSSEEX", 1, 0, "(P & Q)", "", Judgement::Unreadable, "");
    row("predicate, equivalent", "CPSEEX", 1, 0, "~(~Hs v ~Ms)", "", Judgement::Equivalent, "to 'Hs & Ms'");
    row("predicate, refuted on a domain", "CPSEEX", 1, 0, "(x)(Hx & Mx)", "", Judgement::NotEquivalent,
        "to 'Hs & Ms'");
    row("predicate, no blanks", "CPSEEX", 1, 0, "Hs&Ms", "", Judgement::Unreadable, "");
    row("predicate, a variable left free", "CPSEEX", 1, 0, "Hx & Mx", "", Judgement::NotEquivalent, "");
    // Of more terms than a digit can count (it once read past the facts).
    const std::string eightyTerms = "(Hs & Ms) v S" + std::string(80, 'b');
    row("predicate, eighty terms", "CPSEEX", 1, 0, eightyTerms.c_str(), "", Judgement::NotEquivalent,
        "to 'Hs & Ms'");
    // Proof lines, against the given lines and the bank's lines before them.
    row("proof, accepted", "CSDEEX", 1, 4, "Q", "MP 1,3", Judgement::Accepted, "");
    row("proof, valid by another rule", "CSDEEX", 1, 4, "P v S", "Ad 3", Judgement::ValidStep,
        "follows by Ad; the bank expects 'Q//MP 1,3'");
    row("proof, valid on the bank's line 4", "CSDEEX", 1, 5, "Q & P", "Conj 3,4", Judgement::ValidStep, "");
    row("proof, wrong lines cited", "CSDEEX", 1, 4, "Q", "MP 1,2", Judgement::InvalidStep,
        "line 4 does not follow from lines 1,2");
    row("proof, a premise", "CSDEEX", 1, 4, "Q", "Premissa", Judgement::InvalidStep, "only the given lines");
    row("proof, citations out of order", "CSDEEX", 1, 4, "Q", "MP 3,1", Judgement::Unreadable, "justification:");
    row("proof, no rule", "CSDEEX", 1, 4, "Q", "Modus Ponens", Judgement::Unreadable, "justification:");
    row("proof, not a formula", "CSDEEX", 1, 4, "Q ->", "MP 1,3", Judgement::Unreadable, "formula:");
    row("proof, the indirect assumption", "CPDEEX", 11, 3, "~Fa", "PI", Judgement::Accepted, "");
    row("proof, a wrong assumption", "CPDEEX", 11, 3, "Fa", "PI", Judgement::InvalidStep, "'PI'");
    row("proof, an assumption outside indirect proofs", "CSDEEX", 1, 4, "~Q", "PI", Judgement::InvalidStep, "'PI'");
    // Translation: near misses, and what is left for the teacher.
    row("translation, accepted", "CSTEEX", 1, 0, "Ana estuda e Bruno trabalha.", "", Judgement::Accepted, "");
    row("translation, case", "CSTEEX", 1, 0, "ana estuda e bruno trabalha.", "", Judgement::NearMiss,
        "of 'Ana estuda e Bruno trabalha.', but for letter case");
    row("translation, full stop", "CSTEEX", 1, 0, "Ana estuda e Bruno trabalha", "", Judgement::NearMiss,
        "but for the final full stop");
    row("translation, blanks", "CSTEEX", 1, 0, "Ana estuda e  Bruno trabalha. ", "", Judgement::NearMiss,
        "but for blanks");
    row("translation, accents and case", "CSTEEX", 3, 0, "marta canta ou Lucia danca.", "", Judgement::NearMiss,
        "but for letter case and accents");
    row("translation, another sentence", "CSTEEX", 1, 0, "Ana estuda enquanto Bruno trabalha.", "",
        Judgement::ForTeacher, "");
    row("translation, another word order", "CSTEEX", 1, 0, "Estuda Ana e trabalha Bruno.", "", Judgement::ForTeacher,
        "");
}

void TestRefused::judgements()
{
    QFETCH(QString, bank);
    QFETCH(int, exercise);
    QFETCH(int, step);
    QFETCH(QString, answer);
    QFETCH(QString, justification);
    QFETCH(int, judgement);
    QFETCH(QString, note);
    const LineList lines = shippedBank(bank.toLatin1().constData());
    QVERIFY(!lines.empty());
    const ExerciseType *type = bankc::bankType(bank.toStdString());
    QVERIFY(type);
    const Judged j = judgeRefused(*type, lines, exercise, step, cp(answer.toUtf8().constData()),
                                  cp(justification.toUtf8().constData()));
    QCOMPARE(judgementCode(j.judgement), judgementCode(Judgement(judgement)));
    const std::string english = bankc::render(judgementPhrase(j));
    QVERIFY2(q(english).contains(note), english.c_str());
    // Every part of it can be told in Portuguese.
    std::vector<std::string> templates;
    bankc::templatesOf(judgementPhrase(j), templates);
    for (const std::string &t : templates)
        QVERIFY2(!std::any_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })
                     || portugueseTemplates().contains(q(t)),
                 t.c_str());
}

void TestRefused::answersOfNoType_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("typed");
    QTest::newRow("symbolization") << "2026-03-02|CSSEEX|3||P" << true;
    QTest::newRow("predicate proof, line 3") << "2026-03-02|CPDEEX|3|3|P//MP 1,2" << true;
    QTest::newRow("sentential proof, line 4") << "2026-03-02|CSDEEX|3|4|P//MP 1,2" << true;
    QTest::newRow("truth tables keep none") << "2026-03-02|CSTBEX|3||P" << false;
    QTest::newRow("no such bank") << "2026-03-02|XXSEEX|3||P" << false;
    QTest::newRow("a given line of a sentential proof") << "2026-03-02|CSDEEX|3|3|P//MP 1,2" << false;
    QTest::newRow("a proof line without its line") << "2026-03-02|CSDEEX|3||P//MP 1,2" << false;
    QTest::newRow("a line of a symbolization") << "2026-03-02|CSSEEX|3|4|P//x" << false;
}

void TestRefused::answersOfNoType()
{
    QFETCH(QString, line);
    QFETCH(bool, typed);
    const std::optional<RefusedAnswer> a = parseRefusedAnswerLine(line.toStdString());
    QVERIFY(a);
    QCOMPARE(refusedTypeOf(*a).has_value(), typed);
}

void TestRefused::mostCommonFirst()
{
    RefusedCount count;
    count.add("ana", {answer("2026-03-02", TypeId::CsSymbolization, 3, "P -> Q"),
                      answer("2026-03-02", TypeId::CsSymbolization, 3, "P -> Q"),
                      answer("2026-03-02", TypeId::CsSymbolization, 3, "P -> Q"),
                      answer("2026-03-01", TypeId::CsSymbolization, 3, "Q v P")});
    count.add("bia", {answer("2026-03-05", TypeId::CsSymbolization, 3, "Q v P"),
                      answer("2026-03-04", TypeId::CsSymbolization, 1, "P"),
                      answer("2026-03-04", TypeId::CsTranslation, 2, "x")});
    count.add("ana", {answer("2026-03-09", TypeId::CsSymbolization, 3, "P -> Q")}); // her second disk
    const std::vector<RefusedTally> t = count.tallies();
    QCOMPARE(t.size(), std::size_t(4));
    // Exercises in the order of the type table, then by students, then by times.
    QCOMPARE(t[0].type, TypeId::CsTranslation);
    QCOMPARE(t[1].exercise, 1);
    QCOMPARE(q(t[2].answer), QStringLiteral("Q v P"));
    QCOMPARE(t[2].students.size(), std::size_t(2));
    QCOMPARE(t[2].times, 2);
    QCOMPARE(q(t[2].firstDate + " " + t[2].lastDate), QStringLiteral("2026-03-01 2026-03-05"));
    QCOMPARE(q(t[3].answer), QStringLiteral("P -> Q"));
    QCOMPARE(t[3].students.size(), std::size_t(1));
    QCOMPARE(t[3].times, 4);
}

void TestRefused::tableAndCsv()
{
    Disks disks;
    const QStringList operands = {
        disks.disk("ana", "Ana", "Souza",
                   {answer("2026-03-02", TypeId::CsSymbolization, 1, "~(~P v ~Q)"),
                    answer("2026-03-02", TypeId::CsSymbolization, 1, "P&Q"),
                    answer("2026-03-03", TypeId::CsProof, 1, "P v S", 4, "Ad 3"),
                    answer("2026-03-03", TypeId::CsTranslation, 1, "=Ana estuda, e Bruno trabalha.")}),
        disks.disk("bia", "Bia", "Lima",
                   {answer("2026-03-04", TypeId::CsSymbolization, 1, "~(~P v ~Q)"),
                    answer("2026-03-04", TypeId::CsSymbolization, 1, "~(~P v ~Q)")}),
        disks.folder("bia") + "/id.txt", // the same disk again counts once
    };
    const QString banks = QStringLiteral(DOZURA_BANK_DIR);
    const Result table = runAdmin(QStringList{"refused", "--banks", banks} + operands);
    QCOMPARE(table.code, 0);
    QCOMPARE(table.err, QString());
    const QStringList t = lines(table.out);
    QCOMPARE(t.first(), QStringLiteral("Refused answers on 2 disks"));
    const qsizetype sym = t.indexOf(QStringLiteral("Cálculo Sentencial, Simbolização de Expressões, exercise 1"));
    QVERIFY2(sym > 0, qPrintable(table.out));
    QCOMPARE(t[sym + 1], QStringLiteral("  students  times  answer      judgement"));
    QCOMPARE(t[sym + 2], QStringLiteral("         2      3  ~(~P v ~Q)  equivalent to 'P & Q'"));
    QVERIFY2(t[sym + 3].startsWith(QStringLiteral("         1      1  P&Q         not in the notation: ")),
             qPrintable(t[sym + 3]));
    const qsizetype proof = t.indexOf(QStringLiteral("Cálculo Sentencial, Demonstrações, exercise 1"));
    QVERIFY2(proof > 0, qPrintable(table.out));
    QCOMPARE(t[proof + 2], QStringLiteral("         1      1     4  P v S//Ad 3  valid line: follows by Ad; the bank "
                                          "expects 'Q//MP 1,3'"));

    const Result csv = runAdmin(QStringList{"refused", "--csv", "--decimal-comma", "--banks", banks} + operands);
    QCOMPARE(csv.code, 0);
    const QStringList c = lines(csv.out);
    QCOMPARE(c.first(), QStringLiteral("module;type;exercise;line;answer;justification;students;times;first_date;"
                                       "last_date;judgement;note"));
    QVERIFY(c.contains(QStringLiteral("Cálculo Sentencial;Tradução de Expressões;1;;'=Ana estuda, e Bruno "
                                      "trabalha.;;1;1;2026-03-03;2026-03-03;for-the-teacher;")));
    QVERIFY(c.contains(QStringLiteral("Cálculo Sentencial;Simbolização de Expressões;1;;~(~P v ~Q);;2;3;2026-03-02;"
                                      "2026-03-04;equivalent;to 'P & Q'")));
    QVERIFY(c.contains(QStringLiteral("Cálculo Sentencial;Demonstrações;1;4;P v S;Ad 3;1;1;2026-03-03;2026-03-03;"
                                      "valid-step;\"follows by Ad; the bank expects 'Q//MP 1,3'\"")));
    QCOMPARE(c.size(), 5);
}

void TestRefused::suggestCompilesInItsSource()
{
    Disks disks;
    const QStringList operands = {
        disks.disk("ana", "Ana", "Souza",
                   {answer("2026-03-02", TypeId::CsSymbolization, 1, "~(~P v ~Q)"),
                    answer("2026-03-02", TypeId::CsSymbolization, 1, "P v Q"),
                    answer("2026-03-02", TypeId::CsSymbolization, 3, "~~(Q -> P)"),
                    answer("2026-03-02", TypeId::CsSymbolization, 3, "Q->P"),
                    answer("2026-03-03", TypeId::CsTranslation, 1, "Ana estuda {e} Bruno trabalha."),
                    answer("2026-03-03", TypeId::CsTranslation, 1, "Ana estuda enquanto trabalha."),
                    answer("2026-03-03", TypeId::CsTranslation, 1, "ana estuda e bruno trabalha."),
                    answer("2026-03-03", TypeId::CsTranslation, 2, "Carlos  fica em casa."),
                    answer("2026-03-03", TypeId::CsProof, 1, "P v S", 4, "Ad 3")}),
        disks.disk("bia", "Bia", "Lima", {answer("2026-03-04", TypeId::CsSymbolization, 1, "~(~P v ~Q)")}),
    };
    const QString dir = QStringLiteral(DOZURA_SOURCE) + "/data/banks/";

    // Symbolization: the equivalent answers, most common first, as answer lines.
    const Result sym = runAdmin(QStringList{"refused", "--suggest", dir + "CSSEEX.src"} + operands);
    QCOMPARE(sym.code, 0);
    QVERIFY2(sym.out.contains("\nanswer: ~(~P v ~Q)\n") && sym.out.contains("\nanswer: ~~(Q -> P)\n"),
             qPrintable(sym.out));
    QVERIFY2(!sym.out.contains("P v Q") && !sym.out.contains("Q->P"), qPrintable(sym.out));
    const bankc::Compiled grown = bankc::compileBank(withSuggestion(sourceText("CSSEEX"), sym.out));
    QVERIFY2(grown.ok(), grown.errors.empty() ? "" : grown.errors.front().reason.c_str());
    // The grown bank accepts them: exercise 1 now has its third answer.
    const ExerciseType &symType = exerciseType(TypeId::CsSymbolization);
    QCOMPARE(judgeRefused(symType, grown.lines, 1, 0, "~(~P v ~Q)", "").judgement, Judgement::Accepted);
    QCOMPARE(judgeRefused(symType, grown.lines, 3, 0, "~~(Q -> P)", "").judgement, Judgement::Accepted);

    // Translation: what is left for the teacher, commented, in the pattern
    // syntax, its tally on the line above; near misses left out.
    const Result tra = runAdmin(QStringList{"refused", "--suggest", dir + "CSTEEX.src"} + operands);
    QCOMPARE(tra.code, 0);
    QVERIFY2(tra.out.contains("\n# (1 student, 1 time)\n# answer: Ana estuda \\{e\\} Bruno trabalha.\n"),
             qPrintable(tra.out));
    checkTallies(tra.out);
    QVERIFY2(!tra.out.contains("ana estuda"), qPrintable(tra.out));
    // What the compiler would refuse is not offered, and the reason is told.
    QVERIFY2(tra.out.contains("\n# left out: 'Ana estuda enquanto trabalha.'; the build would refuse it: the answer "
                              "'Ana estuda enquanto trabalha.' does not say the sentence of Q"),
             qPrintable(tra.out));
    QVERIFY2(tra.out.contains("\n# left out: 'Carlos  fica em casa.'; the build would refuse it: the answer 'Carlos  fica em casa.' has two "
                              "blanks in a row\n"),
             qPrintable(tra.out));
    QVERIFY(!tra.out.contains("\nanswer: ") && !tra.out.contains("# answer: Ana estuda enquanto"));
    const std::string commented = withSuggestion(sourceText("CSTEEX"), tra.out);
    QVERIFY(bankc::compileBank(commented).ok());
    // Taken out of its comment, the answer compiles and is accepted.
    const bankc::Compiled accepted = bankc::compileBank(takenUp(sourceText("CSTEEX"), tra.out));
    QVERIFY2(accepted.ok(), accepted.errors.empty() ? "" : accepted.errors.front().reason.c_str());
    QCOMPARE(judgeRefused(exerciseType(TypeId::CsTranslation), accepted.lines, 1, 0,
                          "Ana estuda {e} Bruno trabalha.", "")
                 .judgement,
             Judgement::Accepted);

    // Proofs: a valid line is told, in a comment, since a bank keeps one line a step.
    const Result dem = runAdmin(QStringList{"refused", "--suggest", dir + "CSDEEX.src"} + operands);
    QCOMPARE(dem.code, 0);
    QVERIFY2(dem.out.contains("\n# line 4 also follows as 'P v S // Ad 3'; a proof bank keeps one line for each step\n"
                              "# (1 student, 1 time)\n"),
             qPrintable(dem.out));
    QVERIFY(bankc::compileBank(withSuggestion(sourceText("CSDEEX"), dem.out)).ok());

    // A bank with nothing to add says so.
    const Result none = runAdmin(QStringList{"refused", "--suggest", dir + "CPSEEX.src"} + operands);
    QCOMPARE(none.code, 0);
    QCOMPARE(none.out, QStringLiteral("# CPSEEX.src: no refused answer to add\n"));
}

void TestRefused::suggestWithoutRoom()
{
    // An exercise that holds five answers gets the equivalent ones as comments.
    QTemporaryDir dir;
    std::string source = sourceText("CSSEEX");
    const std::string heading = "== exercise 1 ==\n";
    source.insert(source.find(heading) + heading.size(),
                  "answer: ~~(P & Q)\nanswer: ~~(Q & P)\nanswer: ~(~P v ~Q)\n");
    QVERIFY(bankc::compileBank(source).ok());
    const QString path = dir.path() + "/CSSEEX.src";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(source.data(), qint64(source.size()));
    f.close();
    Disks disks;
    const QString disk = disks.disk("ana", "Ana", "Souza", {answer("2026-03-02", TypeId::CsSymbolization, 1, "~(~Q v ~P)")});
    const Result r = runAdmin({"refused", "--suggest", path, disk});
    QCOMPARE(r.code, 0);
    // The answer the five-form rule gives up first is named, with its line,
    // and the line is offered to go in its place.
    QVERIFY2(r.out.contains(QStringLiteral("\n# equivalent to '~~(P & Q)'\n# (1 student, 1 time)\n# no room for it: the "
                                           "exercise keeps 5 answers")),
             qPrintable(r.out));
    const QRegularExpressionMatch given =
        QRegularExpression(QStringLiteral("would give up first is '(.+)' \\(line (\\d+)\\)\n"
                                          "# to store it, put this line in place of line \\2:\n# answer: ~\\(~Q v ~P\\)\n"))
            .match(r.out);
    QVERIFY2(given.hasMatch(), qPrintable(r.out));
    QCOMPARE(q(source).split('\n').at(given.captured(2).toInt() - 1), "answer: " + given.captured(1));
    // Of the five, the rule ranks last the one it does not take from the
    // first answer, ~~(P & Q): Q & P.
    QCOMPARE(given.captured(1), QStringLiteral("Q & P"));
    QVERIFY(bankc::compileBank(withSuggestion(source, r.out)).ok());
    const bankc::Compiled replaced = bankc::compileBank(takenUp(source, r.out));
    QVERIFY2(replaced.ok(), replaced.errors.empty() ? "" : replaced.errors.front().reason.c_str());
    QVERIFY(SentenceAnswerMatches(replaced.lines, exerciseType(TypeId::CsSymbolization), 1, cp("~(~Q v ~P)")));

    // A source with faults suggests nothing.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write("answer: P\n");
    f.close();
    const Result faulty = runAdmin({"refused", "--suggest", path, disk});
    QCOMPARE(faulty.code, 1);
    QCOMPARE(faulty.out, QString());
}

// Every line a real --suggest output offers, taken out of its comment as
// the output says, builds with the tool into a bank whose comparison, the
// program's own, accepts what the student typed.
void TestRefused::suggestionsTakenUpAreAccepted()
{
    QTemporaryDir folder;
    // A symbolization exercise with no room left, and one with room.
    std::string symbolizations = sourceText("CSSEEX");
    const std::string heading = "== exercise 1 ==\n";
    symbolizations.insert(symbolizations.find(heading) + heading.size(),
                          "answer: ~~(P & Q)\nanswer: ~~(Q & P)\nanswer: ~(~P v ~Q)\n");
    Disks disks;
    const QStringList operands = {
        disks.disk("ana", "Ana", "Souza",
                   {answer("2026-03-02", TypeId::CsSymbolization, 1, "~(~Q v ~P)"),
                    answer("2026-03-02", TypeId::CsSymbolization, 3, "~~(Q -> P)"),
                    answer("2026-03-02", TypeId::CsSymbolization, 3, "~~(Q -> P)"),
                    answer("2026-03-03", TypeId::CsTranslation, 1, "Ana estuda {e} Bruno trabalha."),
                    answer("2026-03-03", TypeId::CsTranslation, 1, "Ana estuda enquanto trabalha."),
                    answer("2026-03-03", TypeId::CsTranslation, 3, "Marta canta, ou então Lúcia dança.")}),
        disks.disk("bia", "Bia", "Lima", {answer("2026-03-04", TypeId::CsTranslation, 1, "Ana estuda {e} Bruno trabalha.")}),
    };
    struct Case {
        const char *bank;
        std::string source;
        TypeId type;
        std::vector<std::pair<int, const char *>> accepted; // exercise, the student's answer
    };
    const std::vector<Case> cases = {
        {"CSSEEX", symbolizations, TypeId::CsSymbolization, {{1, "~(~Q v ~P)"}, {3, "~~(Q -> P)"}}},
        {"CSTEEX", sourceText("CSTEEX"), TypeId::CsTranslation,
         {{1, "Ana estuda {e} Bruno trabalha."}, {3, "Marta canta, ou então Lúcia dança."}}},
    };
    for (const Case &c : cases) {
        const QString path = folder.path() + "/given-" + c.bank + ".src";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(c.source.data(), qint64(c.source.size()));
        f.close();
        const Result r = runAdmin(QStringList{"refused", "--suggest", path} + operands);
        QCOMPARE(r.code, 0);
        checkTallies(r.out);
        // As many lines offered as answers expected, none accepted before.
        QCOMPARE(r.out.count(QRegularExpression(QStringLiteral("(?m)^(# )?answer: "))), qsizetype(c.accepted.size()));
        const LineList before = builtBank(c.source, folder.path(), c.bank);
        const LineList after = builtBank(takenUp(c.source, r.out), folder.path(), c.bank);
        QVERIFY2(!after.empty(), qPrintable(r.out));
        for (const auto &[exercise, typed] : c.accepted) {
            QVERIFY2(!SentenceAnswerMatches(before, exerciseType(c.type), exercise, cp(typed)), typed);
            QVERIFY2(SentenceAnswerMatches(after, exerciseType(c.type), exercise, cp(typed)), typed);
        }
    }
}

void TestRefused::unreadableFilesAndBanks()
{
    Disks disks;
    const QString good = disks.disk("ana", "Ana", "Souza", {answer("2026-03-02", TypeId::CsSymbolization, 1, "P v Q")});
    // A file of another layout beside the program's lines.
    const QString mixed = disks.disk("bia", "Bia", "Lima", {});
    WriteScrambledFile(defaultFileSystem(), (mixed + "/respostas.txt").toStdString(),
                       LineList({"not an answer", refusedAnswerLine(answer("2026-03-05", TypeId::CsSymbolization, 1,
                                                                           "P v Q"))}));
    // A folder where the file should be.
    const QString odd = disks.disk("caio", "Caio", "Reis", {});
    QDir().mkpath(odd + "/respostas.txt");
    const QString none = disks.disk("davi", "Davi", "Melo", {});
    const QTemporaryDir noBanks;
    const Result r = runAdmin({"refused", "--banks", noBanks.path(), good, mixed, odd, none});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains("bia/respostas.txt: 1 line not of the program's layout, left out"), qPrintable(r.err));
    QVERIFY2(r.err.contains("caio/respostas.txt: ") && r.err.contains("left out"), qPrintable(r.err));
    QVERIFY2(r.err.contains("CSSEEX.txt") && r.err.contains("not judged"), qPrintable(r.err));
    QVERIFY2(r.out.contains("Refused answers on 4 disks"), qPrintable(r.out));
    QVERIFY2(r.out.contains("         2      2  P v Q   not judged"), qPrintable(r.out));

    QCOMPARE(runAdmin({"refused"}).code, 2);
    QCOMPARE(runAdmin({"refused", "--csv", "--suggest", "x.src", good}).code, 2);
    QCOMPARE(runAdmin({"refused", "--decimal-comma", good}).code, 2);
    const Result help = runAdmin({"refused", "--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("Usage: dozura-admin refused"));
}

void TestRefused::classCountsRefusedAnswers()
{
    Disks disks;
    const QStringList operands = {
        disks.disk("ana", "Ana", "Souza",
                   {answer("2026-03-02", TypeId::CsSymbolization, 1, "P v Q"),
                    answer("2026-03-02", TypeId::CsSymbolization, 1, "P v Q"),
                    answer("2026-03-03", TypeId::CpProof, 12, "Rab", 6, "MP 1,5")}),
        disks.disk("bia", "Bia", "Lima", {answer("2026-03-04", TypeId::CsSymbolization, 1, "Q")}),
        disks.disk("caio", "Caio", "Reis", {}),
    };
    const Result r = runAdmin(QStringList{"class", "--exercises"} + operands);
    QCOMPARE(r.code, 0);
    const QStringList rows = lines(r.out);
    QVERIFY(rows.contains(QStringLiteral("Cálculo Sentencial,Simbolização de Expressões,1,25,0,,,,3")));
    QVERIFY(rows.contains(QStringLiteral("Cálculo Sentencial,Simbolização de Expressões,2,26,0,,,,0")));
    QVERIFY(rows.contains(QStringLiteral("Cálculo Sentencial,Exercícios com Tabelas,1,37,0,,,,")));
    QCOMPARE(rows.last(), QStringLiteral("Cálculo de Predicados,Demonstrações,12,96,0,,,,1"));

    // The PDF gives them a table of their own.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir out;
    const QString pdf = out.path() + "/turma.pdf";
    QCOMPARE(runAdmin(QStringList{"class", "--exercises", "--pdf", pdf} + operands).code, 0);
    QProcess text;
    text.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(60000));
    const QString all = QString::fromUtf8(text.readAllStandardOutput());
    const qsizetype table = all.indexOf(QStringLiteral("Refused answers"));
    QVERIFY2(table >= 0, qPrintable(all));
    const QString refused = all.mid(table);
    QVERIFY2(QRegularExpression(QStringLiteral("\\n\\s*1\\s+0\\s+3\\s+0\\s+0\\s+0\\s+0\\s*\\n")).match(refused).hasMatch(),
             qPrintable(refused));
    QVERIFY2(QRegularExpression(QStringLiteral("\\n\\s*12\\s+0\\s+0\\s+0\\s+0\\s+0\\s+1\\s*\\n")).match(refused).hasMatch(),
             qPrintable(refused));
}

void TestRefused::portugueseUnderPtBr()
{
    Disks disks;
    const QString disk = disks.disk("ana", "Ana", "Souza",
                                    {answer("2026-03-02", TypeId::CsSymbolization, 1, "~(~P v ~Q)"),
                                     answer("2026-03-02", TypeId::CsTranslation, 1, "ana estuda e bruno trabalha."),
                                     answer("2026-03-02", TypeId::CsTranslation, 1, "Ana estuda e Bruno trabalha"),
                                     answer("2026-03-02", TypeId::CsTranslation, 3, "marta canta ou Lucia danca.")});
    const QProcessEnvironment pt = inLanguage(QStringLiteral("pt_BR.UTF-8"));
    const QString banks = QStringLiteral(DOZURA_BANK_DIR);
    const Result table = runAdmin({"refused", "--banks", banks, disk}, pt);
    QCOMPARE(table.code, 0);
    const QStringList t = lines(table.out);
    QCOMPARE(t.first(), QStringLiteral("Respostas recusadas em 1 disco"));
    QVERIFY2(t.contains(QStringLiteral("Cálculo Sentencial, Simbolização de Expressões, exercício 1")), qPrintable(table.out));
    QVERIFY2(t.contains(QStringLiteral("    alunos  vezes  resposta    julgamento")), qPrintable(table.out));
    QVERIFY2(t.contains(QStringLiteral("         1      1  ~(~P v ~Q)  equivalente a 'P & Q'")), qPrintable(table.out));
    QVERIFY2(table.out.contains(QStringLiteral("quase igual a 'Ana estuda e Bruno trabalha.', a não ser por "
                                               "maiúsculas e minúsculas")),
             qPrintable(table.out));
    // Each difference with its own preposition, "pelo" for "por o".
    QVERIFY2(table.out.contains(QStringLiteral("quase igual a 'Ana estuda e Bruno trabalha.', a não ser pelo ponto "
                                               "final")),
             qPrintable(table.out));
    QVERIFY2(table.out.contains(QStringLiteral("a não ser por maiúsculas e minúsculas e por acentos")),
             qPrintable(table.out));
    const Result csv = runAdmin({"refused", "--csv", "--banks", banks, disk}, pt);
    QVERIFY2(csv.out.startsWith(QStringLiteral("modulo,tipo,exercicio,linha,resposta,justificativa,alunos,vezes,"
                                               "primeira_data,ultima_data,julgamento,observacao\n")),
             qPrintable(csv.out));
    QVERIFY2(csv.out.contains(QStringLiteral(",equivalente,a 'P & Q'\n")), qPrintable(csv.out));
    const Result help = runAdmin({"refused", "--help"}, pt);
    QVERIFY(help.out.startsWith(QStringLiteral("Uso: dozura-admin refused")));
    QVERIFY(runAdmin({"--help"}, pt).out.contains(QStringLiteral("as respostas recusadas nos discos de uma turma")));
    const Result suggest = runAdmin(
        {"refused", "--suggest", QStringLiteral(DOZURA_SOURCE) + "/data/banks/CSSEEX.src", disk}, pt);
    QVERIFY2(suggest.out.contains(QStringLiteral("\n# equivalente a 'P & Q'\n# (1 aluno, 1 vez)\nanswer: ~(~P v ~Q)\n")),
             qPrintable(suggest.out));
    QVERIFY(runAdmin({"class", "--exercises", disk}, pt).out.contains(QStringLiteral(",respostas_recusadas\n")));
}

QTEST_GUILESS_MAIN(TestRefused)
#include "test_refused.moc"
