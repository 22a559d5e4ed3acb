// The bank compiler: notation, logic checks, answer patterns, refusals with
// their lines, and the way from source to bank and back.

#include <QtTest>

#include "storage/cp1252.h"
#include "storage/scramble.h"
#include "tests/support/testsupport.h"
#include "tools/bankc/bank.h"
#include "tools/bankc/formula.h"
#include "tools/bankc/patterns.h"
#include "tools/bankc/phrasings.h"
#include "tools/bankc/proof.h"
#include "tools/bankc/semantics.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <set>

using namespace dozura;
using namespace dozura::bankc;
using dozura::test::cp;

namespace {

// Cuts the tables' packed cells into pieces. Empty text gives no pieces at all rather than one
// empty piece, which lets a row with no premises or no expected sentences compare equal to an
// empty vector. A separator at the very end does give a last empty piece. The separator itself
// must not be empty, since find would then match at start again and again and the loop would not
// end.
std::vector<std::string> split(const std::string &text, const std::string &separator)
{
    std::vector<std::string> out;
    if (text.empty())
        return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find(separator, start);
        // For the last piece cut is npos, so cut - start is a huge count. substr clamps a count to
        // the end of the string, so the tail comes out whole without a branch of its own.
        out.push_back(text.substr(start, cut - start));
        if (cut == std::string::npos)
            return out;
        start = cut + separator.size();
    }
}

// Reads a formula that a table takes for granted. One that does not parse is a mistake in the
// table, not a result under test, so qFatal ends the whole program instead of handing a null
// formula to the checks.
FormulaPtr parsed(const std::string &text, Calculus calculus)
{
    const ParseResult r = parseFormula(text, calculus);
    if (!r.formula)
        qFatal("fixture formula '%s' does not parse: %s", text.c_str(), r.error.c_str());
    return r.formula;
}

// One valid exercise of each bank, as a source's exercise body.
const char *validBody(const std::string &bank, int exercise)
{
    // The optional comma and the braces expand to four sentences, so they fill answer slots 3 to 6
    // of the record and leave slot 7 empty. The rows of layoutAndRoundTrip_data name these very
    // slots, so a changed answer here moves their indices.
    if (bank == "CSTEEX")
        return "note: Condicional\n"
               "text1: P: Chove. Q: Faz frio.\n"
               "text2: P -> Q\n"
               "formula: P -> Q\n"
               "answer: Se chove[,] então faz frio.\n"
               "answer: {Faz frio se chove|Chove somente se faz frio}.\n";
    if (bank == "CPTEEX")
        return "text1: Hx: x é humano. Mx: x é mortal.\n"
               "text2: Traduza: (x)(Hx -> Mx)\n"
               "formula: (x)(Hx -> Mx)\n"
               "answer: Todo humano é mortal.\n"
               "answer: Todos os humanos são mortais.\n";
    // The two answers must stay exactly what the five-form rule takes from 'P & Q', in its order.
    // fiveFormRule counts the notes of a whole source, and the exercises around the tested one are
    // filled from here, so a note raised by this body would fail its rows.
    if (bank == "CSSEEX")
        return "note: Conjunção\n"
               "convention1: P: Chove.\n"
               "convention2: Q: Faz frio.\n"
               "sentence: Chove e faz frio.\n"
               "answer: P & Q\n"
               "answer: Q & P\n";
    // As with the sentential symbolizations, these four answers must raise no note of the
    // five-form rule: contrapositive second, then the negated existential, then its commuted form.
    if (bank == "CPSEEX")
        return "convention1: Hx: x é humano.\n"
               "convention2: Mx: x é mortal.\n"
               "sentence: Nenhum humano é imortal.\n"
               "sentence2: (use o quantificador universal)\n"
               "answer: (x)(Hx -> Mx)\n"
               "answer: (x)(~Mx -> ~Hx)\n"
               "answer: ~(Ex)(Hx & ~Mx)\n"
               "answer: ~(Ex)(~Mx & Hx)\n";
    // Values run column by column, four rows to a column, in the order P=V Q=V, P=V Q=F, P=F Q=V,
    // P=F Q=F. Here ~P gives FFVV and P -> Q gives VFVV, joined to FFVVVFVV.
    if (bank == "CSTBEX")
        return "note: Condicional\n"
               "formula: P -> Q\n"
               "column: ~P\n"
               "column: P -> Q\n"
               "values: FFVVVFVV\n";
    if (bank == "CSDEEX")
        return "note: MP e Ad\n"
               "prove: R v S\n"
               "hint: Use Modus Ponens (MP) nas linhas 1 e 3.\n"
               "hint: Use Modus Ponens (MP) nas linhas 2 e 4.\n"
               "hint: Use Adição (Ad) na linha 5.\n"
               "given: P -> Q // Premissa\n"
               "given: Q -> R // Premissa\n"
               "given: P // Premissa\n"
               "step: Q // MP 1,3\n"
               "step: R // MP 2,4\n"
               "step: R v S // Ad 5\n";
    // CPDEEX
    if (exercise >= 11)
        return "note: Prova indireta\n"
               "prove: Fa\n"
               "hint: Suponha ~Fa, a negação de Fa (PI).\n"
               "hint: Use IU na linha 1.\n"
               "hint: Use SD nas linhas 3 e 4.\n"
               "hint: Use Conj nas linhas 2 e 5.\n"
               "given: (x)(Fx v Gx) // Premissa\n"
               "given: ~Ga // Premissa\n"
               "step: ~Fa // PI\n"
               "step: Fa v Ga // IU 1\n"
               "step: Ga // SD 3,4\n"
               "step: Ga & ~Ga // Conj 2,5\n";
    return "prove: (Ex)Mx\n"
           "hint: Use IU na linha 1.\n"
           "hint: Use Simp na linha 2.\n"
           "hint: Use MP nas linhas 3 e 4.\n"
           "hint: Use GE na linha 5.\n"
           "given: (x)(Hx -> Mx) // Premissa\n"
           "given: Hs & Gs // Premissa\n"
           "step: Hs -> Ms // IU 1\n"
           "step: Hs // Simp 2\n"
           "step: Ms // MP 3,4\n"
           "step: (Ex)Mx // GE 5\n";
}

// A whole source of valid exercises, exercise `broken` replaced by `body`;
// `heading` receives the line number of that exercise's heading.
std::string sourceWith(const std::string &bank, int broken, const std::string &body, int *heading = nullptr)
{
    std::string text = "# fixture\nbank: " + bank + "\n";
    int line = 2;
    for (int n = 1; n <= ExercisesPerType; ++n) {
        text += "== exercise " + std::to_string(n) + " ==\n";
        ++line;
        if (n == broken && heading)
            *heading = line;
        const std::string b = n == broken ? body : validBody(bank, n);
        text += b;
        line += static_cast<int>(std::count(b.begin(), b.end(), '\n'));
        text += "\n";
        ++line;
    }
    return text;
}

// A bank the project ships, compiled from its source.
Compiled projectBank(const std::string &bank)
{
    // Needs DOZURA_SOURCE_DIR in the environment. A missing file ends the program, but a source
    // that fails to compile is returned as it is, so callers check ok() before they read any line
    // of the result.
    QFile file(qEnvironmentVariable("DOZURA_SOURCE_DIR") + "/data/banks/" + QString::fromStdString(bank) + ".src");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no source for %s", bank.c_str());
    return compileBank(file.readAll().toStdString());
}

// The stored answers of one translation exercise.
std::vector<std::string> translationAnswers(const Compiled &c, int exercise)
{
    std::vector<std::string> out;
    const std::size_t base = static_cast<std::size_t>(exercise - 1) * 35;
    for (std::size_t i = 3; i < 35; ++i)
        if (!c.lines.line(base + i).empty())
            out.push_back(c.lines.line(base + i));
    return out;
}

// The compiler's templates that the tool's Portuguese translation has.
const QSet<QString> &portugueseTemplates()
{
    // A function-local static filled by a lambda, so the translation file is read on the first
    // call and the set serves all later checks. The refusal tests ask it once per template, which
    // would otherwise mean parsing the XML for each row.
    static const QSet<QString> templates = [] {
        QSet<QString> out;
        QFile file(qEnvironmentVariable("DOZURA_SOURCE_DIR") + "/tools/admin/i18n/dozura-admin_pt_BR.ts");
        if (!file.open(QIODevice::ReadOnly))
            qFatal("no translation file");
        QXmlStreamReader xml(&file);
        QString context;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // In a .ts file the name element of a context comes before its messages, so `context`
            // is already set when a source element is met. Source texts of other contexts are
            // passed over, which keeps a text that merely exists elsewhere in the tool from
            // counting as a compiler message.
            if (xml.name() == u"name")
                context = xml.readElementText();
            else if (xml.name() == u"source" && context == u"bankc")
                out.insert(xml.readElementText());
        }
        return out;
    }();
    return templates;
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Gives the text for a failing QVERIFY2 as well as the reason under test. It returns an empty
// string when there are no errors, so it can be called in a check that passes without touching
// front() of an empty list.
std::string firstError(const Compiled &c)
{
    return c.errors.empty() ? std::string() : c.errors.front().reason;
}

// The columns of a table of single exercises: the bank, the exercise, its
// body, the line (from the exercise's heading) and the reason expected there.
void exerciseRowColumns()
{
    // Shared by the refusals and the five-form rule. Offset 0 is the heading itself and offset 1
    // the first line of the body. An empty reason means that the body must be accepted, and the
    // offset is then not looked at.
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("reason");
}

// The values are streamed in the order in which exerciseRowColumns declares the columns, and Qt
// Test checks the types against it at run time. Changing one of the two functions means changing
// the other.
void exerciseRow(const char *name, const char *bank, int exercise, const std::string &body, int offset,
                 const char *reason)
{
    QTest::newRow(name) << bank << exercise << QString::fromStdString(body) << offset << QString::fromUtf8(reason);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot named with
// _data first to fill the table of its namesake. The class has no members, so no slot depends on
// what another left behind; what is kept between rows lives in function-local statics.
class TestBankCompiler : public QObject {
    Q_OBJECT
private slots:
    void spelling_data();
    void spelling();
    void logic_data();
    void logic();
    void proofRules_data();
    void proofRules();
    void patterns_data();
    void patterns();
    void refusals_data();
    void refusals();
    void fiveFormRule_data();
    void fiveFormRule();
    void layoutAndRoundTrip_data();
    void layoutAndRoundTrip();
    void dumpEdgeCases();
    void commandLine();
    void projectBanks();
    void phrasingFamilies_data();
    void phrasingFamilies();
    void shippedTranslationsEndWithFullStop();
    void library_data();
    void library();
    void capReport();
    void helpReadingsAreTheLibrarys();
    void textbookSymbolizations_data();
    void textbookSymbolizations();
    void everyFaultInOneRun_data();
    void everyFaultInOneRun();
};

// The notation is read only as spelled: what is accepted prints back the same.
void TestBankCompiler::spelling_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("predicate");
    QTest::addColumn<QString>("error"); // empty: accepted

    // The text serves as the input and as the row's name, so a failure in the log shows the
    // formula that caused it.
    struct Row {
        const char *text;
        bool predicate;
        const char *error;
    };
    // The accepted spellings come first, with an empty error, then the refused ones with a part of
    // the message. Columns in messages count from 1: in 'P&Q' the connective stands at column 2,
    // in 'P &Q' the missing blank is told at column 4, where Q stands. 'Hv' is refused as a
    // missing blank because v is read as the disjunction, not as a term.
    const Row rows[] = {
        {"P", false, ""},
        {"~~P", false, ""},
        {"~(P & Q) -> R", false, ""},
        {"(P & Q) v R", false, ""},
        {"P <-> (Q -> ~R)", false, ""},
        {"(x)(Hx -> Mx)", true, ""},
        {"(Ex)(Hx & ~Mx)", true, ""},
        {"(x)Hx -> Ha", true, ""},
        {"~(x)(y)Lxy", true, ""},
        {"(Ex)Amb v P", true, ""},
        {"", false, "the formula is empty"},
        {"P&Q", false, "a blank is needed before a connective (column 2)"},
        {"P &Q", false, "a blank is needed after a connective (column 4)"},
        {"P  & Q", false, "only one blank"},
        {"P &  Q", false, "only one blank"},
        {" P", false, "starts with a blank"},
        {"P ", false, "ends with a blank"},
        {"(P & Q)", false, "outer parentheses are not written"},
        {"P & Q v R", false, "nested needs parentheses"},
        {"P & (Q v R) & S", false, "nested needs parentheses"},
        {"(P & Q v R) -> S", false, "nested needs parentheses"},
        {"(~P) & Q", false, "parentheses are written only around a binary connective"},
        {"((P & Q)) v R", false, "parentheses are written only around a binary connective"},
        {"~(x)Hx", false, "quantifiers belong to the predicate calculus"},
        {"~ P", false, "no blank is written after '~'"},
        {"(P & Q", false, "a parenthesis is not closed"},
        {"P v", false, "ends after a connective"},
        {"P => Q", false, "the conditional is written ->"},
        {"P - > Q", false, "the conditional is written ->"},
        {"p & q", false, "sentence and predicate letters are capitals"},
        {"Hx", false, "take no terms in the sentential calculus"},
        {"(x) Hx", true, "no blank is written after a quantifier"},
        {"(w)Hw", true, "a quantifier is written (x) or (Ex)"},
        {"(Ea)Ha", true, "a quantifier is written (x) or (Ex)"},
        {"Hu", true, "neither a constant"},
        {"Hv", true, "a blank is needed before a connective"},
        {"(x)", true, "needs a formula after it"},
        {"P & ¬Q", false, "not part of the notation"},
        // Letters the notation keeps for something else.
        {"(Ex)Ex", true, "the letter E is kept for the existential quantifier (Ex): use another letter (column 5)"},
        {"E", true, "the letter E is kept for the existential quantifier"},
        {"Fa & Eab", true, "the letter E is kept for the existential quantifier (Ex): use another letter (column 6)"},
        {"P v V", false, "V is not a sentence letter: it reads as the disjunction v and as the truth value V"},
        {"(x)Fx -> V", true, "V is not a sentence letter"},
    };
    // The empty formula has no text to name its row with, so it gets the name 'empty'.
    for (const Row &r : rows)
        QTest::newRow(r.text[0] ? r.text : "empty") << QString::fromUtf8(r.text) << r.predicate << r.error;
    // The boundary of one stored line: 254 negations and one letter are 255 characters and still
    // fit. The next row has one negation more and is refused. The formula also nests 254 deep, so
    // parser and printer are both taken that far.
    QTest::newRow("255 characters") << QString(254, '~') + "P" << false << "";
    QTest::newRow("256 characters") << QString(255, '~') + "P" << false << "does not fit in a line";
}

void TestBankCompiler::spelling()
{
    QFETCH(QString, text);
    QFETCH(bool, predicate);
    QFETCH(QString, error);
    const std::string t = text.toStdString();
    const ParseResult r = parseFormula(t, predicate ? Calculus::Predicate : Calculus::Sentential);
    if (error.isEmpty()) {
        QVERIFY2(r.formula, r.error.c_str());
        // Printing must give back the very input. Together with the refusals this fixes a single
        // spelling for each accepted formula, so formulas can be compared as text.
        QCOMPARE(print(r.formula), t);
    } else {
        QVERIFY(!r.formula);
        QVERIFY2(r.error.find(error.toStdString()) != std::string::npos, r.error.c_str());
    }
}

// Consequence over truth tables and over the interpretations on domains of 1
// to 3 elements; `domain` is the smallest domain that refutes.
void TestBankCompiler::logic_data()
{
    // An empty cell means no premises, and the question is then whether the conclusion is valid by
    // itself. In the last column 0 means that no domain refutes, either because the claim holds or
    // because a truth table decided it, and -1 means that the check gave up.
    QTest::addColumn<QString>("premises"); // separated by ";"
    QTest::addColumn<QString>("conclusion");
    QTest::addColumn<bool>("predicate");
    QTest::addColumn<bool>("equivalence");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<int>("domain");

    QTest::newRow("MP") << "P -> Q;P" << "Q" << false << false << true << 0;
    // Refuted where P is false and Q is true. The expected domain is still 0, because the
    // sentential calculus is decided by a truth table and has no domain to report.
    QTest::newRow("affirming the consequent") << "P -> Q;Q" << "P" << false << false << false << 0;
    QTest::newRow("De Morgan") << "~(P & Q)" << "~P v ~Q" << false << true << true << 0;
    QTest::newRow("not De Morgan") << "~(P & Q)" << "~P & ~Q" << false << true << false << 0;
    QTest::newRow("exportation") << "(P & Q) -> R" << "P -> (Q -> R)" << false << true << true << 0;
    QTest::newRow("converse") << "P -> Q" << "Q -> P" << false << true << false << 0;
    // No row of the truth table makes both premises true, so no row can refute and anything
    // follows.
    QTest::newRow("from a contradiction") << "P;~P" << "Q" << false << false << true << 0;

    QTest::newRow("instance") << "(x)(Fx -> Gx);Fa" << "Ga" << true << false << true << 0;
    QTest::newRow("quantifier negation") << "~(x)Fx" << "(Ex)~Fx" << true << true << true << 0;
    QTest::newRow("distribution of (x) over &") << "(x)(Fx & Gx)" << "(x)Fx & (x)Gx" << true << true << true << 0;
    QTest::newRow("DM inside a quantifier") << "(x)(y)~(Lxy & Mxy)" << "(x)(y)(~Lxy v ~Mxy)" << true << true
                                              << true << 0;
    // On one element 'some' and 'all' say the same, so that domain cannot refute. With two
    // elements and F true of just one of them the premise is true and the conclusion false, hence
    // 2. The next two rows need two elements for a like reason: F true of one element and G of the
    // other.
    QTest::newRow("some to all") << "(Ex)Fx" << "(x)Fx" << true << false << false << 2;
    QTest::newRow("(x) over v") << "(x)(Fx v Gx)" << "(x)Fx v (x)Gx" << true << false << false << 2;
    QTest::newRow("two somes") << "(Ex)Fx & (Ex)Gx" << "(Ex)(Fx & Gx)" << true << false << false << 2;
    QTest::newRow("swap of quantifiers") << "(Ex)(y)Lxy" << "(y)(Ex)Lxy" << true << false << true << 0;
    // Let 1 and 2 stand in L to each other but not to themselves. Then every y has some x with
    // Lxy, yet no x has it with every y. On a single element both orders of the quantifiers say
    // the same.
    QTest::newRow("wrong swap") << "(y)(Ex)Lxy" << "(Ex)(y)Lxy" << true << false << false << 2;
    QTest::newRow("free variable read as a constant") << "Fx" << "Fy" << true << false << false << 2;
    QTest::newRow("universal to free variable") << "(x)Fx" << "Fy" << true << false << true << 0;
    // The negated part asks for an element that is F and G, one that is F but not G, and one that
    // is not F. No element can be two of these, so the refutation needs three elements, the
    // largest domain tried.
    QTest::newRow("three kinds need three elements")
        << "" << "~(((Ex)(Fx & Gx) & (Ex)(Fx & ~Gx)) & (Ex)~Fx)" << true << false << false << 3;
    QTest::newRow("all symbolizations of no one") << "(x)(Hx -> Mx)" << "~(Ex)(Hx & ~Mx)" << true << true << true
                                                   << 0;
    // Too large to unfold on three elements: refused as undecided (-1), not
    // accepted.
    QTest::newRow("too large to decide") << "(x)(y)(z)(x)(y)(z)(x)(y)(z)(x)(y)(z)Lxyz" << "(x)(y)(z)Lxyz" << true
                                         << false << false << -1;
    // Builds one conjunction over the constants a to o, fifteen names in all. Each turn wraps the
    // formula so far in parentheses, since the notation refuses a chain of connectives without
    // them. After the loop the whole is parenthesized and can stand as the right side of another
    // '&'.
    QString manyNames = "Fa";
    for (const char c : std::string("bcdefghijklmno"))
        manyNames = "(" + manyNames + " & F" + QChar(c) + ")";
    // The two sides are in truth equivalent, as (x)Fx already gives F of each constant. Fifteen
    // constants can name three elements in 3^15, or 14348907, ways, and the expected verdict is
    // undecided with `holds` false. A caller that looks only at `holds` thus rejects what was not
    // decided.
    QTest::newRow("a score of constants") << "(x)Fx" << "(x)Fx & " + manyNames << true << true << false << -1;
}

void TestBankCompiler::logic()
{
    QFETCH(QString, premises);
    QFETCH(QString, conclusion);
    QFETCH(bool, predicate);
    QFETCH(bool, equivalence);
    QFETCH(bool, holds);
    QFETCH(int, domain);
    const Calculus calculus = predicate ? Calculus::Predicate : Calculus::Sentential;
    std::vector<FormulaPtr> given;
    for (const std::string &p : split(premises.toStdString(), ";"))
        given.push_back(parsed(p, calculus));
    const FormulaPtr c = parsed(conclusion.toStdString(), calculus);
    // An equivalence uses just the first premise, so rows marked as equivalences hold exactly one.
    // With none, at(0) would throw.
    const Verdict v = equivalence ? equivalent(given.at(0), c, calculus) : follows(given, c, calculus);
    QCOMPARE(v.holds, holds);
    // The table's -1 stands for two results at once: a refuting domain of 0 and the undecided
    // flag. Here max turns -1 into 0, and the next check reads the sign for the flag, so an
    // undecided case cannot pass for a refuted one.
    QCOMPARE(v.refutingDomain, std::max(domain, 0));
    QCOMPARE(v.undecided, domain < 0);
}

// A proof as "FORMULA // JUSTIFICATION | ..."; the last line is checked.
void TestBankCompiler::proofRules_data()
{
    // A cell packs the proof with ' | ' between lines and ' // ' between a formula and its
    // justification. Neither mark occurs inside a formula of the notation, so splitting on them is
    // unambiguous.
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("predicate");
    QTest::addColumn<QString>("error"); // empty: the line is right

    auto row = [](const char *name, const char *lines, const char *statement, bool predicate, const char *error) {
        QTest::newRow(name) << QString::fromUtf8(lines) << statement << predicate << QString::fromUtf8(error);
    };
    row("MP", "P -> Q // Premissa | P // Premissa | Q // MP 1,2", "Q", false, "");
    row("MP with the conditional cited second", "P // Premissa | P -> Q // Premissa | Q // MP 1,2", "Q", false, "");
    // The citations have the form of MP, but P does not follow from P -> Q and Q: P false and Q
    // true refutes it. The message tells the missing consequence rather than the form.
    row("MP that does not follow", "P -> Q // Premissa | Q // Premissa | P // MP 1,2", "P", false,
        "line 3 does not follow from lines 1,2");
    // Here the conclusion does follow from the cited lines, so the fault is the rule named, and
    // the message speaks of what MP needs. The table has both kinds of fault for several rules,
    // and the two must stay distinct for the user.
    row("MT named MP", "P -> Q // Premissa | ~Q // Premissa | ~P // MP 1,2", "~P", false,
        "line 3: MP needs a cited conditional");
    row("MT", "P -> Q // Premissa | ~Q // Premissa | ~P // MT 1,2", "~P", false, "");
    row("SH", "P -> Q // Premissa | Q -> R // Premissa | P -> R // SH 1,2", "P -> R", false, "");
    row("SH the wrong way", "P -> Q // Premissa | Q -> R // Premissa | R -> P // SH 1,2", "R -> P", false,
        "does not follow");
    row("SD right side", "P v Q // Premissa | ~P // Premissa | Q // SD 1,2", "Q", false, "");
    row("SD left side", "P v Q // Premissa | ~Q // Premissa | P // SD 1,2", "P", false, "");
    row("DC", "(P -> Q) & (R -> S) // Premissa | P v R // Premissa | Q v S // DC 1,2", "Q v S", false, "");
    row("DD", "(P -> Q) & (R -> S) // Premissa | ~Q v ~S // Premissa | ~P v ~R // DD 1,2", "~P v ~R", false, "");
    row("DD from three lines in any order",
        "~Q v ~S // Premissa | R -> S // Premissa | P -> Q // Premissa | ~P v ~R // DD 1,2,3", "~P v ~R", false, "");
    // ~R v ~P says the same as ~P v ~R and therefore follows, yet it is refused. The rule fixes
    // the order of the sides by the order of the two conditionals, and a swapped result would need
    // a step of its own.
    row("DD with the conclusion's sides swapped",
        "(P -> Q) & (R -> S) // Premissa | ~Q v ~S // Premissa | ~R v ~P // DD 1,2", "~R v ~P", false,
        "DD needs (A -> B) & (C -> D) and ~B v ~D cited, and this line ~A v ~C");
    row("DD that denies the antecedents",
        "(P -> Q) & (R -> S) // Premissa | ~P v ~R // Premissa | ~Q v ~S // DD 1,2", "~Q v ~S", false,
        "line 3 does not follow from lines 1,2");
    row("DC named DD", "(P -> Q) & (R -> S) // Premissa | P v R // Premissa | Q v S // DD 1,2", "Q v S", false,
        "DD needs");
    row("Abs", "P -> Q // Premissa | P -> (P & Q) // Abs 1", "P -> (P & Q)", false, "");
    row("Abs with the conjuncts swapped", "P -> Q // Premissa | P -> (Q & P) // Abs 1", "P -> (Q & P)", false,
        "Abs needs a cited conditional A -> B, and this line A -> (A & B)");
    // From P -> Q nothing follows about what Q brings: with P false and Q true the premise is true
    // and Q -> (Q & P) is false.
    row("Abs of the consequent", "P -> Q // Premissa | Q -> (Q & P) // Abs 1", "Q -> (Q & P)", false,
        "line 2 does not follow from line 1");
    row("Abs of a disjunction", "P v Q // Premissa | P -> (P & Q) // Abs 1", "P -> (P & Q)", false,
        "does not follow");
    row("Simp of a disjunction", "P & Q // Premissa | P v Q // Simp 1", "P v Q", false,
        "Simp needs a cited conjunction");
    row("Conj", "P // Premissa | Q // Premissa | Q & P // Conj 1,2", "Q & P", false, "");
    row("Ad", "P // Premissa | Q v P // Ad 1", "Q v P", false, "");
    // P v R does follow from P & Q, but Ad puts the whole cited line on one side of the
    // disjunction, and here just a part of it, P, is there. The proof would first need Simp.
    row("Ad of something else", "P & Q // Premissa | P v R // Ad 1", "P v R", false, "Ad needs");
    row("DN inside", "~~P & Q // Premissa | P & Q // DN 1", "P & Q", false, "");
    // The two lines are equivalent, so a test of equivalence alone would let this pass. DN must
    // also leave everything but double negations as it was, and here the sides have changed
    // places.
    row("DN that commutes", "P & Q // Premissa | Q & P // DN 1", "Q & P", false, "DN only writes or removes");
    row("DM", "~(P & Q) // Premissa | ~P v ~Q // DM 1", "~P v ~Q", false, "");
    row("wrong DM", "~(P & Q) // Premissa | ~P & ~Q // DM 1", "~P & ~Q", false,
        "line 2 is not equivalent to line 1");
    row("Transp", "P -> Q // Premissa | ~Q -> ~P // Transp 1", "~Q -> ~P", false, "");
    row("cites a later line", "P // Premissa | Q // MP 1,3 | R // Premissa", "Q", false,
        "line 2 cites line 3, which does not come before it");
    row("IU with a constant", "(x)(Fx -> Gx) // Premissa | Fa -> Ga // IU 1", "Fa -> Ga", true, "");
    row("IU with a variable", "(x)(Fx -> Gx) // Premissa | Fy -> Gy // IU 1", "Fy -> Gy", true, "");
    // One instantiation puts the same term for each free x of the body. Fa -> Gb would need a for
    // one occurrence and b for the other.
    row("IU with two terms", "(x)(Fx -> Gx) // Premissa | Fa -> Gb // IU 1", "Fa -> Gb", true, "IU needs");
    // Putting y for x in (y)Lxy would place it under the inner (y), which would then bind it and
    // change the meaning: from 'L holds of all pairs' to 'everything has L to itself'. The
    // instance is refused although it happens to follow.
    row("IU captured", "(x)(y)Lxy // Premissa | (y)Lyy // IU 1", "(y)Lyy", true, "not captured");
    // GE may replace some of the occurrences and leave the rest: from Laa the first a becomes x
    // and the second stays. GU has the opposite rule, as the row with (x)Lxy shows.
    row("GE of one occurrence", "Laa // Premissa | (Ex)Lxa // GE 1", "(Ex)Lxa", true, "");
    row("GE of another formula", "Fa // Premissa | (Ex)Gx // GE 1", "(Ex)Gx", true, "GE needs");
    row("IE", "(Ex)Fx // Premissa | Fa // IE 1", "(Ex)Fx", true, "");
    row("IE with a used constant", "Ga // Premissa | (Ex)Fx // Premissa | Fa // IE 2", "(Ex)Fx", true,
        "IE needs a new constant, but a occurs in line 1");
    // The constant must be new to the goal as well as to the earlier lines. This is the reason why
    // the statement to prove is a column of the table and is handed to checkLine.
    row("IE with a constant of the statement", "(Ex)Fx // Premissa | Fa // IE 1", "Fa v Ga", true,
        "occurs in the statement to prove");
    row("IE with a variable", "(Ex)Fx // Premissa | Fy // IE 1", "(Ex)Fx", true, "IE instantiates with a constant");
    // y came from a universal line and is free in no premise, so it stands for any element and may
    // be generalized. The rows that follow take away one of these conditions at a time.
    row("GU", "(x)Fx // Premissa | Fy // IU 1 | (x)Fx // GU 2", "(x)Fx", true, "");
    row("GU of a constant", "(x)Fx // Premissa | Fa // IU 1 | (x)Fx // GU 2", "(x)Fx", true,
        "GU generalizes a variable, not the constant a");
    row("GU of a premise's variable", "Fy // Premissa | (x)Fx // GU 1", "(x)Fx", true,
        "it is free in line 1, a premise");
    // The a that IE gives here may depend on y. Generalizing y would give (y)Lay and from it
    // (Ex)(y)Lxy, the wrong swap of quantifiers that logic_data refutes on two elements.
    row("GU of a variable from IE", "(y)(Ex)Lxy // Premissa | (Ex)Lxy // IU 1 | Lay // IE 2 | (y)Lay // GU 3",
        "(Ex)(y)Lxy", true, "it is free in line 3, obtained by IE");
    // From Lyy the result (x)Lxy replaces the first y and leaves the second one free. 'Everything
    // has L to itself' would turn into 'everything has L to y', which does not follow.
    row("GU of part of the occurrences", "(x)Lxx // Premissa | Lyy // IU 1 | (x)Lxy // GU 2", "(x)Lxy", true,
        "GU must replace every free y");
    row("sentential rule in the predicate calculus", "(x)Fx -> Ga // Premissa | (x)Fx // Premissa | Ga // MP 1,2",
        "Ga", true, "");
    row("replacement inside a quantifier", "(x)~(Fx & Gx) // Premissa | (x)(~Fx v ~Gx) // DM 1",
        "(x)(~Fx v ~Gx)", true, "");
    row("TQ of a negated universal", "~(x)Fx // Premissa | (Ex)~Fx // TQ 1", "(Ex)~Fx", true, "");
    row("TQ back to a negated universal", "(Ex)~Fx // Premissa | ~(x)Fx // TQ 1", "~(x)Fx", true, "");
    row("TQ of a negated existential", "~(Ex)(Fx & Gx) // Premissa | (x)~(Fx & Gx) // TQ 1", "(x)~(Fx & Gx)", true,
        "");
    row("TQ back to a negated existential", "(x)~Fx // Premissa | ~(Ex)Fx // TQ 1", "~(Ex)Fx", true, "");
    row("TQ inside a line", "~(x)Fx -> Ga // Premissa | (Ex)~Fx -> Ga // TQ 1", "(Ex)~Fx -> Ga", true, "");
    row("TQ of an inner quantifier", "(x)~(Ey)Lxy // Premissa | (x)(y)~Lxy // TQ 1", "(x)(y)~Lxy", true, "");
    // Negating a universal is not the same as a universal of negations: with two elements and F
    // true of one of them, ~(x)Fx is true and (x)~Fx is false. This wrong exchange is told as a
    // failed equivalence.
    row("TQ that keeps the quantifier", "~(x)Fx // Premissa | (x)~Fx // TQ 1", "(x)~Fx", true,
        "line 2 is not equivalent to line 1");
    // The exchange gives (Ex)~~Fx. Dropping the double negation is a second step, by DN, so the
    // line is refused although it is equivalent to the cited one.
    row("TQ that also drops a double negation", "~(x)~Fx // Premissa | (Ex)Fx // TQ 1", "(Ex)Fx", true,
        "TQ only exchanges ~(x)F with (Ex)~F, or ~(Ex)F with (x)~F");
    row("TQ of a line without negated quantifiers", "(x)(Fx & Gx) // Premissa | (x)(Gx & Fx) // TQ 1",
        "(x)(Gx & Fx)", true, "TQ only exchanges");
    // A line equal to the cited one is trivially equivalent to it, but no quantifier was
    // exchanged, so the rule was not applied.
    row("TQ that changes nothing", "(Ex)~Fx // Premissa | (Ex)~Fx // TQ 1", "(Ex)~Fx", true, "TQ only exchanges");
    row("TQ in the sentential calculus", "~~P // Premissa | P // TQ 1", "P", false, "TQ only exchanges");
    // On the domain {1} with F true of 1 and G true of nothing, Fx -> Gx fails for 1 while Gx ->
    // Fx holds, so one line is false and the other true. The row pins the whole text of the
    // counterexample, since it is what the user sees.
    row("wrong replacement inside a quantifier", "(x)(Fx -> Gx) // Premissa | (x)(Gx -> Fx) // Com 1",
        "(x)(Gx -> Fx)", true, "line 2 is not equivalent to line 1 (an interpretation on 1 element refutes it: domain {1}; Fx = {1}; "
                                "Gx = {})");
}

void TestBankCompiler::proofRules()
{
    QFETCH(QString, lines);
    QFETCH(QString, statement);
    QFETCH(bool, predicate);
    QFETCH(QString, error);
    const Calculus calculus = predicate ? Calculus::Predicate : Calculus::Sentential;
    std::vector<ProofLine> proof;
    // The lines are parsed in full before any is checked, because checkLine takes the whole proof
    // and an index and looks at earlier lines by their number.
    for (const std::string &l : split(lines.toStdString(), " | ")) {
        const auto parts = split(l, " // ");
        Message why;
        const auto j = parseJustification(parts.at(1), why);
        // Justifications in this table must be readable; the misspelled ones belong to the
        // refusals, which go through compileBank. A failure here tells why the notation refused
        // it, before the optional is dereferenced.
        QVERIFY2(j, render(why).c_str());
        proof.push_back({parsed(parts.at(0), calculus), *j});
    }
    const FormulaPtr goal = parsed(statement.toStdString(), calculus);
    std::string got;
    // Checks from the first line on and stops at the first fault. So the steps leading up to the
    // tested line must be right as well, and a row may place its fault before the last line.
    for (std::size_t i = 0; i < proof.size() && got.empty(); ++i)
        if (const std::optional<Message> why = checkLine(proof, i, goal, calculus))
            got = render(*why);
    if (error.isEmpty())
        QCOMPARE(QString::fromStdString(got), QString());
    else
        QVERIFY2(got.find(error.toStdString()) != std::string::npos, got.c_str());
}

void TestBankCompiler::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("sentences"); // separated by " | "
    QTest::addColumn<QString>("error");

    QTest::newRow("plain") << "Se chove, então faz frio." << "Se chove, então faz frio." << "";
    // The order is part of the contract, since the answers are stored as they come. The leftmost
    // part changes slowest, and an optional part is first written and then left out: two by two by
    // two gives eight. 'a d' also shows that leaving out [c] takes one of the two blanks around it
    // away.
    QTest::newRow("leftmost choice slowest")
        << "{a|b} [c] {d|e}" << "a c d | a c e | a d | a e | b c d | b c e | b d | b e" << "";
    QTest::newRow("nested") << "a [b {c|d}] e" << "a b c e | a b d e | a e" << "";
    // Leaving out the word leaves its blank before the comma, which must go too. Without that, the
    // stored answer would be 'Se chove , faz frio.' and no student would type it.
    QTest::newRow("blank before a comma") << "Se chove [hoje], faz frio." << "Se chove hoje, faz frio. | Se chove, faz frio."
                                          << "";
    QTest::newRow("blank at the start and the end") << "[Talvez] chove [hoje]" << "Talvez chove hoje | Talvez chove | "
                                                                                  "chove hoje | chove"
                                                    << "";
    QTest::newRow("empty alternative") << "Chove {muito|} hoje." << "Chove muito hoje. | Chove hoje." << "";
    // Tidying touches only the blanks beside an omitted part. The two blanks written between a and
    // b stay as they are; it is the compiler that refuses them later, as the refusals show.
    QTest::newRow("blanks not next to an omission stay") << "a  b [c]" << "a  b c | a  b" << "";
    // The braces give the same word twice, so the pattern expands to four sentences of which two
    // are different. The first of each is kept and the order stays.
    QTest::newRow("duplicates kept once") << "{a|a} b [c]" << "a b c | a b" << "";
    // After the C++ escapes the pattern reads a \[b\] \{c\|d\} \\, so every mark of the pattern
    // language appears once as plain text, the backslash included.
    QTest::newRow("escapes") << "a \\[b\\] \\{c\\|d\\} \\\\" << "a [b] {c|d} \\" << "";
    // Five choices of two give 2^5 = 32 sentences, just what an exercise can store. The following
    // row makes the last choice one of three and gets 48, which is refused with the exact number.
    QTest::newRow("32 sentences") << "{a|b}{c|d}{e|f}{g|h}{i|j}"
                                  << "acegi | acegj | acehi | acehj | acfgi | acfgj | acfhi | acfhj | adegi | adegj | "
                                     "adehi | adehj | adfgi | adfgj | adfhi | adfhj | bcegi | bcegj | bcehi | bcehj | "
                                     "bcfgi | bcfgj | bcfhi | bcfhj | bdegi | bdegj | bdehi | bdehj | bdfgi | bdfgj | "
                                     "bdfhi | bdfhj"
                                  << "";
    QTest::newRow("48 sentences") << "{a|b}{c|d}{e|f}{g|h}{i|j|k}" << "" << "the pattern gives 48 sentences; at most 32 fit";
    // Twelve choices of two already give 4096 sentences, and this pattern has more. Past that
    // bound the message no longer gives an exact count, so a short pattern cannot demand an
    // unbounded expansion.
    QTest::newRow("runaway pattern") << "{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}{a|b}"
                                     << "" << "more than 4096 sentences; at most 32 fit";
    QTest::newRow("unclosed [") << "a [b" << "" << "a '[' is not closed";
    QTest::newRow("unclosed {") << "a {b|c" << "" << "a '{' is not closed";
    QTest::newRow("stray ]") << "a ] b" << "" << "a ']' without its '['";
    QTest::newRow("stray |") << "a | b" << "" << "a '|' outside braces";
    QTest::newRow("stray backslash") << "a \\b" << "" << "a backslash is written only before";
    // Sixteen levels is the deepest nesting allowed. Leaving out any of them gives the same 'x',
    // so the many ways come down to two sentences.
    QTest::newRow("16 deep") << "x " + QString(16, '[') + "a" + QString(16, ']') << "x a | x" << "";
    QTest::newRow("17 deep") << QString(17, '[') + "a" + QString(17, ']') << "" << "parts nest at most 16 deep";
}

void TestBankCompiler::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, sentences);
    QFETCH(QString, error);
    const Expansion e = expandPattern(pattern.toStdString());
    // An empty expected error is contained in any text, so this check alone would let an
    // unexpected error through. The next one closes that: there must be an error exactly where the
    // row names one.
    QCOMPARE(QString::fromStdString(e.error).contains(error), true);
    QCOMPARE(e.error.empty(), error.isEmpty());
    // Rows with an error have an empty cell, which split turns into no pieces, so they also
    // require that a refused pattern hands back no sentences.
    QCOMPARE(e.sentences, split(sentences.toStdString(), " | "));
    // Writes each sentence as a pattern and expands that again. It must give back the one
    // sentence, also where it holds brackets, braces or backslashes; writing a bank back to source
    // depends on this.
    for (const std::string &s : e.sentences)
        QCOMPARE(expandPattern(literalPattern(s)).sentences, std::vector<std::string>{s});
}

// Each refusal: the exercise `exercise` of `bank` replaced by `body`; the
// first error is at the heading's line + `offset` and holds `reason`.
void TestBankCompiler::refusals_data()
{
    exerciseRowColumns();
    // One byte more than a stored line can hold. The field name in front is not part of the count:
    // the row with 255 accented letters puts 'text1: ' before its text and still fits.
    const std::string longText(256, 'a');
    const auto row = exerciseRow;
    // The fields that a CSTEEX exercise needs besides text1, three lines long. Rows that try a
    // faulty text1 put it in front at offset 1, and the rest stays valid.
    const std::string translation = "text2: P -> Q\nformula: P -> Q\nanswer: Se chove, faz frio.\n";
    row("line over 255 bytes", "CSTEEX", 1, "text1: " + longText + "\n" + translation, 1, "at most 255 fit");
    std::string accents;
    for (int i = 0; i < 255; ++i)
        accents += "ç";
    // A ç takes two bytes in UTF-8, so this text is 510 bytes in the source, but it takes one byte
    // in Windows-1252. The limit applies to what is stored, so the line is accepted.
    row("255 accented letters fit", "CSTEEX", 1, "text1: " + accents + "\n" + translation, 0, "");
    row("character outside Windows-1252", "CSTEEX", 1, "text1: P → Q\n" + translation, 1,
        "a character that Windows-1252 cannot store");
    row("control character", "CSTEEX", 1, "text1: P\tQ\n" + translation, 1, "a control character");
    // A field that is not there has no line of its own, so the error is placed on the exercise's
    // heading, offset 0. The same goes for too few hints.
    row("missing field", "CSTEEX", 1, "text1: P: Chove.\ntext2: P\nanswer: Chove.\n", 0,
        "exercise 1 needs 1 'formula:' field");
    row("field twice", "CSTEEX", 1, "text1: a\ntext1: b\n" + translation, 2, "too many 'text1:' fields: at most 1");
    row("unknown field", "CSSEEX", 1,
        "convention1: P: Chove.\nconvention2: Q: Faz frio.\nsentence: Chove.\nformula: P\nanswer: P\n", 4,
        "'formula:' is not a field of this bank");
    // Three lines come before the answers, so these stand at offsets 4 to 9, and the sixth, at
    // offset 9, is the one refused. An excess is told at the first field past the limit, not at
    // the heading.
    row("six symbolizations", "CSSEEX", 1,
        "convention1: a\nconvention2: b\nsentence: c\nanswer: P\nanswer: ~~P\nanswer: P & P\nanswer: P v P\n"
        "answer: ~~~~P\nanswer: P & (P v P)\n",
        9, "too many 'answer:' fields: at most 5");
    row("two hints for three lines", "CSDEEX", 2,
        "prove: R\nhint: a\nhint: b\ngiven: P -> R // Premissa\ngiven: P // Premissa\ngiven: Q // Premissa\n"
        "step: R // MP 1,2\nstep: R v S // Ad 4\nstep: R // Simp 5\n",
        0, "exercise 2 needs 3 'hint:' fields, it has 2");
    row("formula not in the notation", "CSSEEX", 3,
        "convention1: a\nconvention2: b\nsentence: c\nanswer: P & Q\nanswer: P&Q\n", 5,
        "'P&Q' is not a formula of the notation: a blank is needed before a connective (column 2)");
    row("translated formula not in the notation", "CSTEEX", 1,
        "text1: a\ntext2: b\nformula: (P -> Q)\nanswer: c\n", 3, "outer parentheses are not written");
    row("symbolizations not equivalent", "CSSEEX", 1,
        "convention1: a\nconvention2: b\nsentence: c\nanswer: P -> Q\nanswer: ~P v Q\nanswer: Q -> P\n", 6,
        "the answer is not equivalent to the first one, on line 7 (refuted where P = V, Q = F)");
    // With F true of 1 alone and G of nothing, (x)(Fx -> Gx) fails for 1, while (x)Fx is false and
    // so the conditional built on it is true. On one element the two agree, so the counterexample
    // needs two.
    row("predicate symbolizations not equivalent", "CPSEEX", 1,
        "convention1: a\nconvention2: b\nsentence: c\nanswer: (x)(Fx -> Gx)\nanswer: (x)Fx -> (x)Gx\n", 5,
        "not equivalent to the first one, on line 7 (an interpretation on 2 elements refutes it: domain {1, 2}; "
        "Fx = {1}; Gx = {})");
    // Cells are counted through the whole string: the first column takes 1 to 4, so cell 7 is the
    // third row of the second column, P false and Q true. P v Q is true there, but the string has
    // F.
    row("wrong truth value", "CSTBEX", 1, "formula: P v Q\ncolumn: ~P\ncolumn: P v Q\nvalues: FFVVVVFF\n", 4,
        "cell 7 (column 2 'P v Q', row P=F Q=V) is F, but the column's formula gives V");
    row("values for fewer columns", "CSTBEX", 1, "formula: P v Q\ncolumn: ~P\ncolumn: P v Q\nvalues: VVVF\n", 4,
        "values: 4 characters for 2 columns; each column has 4 rows, so 8 are needed");
    row("values not V or F", "CSTBEX", 1, "formula: P v Q\ncolumn: P v Q\nvalues: VVvF\n", 3,
        "values are written with V and F only");
    row("last column not the formula", "CSTBEX", 1, "formula: P v Q\ncolumn: P v Q\ncolumn: ~P\nvalues: VVVFFFVV\n",
        3, "the last column must be the formula itself ('P v Q')");
    row("six columns", "CSTBEX", 1,
        "formula: P\ncolumn: P\ncolumn: P\ncolumn: P\ncolumn: P\ncolumn: P\ncolumn: P\nvalues: VVFF\n", 7,
        "too many 'column:' fields: at most 5");
    row("letter outside the table", "CSTBEX", 1, "formula: P v R\ncolumn: P v R\nvalues: VVVF\n", 1,
        "the letter R is not in the table");
    // The note is stored in one line with the number of columns behind '//', as in
    // 'Condicional//2'. A note holding that mark could not be told apart from the count when the
    // record is read.
    row("note with //", "CSTBEX", 1, "note: a//b\nformula: P\ncolumn: P\nvalues: VVFF\n", 1,
        "the note cannot hold '//'");
    row("step that does not follow", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: Q // Premissa\nstep: P // MP 1,3\nstep: R // MP 2,3\nstep: R v R // Ad 5\n",
        8, "line 4 does not follow from lines 1,3");
    // P -> R does follow from the two conditionals, by SH. MP is refused for its form alone, which
    // shows that the compiler applies the rule checks of proofRules and not just the test of
    // consequence.
    row("rule that does not fit", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: P -> R // MP 1,2\nstep: R // MP 3,4\nstep: R // Simp 5\n",
        8, "line 4: MP needs a cited conditional");
    row("last line not the statement", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q // MP 1,3\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        10, "the last line is not the statement to prove ('R')");
    row("unknown rule", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q // Modus 1,3\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        8, "'Modus' is not a rule of the notation");
    row("blank after a comma", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q // MP 1, 3\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        8, "separated by commas without blanks, e.g. 'MP 1,2'");
    row("rule without lines", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q // MP\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        8, "a justification is the rule, one blank and the cited lines");
    row("cited lines not in increasing order", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q // MP 3,1\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        8, "the cited lines are written in increasing order");
    row("too few cited lines", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q // MP 1\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        8, "MP cites 2 lines");
    row("cited line not earlier", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q // MP 1,3\nstep: R // MP 2,6\nstep: R // Simp 5\n",
        9, "line 5 cites line 6, which does not come before it");
    row("justification without its blanks", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q//MP 1,3\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        8, "a proof line is written 'FORMULA // JUSTIFICATION'");
    row("given line not a premise", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: Q // MP 1,2\nstep: Q // MP 1,3\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        7, "a given line is justified 'Premissa'");
    row("student line as a premise", "CSDEEX", 1,
        "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
        "given: P // Premissa\nstep: Q // Premissa\nstep: R // MP 2,4\nstep: R v S // Ad 5\n",
        8, "only given lines are premises");
    // The body is the valid indirect proof, moved from exercise 11 to exercise 10. Whether PI is
    // allowed depends on the number of the exercise, so the same text is right in one place and
    // wrong in the other.
    row("PI in a direct proof", "CPDEEX", 10,
        "prove: Fa\nhint: a\nhint: b\nhint: c\nhint: d\ngiven: (x)(Fx v Gx) // Premissa\ngiven: ~Ga // Premissa\n"
        "step: ~Fa // PI\nstep: Fa v Ga // IU 1\nstep: Ga // SD 3,4\nstep: Ga & ~Ga // Conj 2,5\n",
        8, "'PI' belongs to the indirect proofs, predicate exercises 11 and 12");
    // A correct direct proof of Fa, refused in exercise 11 all the same: from that number on the
    // first step must assume the negated statement. With four hints the steps begin at offset 8
    // here too, since there are two given lines.
    row("indirect proof without PI", "CPDEEX", 11,
        "prove: Fa\nhint: a\nhint: b\nhint: c\nhint: d\ngiven: (x)(Fx v Gx) // Premissa\ngiven: ~Ga // Premissa\n"
        "step: Fa v Ga // IU 1\nstep: Fa // SD 2,3\nstep: Fa v Fa // Ad 4\nstep: Fa // Simp 4\n",
        8, "an indirect proof begins with the negation of the statement, justified 'PI'");
    row("assumption not the negated statement", "CPDEEX", 11,
        "prove: Fa\nhint: a\nhint: b\nhint: c\nhint: d\ngiven: (x)(Fx v Gx) // Premissa\ngiven: ~Ga // Premissa\n"
        "step: ~Fb // PI\nstep: Fa v Ga // IU 1\nstep: Ga // SD 3,4\nstep: Ga & ~Ga // Conj 2,5\n",
        8, "the assumption of an indirect proof is the negation of the statement: '~Fa'");
    // The proof is sound up to Ga, and the last step follows, but 'Ga v Fa' is not of the form A &
    // ~A. The last line of an indirect proof is compared with that form instead of with the
    // statement.
    row("indirect proof not ending in a contradiction", "CPDEEX", 12,
        "prove: Fa\nhint: a\nhint: b\nhint: c\nhint: d\ngiven: (x)(Fx v Gx) // Premissa\ngiven: ~Ga // Premissa\n"
        "step: ~Fa // PI\nstep: Fa v Ga // IU 1\nstep: Ga // SD 3,4\nstep: Ga v Fa // Ad 5\n",
        11, "an indirect proof ends with a contradiction 'A & ~A'");
    row("IE with a constant already used", "CPDEEX", 1,
        "prove: (Ex)Gx\nhint: a\nhint: b\nhint: c\nhint: d\ngiven: (Ex)Fx // Premissa\n"
        "given: (x)(Fx -> Gx) // Premissa\nstep: Fa -> Ga // IU 2\nstep: Fa // IE 1\nstep: Ga // MP 3,4\n"
        "step: (Ex)Gx // GE 5\n",
        9, "line 4: IE needs a new constant, but a occurs in line 3");
    row("GU of a constant", "CPDEEX", 1,
        "prove: (x)Gx\nhint: a\nhint: b\nhint: c\nhint: d\ngiven: (x)Fx // Premissa\n"
        "given: (x)(Fx -> Gx) // Premissa\nstep: Fa // IU 1\nstep: Fa -> Ga // IU 2\nstep: Ga // MP 3,4\n"
        "step: (x)Gx // GU 5\n",
        11, "line 6: GU generalizes a variable, not the constant a");
    // The hints: each must agree with its line and pin it down.
    const std::string given = "given: P -> Q // Premissa\ngiven: Q -> R // Premissa\ngiven: P // Premissa\n"
                              "step: Q // MP 1,3\nstep: R // MP 2,4\n";
    auto sentential = [&](const std::string &hint1, const std::string &hint3, const std::string &last) {
        return "prove: " + last.substr(0, last.find(" //")) + "\nhint: " + hint1
             + "\nhint: Use Modus Ponens (MP) nas linhas 2 e 4.\nhint: " + hint3 + "\n" + given + "step: " + last
             + "\n";
    };
    row("hints in the banks' phrasing", "CSDEEX", 1,
        sentential("Use Modus Ponens (MP) nas linhas 1 e 3.", "Use Conjunção (Conj) nas linhas 4 e 5.",
                   "Q & R // Conj 4,5"),
        0, "");
    // The third hint is just 'c'. A hint that is not in the banks' phrasing is let through without
    // being compared with its line, so single letters serve as filling where another hint is under
    // test.
    row("hint naming another rule", "CSDEEX", 1,
        sentential("Use Modus Tollens (MT) nas linhas 1 e 3.", "c", "Q & R // Conj 4,5"), 2,
        "hint for line 4: the hint names MT, but the line is justified by MP");
    row("hint naming other lines", "CSDEEX", 1,
        sentential("Use Modus Ponens (MP) nas linhas 1 e 2.", "c", "Q & R // Conj 4,5"), 2,
        "the hint names lines 1 e 2, but the line cites 1,3");
    row("hint naming no lines", "CSDEEX", 1, sentential("Use Modus Ponens (MP).", "c", "Q & R // Conj 4,5"), 2,
        "the hint names no lines");
    row("hint with the conjuncts' lines out of order", "CSDEEX", 1,
        sentential("a", "Use Conjunção (Conj) nas linhas 4 e 5.", "R & Q // Conj 4,5"), 4,
        "hint for line 6: the hint names lines 4 e 5, but the conjunction puts line 5 first: 'nas linhas 5 e 4'");
    row("hint with the conjuncts' lines in the order of the conjunction", "CSDEEX", 1,
        sentential("a", "Use Conjunção (Conj) nas linhas 5 e 4.", "R & Q // Conj 4,5"), 0, "");
    // Ad could add any formula, so such a hint leaves the result open in general. Here the step is
    // the last line of the proof, and the statement already shows what it must be.
    row("last Ad pinned by the statement", "CSDEEX", 1,
        sentential("a", "Use Adição (Ad) na linha 5.", "R v S // Ad 5"), 0, "");
    const std::string predicate = "given: (x)(Hx -> Mx) // Premissa\ngiven: Hs & Gs // Premissa\n"
                                  "step: Hs -> Ms // IU 1\nstep: Hs // Simp 2\nstep: Ms // MP 3,4\n"
                                  "step: (Ex)Mx // GE 5\n";
    auto direct = [&](const std::string &iu, const std::string &simp) {
        return "prove: (Ex)Mx\nhint: " + iu + "\nhint: " + simp + "\nhint: c\nhint: d\n" + predicate;
    };
    row("IU hint with another constant", "CPDEEX", 1,
        direct("Use Instanciação Universal (IU) na linha 1, com a constante a.", "b"), 2,
        "hint for line 3: the hint instantiates with a, but the line with s");
    row("IU hint leaving the term open", "CPDEEX", 1, direct("Use Instanciação Universal (IU) na linha 1.", "b"), 2,
        "the hint leaves the term open");
    // Simp on 'Hs & Gs' can give either side, and the step is not the last line, so the statement
    // does not settle it. The hint must say which one.
    row("Simp hint leaving the side open", "CPDEEX", 1, direct("a", "Use Simplificação (Simp) na linha 2."), 3,
        "hint for line 4: the hint leaves open what Simp gives");
    row("Simp hint asking for another side", "CPDEEX", 1,
        direct("a", "Use Simplificação (Simp) na linha 2, obtendo a negação do consequente da linha 3."), 3,
        "the hint asks for '~Ms', but the line is 'Hs'");
    const std::string indirect = "given: (x)(Fx v Gx) // Premissa\ngiven: ~Ga // Premissa\n"
                                 "step: ~Fa // PI\nstep: Fa v Ga // IU 1\nstep: Ga // SD 3,4\n"
                                 "step: Ga & ~Ga // Conj 2,5\n";
    // Builds an indirect exercise around the hint for the assumption, at offset 2, and the hint
    // for the contradiction, at offset 5. The other two hints stay valid or unread.
    auto assumed = [&](const std::string &pi, const std::string &conj) {
        return "prove: Fa\nhint: " + pi + "\nhint: Use Instanciação Universal (IU) na linha 1, com a constante a."
               "\nhint: c\nhint: " + conj + "\n" + indirect;
    };
    row("hint supposing something else", "CPDEEX", 11,
        assumed("Suponha Fa, justificando com PI.", "d"), 2,
        "hint for line 3: the hint supposes 'Fa', but the assumption is '~Fa'");
    row("contradiction whose hint names the premise first", "CPDEEX", 11,
        assumed("Suponha ~Fa, a negação de Fa, justificando com PI.", "Use Conjunção (Conj) nas linhas 2 e 5."), 5,
        "the conjunction puts line 5 first: 'nas linhas 5 e 2'");
    // The step goes from ~Rab to (Ex)~Rxb, so it is a that gives way to x while b stays. The hint
    // names the right rule and line and still points at the wrong constant.
    row("GE hint generalizing another constant", "CPDEEX", 12,
        "prove: Rab\nhint: a\nhint: Use Generalização Existencial (GE) na linha 3, trocando b pela variável x."
        "\nhint: c\nhint: d\ngiven: (Ex)~Rxb -> ~(y)Gy // Premissa\ngiven: (y)Gy // Premissa\n"
        "step: ~Rab // PI\nstep: (Ex)~Rxb // GE 3\nstep: ~(y)Gy // MP 1,4\nstep: (y)Gy & ~(y)Gy // Conj 2,5\n",
        3, "the hint generalizes b with x, but the line a with x");
    // The first two patterns give 16 sentences each and fill the cap exactly; the third adds one
    // and makes 33. The error is placed on the pattern that goes over, at offset 6, not on the
    // first one or on the heading.
    row("more than 32 answers", "CSTEEX", 1,
        "text1: a\ntext2: b\nformula: P\nanswer: {a|b}{c|d}{e|f}{g|h}\nanswer: {A|B}{c|d}{e|f}{g|h}\n"
        "answer: x\n",
        6, "33 answers after expansion, more than the cap of 32: this pattern brings the exercise past it");
    // What a translation's answers must say; what the text shows.
    const std::string anaBruno = "text1: Sendo P = \"Ana estuda\" e Q = \"Bruno trabalha\",\n"
                                 "letter: P = Ana estuda / Ana estude / Ana estudar\n"
                                 "letter: Q = Bruno trabalha / Bruno trabalhe / Bruno trabalhar\n";
    row("formula other than the text shows", "CSTEEX", 1, anaBruno + "text2: traduza:   P & Q\nformula: P v Q\n", 4,
        "the text shows the formula 'P & Q', but 'formula:' on line 8 is 'P v Q'");
    row("answer without one of the sentences", "CSTEEX", 1,
        anaBruno + "text2: traduza:   P & Q\nformula: P & Q\nanswer: Ana estuda e Carlos dorme.\n", 6,
        "the answer 'Ana estuda e Carlos dorme.' does not say the sentence of Q ('Bruno trabalha' or another of its "
        "forms)");
    row("answer without its negation", "CSTEEX", 1,
        "text1: Sendo P = \"Carlos está em casa\",\ntext2: traduza:   ~P\nformula: ~P\n"
        "letter: P = Carlos está em casa / Carlos esteja em casa / Carlos estar em casa\n"
        "negated: P = Carlos não está em casa / Carlos não esteja em casa / Carlos não estar em casa\n"
        "answer: Carlos está em casa.\n",
        6, "the answer 'Carlos está em casa.' has no word of negation (não, nem, nenhum...) for the negation");
    // Negations are counted: ~P & ~Q has two, and the answer holds one 'não'. The answer names
    // Bruno's sentence in its plain form, so a check for the sentences alone would not catch it.
    row("answer with one negation of two", "CSTEEX", 1,
        anaBruno + "text2: traduza:   ~P & ~Q\nformula: ~P & ~Q\n"
        "negated: P = Ana não estuda / Ana não estude / Ana não estudar\n"
        "negated: Q = Bruno não trabalha / Bruno não trabalhe / Bruno não trabalhar\n"
        "answer: Ana não estuda e Bruno trabalha.\n",
        8, "has 1 word of negation (não, nem, nenhum...) for the 2 negations of the formula");
    row("letter E in a predicate bank", "CPSEEX", 1,
        "convention1: a\nconvention2: b\nsentence: c\nanswer: (x)(Ex -> Gx)\n", 4,
        "the letter E is kept for the existential quantifier (Ex): use another letter");
    row("letter V as a sentence", "CSSEEX", 1, "convention1: a\nconvention2: b\nsentence: c\nanswer: P -> V\n", 4,
        "V is not a sentence letter");
    row("answer pattern not closed", "CPTEEX", 1, "text1: a\ntext2: b\nformula: Fa\nanswer: Todo [a\n", 4,
        "answer pattern: a '[' is not closed");
    row("sentential letter with terms", "CSSEEX", 1,
        "convention1: a\nconvention2: b\nsentence: c\nanswer: Fa\n", 4, "take no terms in the sentential calculus");
    // The pattern gives 'x' and ' x'. The faults of blanks are looked for in the expanded
    // sentences, not in the pattern, so a blank inside braces is found where it ends up at the
    // start.
    row("answer beginning with a blank", "CSTEEX", 1, "text1: a\ntext2: b\nformula: P\nanswer: {| }x\n", 4,
        "begins or ends with a blank");
    row("answer with two blanks", "CSTEEX", 1, "text1: a\ntext2: b\nformula: P\nanswer: Chove  hoje[.]\n", 4,
        "has two blanks in a row");
    row("answer with a blank before a comma", "CPTEEX", 1, "text1: a\ntext2: b\nformula: Fa\nanswer: x\nanswer: Se a , b\n",
        5, "has a blank before , . or ;");
    // The counterpart of the three rows above: omitted words take their blanks along, so 'Se
    // chove, faz frio.' and its fellows have no doubled blank and none before the comma or the
    // full stop.
    row("blanks left by omissions are tidied", "CSTEEX", 1,
        "text1: a\ntext2: b\nformula: P\nanswer: [Se] chove [agora] [muito], faz frio [hoje].\n", 0, "");
    // A predicate of more terms than a digit can count: refuted and told,
    // with every one of its terms.
    const std::string manyTerms = "(Hs & Ms) v S" + std::string(80, 'b');
    row("a predicate of eighty terms", "CPSEEX", 1,
        "convention1: a\nconvention2: b\nsentence: c\nanswer: Hs & Ms\nanswer: " + manyTerms + "\n", 5,
        "is not equivalent to the first one");
    // The answer has 246 characters and still fits in a line of 255, so the refusal comes from the
    // comparison of the two formulas and not from the length.
    row("a predicate of 240 terms", "CPSEEX", 1,
        "convention1: a\nconvention2: b\nsentence: c\nanswer: Hs & Ms\nanswer: Hs & S" + std::string(240, 'b')
            + "\n",
        5, "is not equivalent to the first one");
}

void TestBankCompiler::refusals()
{
    QFETCH(QString, bank);
    QFETCH(int, exercise);
    QFETCH(QString, body);
    QFETCH(int, offset);
    QFETCH(QString, reason);
    int heading = 0;
    // sourceWith runs before anything is compared and fills `heading`, on which the expected line
    // number below depends.
    const std::string source = sourceWith(bank.toStdString(), exercise, body.toStdString(), &heading);
    const Compiled c = compileBank(source);
    // Accepted rows end here, with the first error as the message if there is one. The neighbours
    // of the tested exercise are compiled along, so this also proves that validBody is valid for
    // the bank.
    if (reason.isEmpty()) {
        QVERIFY2(c.ok(), firstError(c).c_str());
        return;
    }
    QVERIFY(!c.ok());
    // A source with an error must give no bank at all, not the exercises that happened to be
    // right.
    QVERIFY(c.lines.empty());
    QVERIFY2(firstError(c).find(reason.toStdString()) != std::string::npos, firstError(c).c_str());
    // Only the first error is compared, by reason and by line. A body may have further faults that
    // follow from the one it is written for.
    QCOMPARE(c.errors.front().line, heading + offset);
    // Each of the reasons can be told in Portuguese.
    for (const Diagnostic &d : c.errors) {
        // A message can be composed of several templates, so they are gathered and looked up one
        // by one. An empty template has nothing to translate and is passed over. A new message in
        // the compiler thus needs its text in the translation file before its row passes.
        std::vector<std::string> templates;
        templatesOf(d.message, templates);
        for (const std::string &t : templates)
            QVERIFY2(t.empty() || portugueseTemplates().contains(QString::fromStdString(t)), t.c_str());
    }
}

// The five-form rule: the stored answers are its choice, in its order, or
// the build says where they leave it (and still writes the bank).
void TestBankCompiler::fiveFormRule_data()
{
    exerciseRowColumns();
    const auto row = exerciseRow;
    // Three lines, so the first answer stands at offset 4, the second at 5 and the third at 6.
    const std::string symbolize = "convention1: a\nconvention2: b\nsentence: c\n";
    row("five forms, export and the commuted export", "CSSEEX", 1,
        symbolize + "answer: (P & Q) -> R\nanswer: (Q & P) -> R\nanswer: ~R -> ~(P & Q)\nanswer: P -> (Q -> R)\n"
                    "answer: Q -> (P -> R)\n",
        0, "");
    row("five forms, the course's reading of a menos que", "CSSEEX", 1,
        symbolize + "answer: ~Q -> P\nanswer: ~P -> Q\nanswer: P v Q\nanswer: Q v P\n", 0, "");
    row("five forms, the negation passed through two quantifiers", "CPSEEX", 1,
        symbolize + "answer: ~(Ex)(y)Axy\nanswer: (x)~(y)Axy\nanswer: (x)(Ey)~Axy\n", 0, "");
    // ~P v Q is equivalent to P -> Q, so it is no error and the bank is built. It is still no form
    // that the rule derives from the first answer, and that is what the note says.
    row("five forms, an equivalent form that is no candidate", "CSSEEX", 1,
        symbolize + "answer: P -> Q\nanswer: ~Q -> ~P\nanswer: ~P v Q\n", 6,
        "'~P v Q' is not a form that the five-form rule takes from the first answer 'P -> Q'");
    row("five forms, the contrapositive left out", "CSSEEX", 1, symbolize + "answer: P -> Q\n", 4,
        "'~Q -> ~P' is left out: the five-form rule takes it from the first answer 'P -> Q' as answer 2");
    // The missing form has no line, so the note is put on the answer that stands in its place:
    // offset 5, where the rule expected the commuted existential.
    row("five forms, the commuted form left out", "CPSEEX", 1,
        symbolize + "answer: (Ex)(Px & Hx)\nanswer: ~(x)(Px -> ~Hx)\n", 5,
        "'(Ex)(Hx & Px)' is left out: the five-form rule takes it from the first answer '(Ex)(Px & Hx)' before "
        "'~(x)(Px -> ~Hx)'");
    // All four answers are in the rule's choice, but the second and third have changed places.
    // This gives one note, at the first place where the order differs, and none for the rest.
    row("five forms, out of the rule's order", "CPSEEX", 1,
        symbolize + "answer: (x)(Cx -> Fx)\nanswer: ~(Ex)(Cx & ~Fx)\nanswer: (x)(~Fx -> ~Cx)\n"
                    "answer: ~(Ex)(~Fx & Cx)\n",
        5, "the five-form rule takes '(x)(~Fx -> ~Cx)' here and '~(Ex)(Cx & ~Fx)' later");
    row("five forms, an answer twice", "CSSEEX", 1, symbolize + "answer: P & Q\nanswer: Q & P\nanswer: P & Q\n",
        6, "'P & Q' is already an answer of this exercise");
}

void TestBankCompiler::fiveFormRule()
{
    QFETCH(QString, bank);
    QFETCH(int, exercise);
    QFETCH(QString, body);
    QFETCH(int, offset);
    QFETCH(QString, reason);
    int heading = 0;
    // Unlike an error, a note does not stop the compilation, so ok() is required in all rows, also
    // in those that expect a note.
    const Compiled c = compileBank(sourceWith(bank.toStdString(), exercise, body.toStdString(), &heading));
    QVERIFY2(c.ok(), firstError(c).c_str());
    if (reason.isEmpty()) {
        QVERIFY(c.notes.empty());
        return;
    }
    // Exactly one note for the whole source. The other exercises come from validBody and must
    // raise none, and a departure from the rule must not set off a chain of further notes.
    QCOMPARE(c.notes.size(), std::size_t(1));
    const std::string said = c.notes.front().reason;
    QVERIFY2(said.find(reason.toStdString()) != std::string::npos, said.c_str());
    QCOMPARE(c.notes.front().line, heading + offset);
    std::vector<std::string> templates;
    templatesOf(c.notes.front().message, templates);
    for (const std::string &t : templates)
        QVERIFY2(t.empty() || portugueseTemplates().contains(QString::fromStdString(t)), t.c_str());
}

// A complete source of each kind: where its fields land in the record, and
// build -> dump -> build gives the same bank.
void TestBankCompiler::layoutAndRoundTrip_data()
{
    QTest::addColumn<QString>("bank");
    // Counts the lines of the bank from 0, with no regard to records. The last row reaches into
    // the twelfth record: CPDEEX records have 12 lines, so 11 * 12 + 8 is the first step of
    // exercise 12.
    QTest::addColumn<int>("index");  // a line of the first or the twelfth record
    QTest::addColumn<QString>("line"); // its expected content (UTF-8)

    QTest::newRow("translation text") << "CSTEEX" << 1 << "P: Chove. Q: Faz frio.";
    QTest::newRow("translation answers in pattern order") << "CSTEEX" << 3 << "Se chove, então faz frio.";
    // The second expansion of the first pattern, with [,] left out. It sits between the first
    // sentence and the two of the second pattern, at 5 and 6, which shows that sentences are
    // stored pattern by pattern.
    QTest::newRow("translation second sentence") << "CSTEEX" << 4 << "Se chove então faz frio.";
    QTest::newRow("translation second pattern") << "CSTEEX" << 6 << "Chove somente se faz frio.";
    QTest::newRow("translation empty answer line") << "CSTEEX" << 7 << "";
    QTest::newRow("translation last answer line") << "CSTEEX" << 34 << "";
    QTest::newRow("predicate translation") << "CPTEEX" << 4 << "Todos os humanos são mortais.";
    QTest::newRow("symbolization sentence") << "CSSEEX" << 3 << "Chove e faz frio.";
    QTest::newRow("symbolization no sentence2") << "CSSEEX" << 4 << "";
    QTest::newRow("symbolization answers") << "CSSEEX" << 6 << "Q & P";
    QTest::newRow("predicate symbolization sentence2") << "CPSEEX" << 4 << "(use o quantificador universal)";
    QTest::newRow("table note and count") << "CSTBEX" << 0 << "Condicional//2";
    QTest::newRow("table header") << "CSTBEX" << 2 << "~P";
    QTest::newRow("table unused header") << "CSTBEX" << 4 << "";
    QTest::newRow("table values") << "CSTBEX" << 9 << "FFVVVFVV";
    QTest::newRow("proof statement") << "CSDEEX" << 1 << "R v S";
    QTest::newRow("proof hint") << "CSDEEX" << 4 << "Use Adição (Ad) na linha 5.";
    // A given line is stored with its number and without the blanks around '//', while a step has
    // no number, as the next row shows. The source has neither form, so the compiler writes the
    // one and dumpBank must undo it.
    QTest::newRow("given line numbered") << "CSDEEX" << 7 << "3. P//Premissa";
    QTest::newRow("step line") << "CSDEEX" << 8 << "Q//MP 1,3";
    QTest::newRow("predicate given line") << "CPDEEX" << 7 << "2. Hs & Gs//Premissa";
    QTest::newRow("predicate last step") << "CPDEEX" << 11 << "(Ex)Mx//GE 5";
    QTest::newRow("indirect assumption") << "CPDEEX" << 11 * 12 + 8 << "~Fa//PI";
}

void TestBankCompiler::layoutAndRoundTrip()
{
    QFETCH(QString, bank);
    QFETCH(int, index);
    QFETCH(QString, line);
    const ExerciseType *type = bankType(bank.toStdString());
    QVERIFY(type);
    const Compiled c = compileBank(sourceWith(bank.toStdString(), 0, {}));
    QVERIFY2(c.ok(), firstError(c).c_str());
    // Every record is filled up to its full size, with empty lines for the fields not used. The
    // place of an exercise is found by multiplication, so one line too few would shift all that
    // follow.
    QCOMPARE(c.lines.count(), ExercisesPerType * type->recordSize);
    QCOMPARE(c.lines.line(static_cast<std::size_t>(index)), cp(line.toUtf8().constData()));

    const Dumped d = dumpBank(*type, c.lines);
    QVERIFY2(d.ok(), d.errors.empty() ? "" : d.errors.front().reason.c_str());
    const Compiled again = compileBank(d.source);
    QVERIFY2(again.ok(), firstError(again).c_str());
    // The banks are compared, not the sources: notes in the source, patterns and the order of
    // fields may differ after a dump, but the stored lines may not.
    QCOMPARE(again.lines, c.lines);
    // A bank holds sentences and not the patterns they came from, so the dumped source has one
    // plain answer to a line, even where the first source used brackets. The text looked for is
    // the second expansion of the CSTEEX fixture or the first answer of the CPTEEX one.
    if (type->kind == Kind::Translation) // expanded, one answer: each
        QVERIFY(d.source.find("answer: Se chove então faz frio.\n") != std::string::npos
                || d.source.find("answer: Todo humano é mortal.\n") != std::string::npos);
}

void TestBankCompiler::dumpEdgeCases()
{
    const ExerciseType &table = *bankType("CSTBEX");
    const Compiled c = compileBank(sourceWith("CSTBEX", 0, {}));
    QVERIFY(c.ok());

    // One line short is enough for a refusal, since the record arithmetic needs the exact count.
    LineList shorter = c.lines;
    shorter.lines().pop_back();
    QVERIFY(!dumpBank(table, shorter).ok());

    LineList stray = c.lines;
    stray.setLine(10 + 7, "x"); // line 7 of exercise 2 is never read
    Dumped d = dumpBank(table, stray);
    QVERIFY(!d.ok());
    QCOMPARE(d.errors.front().line, 18);

    LineList wrong = c.lines;
    wrong.setLine(9, "FFVVVFVF"); // a value the formula does not give
    d = dumpBank(table, wrong);
    QVERIFY(!d.ok());
    QCOMPARE(d.errors.front().line, 1);
    QVERIFY(d.errors.front().reason.find("exercise 1 is not valid") != std::string::npos);

    const ExerciseType &translation = *bankType("CSTEEX");
    Compiled t = compileBank(sourceWith("CSTEEX", 0, {}));
    QVERIFY(t.ok());
    // Slot 4 now repeats slot 3. A source dumped from this would compile to one sentence fewer, so
    // it could not give the same bank back, and the dump refuses it.
    t.lines.setLine(4, t.lines.line(3)); // the compiler keeps a sentence once
    QVERIFY(!dumpBank(translation, t.lines).ok());

    // A translation whose texts do not show its formula: a bank does not
    // keep it, so the source written back says that it stands in for it.
    const Compiled hidden = compileBank(
        sourceWith("CSTEEX", 4, "text1: P: Chove.\ntext2: Traduza a fórmula do quadro.\nformula: ~P\nanswer: Não chove.\n"));
    QVERIFY2(hidden.ok(), firstError(hidden).c_str());
    d = dumpBank(translation, hidden.lines);
    QVERIFY(d.ok());
    QVERIFY(d.source.find("# The bank does not store the translated formula") != std::string::npos);
    // The dumped source stands in another formula for the one that the bank does not hold. As the
    // formula is not stored, compiling that source still gives the same lines.
    QCOMPARE(compileBank(d.source).lines, hidden.lines);
}

// The command as the build runs it: errors as FILE:LINE: reason, exit 1,
// and no bank file unless the source is right.
void TestBankCompiler::commandLine()
{
    // Needs DOZURA_BINARY_DIR and the tool already built there. The check on the next line tells a
    // missing program apart from one that fails.
    const QString admin = qEnvironmentVariable("DOZURA_BINARY_DIR") + "/tools/dozura-admin";
    QVERIFY(QFile::exists(admin));
    test::TempDrive dir;
    const std::string broken = sourceWith("CSDEEX", 2,
                                          "prove: R\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\n"
                                          "given: Q -> R // Premissa\ngiven: P // Premissa\nstep: Q // MP 1,3\n"
                                          "step: R // MP 2,4\nstep: R v S // Ad 5\n");
    dir.writeRaw("CSDEEX.src", broken);
    QProcess p;
    p.start(admin, {"bank", "build", QString::fromStdString(dir.path("CSDEEX.src")),
                    QString::fromStdString(dir.path("CSDEEX.txt"))});
    // Also false when the program could not be started or runs past the default of 30 seconds, so
    // the exit code is read only after a real end.
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 1);
    const QString expected = QString::fromStdString(dir.path("CSDEEX.src"))
                           + ":26: the last line is not the statement to prove ('R')\n";
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), expected);
    QVERIFY(!dir.exists("CSDEEX.txt"));

    // A source that names another bank than its file.
    dir.writeRaw("CSSEEX.src", sourceWith("CSDEEX", 0, {}));
    // The source itself is valid, so the refusal can come only from the file's name not agreeing
    // with its 'bank:' line.
    p.start(admin, {"bank", "build", QString::fromStdString(dir.path("CSSEEX.src")),
                    QString::fromStdString(dir.path("CSSEEX.txt"))});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(!dir.exists("CSSEEX.txt"));

    const std::string right = sourceWith("CSDEEX", 0, {});
    dir.writeRaw("CSDEEX.src", right);
    p.start(admin, {"bank", "build", QString::fromStdString(dir.path("CSDEEX.src")),
                    QString::fromStdString(dir.path("CSDEEX.txt"))});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    // The file on disk is scrambled. Reading it back through the test support must give the lines
    // that the compiler gives in memory, so the command adds nothing of its own.
    QCOMPARE(dir.readScrambled("CSDEEX.txt"), compileBank(right).lines);

    p.start(admin, {"bank", "dump", QString::fromStdString(dir.path("CSDEEX.txt"))});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    const QByteArray dumped = p.readAllStandardOutput();
    // The dump goes to standard output as UTF-8 source. Compiling it and comparing the banks
    // repeats layoutAndRoundTrip through the command.
    QCOMPARE(compileBank(dumped.toStdString()).lines, compileBank(right).lines);
}

// The project's own sources, as far as they are written: valid, true to the
// five-form rule, and written back from their banks unchanged.
void TestBankCompiler::projectBanks()
{
    const QDir folder(qEnvironmentVariable("DOZURA_SOURCE_DIR") + "/data/banks");
    QElapsedTimer clock;
    clock.start();
    int found = 0;
    for (const ExerciseType &type : exerciseTypes()) {
        QFile file(folder.filePath(QString::fromStdString(bankName(type)) + ".src"));
        // A bank without a source is passed over, and `found` keeps the loop from passing for
        // having had nothing to do: with no source at all the test is reported as skipped, not as
        // passed.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++found;
        const Compiled c = compileBank(file.readAll().toStdString());
        // The message is an argument of the macro and may be built even when the check passes. The
        // inner condition keeps front() from being called on an empty list; the two like messages
        // below do the same.
        QVERIFY2(c.ok(), (bankName(type) + ": " + (c.ok() ? "" : formatDiagnostic("", c.errors.front()))).c_str());
        // Ties the name inside the source to the name of its file, which a copied source would get
        // wrong while compiling well.
        QCOMPARE(c.bank, bankName(type));
        // The shipped symbolizations store the five-form rule's choice.
        QVERIFY2(c.notes.empty(), (bankName(type) + ": " + (c.notes.empty() ? "" : formatDiagnostic("", c.notes.front()))).c_str());
        const Dumped d = dumpBank(type, c.lines);
        QVERIFY2(d.ok(), (bankName(type) + ": " + (d.ok() ? "" : formatDiagnostic("", d.errors.front()))).c_str());
        QCOMPARE(compileBank(d.source).lines, c.lines);
    }
    if (found == 0)
        QSKIP("no bank source written yet");
    qInfo("%d bank sources compiled and written back in %lld ms", found, static_cast<long long>(clock.elapsed()));
}

// For each phrasing family, one shipped exercise where each of its forms is
// accepted, and the wrong readings (converse, other scope, wrong mood,
// missing comma or full stop) that it refuses.
void TestBankCompiler::phrasingFamilies_data()
{
    // The rows speak of the shipped banks, so the exercise numbers point at real content: changing
    // the formula or the letters of a shipped exercise means going through its rows here.
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("accepted");
    auto row = [](const char *name, const char *bank, int exercise, const char *sentence, bool accepted) {
        QTest::newRow(name) << bank << exercise << QString::fromUtf8(sentence) << accepted;
    };
    // conjunction
    row("e", "CSTEEX", 1, "Ana estuda e Bruno trabalha.", true);
    row("e commuted", "CSTEEX", 1, "Bruno trabalha e Ana estuda.", true);
    row("mas", "CSTEEX", 1, "Ana estuda, mas Bruno trabalha.", true);
    row("porém", "CSTEEX", 1, "Ana estuda, porém Bruno trabalha.", true);
    row("contudo", "CSTEEX", 1, "Ana estuda, contudo Bruno trabalha.", true);
    row("e ... também", "CSTEEX", 1, "Ana estuda e Bruno também trabalha.", true);
    row("porém with a negation", "CSTEEX", 6, "O céu está nublado, porém não chove.", true);
    row("tanto ... quanto", "CSTEEX", 1, "Tanto Ana estuda quanto Bruno trabalha.", true);
    row("tanto ... como", "CSTEEX", 1, "Tanto Ana estuda como Bruno trabalha.", true);
    row("comma before e, different subjects", "CSTEEX", 1, "Ana estuda, e Bruno trabalha.", true);
    row("comma before e, commuted", "CSTEEX", 6, "Não chove, e o céu está nublado.", true);
    // The frame is accepted with two plain sentences in the rows above and refused as soon as one
    // of them is negated.
    row("tanto ... quanto with a negation", "CSTEEX", 6, "Tanto o céu está nublado quanto não chove.", false);
    row("comma before e, one subject", "CSTEEX", 11, "Se o voo atrasa, Eli lê, e Eli dorme.", false);
    row("mas without its comma", "CSTEEX", 1, "Ana estuda mas Bruno trabalha.", false);
    row("without the full stop", "CSTEEX", 1, "Ana estuda e Bruno trabalha", false);
    // Without a second 'que' the frame can be heard as covering both sentences, which would negate
    // the whole conjunction instead of the first part.
    row("negation frame running on", "CSTEEX", 6, "Não é o caso que chova e o céu está nublado.", false);
    // disjunction
    row("ou", "CSTEEX", 3, "Marta canta ou Lúcia dança.", true);
    row("ou commuted", "CSTEEX", 3, "Lúcia dança ou Marta canta.", true);
    // P v Q is true when both are, while 'ou ... ou' is read as excluding that. Adding 'ou ambos'
    // to the plain 'ou' states the inclusive reading and is accepted; adding it to 'ou ... ou' is
    // not.
    row("ou ... ou is exclusive", "CSTEEX", 3, "Ou Marta canta, ou Lúcia dança.", false);
    row("ou ambos", "CSTEEX", 3, "Marta canta ou Lúcia dança, ou ambos.", true);
    row("ou as duas coisas", "CSTEEX", 3, "Marta canta ou Lúcia dança, ou as duas coisas.", true);
    row("ou ... ou, ou ambos", "CSTEEX", 3, "Ou Marta canta, ou Lúcia dança, ou ambos.", false);
    row("ou ambos without its comma", "CSTEEX", 3, "Marta canta ou Lúcia dança ou ambos.", false);
    row("mas não ambos is exclusive", "CSTEEX", 3, "Marta canta ou Lúcia dança, mas não ambos.", false);
    // conditional
    row("se, então", "CSTEEX", 4, "Se Rita telefona, então Sérgio atende.", true);
    row("se", "CSTEEX", 4, "Se Rita telefona, Sérgio atende.", true);
    row("consequent first", "CSTEEX", 4, "Sérgio atende se Rita telefona.", true);
    row("caso", "CSTEEX", 4, "Caso Rita telefone, Sérgio atende.", true);
    row("quando", "CSTEEX", 4, "Quando Rita telefona, Sérgio atende.", true);
    row("sempre que", "CSTEEX", 4, "Sempre que Rita telefona, Sérgio atende.", true);
    row("só se", "CSTEEX", 8, "Está frio só se Marcos não sai de casa.", true);
    row("somente se", "CSTEEX", 4, "Rita telefona somente se Sérgio atende.", true);
    // Both rows put the same conditional into words: the antecedent is the sufficient condition
    // and the consequent the necessary one. These frames take the infinitive, the third form of a
    // 'letter:' line.
    row("sufficient", "CSTEEX", 4, "Rita telefonar é condição suficiente para Sérgio atender.", true);
    row("necessary", "CSTEEX", 4, "Sérgio atender é condição necessária para Rita telefonar.", true);
    row("comma the sentence needs", "CSTEEX", 9, "Se Ana fala e Ivo ouve, Ivo aprende.", true);
    row("compound antecedent after, with its se", "CSTEEX", 12, "O jogo não acontece se chove ou se faz frio.", true);
    row("converse", "CSTEEX", 4, "Se Sérgio atende, então Rita telefona.", false);
    // 'Somente se' introduces the consequent. With the sentences exchanged it says Q -> P,
    // although it looks like the accepted 'Sérgio atende se Rita telefona.'
    row("converse with somente se", "CSTEEX", 4, "Sérgio atende somente se Rita telefona.", false);
    row("missing comma", "CSTEEX", 4, "Se Rita telefona então Sérgio atende.", false);
    // 'Caso' takes the subjunctive, 'telefone'. The sentence differs from an accepted one by a
    // single letter.
    row("caso with the indicative", "CSTEEX", 4, "Caso Rita telefona, Sérgio atende.", false);
    // Placed last, 'se o voo atrasa' can belong to 'Eli dorme' alone, which would make the whole a
    // disjunction. With the condition in front the same content is accepted.
    row("compound consequent first", "CSTEEX", 11, "Eli lê ou Eli dorme se o voo atrasa.", false);
    row("consequent first, quando", "CSTEEX", 4, "Sérgio atende quando Rita telefona.", true);
    row("consequent first, sempre que", "CSTEEX", 4, "Sérgio atende sempre que Rita telefona.", true);
    row("consequent first, caso", "CSTEEX", 4, "Sérgio atende caso Rita telefone.", true);
    row("consequent first, caso with the indicative", "CSTEEX", 4, "Sérgio atende caso Rita telefona.", false);
    row("consequent first, quando, negated", "CSTEEX", 8, "Marcos não sai de casa quando está frio.", true);
    row("quando, converse", "CSTEEX", 4, "Rita telefona quando Sérgio atende.", false);
    row("compound antecedent after, quando repeated", "CSTEEX", 12, "O jogo não acontece quando chove ou quando faz frio.",
        true);
    row("compound antecedent after, caso repeated", "CSTEEX", 12, "O jogo não acontece caso chova ou caso faça frio.", true);
    // With one 'se' the sentence can end after 'chove' and leave 'faz frio' as a second
    // alternative. Repeating the conjunction, as in the rows with 'ou se', 'ou quando' and 'ou
    // caso', ties both to the antecedent.
    row("compound antecedent after, se once", "CSTEEX", 12, "O jogo não acontece se chove ou faz frio.", false);
    row("conjunctive antecedent after, se repeated", "CSTEEX", 9, "Ivo aprende se Ana fala e se Ivo ouve.", true);
    row("conjunctive antecedent after, se once", "CSTEEX", 9, "Ivo aprende se Ana fala e Ivo ouve.", false);
    // For a conjunctive antecedent repetition helps with 'se' but is refused with 'quando' and
    // 'sempre que', unlike the disjunctive case, where a repeated 'quando' is accepted.
    row("conjunctive antecedent after, quando repeated", "CSTEEX", 9, "Ivo aprende quando Ana fala e quando Ivo ouve.",
        false);
    row("conjunctive antecedent after, sempre que repeated", "CSTEEX", 9,
        "Ivo aprende sempre que Ana fala e sempre que Ivo ouve.", false);
    // shared subject
    row("shared subject", "CSTEEX", 11, "Se o voo atrasa, Eli lê ou dorme.", true);
    row("shared subject, então", "CSTEEX", 11, "Se o voo atrasa, então Eli lê ou dorme.", true);
    row("shared subject, commuted", "CSTEEX", 11, "Se o voo atrasa, Eli dorme ou lê.", true);
    row("shared subject, quando", "CSTEEX", 11, "Quando o voo atrasa, Eli lê ou dorme.", true);
    row("shared subject, agreement", "CSTEEX", 11, "Se o voo atrasa, Eli lê ou dormem.", false);
    row("shared subject, e for ou", "CSTEEX", 11, "Se o voo atrasa, Eli lê e dorme.", false);
    row("shared subject, ou ... ou", "CSTEEX", 11, "Se o voo atrasa, Eli ou lê ou dorme.", false);
    row("subject of another letter left out", "CSTEEX", 9, "Se Ana fala e Ivo ouve, aprende.", false);
    // biconditional
    row("se e somente se", "CSTEEX", 5, "O time vence se e somente se a torcida comemora.", true);
    row("se e somente se commuted", "CSTEEX", 5, "A torcida comemora se e somente se o time vence.", true);
    row("se e só se", "CSTEEX", 5, "O time vence se e só se a torcida comemora.", true);
    // The commas come as a pair or not at all, so the form with just the first one is refused two
    // rows below.
    row("se, e somente se,", "CSTEEX", 5, "O time vence se, e somente se, a torcida comemora.", true);
    row("se, e só se, commuted", "CSTEEX", 5, "A torcida comemora se, e só se, o time vence.", true);
    row("one comma of two", "CSTEEX", 5, "O time vence se, e somente se a torcida comemora.", false);
    row("only one direction", "CSTEEX", 5, "O time vence se a torcida comemora.", false);
    // negation
    row("verb negated", "CSTEEX", 2, "Carlos não está em casa.", true);
    row("não é o caso que", "CSTEEX", 2, "Não é o caso que Carlos esteja em casa.", true);
    row("não é verdade que", "CSTEEX", 2, "Não é verdade que Carlos esteja em casa.", true);
    row("é falso que", "CSTEEX", 2, "É falso que Carlos esteja em casa.", true);
    row("indicative after não é verdade que", "CSTEEX", 2, "Não é verdade que Carlos está em casa.", true);
    row("indicative after não é o caso que", "CSTEEX", 2, "Não é o caso que Carlos está em casa.", true);
    row("indicative after é falso que", "CSTEEX", 2, "É falso que Carlos está em casa.", true);
    // The second 'que' carries the negation over to the second sentence, so the whole conjunction
    // is negated, in the indicative as well. Without it the same words are refused, as 'other
    // scope' shows.
    row("indicative, que repeated", "CSTEEX", 7, "Não é o caso que Lia canta e que Davi toca violão.", true);
    row("indicative, negated disjunction", "CSTEEX", 10, "Não é verdade que Ana telefonou ou que Bia escreveu.", true);
    row("indicative after não é verdade que algo", "CPTEEX", 3, "Não é verdade que algo é perfeito.", true);
    row("indicative in a relative after não existe", "CPTEEX", 3, "Não existe nada que é perfeito.", false);
    // The frame negates once and the verb again, so this says that Carlos is at home, the opposite
    // of ~P.
    row("negative verb after a frame", "CSTEEX", 2, "Não é verdade que Carlos não está em casa.", false);
    row("negated conjunction, que repeated", "CSTEEX", 7, "Não é o caso que Lia cante e que Davi toque violão.", true);
    row("negated conjunction, other scope", "CSTEEX", 7, "Não é o caso que Lia canta e Davi toca violão.", false);
    row("nem ... nem", "CSTEEX", 10, "Nem Ana telefonou nem Bia escreveu.", true);
    row("nem ..., nem", "CSTEEX", 10, "Nem Ana telefonou, nem Bia escreveu.", true);
    row("nem ... nem commuted, comma", "CSTEEX", 10, "Nem Bia escreveu, nem Ana telefonou.", true);
    row("nem ... nem is not a conjunction of the letters", "CSTEEX", 10, "Ana telefonou nem Bia escreveu.", false);
    // ~(P v Q) is ~P & ~Q. With 'ou' between the two negations the sentence is already true when
    // one of them is, so it says less than the formula.
    row("ou for a negated disjunction", "CSTEEX", 10, "Ana não telefonou ou Bia não escreveu.", false);
    row("negated disjunction", "CSTEEX", 10, "Não é verdade que Ana tenha telefonado ou que Bia tenha escrito.", true);
    row("negated consequent", "CSTEEX", 8, "Se está frio, então não é o caso que Marcos saia de casa.", true);
    // universal
    row("todo", "CPTEEX", 4, "Todo humano é mortal.", true);
    row("todos os", "CPTEEX", 4, "Todos os humanos são mortais.", true);
    row("qualquer", "CPTEEX", 4, "Qualquer humano é mortal.", true);
    row("cada", "CPTEEX", 10, "Cada aluno leu Dom Casmurro.", true);
    row("toda, feminine", "CPTEEX", 11, "Toda criança gosta de algum brinquedo.", true);
    row("tudo", "CPTEEX", 1, "Tudo é mortal.", true);
    row("se algo", "CPTEEX", 4, "Se algo é humano, então é mortal.", true);
    row("se algo, without então", "CPTEEX", 4, "Se algo é humano, é mortal.", true);
    row("se um, relative noun", "CPTEEX", 9, "Se um aluno estuda, então ele passa.", true);
    row("se um, relative noun, without ele", "CPTEEX", 9, "Se um aluno estuda, então passa.", true);
    row("se algo, negated consequent", "CPTEEX", 6, "Se algo é gato, então não late.", true);
    row("se algo, under two quantifiers", "CPTEEX", 11, "Se algo é criança, então gosta de algum brinquedo.", true);
    row("se alguma coisa, ela", "CPTEEX", 4, "Se alguma coisa é humana, então ela é mortal.", true);
    row("se alguma coisa, negated consequent", "CPTEEX", 6, "Se alguma coisa é um gato, então ela não late.", true);
    // The adjective agrees with 'coisa', which is feminine: 'humana', not 'humano'. With 'algo'
    // the masculine is right, so the two openings cannot share their words.
    row("se alguma coisa, agreement", "CPTEEX", 4, "Se alguma coisa é humano, então ela é mortal.", false);
    row("se algo, converse", "CPTEEX", 4, "Se algo é mortal, então é humano.", false);
    row("se algo, agreement", "CPTEEX", 9, "Se um aluno estuda, então eles passam.", false);
    // 'Um brinquedo' can mean one toy liked by all children or some toy for each child. The
    // formula fixes the second, so 'algum' and 'pelo menos um' are accepted and the bare 'um' is
    // not.
    row("se algo, ambiguous um", "CPTEEX", 11, "Se algo é criança, então gosta de um brinquedo.", false);
    row("universal read as existential", "CPTEEX", 4, "Algum humano é mortal.", false);
    row("ambiguous um under todo", "CPTEEX", 11, "Toda criança gosta de um brinquedo.", false);
    row("agreement", "CPTEEX", 9, "Todos os alunos que estudam passa.", false);
    // existential
    row("algum", "CPTEEX", 5, "Algum médico é rico.", true);
    row("alguns", "CPTEEX", 5, "Alguns médicos são ricos.", true);
    row("existe", "CPTEEX", 5, "Existe um médico que é rico.", true);
    row("há", "CPTEEX", 7, "Há um aluno que não é estudioso.", true);
    row("pelo menos um", "CPTEEX", 5, "Pelo menos um médico é rico.", true);
    row("pelo menos um in exercise 11", "CPTEEX", 11, "Toda criança gosta de pelo menos um brinquedo.", true);
    row("alguma coisa, feminine", "CPTEEX", 2, "Alguma coisa é vermelha.", true);
    row("existe, adjective", "CPTEEX", 5, "Existe um médico rico.", true);
    row("há, adjective", "CPTEEX", 5, "Há um médico rico.", true);
    row("existem, adjective", "CPTEEX", 5, "Existem médicos ricos.", true);
    row("há pelo menos um, adjective", "CPTEEX", 5, "Há pelo menos um médico rico.", true);
    row("existe pelo menos uma coisa", "CPTEEX", 2, "Existe pelo menos uma coisa vermelha.", true);
    row("existe algo, adjective", "CPTEEX", 2, "Existe algo vermelho.", true);
    row("existe alguém, adjective, agreement", "CPTEEX", 2, "Existe alguma coisa vermelho.", false);
    row("existem, agreement", "CPTEEX", 5, "Existem médicos rico.", false);
    row("existem ... que, agreement", "CPTEEX", 5, "Existe médicos que são ricos.", false);
    row("adjective of a negative predicate", "CPTEEX", 7, "Há um aluno não estudioso.", false);
    row("existential read as universal", "CPTEEX", 5, "Todo médico é rico.", false);
    row("alguma coisa, wrong agreement", "CPTEEX", 2, "Alguma coisa é vermelho.", false);
    // negated existential
    row("nenhum", "CPTEEX", 6, "Nenhum gato late.", true);
    row("não há ... que, subjunctive", "CPTEEX", 6, "Não há gato que lata.", true);
    row("não existe ... que, subjunctive", "CPTEEX", 6, "Não existe gato que lata.", true);
    // After 'não há gato que' the verb stands in the subjunctive, 'lata'. The indicative 'late' is
    // refused, though 'Nenhum gato late.' needs it.
    row("não há ... que, indicative", "CPTEEX", 6, "Não há gato que late.", false);
    // Can be heard as 'no cat barks' or as 'not every cat barks'. The formula is the first, and a
    // sentence with both readings is not stored.
    row("todo ... não, ambiguous", "CPTEEX", 6, "Todo gato não late.", false);
    row("nada", "CPTEEX", 3, "Nada é perfeito.", true);
    row("coisa alguma", "CPTEEX", 3, "Coisa alguma é perfeita.", true);
    row("não existe nada que", "CPTEEX", 3, "Não existe nada que seja perfeito.", true);
    row("ninguém", "CPTEEX", 8, "Ninguém é infalível.", true);
    row("não existe ninguém que", "CPTEEX", 8, "Não existe ninguém que seja infalível.", true);
    row("gato nenhum", "CPTEEX", 6, "Gato nenhum late.", true);
    row("gato algum", "CPTEEX", 6, "Gato algum late.", true);
    row("não existe nada, adjective", "CPTEEX", 3, "Não existe nada perfeito.", true);
    row("não há nada, adjective", "CPTEEX", 3, "Não há nada perfeito.", true);
    row("não há ninguém, adjective", "CPTEEX", 8, "Não há ninguém infalível.", true);
    row("não existe ninguém, adjective", "CPTEEX", 8, "Não existe ninguém infalível.", true);
    // Two negations make it say that everyone is infallible, while the exercise says that no one
    // is.
    row("double negation read as the other scope", "CPTEEX", 8, "Ninguém não é infalível.", false);
    row("nenhum, agreement", "CPTEEX", 6, "Nenhum gato latem.", false);
    row("existe nada, without the negation", "CPTEEX", 3, "Existe nada perfeito.", false);
    // a relation under two quantifiers
    row("por todos", "CPTEEX", 12, "Alguém é amado por todos.", true);
    row("por todo mundo", "CPTEEX", 12, "Alguém é amado por todo mundo.", true);
    row("existe alguém que todos", "CPTEEX", 12, "Existe alguém que todos amam.", true);
    row("existe alguém que todo mundo", "CPTEEX", 12, "Existe alguém que todo mundo ama.", true);
    row("a quem todos", "CPTEEX", 12, "Existe alguém a quem todos amam.", true);
    row("há alguém a quem todos", "CPTEEX", 12, "Há alguém a quem todos amam.", true);
    row("que é amado por todo mundo", "CPTEEX", 12, "Há alguém que é amado por todo mundo.", true);
    row("participle", "CPTEEX", 12, "Há alguém amado por todos.", true);
    row("pelo menos uma pessoa, feminine", "CPTEEX", 12, "Pelo menos uma pessoa é amada por todos.", true);
    // Says that for each person there is someone they love, possibly a different one each time.
    // The exercise has one person loved by all, with the existential in front; logic_data shows
    // that the two orders are not equivalent.
    row("the other scope", "CPTEEX", 12, "Todos amam alguém.", false);
    row("the other scope, todo mundo", "CPTEEX", 12, "Todo mundo ama alguém.", false);
    row("the converse relation", "CPTEEX", 12, "Alguém ama todos.", false);
    row("a quem, agreement", "CPTEEX", 12, "Existe alguém a quem todos ama.", false);
    row("todo mundo, agreement", "CPTEEX", 12, "Existe alguém que todo mundo amam.", false);
    row("pessoa, agreement", "CPTEEX", 12, "Existe uma pessoa que é amado por todos.", false);
}

void TestBankCompiler::phrasingFamilies()
{
    QFETCH(QString, bank);
    QFETCH(int, exercise);
    QFETCH(QString, sentence);
    QFETCH(bool, accepted);
    // Kept between the rows, so each bank is compiled once for the whole table instead of once for
    // each sentence.
    static std::map<std::string, Compiled> banks;
    const std::string name = bank.toStdString();
    if (!banks.count(name))
        banks[name] = projectBank(name);
    const Compiled &c = banks[name];
    QVERIFY2(c.ok(), firstError(c).c_str());
    const auto answers = translationAnswers(c, exercise);
    // The comparison is exact, byte by byte, in the encoding of the bank. A missing comma, blank
    // or full stop is therefore enough for a refusal, which is just what many of the rows are
    // about.
    const bool found =
        std::find(answers.begin(), answers.end(), cp(sentence.toUtf8().constData())) != answers.end();
    QCOMPARE(found, accepted);
}

// The single spelling: every shipped translation answer ends with its full
// stop, and every exercise text asks for it.
void TestBankCompiler::shippedTranslationsEndWithFullStop()
{
    for (const char *bank : {"CSTEEX", "CPTEEX"}) {
        const Compiled c = projectBank(bank);
        QVERIFY2(c.ok(), firstError(c).c_str());
        for (int n = 1; n <= ExercisesPerType; ++n) {
            const std::size_t base = static_cast<std::size_t>(n - 1) * 35;
            QVERIFY2(c.lines.line(base + 2).find("ponto final") != std::string::npos, c.lines.line(base + 2).c_str());
            // back() needs a sentence that is not empty, which translationAnswers ensures by
            // leaving out the unused slots.
            for (const std::string &a : translationAnswers(c, n))
                QVERIFY2(a.back() == '.', a.c_str());
        }
    }
}

// The library as a source uses it: what it builds, and what it refuses.
void TestBankCompiler::library_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("body");
    // For an accepted source just the first answers are named, and whatever the library adds after
    // them is left open. A further phrasing can thus be added at the end without touching these
    // rows.
    QTest::addColumn<QString>("expected"); // the first answers, " | ", or the error
    // The three forms of a letter are the indicative, the subjunctive and the infinitive. The
    // phrasings pick from them: 'Se chove' takes the first, 'Caso chova' the second.
    const char *conditional = "text1: Sendo P = \"chove\" e Q = \"venta\",\ntext2: traduza:   P -> Q\nformula: P -> Q\n"
                              "letter: P = chove / chova / chover\nletter: Q = venta / vente / ventar\n";
    QTest::newRow("core forms first") << "CSTEEX" << conditional << "Se chove, então venta. | Se chove, venta. | "
                                                                     "Caso chova, venta.";
    // The written answer comes third, after the two core forms and before 'Caso chova, venta.'
    // This order decides what is kept at the cap of 32: the further phrasings stand last and are
    // the ones to drop out.
    QTest::newRow("written answers after the core forms")
        << "CSTEEX" << QString(conditional) + "answer: Venta, se chove.\n"
        << "Se chove, então venta. | Se chove, venta. | Venta, se chove. | Caso chova, venta.";
    // 'Quando chove, venta.' moves up into the third place, so leaving a phrasing out closes the
    // gap instead of leaving an empty slot.
    QTest::newRow("a further phrasing left out")
        << "CSTEEX" << QString(conditional) + "without: caso\n" << "Se chove, então venta. | Se chove, venta. | "
                                                                      "Quando chove, venta.";
    QTest::newRow("a core phrasing cannot be left out")
        << "CSTEEX" << QString(conditional) + "without: se-então\n" << "is a core phrasing";
    QTest::newRow("unknown phrasing") << "CSTEEX" << QString(conditional) + "without: talvez\n"
                                      << "not a phrasing of the library";
    QTest::newRow("letter without its words")
        << "CSTEEX" << "text1: \"chove\"\ntext2: b\nformula: P & Q\nletter: P = chove / chova / chover\n"
        << "the letter Q needs a 'letter: Q = ...' line";
    QTest::newRow("negated letter without its words")
        << "CSTEEX" << "text1: \"chove\"\ntext2: b\nformula: ~P\nletter: P = chove / chova / chover\n"
        << "the letter P needs a 'negated: P = ...' line";
    // The student must be able to see the sentence behind a letter, so the text has to show it.
    // The fixtures with letters therefore quote their sentences in text1.
    QTest::newRow("sentence not shown to the student")
        << "CSTEEX" << "text1: a\ntext2: b\nformula: P\nletter: P = chove / chova / chover\n"
        << "does not show \"chove\"";
    QTest::newRow("two forms only") << "CSTEEX" << "text1: \"chove\"\ntext2: b\nformula: P\nletter: P = chove / chova\n"
                                    << "takes 3 to 4 forms";
    // The noun line gives singular, plural and gender. The f makes it 'Toda criança' and 'Todas as
    // crianças', and the predicate supplies its singular and its plural to match.
    QTest::newRow("quantifier family") << "CPTEEX"
                                       << "text1: a\ntext2: b\nformula: (x)(Cx -> Fx)\nquantifier: todo\n"
                                          "noun: criança / crianças / f\npredicate: é feliz / são felizes / seja feliz\n"
                                       << "Toda criança é feliz. | Todas as crianças são felizes. | "
                                          "Qualquer criança é feliz.";
    QTest::newRow("family that does not fit the formula")
        << "CPTEEX" << "text1: a\ntext2: b\nformula: (Ex)(Cx & Fx)\nquantifier: todo\nnoun: c / cs / f\n"
                       "predicate: p / ps / pj\n"
        << "'todo' phrases (x)(Fx -> Gx)";
    // As both forms begin with the named subject, it can be left out before the second verb: 'Eli
    // lê ou Eli dorme.' also gives 'Eli lê ou dorme.' The shortened forms follow the full ones in
    // both orders.
    QTest::newRow("a shared subject")
        << "CSTEEX" << "text1: \"Eli lê\" \"Eli dorme\"\ntext2: b\nformula: P v Q\nletter: P = Eli lê / Eli leia / Eli ler\n"
                       "letter: Q = Eli dorme / Eli durma / Eli dormir\nsubject: P = Eli\nsubject: Q = Eli\n"
        << "Eli lê ou Eli dorme. | Eli dorme ou Eli lê. | Eli lê ou dorme. | Eli dorme ou lê.";
    QTest::newRow("a shared subject, the second verb negated")
        << "CSTEEX" << "text1: \"Rui chega cedo\" \"Rui trabalha\"\ntext2: b\nformula: P & ~Q\n"
                       "letter: P = Rui chega cedo / Rui chegue cedo / Rui chegar cedo\n"
                       "letter: Q = Rui trabalha / Rui trabalhe / Rui trabalhar\n"
                       "negated: Q = Rui não trabalha / Rui não trabalhe / Rui não trabalhar\n"
                       "subject: P = Rui\nsubject: Q = Rui\n"
        << "Rui chega cedo e Rui não trabalha. | Rui não trabalha e Rui chega cedo. | Rui chega cedo e não trabalha. | "
           "Rui chega cedo, mas Rui não trabalha. | Rui não trabalha e chega cedo. | Rui chega cedo, mas não trabalha.";
    // 'Não estuda nem trabalha' takes P from its negated line and Q from its plain one, so a
    // negated line for P is enough here even though the formula denies both.
    QTest::newRow("a shared subject under nem")
        << "CSTEEX" << "text1: \"Pedro estuda\" \"Pedro trabalha\"\ntext2: b\nformula: ~(P v Q)\n"
                       "letter: P = Pedro estuda / Pedro estude / Pedro estudar\n"
                       "letter: Q = Pedro trabalha / Pedro trabalhe / Pedro trabalhar\n"
                       "negated: P = Pedro não estuda / Pedro não estude / Pedro não estudar\n"
                       "subject: P = Pedro\nsubject: Q = Pedro\n"
        << "Nem Pedro estuda nem Pedro trabalha. | Não é o caso que Pedro estude ou que Pedro trabalhe. | "
           "Nem Pedro trabalha nem Pedro estuda. | Pedro não estuda nem trabalha.";
    QTest::newRow("a subject the forms do not begin with")
        << "CSTEEX" << "text1: \"Eli lê\"\ntext2: b\nformula: P\nletter: P = Eli lê / Eli leia / Eli ler\n"
                       "subject: P = Ana\n"
        << "the form 'Eli lê' of P does not begin with its subject 'Ana'";
    // The subjects differ, so 'trabalha' after 'Ana estuda e' would be said of Ana. The check of
    // the sentences must not take it for Bruno's and reports Q as missing.
    QTest::newRow("a predicate without its own subject is a letter missing")
        << "CSTEEX" << "text1: \"Ana estuda\" \"Bruno trabalha\"\ntext2: b\nformula: P & Q\n"
                       "letter: P = Ana estuda / Ana estude / Ana estudar\n"
                       "letter: Q = Bruno trabalha / Bruno trabalhe / Bruno trabalhar\nsubject: P = Ana\n"
                       "subject: Q = Bruno\nanswer: Ana estuda e trabalha.\n"
        << "does not say the sentence of Q";
    // The shared subject makes 'Eli lê e dorme.' count as saying both sentences, so that check
    // passes. The count of negations is separate and still finds none for ~Q.
    QTest::newRow("a shared subject keeps the count of negations")
        << "CSTEEX" << "text1: \"Eli lê\" \"Eli dorme\"\ntext2: b\nformula: P & ~Q\n"
                       "letter: P = Eli lê / Eli leia / Eli ler\nletter: Q = Eli dorme / Eli durma / Eli dormir\n"
                       "negated: Q = Eli não dorme / Eli não durma / Eli não dormir\n"
                       "subject: P = Eli\nsubject: Q = Eli\nanswer: Eli lê e dorme.\n"
        << "has no word of negation";
    QTest::newRow("a subject in a predicate exercise")
        << "CPTEEX" << "text1: a\ntext2: b\nformula: (x)Mx\nquantifier: tudo\npredicate: muda / mudam / mude\n"
                       "subject: P = Eli\n"
        << "'subject:' belongs to an exercise with 'letter:'";
    QTest::newRow("a relation without its participle")
        << "CPTEEX" << "text1: a\ntext2: b\nformula: (Ex)(y)Ayx\nquantifier: por-todos\npredicate: ama / amam / ame\n"
        << "'quantifier: por-todos' needs a 'participle:' line";
    QTest::newRow("a relation the other way round")
        << "CPTEEX" << "text1: a\ntext2: b\nformula: (Ex)(y)Axy\nquantifier: por-todos\npredicate: ama / amam / ame\n"
                       "participle: amado / amada\n"
        << "'por-todos' phrases (Ex)(y)Ryx";
    QTest::newRow("sentential words in a predicate bank")
        << "CPTEEX" << "text1: \"chove\"\ntext2: b\nformula: P\nletter: P = chove / chova / chover\n"
        << "predicate exercises are phrased with 'quantifier:'";
}

void TestBankCompiler::library()
{
    QFETCH(QString, bank);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    const Compiled c = compileBank(sourceWith(bank.toStdString(), 1, body.toStdString()));
    // One column serves both outcomes without a flag. If a row that lists answers fails to
    // compile, its sentences are not in the error and the row fails here; if a row that names an
    // error compiles, the error's text is no stored answer and the comparison below fails.
    if (!c.ok()) {
        QVERIFY2(firstError(c).find(expected.toStdString()) != std::string::npos, firstError(c).c_str());
        return;
    }
    const auto want = split(expected.toStdString(), " | ");
    auto answers = translationAnswers(c, 1);
    QVERIFY(answers.size() >= want.size());
    // Cuts the answers down to those the row names, after the size was checked. Without that check
    // resize would fill up with empty strings and hide how many there were.
    answers.resize(want.size());
    std::vector<std::string> utf8;
    for (const std::string &a : answers)
        utf8.push_back(cp1252ToUtf8(a));
    QCOMPARE(utf8, want);
}

// Further forms beyond 32 are listed, one by one, at their exercise; the
// core forms and the written answers must fit or the source is refused.
void TestBankCompiler::capReport()
{
    int heading = 0;
    // The formula has a compound antecedent and a negated consequent, so the library has more
    // phrasings for it than the 32 slots hold.
    const std::string body = "text1: \"chove\" \"venta\" \"faz frio\"\ntext2: b\nformula: (P v Q) -> ~R\n"
                             "letter: P = chove / chova / chover\nletter: Q = venta / vente / ventar\n"
                             "letter: R = faz frio / faça frio / fazer frio\n"
                             "negated: R = não faz frio / não faça frio / não fazer frio\n";
    const Compiled c = compileBank(sourceWith("CSTEEX", 3, body, &heading));
    QVERIFY2(c.ok(), firstError(c).c_str());
    QCOMPARE(translationAnswers(c, 3).size(), MaxAnswers);
    QVERIFY(!c.overCap.empty());
    for (const Diagnostic &d : c.overCap) {
        QCOMPARE(d.line, heading);
        QVERIFY2(d.reason.rfind("exercise 3, over the cap of 32 answers, not stored: '", 0) == 0, d.reason.c_str());
        // Takes the sentence out of the message: it starts after the first quote and stops before
        // the last character, the closing quote. With the first quote at index f and s characters
        // in all, s - f - 2 of them remain. cp then brings it into the bank's encoding for the
        // search among the stored answers.
        const std::string form = cp(d.reason.substr(d.reason.find('\'') + 1, d.reason.size() - d.reason.find('\'') - 2)
                                        .c_str());
        const auto stored = translationAnswers(c, 3);
        QVERIFY(std::find(stored.begin(), stored.end(), form) == stored.end());
    }
    const auto stored = translationAnswers(c, 3);
    // A core form holds the first slot although the list overflows, so what is dropped comes from
    // the far end of the order.
    QCOMPARE(stored.front(), cp("Se chove ou venta, então não faz frio."));

    // No report where everything fits.
    QVERIFY(compileBank(sourceWith("CSTEEX", 0, {})).overCap.empty());

    // Written answers that push the core forms past the cap: refused.
    std::string crowded = body;
    // The pattern gives 2^5 = 32 sentences and fills the cap by itself; with the two core forms
    // there are 34. Neither kind may be dropped silently, so this is an error, where surplus
    // further phrasings are merely reported.
    crowded += "answer: {a|b}{c|d}{e|f}{g|h}{i|j}.\n";
    const Compiled full = compileBank(sourceWith("CSTEEX", 3, crowded, &heading));
    QVERIFY(!full.ok());
    QVERIFY2(firstError(full).find("34 answers after expansion, more than the cap of 32") != std::string::npos,
             firstError(full).c_str());
}

namespace {

// A shipped source with 'without: NAME' in one of its exercises.
std::string sourceWithout(const std::string &source, int exercise, const std::string &name)
{
    // The line is put directly below the heading, so it belongs to that exercise whatever fields
    // follow. The source must hold the heading in just this spelling, with one blank on each side
    // of the number and a newline at the end.
    const std::string heading = "== exercise " + std::to_string(exercise) + " ==\n";
    std::string out = source;
    const std::size_t at = out.find(heading);
    out.insert(at + heading.size(), "without: " + name + "\n");
    return out;
}

std::string projectSource(const std::string &bank)
{
    // Returns the text itself, so that a changed copy can be compiled. A file that cannot be
    // opened gives an empty string, which the caller notices when the compilation is checked.
    QFile file(qEnvironmentVariable("DOZURA_SOURCE_DIR") + "/data/banks/" + QString::fromStdString(bank) + ".src");
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

QString unescapedHtml(QString html)
{
    // The ampersand comes last. Done first, it would turn '&amp;lt;' into '&lt;' and the next step
    // would make '<' of it, a character that the page does not show.
    return html.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
}

} // namespace

// The help's "Leituras usuais" and the library are one list: each reading
// the help shows is stored in a shipped exercise of the formula of its row,
// and comes from the phrasing it names (leaving that phrasing out of the
// exercise takes it away); and each phrasing the shipped banks store has
// its reading in the help.
void TestBankCompiler::helpReadingsAreTheLibrarys()
{
    // The page is read from the resources linked into the test, so it must be registered there
    // under this path.
    QFile page(QStringLiteral(":/help/traducao.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    const qsizetype from = html.indexOf("<h2 id=\"leituras\">");
    QVERIFY(from >= 0);
    // Cuts from the heading to the end of the first table after it, so rows of other tables on the
    // page cannot be taken for readings.
    const QString table = html.mid(from, html.indexOf("</table>", from) - from);

    struct Exercise {
        std::string bank;
        int number;
        std::string formula;
        std::vector<std::string> answers;
    };
    std::vector<Exercise> exercises;
    std::map<std::string, std::string> sources;
    for (const char *bank : {"CSTEEX", "CPTEEX"}) {
        sources[bank] = projectSource(bank);
        const Compiled c = compileBank(sources[bank]);
        QVERIFY2(c.ok(), firstError(c).c_str());
        for (int n = 1; n <= ExercisesPerType; ++n) {
            // The formula is what stands after the last run of three blanks in text2: 'traduza:
            // P -> Q' gives 'P -> Q'. The bank does not store the formula by itself, so the
            // shipped texts must keep this form, with nothing after the formula.
            const std::string text2 = cp1252ToUtf8(c.lines.line(static_cast<std::size_t>(n - 1) * 35 + 2));
            exercises.push_back({bank, n, text2.substr(text2.rfind("   ") + 3), translationAnswers(c, n)});
        }
    }
    const auto isCore = [](const std::string &name) {
        for (const PhrasingName &n : phrasingNames())
            if (name == n.name)
                return n.core;
        return false;
    };

    std::set<std::string> listed;
    // The first cell holds the formula, the second all readings of it. The match in the second
    // cell is the shortest one, and the dot also takes newlines, so a row may be spread over
    // several lines of the page without running into the next.
    const QRegularExpression rowPattern(QStringLiteral("<tr><td><code class=\"f\">([^<]*)</code></td><td>(.*?)</td></tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    // The attribute names the phrasing of the library that the reading comes from; the text of the
    // element is the sentence itself.
    const QRegularExpression examplePattern(QStringLiteral("<code data-forma=\"([^\"]*)\">([^<]*)</code>"));
    int examples = 0;
    for (const auto &row : rowPattern.globalMatch(table)) {
        const std::string formula = unescapedHtml(row.captured(1)).toStdString();
        // Takes the first exercise with this formula, sentential bank first. If two exercises
        // shared a formula, the readings would have to fit the earlier one.
        const auto exercise = std::find_if(exercises.begin(), exercises.end(),
                                           [&](const Exercise &e) { return e.formula == formula; });
        QVERIFY2(exercise != exercises.end(), ("no shipped translation of " + formula).c_str());
        for (const auto &example : examplePattern.globalMatch(row.captured(2))) {
            const std::string name = example.captured(1).toStdString();
            const std::string sentence = cp(unescapedHtml(example.captured(2)).toUtf8().constData());
            ++examples;
            QVERIFY2(std::any_of(phrasingNames().begin(), phrasingNames().end(),
                                 [&](const PhrasingName &n) { return name == n.name; }),
                     name.c_str());
            QVERIFY2(std::find(exercise->answers.begin(), exercise->answers.end(), sentence) != exercise->answers.end(),
                     (formula + ": " + example.captured(2).toStdString()).c_str());
            // A core phrasing cannot be left out, the compiler refuses that, so the test by
            // removal below would fail on it. Its reading has been found among the stored answers,
            // and that is all that is asked of it.
            if (isCore(name))
                continue;
            listed.insert(name);
            // Compiles the bank again with this one phrasing left out of this one exercise. If the
            // sentence is still stored, another phrasing or a written answer gives it, and the
            // name in the help is wrong.
            const Compiled without =
                compileBank(sourceWithout(sources[exercise->bank], exercise->number, name));
            QVERIFY2(without.ok(), firstError(without).c_str());
            const auto left = translationAnswers(without, exercise->number);
            QVERIFY2(std::find(left.begin(), left.end(), sentence) == left.end(),
                     (name + " does not give: " + example.captured(2).toStdString()).c_str());
        }
    }
    // Guards the two expressions above: if the markup of the page changed and they matched
    // nothing, the loop would have no rows and the test would pass without having compared
    // anything.
    QVERIFY(examples > 40);

    // Every further phrasing that some shipped exercise stores.
    std::set<std::string> stored;
    for (const Exercise &e : exercises)
        for (const PhrasingName &n : phrasingNames()) {
            // One exercise that stores a phrasing is enough, and each further try costs a
            // compilation of a whole bank, so names already found are passed over.
            if (n.core || stored.count(n.name))
                continue;
            // A phrasing counts as stored when leaving it out changes the answers. This also sorts
            // out one that fits the formula but lies wholly beyond the cap: its removal changes
            // nothing, so the help is not required to show it.
            const Compiled without = compileBank(sourceWithout(sources[e.bank], e.number, n.name));
            if (translationAnswers(without, e.number) != e.answers)
                stored.insert(n.name);
        }
    // Gathers the differences of both directions before failing, so one run names all the
    // phrasings to add to the help or to take out of it.
    std::string differ;
    for (const std::string &n : stored)
        if (!listed.count(n))
            differ += " stored, not in the help: " + n;
    for (const std::string &n : listed)
        if (!stored.count(n))
            differ += " in the help, stored nowhere: " + n;
    QVERIFY2(differ.empty(), differ.c_str());
}

// Where a sentence has two textbook symbolizations, the shipped exercise
// stores both among its five.
void TestBankCompiler::textbookSymbolizations_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Each pair joins a form with the negation inside and one with the negation, or its
    // equivalent, at another level. They are compared as text, so the spelling must be that of the
    // notation.
    QTest::newRow("nenhum") << "CPSEEX" << 5 << "(x)(Rx -> ~Mx)" << "~(Ex)(Rx & Mx)";
    QTest::newRow("ninguém ... todo mundo") << "CPSEEX" << 12 << "~(Ex)(y)Axy" << "(x)~(y)Axy";
    QTest::newRow("nem ... nem") << "CSSEEX" << 9 << "~P & ~Q" << "~(P v Q)";
    QTest::newRow("a menos que") << "CSSEEX" << 11 << "~Q -> P" << "P v Q";
}

void TestBankCompiler::textbookSymbolizations()
{
    QFETCH(QString, bank);
    QFETCH(int, exercise);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const Compiled c = projectBank(bank.toStdString());
    QVERIFY2(c.ok(), firstError(c).c_str());
    std::vector<std::string> stored;
    // A symbolization record has 10 lines, with the conventions and the sentences first and the
    // five answers at 5 to 9. Unused slots come along as empty strings, which cannot match a form.
    for (std::size_t i = 5; i < 10; ++i)
        stored.push_back(c.lines.line(static_cast<std::size_t>(exercise - 1) * 10 + i));
    for (const QString &form : {first, second})
        QVERIFY2(std::find(stored.begin(), stored.end(), form.toStdString()) != stored.end(), qPrintable(form));
}

// One run tells every fault of an exercise, each once, at its own line and
// in the order of the lines; a fault that follows from another is not told.
void TestBankCompiler::everyFaultInOneRun_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected"); // "OFFSET reason" from the heading's line, " | " between them
    // Five lines, so answers added behind them start at offset 6.
    const std::string letters = "text1: \"chove\" \"faz frio\"\ntext2: P -> Q\nformula: P -> Q\n"
                                "letter: P = chove / chova / chover\nletter: Q = faz frio / faça frio / fazer frio\n";
    QTest::newRow("two answers that leave out a sentence")
        << "CSTEEX"
        << q(letters + "answer: Se neva, então faz frio.\nanswer: Se chove, então venta.\n")
        << "6 the answer 'Se neva, então faz frio.' does not say the sentence of P | "
           "7 the answer 'Se chove, então venta.' does not say the sentence of Q";
    // Both expansions of the pattern lack the sentence of P, but they stand on one source line and
    // have one cause. The first is told and the second is not.
    QTest::newRow("one pattern that leaves out a sentence twice")
        << "CSTEEX" << q(letters + "answer: Se {neva|cai neve}, então faz frio.\n")
        << "6 the answer 'Se neva, então faz frio.' does not say the sentence of P";
    // V is no sentence letter, so the formula cannot be read and the library has nothing to
    // phrase. The exercise then has no answers, but that follows from the formula and would only
    // distract. In the next row no words are given at all, so both faults are real and both are
    // told.
    QTest::newRow("a bad formula with the library's words, and no word of missing answers")
        << "CSTEEX"
        << "text1: \"chove\" \"faz frio\"\ntext2: b\nformula: P -> (Q & ~V)\n"
           "letter: P = chove / chova / chover\nletter: Q = faz frio / faça frio / fazer frio\n"
        << "3 is not a formula of the notation";
    QTest::newRow("no answers at all, and a bad formula")
        << "CSTEEX" << "text1: a\ntext2: b\nformula: P&Q\n"
        << "0 exercise 3 needs its answers | 3 is not a formula of the notation";
    // The column counts characters from the start of the source line, the field name included:
    // 'text1:' takes six, then come a blank, P and a blank, so the arrow is character 10.
    QTest::newRow("two characters Windows-1252 cannot store")
        << "CSTEEX" << "text1: P → Q\ntext2: P ⇒ Q\nformula: P -> Q\nanswer: Se chove, faz frio.\n"
        << "1 a character that Windows-1252 cannot store: '→' (U+2192), column 10 | "
           "2 a character that Windows-1252 cannot store: '⇒' (U+21D2), column 10";
    // The pattern holds a zero-width space between 'Chove' and the full stop, which an editor does
    // not show. The message therefore gives its code and column: 8 characters for 'answer: ', 5
    // for the word, then this one.
    QTest::newRow("a character Windows-1252 cannot store in an answer pattern")
        << "CSTEEX" << "text1: a\ntext2: b\nformula: P\nanswer: Chove​.\n"
        << "4 a character that Windows-1252 cannot store: '​' (U+200B), column 14";
    // ~P must be F in the first row, where P is true, and P v Q must be V in its third. Both cells
    // are on the one 'values:' line, so the two errors share an offset and come in the order of
    // the cells.
    QTest::newRow("two columns with a wrong value")
        << "CSTBEX" << "formula: P v Q\ncolumn: ~P\ncolumn: P v Q\nvalues: VFVVVVFF\n"
        << "4 cell 1 (column 1 '~P', row P=V Q=V) is V | 4 cell 7 (column 2 'P v Q', row P=F Q=V) is F";
    QTest::newRow("two lines that do not follow")
        << "CSDEEX"
        << "prove: R v S\nhint: a\nhint: b\nhint: c\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
           "given: P // Premissa\nstep: Q // MP 2,3\nstep: R // MP 1,4\nstep: R v S // Ad 5\n"
        << "8 line 4 does not follow from lines 2,3 | 9 line 5 does not follow from lines 1,4";
    QTest::newRow("two hints that name the wrong lines")
        << "CSDEEX"
        << "prove: R v S\nhint: Use Modus Ponens (MP) nas linhas 1 e 2.\nhint: Use Modus Ponens (MP) nas linhas 2 e 3.\n"
           "hint: Use Adição (Ad) na linha 5.\ngiven: P -> Q // Premissa\ngiven: Q -> R // Premissa\n"
           "given: P // Premissa\nstep: Q // MP 1,3\nstep: R // MP 2,4\nstep: R v S // Ad 5\n"
        << "2 hint for line 4: the hint names lines 1 e 2, but the line cites 1,3 | "
           "3 hint for line 5: the hint names lines 2 e 3, but the line cites 2,4";
}

void TestBankCompiler::everyFaultInOneRun()
{
    QFETCH(QString, bank);
    QFETCH(QString, body);
    QFETCH(QString, expected);
    int heading = 0;
    const Compiled c = compileBank(sourceWith(bank.toStdString(), 3, body.toStdString(), &heading));
    std::vector<std::string> got;
    // Turns the absolute line into an offset from the heading, so the result has the form of the
    // expected cell.
    for (const Diagnostic &d : c.errors)
        got.push_back(std::to_string(d.line - heading) + " " + d.reason);
    const std::vector<std::string> want = split(expected.toStdString(), " | ");
    std::string all;
    for (const std::string &g : got)
        all += g + "\n";
    // The count is compared first, with all the errors as the message. It catches a fault told
    // twice or left out, and it makes the indexing below stay within both lists.
    QVERIFY2(got.size() == want.size(), all.c_str());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::size_t blank = want[i].find(' ');
        // The offset must agree exactly, while the reason need only contain the expected part.
        // Comparing position by position also fixes the order of the errors.
        QVERIFY2(got[i].substr(0, got[i].find(' ')) == want[i].substr(0, blank), all.c_str());
        QVERIFY2(got[i].find(want[i].substr(blank + 1)) != std::string::npos, all.c_str());
    }
    // Each can be told in Portuguese.
    for (const Diagnostic &d : c.errors) {
        std::vector<std::string> templates;
        templatesOf(d.message, templates);
        for (const std::string &t : templates)
            QVERIFY2(t.empty() || portugueseTemplates().contains(QString::fromStdString(t)), t.c_str());
    }
}

// The tests need no window, so the program runs with a core application and no display. The class
// is declared in this source and not in a header, which is why the generated moc code is included
// below it.
QTEST_GUILESS_MAIN(TestBankCompiler)
#include "test_bankc.moc"
