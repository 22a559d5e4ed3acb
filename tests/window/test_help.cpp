// The help and the About box: the help pages and their links, the help
// window, the About box, and the "Aj&uda" commands of the main window.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QFrame>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

#include <tuple>

#include "window/helpwindow.h"
#include "storage/record.h"
#include "storage/refusedanswers.h"
#include "shell/look.h"
#include "shell/messagebox.h"
#include "screens/reports/previewwindow.h"
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QScrollBar>
#include <QTextLayout>
#include <QPagedPaintDevice>
#include "window/aboutbox.h"
#include "rules/exercises/feedback.h"
#include "storage/cp1252.h"
#include "tests/support/banks.h"
#include "tools/bankc/formula.h"
#include "tools/bankc/proof.h"
#include "tools/bankc/semantics.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using namespace dozura::test;

namespace {

// Holds the help pages, the help window and the About box to what the program itself does. Pages
// are read in two ways: as raw HTML, where regular expressions pick out examples by their code
// class or table attribute, and as the document HelpBrowser builds, where links, anchors and drawn
// lines are found. The examples then go through the bank compiler's parser and rule checker, so a
// page cannot teach what the compiler refuses. The window tests send keys and clicks to real
// windows, with small substitutes for the help viewer and the printer where only a count or an
// argument is needed.
class FakeHelpViewer : public HelpViewer {
public:
    void showContents() override { ++shown; }
    int shown = 0;
};

// PreviewWindow takes a ReportPrinter when it is built, and the F1 test needs the window but
// prints nothing, so a printer that has no job to give is enough.
class NoPrinter : public ReportPrinter {
public:
    std::unique_ptr<QPagedPaintDevice> openJob() override { return nullptr; }
};

// The links are kept in document order with their repeats, so each occurrence is checked; the
// names are a set, as the tests only ask whether a name is there.
struct Anchors {
    QStringList hrefs;
    QSet<QString> names;
};

// The links and the anchor names of a document, as the viewer reads them.
Anchors anchorsOf(const QTextDocument &doc)
{
    Anchors out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A block is walked by fragments, runs of one character format. A link that holds a
            // change of format is several fragments with the same address and so enters the list
            // more than once, which does the checks no harm.
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor())
                continue;
            // An anchor may be a link, a named place or both. One with a name and no address, as a
            // place to jump to, must not reach the links, or an empty address would be resolved as
            // one.
            if (!format.anchorHref().isEmpty())
                out.hrefs << format.anchorHref();
            for (const QString &name : format.anchorNames())
                out.names.insert(name);
        }
    }
    return out;
}

QStringList helpPages()
{
    // The iterator gives paths such as ":/help/regras.html"; "qrc" in front makes
    // "qrc:/help/regras.html", the address the viewer and pageSource take. Subfolders are not
    // entered. The pages are sorted, so a failure names the same first page on each run.
    QStringList pages;
    QDirIterator it(QStringLiteral(":/help"), {QStringLiteral("*.html")}, QDir::Files);
    while (it.hasNext())
        pages << QStringLiteral("qrc") + it.next();
    pages.sort();
    return pages;
}

// The point of the viewer where the first link to href is drawn.
QPoint linkPoint(QTextBrowser *browser, const QString &href)
{
    const QTextDocument *doc = browser->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            // One past the fragment's start is the caret place behind the link's first character;
            // the point returned is 2 pixels to the left of that caret and so falls on the
            // character.
            cursor.setPosition(fragment.position() + 1);
            browser->ensureCursorVisible();
            // The page must be scrolled before the rectangle is asked for: cursorRect answers in
            // viewport coordinates, and a later scroll would leave the point beside the link.
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            const QRect r = browser->cursorRect(cursor);
            return QPoint(r.left() - 2, r.center().y());
        }
    }
    // No such link. Callers have to check for a negative x before they click there.
    return {-1, -1};
}

// The raw text of a help page, by its address.
QString pageSource(const QString &url)
{
    // For "qrc:/help/regras.html" the path is "/help/regras.html", so the file opened is
    // ":/help/regras.html". The text is the HTML as written, with its tags and escapes and without
    // anything the viewer puts in. A page that cannot be opened reads as empty text.
    QFile file(QLatin1Char(':') + QUrl(url).path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString unescaped(QString html)
{
    // The ampersand is replaced last. Were it first, an escaped ampersand followed by "lt;" would
    // turn into an escaped less-than sign and then into the sign itself, though the page means the
    // four characters as text.
    return html.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The texts of the <code class="..."> elements of a piece of a page.
QStringList codes(const QString &html, const char *cls)
{
    QStringList out;
    // The class must be the element's one attribute and exactly cls, and the element must hold no
    // inner tag; others are passed over. The texts come in page order with their repeats, which
    // lets callers pair them by position.
    const QRegularExpression re(QStringLiteral("<code class=\"%1\">([^<]*)</code>").arg(QLatin1String(cls)));
    for (const auto &m : re.globalMatch(html))
        out << unescaped(m.captured(1));
    return out;
}

// The formula of a text written in the notation, in whichever calculus
// reads it, or none.
bankc::FormulaPtr formulaOf(const QString &text)
{
    const std::string s = text.toStdString();
    // The sentential calculus is tried first and the predicate one only on what it refuses. Null
    // means that neither reads the text, which is what the check of wrong examples asks for.
    for (const auto calculus : {bankc::Calculus::Sentential, bankc::Calculus::Predicate}) {
        const bankc::ParseResult r = bankc::parseFormula(s, calculus);
        if (r.formula)
            return r.formula;
    }
    return nullptr;
}

// Gives the chosen group of each match, not the whole match, so a pattern used with the default
// needs at least one group.
QStringList matches(const QString &text, const QString &pattern, int group = 1)
{
    QStringList out;
    // The dot also takes line ends, so that a lazy ".*?" can span a table or a row written over
    // several lines of HTML.
    const QRegularExpression re(pattern, QRegularExpression::DotMatchesEverythingOption);
    for (const auto &m : re.globalMatch(text))
        out << m.captured(group);
    return out;
}

// The texts the viewer keeps whole: formulas, justifications, rule
// abbreviations, wrong formulas and the other <code> texts but sentences.
QStringList wholeTexts(const QString &html)
{
    QStringList out;
    // These four classes are taken as they come; each of their texts has to stay on one line.
    for (const char *cls : {"f", "j", "r", "recusada"})
        out << codes(html, cls);
    // A wrong example or an unclassed code text can be a whole sentence, which may wrap like
    // running text, so isSentence decides which of them are left out.
    for (const QString &text : codes(html, "errado") + matches(html, QStringLiteral("<code>([^<]*)</code>")))
        if (!isSentence(unescaped(text)))
            out << unescaped(text);
    return out;
}

// The text of a block as read, without the joiners, and for each of its
// characters the position in the block it came from.
struct ReadText {
    QString text;
    // As long as text, with rising values. A block of P, a joiner and Q reads as "PQ" with places
    // 0 and 2, so a match at 1 in the read text is looked up at 2 in the block's layout.
    std::vector<int> at;
};

ReadText readText(const QTextBlock &block)
{
    ReadText out;
    const QString raw = block.text();
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == QChar(FormulaJoiner))
            continue;
        // The viewer's own blank is read as an ordinary one, so formulas taken from the HTML
        // match. It keeps its place in the list, while a joiner is dropped from both members to
        // keep them equally long.
        out.text += raw[i] == QChar(FormulaSpace) ? QChar(u' ') : raw[i];
        out.at.push_back(i);
    }
    return out;
}

QString shotFolder()
{
    // Empty when the variable is not set; the tests that can save pictures of windows then skip
    // that part.
    return qEnvironmentVariable("DOZURA_SHOT_DIR");
}

} // namespace

// The class has no data members and each slot builds its own windows, so nothing is handed from
// one slot to the next. A slot whose name ends in _data is not a test: Qt Test runs it first to
// get the rows for the slot named without the ending.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void everyLinkResolves();
    void everyPageIsReachableFromTheContents();
    void examplesAreWrittenInTheNotation();
    void rulesTableListsEveryRule();
    void ruleFormsAreValid();
    void workedProofsAreProofs();
    void workedTruthTablesAreRight();
    void formulasAreNeverBrokenAcrossLines();
    void wrongExamplesLookWrong();
    void ratingTableAndPhrasesAreTheProgramsOwn();
    void copiedFormulaIsAsTyped();
    void searchFindsTextInThePageShown();
    void helpWindowKeys();
    void helpWindowKeysWorkWindowWide();
    void quotedMessagesAreThePrograms();
    void indexTermsInOrderUnderTheirLetter();
    void manualPageNamesTheDisksFiles();
    void searchBarFitsTheSmallestWindow();
    void exerciseClockAsTheTimingPageSays();
    void indexLinksToEveryPageAndRule();
    void programByKeyboardAlone();
    void ruleExamplesAreRight();
    void linkTextsNameWhatTheyOpen();
    void pagesKeepTheHouseTypography();
    void missingPageIsReportedInTheViewer();
    void helpWindowOpensOnContentsFollowsLinksAndGoesBack();
    void helpCommandOpensTheViewer_data();
    void helpCommandOpensTheViewer();
    void programsOwnHelpWindowIsReused();
    void helpKeyWorksWhereThePageSays_data();
    void helpKeyWorksWhereThePageSays();
    void helpNamesTheDriveOfTheBuild();
    void aboutBoxTextsAndPlaces_data();
    void aboutBoxTextsAndPlaces();
    void aboutBoxLook();
    void aboutBoxCloses_data();
    void aboutBoxCloses();
    void aboutCommandIsModalAndTheOwlGoesOn();
};

void TestHelp::everyLinkResolves()
{
    const QStringList pages = helpPages();
    // An empty list of pages would let the loop below pass without a check; asking for the
    // contents page rules that out.
    QVERIFY(pages.contains(HelpBrowser::contentsUrl().toString()));
    for (const QString &page : pages) {
        HelpBrowser browser;
        browser.setSource(QUrl(page));
        QVERIFY2(!browser.documentTitle().isEmpty(), qPrintable(page + ": no title"));
        // For an address it cannot show, the viewer displays a page of its own with this heading,
        // so a title or some text alone does not prove that the page was found.
        QVERIFY2(!browser.toPlainText().contains(QString::fromUtf8("Página não encontrada")), qPrintable(page));
        for (const QString &href : anchorsOf(*browser.document()).hrefs) {
            // Resolved against the page it stands on, as the viewer does. In
            // qrc:/help/indice.html, "regras.html#MP" becomes qrc:/help/regras.html#MP and
            // "#termos" becomes qrc:/help/indice.html#termos.
            const QUrl target = QUrl(page).resolved(QUrl(href));
            const QString where = page + " -> " + href;
            QVERIFY2(HelpBrowser::pageExists(target), qPrintable(where));
            if (!target.hasFragment())
                continue;
            HelpBrowser other;
            // A second browser loads the target, since the links being walked belong to the first
            // one's document. The part after "#" is dropped for loading and then looked for among
            // the anchor names of the whole page.
            other.setSource(target.adjusted(QUrl::RemoveFragment));
            QVERIFY2(anchorsOf(*other.document()).names.contains(target.fragment()),
                     qPrintable(where + ": no such anchor"));
        }
    }
}

void TestHelp::everyPageIsReachableFromTheContents()
{
    // A walk outward from the contents page: the list holds pages still to open, the set holds
    // pages ever put on it. Pages that link to each other are therefore opened once, and the walk
    // ends.
    QSet<QString> seen{HelpBrowser::contentsUrl().toString()};
    QStringList todo{HelpBrowser::contentsUrl().toString()};
    while (!todo.isEmpty()) {
        const QString page = todo.takeFirst();
        HelpBrowser browser;
        browser.setSource(QUrl(page));
        for (const QString &href : anchorsOf(*browser.document()).hrefs) {
            // Without its fragment, a link to a part of a page counts as a link to the page;
            // otherwise one page would be opened again for each of its parts and never match the
            // names in helpPages.
            const QString target = QUrl(page).resolved(QUrl(href)).adjusted(QUrl::RemoveFragment).toString();
            if (!seen.contains(target)) {
                // Marked when it is put on the list, not when it is opened, so two pages that link
                // to the same one do not queue it twice.
                seen.insert(target);
                todo << target;
            }
        }
    }
    for (const QString &page : helpPages())
        QVERIFY2(seen.contains(page), qPrintable(page + " is linked from nowhere"));
}

void TestHelp::examplesAreWrittenInTheNotation()
{
    int formulas = 0;
    for (const QString &page : helpPages()) {
        const QString html = pageSource(page);
        for (const QString &text : codes(html, "f")) {
            // Reading alone is not enough for a right example: the formula is printed back and
            // must give the page's text to the character, so a spelling that the parser tolerates
            // but the notation does not print fails here.
            const bankc::FormulaPtr f = formulaOf(text);
            QVERIFY2(f, qPrintable(page + ": not a formula: " + text));
            // Spelled exactly as the notation prints it.
            QCOMPARE(QString::fromStdString(bankc::print(f)), text);
            ++formulas;
        }
        for (const QString &text : codes(html, "errado"))
            QVERIFY2(!formulaOf(text), qPrintable(page + ": shown as wrong but is a formula: " + text));
        // A refused line is a formula, spelled right, that is wrong where it stands.
        for (const QString &text : codes(html, "recusada")) {
            // Held to the same two checks as a right formula, since the fault it illustrates lies
            // in its place in a proof and not in its form.
            const bankc::FormulaPtr f = formulaOf(text);
            QVERIFY2(f, qPrintable(page + ": not a formula: " + text));
            QCOMPARE(QString::fromStdString(bankc::print(f)), text);
        }
        for (const QString &text : codes(html, "j")) {
            bankc::Message error;
            QVERIFY2(bankc::parseJustification(text.toStdString(), error),
                     qPrintable(page + ": " + text + ": " + QString::fromStdString(bankc::render(error))));
        }
    }
    // Were the class renamed in the pages, the loops would find nothing and pass; the count makes
    // that fail.
    QVERIFY(formulas > 50);
}

void TestHelp::rulesTableListsEveryRule()
{
    const QString html = pageSource(QStringLiteral("qrc:/help/regras.html"));
    // The name may be set in italics, as the Latin ones are.
    const QRegularExpression row(QStringLiteral("<tr><td><code class=\"r\">([^<]*)</code></td><td>((?:<i>)?[^<]*(?:</i>)?)</td>"));
    QStringList listed;
    // One way round: each row must name a rule the compiler knows and give it the compiler's own
    // name. The loop over the rules below goes the other way and finds a rule without a row.
    for (const auto &m : row.globalMatch(html)) {
        const bankc::Rule *rule = bankc::ruleNamed(m.captured(1).toStdString());
        QVERIFY2(rule, qPrintable("no such rule: " + m.captured(1)));
        QCOMPARE(QString(m.captured(2)).remove(QStringLiteral("<i>")).remove(QStringLiteral("</i>")), QString::fromUtf8(rule->name));
        listed << m.captured(1);
    }
    for (const bankc::Rule &rule : bankc::rules())
        QVERIFY2(listed.contains(QString::fromLatin1(rule.abbreviation)), rule.abbreviation);
    // With every rule found above, a larger count can only come from a row given twice.
    QCOMPARE(listed.size(), int(bankc::rules().size()));
}

// Each form of the rules tables, as a proof line justified by its rule from
// lines 1..n: the bank compiler accepts it.
void TestHelp::ruleFormsAreValid()
{
    const QString html = pageSource(QStringLiteral("qrc:/help/regras.html"));
    const auto checkForm = [](const QString &abbreviation, const QStringList &from, const QString &to,
                              bankc::Calculus calculus = bankc::Calculus::Sentential) {
        std::vector<bankc::ProofLine> lines;
        bankc::Justification given;
        given.kind = bankc::Justification::Kind::Premise;
        bankc::Justification rule;
        rule.rule = bankc::ruleNamed(abbreviation.toStdString());
        for (const QString &f : from) {
            lines.push_back({formulaOf(f), given});
            // Cited lines are numbered from 1, so the size after the line is added is that line's
            // own number.
            rule.cited.push_back(int(lines.size()));
        }
        lines.push_back({formulaOf(to), rule});
        // The rule and the formulas may be null when the page names or spells them wrongly. Both
        // are checked before the code below reads through them.
        if (!rule.rule)
            return QStringLiteral("no rule ") + abbreviation;
        for (const auto &l : lines)
            if (!l.formula)
                return QStringLiteral("not a formula");
        if (int(rule.cited.size()) < rule.rule->fewestCited || int(rule.cited.size()) > rule.rule->mostCited)
            return QStringLiteral("cites the wrong number of lines");
        // The index counts from 0, so the new line is size - 1, and its own formula serves as the
        // statement to be proved. No complaint becomes a default Message, which has to render as
        // empty text for the callers' isEmpty to hold.
        return QString::fromStdString(bankc::render(bankc::checkLine(lines, lines.size() - 1, lines.back().formula, calculus).value_or(bankc::Message{})));
    };

    const QStringList inference = matches(html, QStringLiteral("<table data-regras=\"inferencia\"[^>]*>(.*?)</table>"));
    QCOMPARE(inference.size(), 1);
    // Lives outside the loop because a rule can have several forms: a row whose first cell holds
    // no abbreviation belongs to the rule of the row above it.
    QString abbreviation;
    int forms = 0;
    for (const QString &row : matches(inference.front(), QStringLiteral("<tr>(.*?)</tr>"))) {
        const QStringList cells = matches(row, QStringLiteral("<td>(.*?)</td>"));
        if (cells.isEmpty())
            continue; // the header
        QCOMPARE(cells.size(), 5);
        if (!codes(cells[0], "r").isEmpty())
            abbreviation = codes(cells[0], "r").front();
        // Third cell: the lines the form starts from, possibly several. Fourth: the one line it
        // gives. Fifth: how many lines are cited, in digits, which has to agree with the third.
        const QStringList from = codes(cells[2], "f");
        const QStringList to = codes(cells[3], "f");
        QCOMPARE(to.size(), 1);
        QCOMPARE(cells[4].toInt(), int(from.size()));
        const QString why = checkForm(abbreviation, from, to.front());
        QVERIFY2(why.isEmpty(), qPrintable(abbreviation + ": " + why));
        ++forms;
    }
    // An exact number, as a row in which no cell is recognised is skipped like the header and
    // would otherwise go unnoticed.
    QCOMPARE(forms, 16);

    // The equivalences, each pair both ways; the exchange of quantifiers is
    // the predicate calculus's own.
    for (const auto &[name, calculus, expected] :
         {std::tuple{"equivalencia", bankc::Calculus::Sentential, 14}, std::tuple{"troca", bankc::Calculus::Predicate, 4}}) {
        const QStringList replacement =
            matches(html, QStringLiteral("<table data-regras=\"%1\"[^>]*>(.*?)</table>").arg(QLatin1String(name)));
        // Exactly one table of each kind; front() below relies on it.
        QCOMPARE(replacement.size(), 1);
        int pairs = 0;
        for (const QString &row : matches(replacement.front(), QStringLiteral("<tr>(.*?)</tr>"))) {
            const QStringList cells = matches(row, QStringLiteral("<td>(.*?)</td>"));
            if (cells.isEmpty())
                continue;
            QCOMPARE(cells.size(), 3);
            const QString rule = codes(cells[0], "r").front();
            const QStringList forms2 = codes(cells[2], "f");
            // Neighbours make a pair: forms 0 and 1, then 2 and 3. An odd number would send the
            // loop past the end of the list at i + 1.
            QVERIFY(!forms2.isEmpty() && forms2.size() % 2 == 0);
            for (int i = 0; i < forms2.size(); i += 2) {
                // Each direction is a proof of its own with one premise and one new line, since a
                // checker could accept the exchange one way and refuse it the other.
                for (const auto &[a, b] : {std::pair{forms2[i], forms2[i + 1]}, std::pair{forms2[i + 1], forms2[i]}}) {
                    const QString why = checkForm(rule, {a}, b, calculus);
                    QVERIFY2(why.isEmpty(), qPrintable(rule + ": " + a + " to " + b + ": " + why));
                }
                // Counted once for both directions, so the expected 14 and 4 are numbers of pairs
                // and not of proofs checked.
                ++pairs;
            }
        }
        QCOMPARE(pairs, expected);
    }
}

// Every worked proof of every page, line by line through the compiler's
// rule checker. A table of numbered lines is a worked proof and says what it
// proves and in which calculus.
void TestHelp::workedProofsAreProofs()
{
    // Three groups: the statement, still escaped; the word for the calculus; and the rows. The
    // lazy last group stops at the first closing table tag, so each match stays within one table.
    const QRegularExpression table(QStringLiteral("<table data-prova=\"([^\"]*)\" data-calculo=\"(\\w+)\"[^>]*>(.*?)</table>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    int proofs = 0;
    for (const QString &page : helpPages()) {
    const QString html = pageSource(page);
    // Finds tables that have a numbered row, a cell such as "1.", and keeps their opening tag. The
    // lookahead forbids a step over a closing table tag; without it a plain table could be matched
    // with the numbers of a proof further down.
    for (const QString &any : matches(html, QStringLiteral("(<table[^>]*>)(?:(?!</table>).)*<tr><td>\\d+\\.</td>")))
        QVERIFY2(any.contains(QStringLiteral("data-prova=")), qPrintable(page + ": a proof without data-prova"));
    for (const auto &t : table.globalMatch(html)) {
        const bankc::FormulaPtr statement = formulaOf(unescaped(t.captured(1)));
        QVERIFY(statement);
        // Any word but "sentencial" is taken as the predicate calculus.
        const auto calculus = t.captured(2) == u"sentencial" ? bankc::Calculus::Sentential : bankc::Calculus::Predicate;
        std::vector<bankc::ProofLine> lines;
        for (const QString &row : matches(t.captured(3), QStringLiteral("<tr>(.*?)</tr>"))) {
            const QStringList f = codes(row, "f");
            const QStringList j = codes(row, "j");
            // A heading row has no formula and is no line of the proof.
            if (f.isEmpty())
                continue;
            // A line of a proof carries one justification; with none, front() below would have
            // nothing to give.
            QCOMPARE(j.size(), 1);
            bankc::Message error;
            const auto justification = bankc::parseJustification(j.front().toStdString(), error);
            QVERIFY2(justification, bankc::render(error).c_str());
            lines.push_back({formulaOf(f.front()), *justification});
            // The checker below is handed the whole proof, so each formula is known to be there
            // before any line is checked.
            QVERIFY(lines.back().formula);
        }
        // Of the shape of the program's proofs: six lines, of which three
        // (sentential) or two (predicate) are the given premises.
        const auto premises = std::count_if(lines.begin(), lines.end(), [](const bankc::ProofLine &l) {
            // Assumptions have a kind of their own and are not counted, so the opening line of an
            // indirect proof is among the lines to be written.
            return l.justification.kind == bankc::Justification::Kind::Premise;
        });
        // That leaves three lines to write in a sentential proof and four in a predicate one, the
        // same numbers that the headings of the rating table give.
        QVERIFY2(lines.size() == 6 && premises == (calculus == bankc::Calculus::Sentential ? 3 : 2),
                 qPrintable(page + ": " + unescaped(t.captured(1)) + QStringLiteral(", %1 lines, %2 premises").arg(lines.size()).arg(premises)));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // All lines are passed along with the index, as a line is judged by the earlier ones
            // it cites. The index starts at 0 and the failure text adds 1 to give the number the
            // page shows.
            const std::string why = bankc::render(bankc::checkLine(lines, i, statement, calculus).value_or(bankc::Message{}));
            QVERIFY2(why.empty(), qPrintable(page + ": " + unescaped(t.captured(1)) + QStringLiteral(", line %1: ").arg(i + 1)
                                             + QString::fromStdString(why)));
        }
        // A direct proof ends with the statement; an indirect one assumes
        // its negation and ends in a contradiction.
        const auto assumption = std::find_if(lines.begin(), lines.end(), [](const bankc::ProofLine &l) {
            // Decides which of the two kinds of proof this is. The first assumption is the one
            // compared with the negated statement.
            return l.justification.kind == bankc::Justification::Kind::Assumption;
        });
        if (assumption == lines.end()) {
            QVERIFY(bankc::sameFormula(lines.back().formula, statement));
        } else {
            QVERIFY(bankc::sameFormula(assumption->formula, bankc::makeNot(statement)));
            QVERIFY(bankc::isContradiction(*lines.back().formula));
        }
        ++proofs;
    }
    }
    QVERIFY(proofs >= 5);
}

void TestHelp::workedTruthTablesAreRight()
{
    QStringList tables;
    for (const QString &page : helpPages())
        tables << matches(pageSource(page), QStringLiteral("<table data-tabela=\"PQ\"[^>]*>(.*?)</table>"));
    QVERIFY(tables.size() >= 3);
    for (const QString &table : tables) {
        const QStringList rows = matches(table, QStringLiteral("<tr>(.*?)</tr>"));
        // One row of headings and the four ways of making P and Q true or false.
        QCOMPARE(rows.size(), 5);
        std::vector<bankc::FormulaPtr> columns;
        // The headings of the two letters are not among these, which is why each row must have two
        // cells more than there are formulas here.
        for (const QString &text : codes(rows[0], "f"))
            columns.push_back(formulaOf(text));
        QVERIFY(!columns.empty());
        for (int r = 1; r < rows.size(); ++r) {
            const QStringList cells = matches(rows[r], QStringLiteral("<td>([VF])</td>"));
            QCOMPARE(cells.size(), int(columns.size()) + 2);
            // The evaluator takes an assignment as the letters that are true: a row that begins V
            // F gives "P", one that begins V V gives "PQ", and F F gives empty text.
            std::string trueLetters;
            if (cells[0] == u"V")
                trueLetters += 'P';
            if (cells[1] == u"V")
                trueLetters += 'Q';
            // Cells 0 and 1 hold the letters' values, so the value of formula c stands in cell c +
            // 2. With two formulas a row has four cells, and the second formula is compared with
            // the last one.
            for (std::size_t c = 0; c < columns.size(); ++c)
                QCOMPARE(cells[int(c) + 2] == u"V", bankc::evaluate(*columns[c], trueLetters));
        }
    }
}

// At every width from the help window's own down to its narrowest, each
// formula, justification and wrong example of every page is drawn on one
// line, in running text and in table cells alike.
void TestHelp::formulasAreNeverBrokenAcrossLines()
{
    HelpWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Taken before any resize, as the loop below changes the window's width for each page and has
    // to start from the full one again.
    const int widest = window.width();
    QCOMPARE(widest, 720);
    HelpBrowser *browser = window.browser();
    for (const QString &page : helpPages()) {
        window.showPage(page);
        QStringList wanted = wholeTexts(pageSource(page));
        wanted.removeDuplicates();
        // A single character cannot be broken across lines.
        wanted.removeIf([](const QString &t) { return t.size() < 2; });
        // Goes down in steps of 24 pixels, 720, 696, 672 and so on, as long as the width is not
        // below the window's minimum. Each step moves the line ends, so a text gets a chance to
        // break at many different places.
        for (int width = widest; width >= window.minimumWidth(); width -= 24) {
            window.resize(width, 560);
            // The resize reaches the viewer through events. The comparison that follows makes sure
            // that the document is already set to the new width before its lines are read.
            QCoreApplication::processEvents();
            QCOMPARE(int(browser->document()->textWidth()), browser->viewport()->width());
            QSet<QString> seen;
            const QTextDocument *doc = browser->document();
            doc->documentLayout()->documentSize(); // lays the page out
            for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
                const ReadText read = readText(block);
                const QTextLayout *layout = block.layout();
                for (const QString &text : wanted) {
                    // The search goes on one character after each hit, not after its end, so that
                    // occurrences which overlap are looked at too.
                    for (qsizetype from = read.text.indexOf(text); from >= 0; from = read.text.indexOf(text, from + 1)) {
                        seen.insert(text);
                        // The layout knows the raw block with its joiners, so places in the read
                        // text are translated first. For a text of 5 characters found at 10, the
                        // raw positions of characters 10 and 14 must be on the same line.
                        const int first = layout->lineForTextPosition(read.at[from]).lineNumber();
                        const int last = layout->lineForTextPosition(read.at[from + text.size() - 1]).lineNumber();
                        QVERIFY2(first == last, qPrintable(QStringLiteral("%1 at %2 px: \"%3\" is broken across lines")
                                                               .arg(page).arg(width).arg(text)));
                    }
                }
            }
            // A text that was never found has not been checked for breaks, so each one must have
            // turned up at this width.
            for (const QString &text : wanted)
                QVERIFY2(seen.contains(text), qPrintable(page + ": not shown: " + text));
        }
    }
}

// A wrong example is red on pink with a cross before it; a right formula is
// never drawn so.
void TestHelp::wrongExamplesLookWrong()
{
    HelpBrowser browser;
    int wrong = 0;
    for (const QString &page : helpPages()) {
        browser.setSource(QUrl(page));
        const QString html = pageSource(page);
        // Finds the text in the viewer's document and gives the format of its first character with
        // the two characters before it. Marked asks for the occurrence behind a cross, as the same
        // text may also stand unmarked elsewhere.
        const auto formatOf = [&](const QString &text, bool marked) {
            // Finding reads a no-break space as a blank.
            QStringList characters;
            for (const QChar ch : text)
                characters << QString(ch);
            // The viewer's text has a joiner between the characters of a formula, so the words to
            // find get them too; a sentence has none and is searched for as it is.
            const QString joined = characters.join(isSentence(text) ? QString() : QString(QChar(FormulaJoiner)));
            const QTextCursor c = browser.document()->find((marked ? QString::fromUtf8("\u2717 ") : QString()) + joined, 0,
                                                           QTextDocument::FindCaseSensitively);
            // Nothing found gives a plain format and empty text, so a wrong example without its
            // cross fails the comparisons below.
            if (c.isNull())
                return std::pair{QTextCharFormat(), QString()};
            // Counted back from the end, so the cross is left out whether or not it was searched
            // for. A marked hit from 40 to 51 with 9 characters of text starts at 42, and the two
            // characters before it are 40 and 41.
            const int start = c.selectionEnd() - int(joined.size());
            QTextCursor inside(browser.document());
            // A cursor gives the format of the character before it, so the first character of the
            // text is asked for from one place further on.
            inside.setPosition(start + 1);
            QTextCursor before(browser.document());
            // The limit keeps the position from going negative for a text at the very beginning of
            // the document.
            before.setPosition(qMax(0, start - 2));
            before.setPosition(start, QTextCursor::KeepAnchor);
            return std::pair{inside.charFormat(), before.selectedText()};
        };
        for (const char *cls : {"errado", "recusada"}) {
            for (const QString &text : codes(html, cls)) {
                const auto [format, before] = formatOf(text, true);
                QVERIFY2(format.foreground().color() == QColor(0xb0, 0, 0), qPrintable(page + ": " + text + " " + before));
                QCOMPARE(format.background().color(), QColor(0xfd, 0xe2, 0xe2));
                // The blank after the cross is a no-break one, which keeps the cross on the line
                // of its example. The search above could use a plain blank, as finding takes the
                // two for the same.
                QCOMPARE(before, QString::fromUtf8("\u2717\u00a0"));
                ++wrong;
            }
        }
        // What a page says is not the way ("e não X", "nem X") is marked wrong.
        static const QRegularExpression saidWrong(
            QStringLiteral("(\\be não|\\bnem) <code(?! class=\"(errado|recusada)\")[^>]*>([^<]*)</code>"));
        // Looks for code that follows "e não" or "nem" and does not have one of the two wrong
        // classes. Any hit is a failure, so the loop has no other test.
        for (const auto &m : saidWrong.globalMatch(html))
            QVERIFY2(false, qPrintable(page + ": " + m.captured(0) + " is not marked wrong"));
        for (const QString &text : codes(html, "f")) {
            // A formula shown both ways on one page is passed over: the search for the unmarked
            // text stops at the first occurrence, which may be the red one.
            if (codes(html, "errado").contains(text) || codes(html, "recusada").contains(text))
                continue;
            const auto [format, before] = formatOf(text, false);
            QVERIFY2(format.foreground().color() != QColor(0xb0, 0, 0), qPrintable(page + ": " + text));
        }
    }
    QVERIFY(wrong > 20);

    // A refused sentence shows each of its blanks.
    browser.setSource(QUrl(QStringLiteral("qrc:/help/traducao.html")));
    QVERIFY(pageSource(QStringLiteral("qrc:/help/traducao.html"))
                .contains(QString::fromUtf8("<code class=\"errado\">Se chove,  então")));
    // The example lies in its two blanks after the comma. HTML normally draws a run of blanks as
    // one, so the raw page and the shown text are both looked at.
    QVERIFY(browser.toPlainText().contains(QString::fromUtf8("Se chove,  então")));
}

void TestHelp::copiedFormulaIsAsTyped()
{
    HelpWindow window;
    window.showPage(QStringLiteral("notacao.html"));
    HelpBrowser *browser = window.browser();
    // The document holds the formula with joiners, so the typed text would not be found as it is;
    // helpSearchPattern gives a pattern that matches across them.
    const QTextCursor found = browser->document()->find(helpSearchPattern(QStringLiteral("(x)(Hx -> Mx)")));
    QVERIFY(!found.isNull());
    // Shows that the selection does hold joiners; without them the clipboard text would be right
    // even if copying took nothing out.
    QVERIFY(found.selectedText().contains(QChar(FormulaJoiner)));
    browser->setTextCursor(found);
    browser->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("(x)(Hx -> Mx)"));
}

void TestHelp::searchFindsTextInThePageShown()
{
    HelpWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.showPage(QStringLiteral("conceitos.html"));
    HelpBrowser *browser = window.browser();
    auto *bar = window.findChild<QWidget *>(QStringLiteral("BarraProcurar"));
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("EditProcurar"));
    auto *status = window.findChild<QLabel *>(QStringLiteral("LbProcurar"));
    QVERIFY(bar && field && status);
    // The bar stays hidden until it is asked for, so the Ctrl+F below has something to change.
    QVERIFY(!bar->isVisible());

    QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);

    // Typed without accents and in small letters, found as the page writes it.
    typeText(field, QStringLiteral("contradicao"));
    // The joiners are taken out before comparing, as the selection is a piece of the document as
    // the viewer keeps it.
    QCOMPARE(withoutJoiners(browser->textCursor().selectedText()), QString::fromUtf8("Contradição"));
    const int first = browser->textCursor().selectionStart();
    // Enter goes to the next hit and Shift+Enter back to the one before; the selection's start
    // tells the hits apart, as their text may be the same.
    QTest::keyClick(field, Qt::Key_Return);
    const int second = browser->textCursor().selectionStart();
    QVERIFY(second > first);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(browser->textCursor().selectionStart(), first);

    // A formula is found across the characters that keep it whole.
    field->clear();
    typeText(field, QStringLiteral("(Ex)Fx"));
    QCOMPARE(withoutJoiners(browser->textCursor().selectedText()), QStringLiteral("(Ex)Fx"));

    // Past the last one it starts again from the top, and says so.
    int hits = 0;
    // The status stays empty until the search goes round the end of the page. The limit of 100
    // turns a search that never does so into a failure of the comparison below instead of an
    // endless loop.
    while (status->text().isEmpty() && hits < 100) {
        QTest::keyClick(field, Qt::Key_F3);
        ++hits;
    }
    QCOMPARE(status->text(), QString::fromUtf8("A busca recomeçou do começo da página."));

    field->clear();
    typeText(field, QStringLiteral("xyzzy"));
    QCOMPARE(status->text(), QString::fromUtf8("Não encontrado nesta página."));

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    // The keyboard goes back to the page; left in the hidden field, the arrow and page keys would
    // no longer scroll.
    QCOMPARE(QApplication::focusWidget(), browser);
}

// Everything the keys page promises for the help window.
void TestHelp::helpWindowKeys()
{
    HelpWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    HelpBrowser *browser = window.browser();
    window.showPage(QStringLiteral("index.html"));
    // The key tests below need the page to have the keyboard, and showing a page does not by
    // itself promise that.
    browser->setFocus();

    // Tab reaches the first link, Enter follows it.
    QTest::keyClick(browser, Qt::Key_Tab);
    // Tab in a text browser selects the link it reaches, so the format at its text cursor carries
    // the link's address.
    const QString firstLink = browser->textCursor().charFormat().anchorHref();
    QVERIFY(!firstLink.isEmpty());
    QTest::keyClick(browser, Qt::Key_Return);
    // The link is relative and was followed from the contents page, so it is resolved against that
    // page before comparing.
    QCOMPARE(browser->source(), HelpBrowser::contentsUrl().resolved(QUrl(firstLink)));

    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(browser->source(), HelpBrowser::contentsUrl());
    QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(browser->source(), HelpBrowser::contentsUrl().resolved(QUrl(firstLink)));
    // The buttons' underlined letters.
    const auto button = [&](const char *name) { return window.findChild<QPushButton *>(QLatin1String(name)); };
    QCOMPARE(button("BtnVoltar")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_V));
    QCOMPARE(button("BtnAvancar")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_A));
    QCOMPARE(button("BtnConteudo")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));

    // Page Down, Page Up and the arrows scroll a long page.
    window.showPage(QStringLiteral("mensagens.html"));
    browser->setFocus();
    QScrollBar *bar = browser->verticalScrollBar();
    // The steps that follow are measured from the top of the page, so the scroll bar must start
    // there.
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(browser, Qt::Key_PageDown);
    const int page = bar->value();
    QVERIFY(page > 0);
    QTest::keyClick(browser, Qt::Key_Down);
    QVERIFY(bar->value() > page);
    QTest::keyClick(browser, Qt::Key_Up);
    // One arrow up undoes one arrow down exactly, which shows that both move by the same step.
    QCOMPARE(bar->value(), page);
    QTest::keyClick(browser, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 0);

    // The white space is simplified so that a line end in the HTML cannot split a name such as
    // "Page Down". As this is the raw page, the arrows are looked for as the entities that stand
    // for them.
    const QString keys = pageSource(QStringLiteral("qrc:/help/teclas.html")).simplified();
    for (const char *promised : {"Alt+&larr;", "Alt+&rarr;", "Alt+V", "Alt+A", "Alt+C", "Ctrl+F", "F3", "Esc",
                                 "Page Down", "Tab"})
        QVERIFY2(keys.contains(QString::fromUtf8(promised)), promised);
}

// The string literals of the program's sources (below tools/ and tests/
// nothing counts), adjacent literals joined, as one text.
QString programLiterals()
{
    // What comes back is the whole text of the sources, one file after another, with the literals
    // made searchable; a quoted message is then looked for as a plain piece of this text.
    const QString root = qEnvironmentVariable("DOZURA_SOURCE_DIR");
    QString all;
    for (const char *layer : {"storage", "rules", "shell", "screens", "window"}) {
        QDirIterator it(root + u'/' + QLatin1String(layer), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QString text = QString::fromUtf8(f.readAll());
            // A long message is often written as several literals in a row. Taking out a closing
            // quote, the white space and the next opening quote turns "Volte " followed by "logo"
            // into "Volte logo", even over a line end.
            text.replace(QRegularExpression(QStringLiteral("\"\\s*\"")), QString());
            // A quotation mark inside a literal is read as the user sees it, without its
            // backslash, so that messages with quoted words can be found.
            text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
            all += text;
        }
    }
    return all;
}

// Every message that the messages page (and any page) quotes is one the
// program shows: each of its pieces between the parts that vary (a name, the
// drive, a number, a rating, a bank's file) is a text of the program.
void TestHelp::quotedMessagesAreThePrograms()
{
    const QString literals = programLiterals();
    // With a wrong source folder the text would be empty and each message would be reported as
    // foreign; this names the real cause first.
    QVERIFY2(literals.contains(QStringLiteral("Volte logo e pratique sempre!")), "the sources are not found");
    const QRegularExpression quoted(QStringLiteral("class=\"msg\">“([^”]*)”"));
    // What the program fills in at run time is cut out of a quoted message, since no literal holds
    // it: a name, a number, a rating, a drive, a bank's file. Unicode properties let a word
    // boundary stand before the accented letter of "Ótimo".
    const QRegularExpression varying(QStringLiteral(
        "\\{drive\\}|\\b(Ana|Bia)\\b|\\d+|\\b(Excelente|Ótimo|Bom|Regular|Fraco)\\b|\\b[A-Z]{6}\\.txt\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    int messages = 0;
    for (const QString &page : helpPages()) {
        const QString html = pageSource(page);
        for (auto m = quoted.globalMatch(html); m.hasNext();) {
            // Read as HTML first, so that entities and inner tags of the page become the plain
            // characters that the literals contain.
            const QString message = QTextDocumentFragment::fromHtml(m.next().captured(1)).toPlainText();
            ++messages;
            // The program joins a message from texts that end at a sentence's
            // or a clause's end: each is looked for on its own.
            static const QRegularExpression clauseEnd(QStringLiteral("(?<=[.!?:,])\\s+"));
            for (const QString &piece : message.split(varying, Qt::SkipEmptyParts))
                for (const QString &clause : piece.split(clauseEnd, Qt::SkipEmptyParts)) {
                    const QString p = clause.trimmed();
                    // Very short pieces prove nothing, as they occur everywhere. "Olá, Ana, tudo
                    // bem?" is cut at the name and then after the commas: "Olá," and "tudo bem?"
                    // are looked for, and the lone comma is dropped.
                    if (p.size() >= 4)
                        QVERIFY2(literals.contains(p), qPrintable(page + ": \"" + p + "\" of \"" + message + "\""));
                }
        }
    }
    QVERIFY(messages >= 27);
}

// Alt+Left, Alt+Right and Esc, pressed as the keyboard sends them, whichever
// control of the help window has the keyboard.
void TestHelp::helpWindowKeysWorkWindowWide()
{
    HelpWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Keys go to the window's handle and not to a chosen widget, so Qt delivers them to whichever
    // control has the focus, and that control has the chance to swallow them.
    QWindow *keys = window.windowHandle();
    HelpBrowser *browser = window.browser();
    const QUrl contents = HelpBrowser::contentsUrl();
    const QUrl other = contents.resolved(QUrl(QStringLiteral("teclas.html")));
    window.showPage(QStringLiteral("index.html"));
    // Two pages are opened in turn to give the history something to go back to. The click on the
    // contents button adds a third step, so going back leads to teclas.html and forward to the
    // contents again.
    window.showPage(QStringLiteral("teclas.html"));
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(keys, key, modifiers);
        QCoreApplication::processEvents();
    };

    // After a click on "Conteúdo" (the button keeps the keyboard).
    auto *contentsButton = window.findChild<QPushButton *>(QStringLiteral("BtnConteudo"));
    QTest::mouseClick(contentsButton, Qt::LeftButton);
    // Set by hand, so that the button has the keyboard whether or not the platform gives it to a
    // clicked button.
    contentsButton->setFocus(Qt::MouseFocusReason);
    QCOMPARE(browser->source(), contents);
    press(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(browser->source(), other);
    press(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(browser->source(), contents);

    // In the "Procurar:" field.
    press(Qt::Key_F, Qt::ControlModifier);
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("EditProcurar"));
    auto *bar = window.findChild<QWidget *>(QStringLiteral("BarraProcurar"));
    QVERIFY(field->hasFocus());
    // A line edit has uses of its own for the arrow keys, so this shows that Alt with an arrow
    // reaches the window's history even while the field has the focus.
    press(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(browser->source(), other);
    press(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(browser->source(), contents);
    // Moving through the history leaves the search bar open.
    QVERIFY(bar->isVisible());

    // Esc closes the bar from the page too, and from a button of the bar.
    browser->setFocus(Qt::MouseFocusReason);
    press(Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    press(Qt::Key_F, Qt::ControlModifier);
    window.findChild<QPushButton *>(QStringLiteral("BtnProxima"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    // Esc shuts the search bar only; the help window itself has to stay.
    QVERIFY(window.isVisible());
}

// The terms of the index: each under the heading of its first letter, in
// alphabetical order (accents and case aside), and among them the terms a
// course uses for what the help describes.
void TestHelp::indexTermsInOrderUnderTheirLetter()
{
    const QString html = pageSource(QStringLiteral("qrc:/help/indice.html"));
    // The first cut keeps what follows the heading of the terms, and the second drops all from the
    // next heading of that level, so that the list of rules or any other part is not read as
    // terms.
    const QString terms = html.section(QStringLiteral("<h2 id=\"termos\">"), 1).section(QStringLiteral("<h2"), 0, 0);
    const auto plain = [](const QString &text) {
        QString out;
        // Decomposed, a letter and its accent are two characters, and the accent, a non-spacing
        // mark, is dropped: "Negação" becomes "negacao" and sorts and compares like plain letters.
        for (const QChar c : text.normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing)
                out += c.toLower();
        return out;
    };
    const QRegularExpression heading(QStringLiteral("<h3>(.)</h3>"));
    const QRegularExpression entry(QStringLiteral("<li>(.*?):\\s*<a"));
    QStringList all;
    const QStringList blocks = terms.split(QStringLiteral("<h3>"), Qt::SkipEmptyParts);
    for (const QString &block : blocks) {
        const QString letter = block.left(1);
        // The split has taken the h3 tag off, so it is put back for the test. What comes before
        // the first letter's heading does not have this form and is skipped.
        if (!heading.match(QStringLiteral("<h3>") + block).hasMatch())
            continue;
        // Starts empty for each letter: the order is checked within a letter, and the first term
        // has nothing to be compared with.
        QString previous;
        for (auto m = entry.globalMatch(block); m.hasNext();) {
            const QString term = QTextDocumentFragment::fromHtml(m.next().captured(1)).toPlainText();
            all << term;
            QVERIFY2(plain(term).startsWith(plain(letter)), qPrintable(term + " is under " + letter));
            QVERIFY2(previous.isEmpty() || plain(previous) <= plain(term), qPrintable(previous + " before " + term));
            previous = term;
        }
    }
    for (const char *term : {"Contingência", "Substituição", "Escopo", "Ocorrência ligada", "Negação de quantificador"}) {
        const QString t = QString::fromUtf8(term);
        // The beginning is enough, since an entry may go on after the term, for instance with an
        // explanation in brackets.
        QVERIFY2(std::any_of(all.begin(), all.end(), [&](const QString &e) { return e.startsWith(t); }), term);
    }
}

// The manual page of the two programs names, in its FILES section, every
// file the program writes on the student's disk.
void TestHelp::manualPageNamesTheDisksFiles()
{
    QFile page(qEnvironmentVariable("DOZURA_SOURCE_DIR") + QStringLiteral("/packaging/man/program.1.in"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Keeps the text from the FILES heading up to the next section, so that a path named elsewhere
    // in the manual does not count.
    const QString files = QString::fromUtf8(page.readAll()).section(QStringLiteral(".SH FILES"), 1).section(QStringLiteral(".SH "), 0, 0);
    // The page is a template that still holds this placeholder for the drive's folder. With the
    // same placeholder as its folder, the drive builds its paths just as the template spells them.
    const DataDrive drive{'A', "@DRIVE_DIR@"};
    // The file names come from the program's own DataDrive and constant, so a renamed file fails
    // here until the manual follows. Each path must stand in italics at the end of its line.
    for (const std::string &path : {drive.recordPath(), drive.backupPath(), drive.pathOf(RefusedAnswersFile)})
        QVERIFY2(files.contains(QStringLiteral(".I ") + QString::fromStdString(path) + u'\n'), path.c_str());
}

// At the help window's smallest width the search field shows a search of
// twenty characters, and the longest thing the bar says is whole.
void TestHelp::searchBarFitsTheSmallestWindow()
{
    HelpWindow window;
    window.resize(window.minimumSize());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showPage(QStringLiteral("teclas.html"));
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("EditProcurar"));
    auto *status = window.findChild<QLabel *>(QStringLiteral("LbProcurar"));
    QVERIFY(field->isVisible());
    // The window really took its smallest size; measured at a larger one, the widths below would
    // say nothing.
    QCOMPARE(window.width(), 560);
    // Twenty times the letter n stands for a search of middling width, measured in the field's own
    // font.
    QVERIFY2(field->width() >= field->fontMetrics().horizontalAdvance(QString(20, u'n')),
             qPrintable(QString::number(field->width())));
    for (const char *said : {"A busca recomeçou do começo da página.", "A busca recomeçou do fim da página.",
                             "Não encontrado nesta página."}) {
        // The texts are put in directly, without a search, and the events are processed so that
        // the layout has given the label its new width before it is measured.
        status->setText(QString::fromUtf8(said));
        QCoreApplication::processEvents();
        QVERIFY2(status->width() >= status->fontMetrics().horizontalAdvance(status->text()), said);
        QVERIFY(status->geometry().right() < window.width());
    }
}

// What the timing page says of the exercise clock, in the real window: an
// exercise's time counts from when it was shown, exercise 1's (chosen right
// after the type was opened) from the opening of the type.
void TestHelp::exerciseClockAsTheTimingPageSays()
{
    const QString page = pageSource(QStringLiteral("qrc:/help/rendimento.html")).simplified();
    // Ties the page to the measurement below: if the rule is reworded in the help, this fails and
    // the two have to be compared again.
    QVERIFY(page.contains(QString::fromUtf8("O exercício 1, escolhido logo depois de abrir o tipo, é a exceção: o seu "
                                            "tempo conta desde que o tipo foi aberto no menu de módulos")));
    for (const int exercise : {1, 2}) {
        // A window of its own for each exercise, so that the seconds of the first do not run into
        // the second.
        WindowFixture f;
        f.writeBank("CSTEEX.txt", translationBank(12));
        MainWindow &w = f.startAtModuleMenu();
        click(f, "BTTraCS");
        // The clock is moved by hand: 5 seconds pass between opening the type and choosing, then 3
        // in the exercise. Exercise 1 must report 5 + 3 = 8 seconds, exercise 2 only its own 3.
        f.tickClock(5); // choosing
        click(f, ("BtnEx" + QByteArray::number(exercise)).constData());
        f.tickClock(3);
        auto *answer = named<QLineEdit>(w, "EditResCS");
        typeText(answer, QStringLiteral("resposta %1").arg(exercise));
        click(f, "BtOKTE");
        QVERIFY(!f.user.texts().isEmpty());
        const QString expected = exercise == 1 ? QStringLiteral("0 min 8 s") : QStringLiteral("0 min 3 s");
        QVERIFY2(f.user.texts().front().contains(expected), qPrintable(f.user.texts().front()));
    }
}

// The index of terms and rules opens every page of the help, and every rule
// of the rules page.
void TestHelp::indexLinksToEveryPageAndRule()
{
    const QString index = QStringLiteral("qrc:/help/indice.html");
    HelpBrowser browser;
    browser.setSource(QUrl(index));
    QSet<QString> linked;
    // The fragments are dropped, as any link into a page counts as a link to it.
    for (const QString &href : anchorsOf(*browser.document()).hrefs)
        linked.insert(QUrl(index).resolved(QUrl(href)).adjusted(QUrl::RemoveFragment).toString());
    for (const QString &page : helpPages())
        if (page != index)
            QVERIFY2(linked.contains(page), qPrintable(page + " is not in the index"));

    // Each abbreviation of the rules page has an entry that links there.
    const QString rules = pageSource(QStringLiteral("qrc:/help/regras.html"));
    const QString html = pageSource(index);
    const QStringList listed = codes(rules, "r");
    // Fewer would mean that the abbreviations are no longer recognised in the rules page, and the
    // loop below would pass over what it should check.
    QVERIFY(listed.size() >= 17);
    for (const QString &abbreviation : listed) {
        // The abbreviation is escaped because it may hold characters with a meaning in a pattern.
        // The link must lead to a part of the rules page, not just to its top.
        const QRegularExpression entry(QStringLiteral("<a href=\"regras\\.html#\\w+\"><code class=\"r\">%1</code>")
                                           .arg(QRegularExpression::escape(abbreviation)));
        QVERIFY2(entry.match(html).hasMatch(), qPrintable(abbreviation + " is not in the index"));
    }
    // The contents page and the index open each other.
    QVERIFY(pageSource(HelpBrowser::contentsUrl().toString()).contains(QStringLiteral("href=\"indice.html\"")));
    QVERIFY(linked.contains(HelpBrowser::contentsUrl().toString()));
}

// The keys page says every screen can be used without the mouse: Tab to a
// button and the space bar to press it, Enter in the answer.
void TestHelp::programByKeyboardAlone()
{
    WindowFixture f;
    f.writeBank("CSTEEX.txt", translationBank(12));
    MainWindow &w = f.startAtModuleMenu();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Presses Tab until the named control has the focus, and not at all if it already has it.
    // After 60 presses it gives up, so a control that Tab cannot reach fails the test instead of
    // looping for ever.
    const auto tabTo = [&](const char *name) {
        for (int i = 0; i < 60; ++i) {
            if (focused(f) == QLatin1String(name))
                return true;
            // The key goes to the control that has the focus, as from a real keyboard, or to the
            // window while none has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&w),
                            Qt::Key_Tab);
        }
        return false;
    };
    QVERIFY(tabTo("BTTraCS"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(look::shown(test::named<QFrame>(w, "PnlChange")));
    QVERIFY(tabTo("BtnEx2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(look::shown(test::named<QFrame>(w, "PanelCSTE")));
    QVERIFY(tabTo("EditResCS"));
    typeText(QApplication::focusWidget(), QStringLiteral("errada"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter in the field was enough to have the answer checked; the counter shows it without the
    // help of any button.
    QCOMPARE(w.session().AttemptCount(), 1);
    QVERIFY(tabTo("BtCSTESair"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(look::shown(test::named<QFrame>(w, "PanelPrincipal")));
    // Leaving shows the module menu and also takes the exercise away, so both panels are looked
    // at.
    QVERIFY(!look::shown(test::named<QFrame>(w, "PanelCSTE")));

    const QString keys = pageSource(QStringLiteral("qrc:/help/teclas.html")).simplified();
    QVERIFY(keys.contains(QString::fromUtf8("barra de espaço")));
}

// Each example line of the rules page, from its cited lines, through the
// compiler's rule checker; together the examples show every rule.
void TestHelp::ruleExamplesAreRight()
{
    const QString html = pageSource(QStringLiteral("qrc:/help/regras.html"));
    const QRegularExpression table(QStringLiteral("<table data-exemplos=\"(\\w+)\"[^>]*>(.*?)</table>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    // Reads a line as the examples write it, a number with a full stop and then the formula, and
    // gives the two apart.
    const QRegularExpression numbered(QStringLiteral("(\\d+)\\. <code class=\"f\">([^<]*)</code>"));
    QSet<QString> shown;
    for (const auto &t : table.globalMatch(html)) {
        const auto calculus = t.captured(1) == u"sentencial" ? bankc::Calculus::Sentential : bankc::Calculus::Predicate;
        for (const QString &row : matches(t.captured(2), QStringLiteral("<tr>(.*?)</tr>"))) {
            const QStringList cells = matches(row, QStringLiteral("<td>(.*?)</td>"));
            if (cells.isEmpty())
                continue; // the header
            QCOMPARE(cells.size(), 4);
            const QString rule = codes(cells[0], "r").value(0);
            const QStringList j = codes(cells[3], "j");
            QCOMPARE(j.size(), 1);
            bankc::Message error;
            const auto justification = bankc::parseJustification(j.front().toStdString(), error);
            QVERIFY2(justification, qPrintable(j.front() + ": " + QString::fromStdString(bankc::render(error))));
            // A justification need not carry a rule, so the pointer is checked before the
            // abbreviation is read through it.
            QVERIFY(justification->rule);
            QCOMPARE(QString::fromLatin1(justification->rule->abbreviation), rule);
            // The lines before the new one: the cited ones where they stand,
            // a letter of no concern in between, all taken as got by an
            // inference (neither premises nor got by IE), as the example
            // does not say.
            const auto newLine = numbered.match(cells[2]);
            QVERIFY(newLine.hasMatch());
            const int at = newLine.captured(1).toInt();
            bankc::Justification earlier;
            earlier.rule = bankc::ruleNamed("MP");
            std::vector<bankc::ProofLine> lines(std::size_t(at - 1), bankc::ProofLine{formulaOf(QStringLiteral("Z")), earlier});
            std::vector<int> cited;
            for (const auto &m : numbered.globalMatch(cells[1])) {
                const int n = m.captured(1).toInt();
                // A line can cite only what stands before it; the check also keeps the index below
                // within the list.
                QVERIFY(n >= 1 && n < at);
                lines[std::size_t(n - 1)].formula = formulaOf(unescaped(m.captured(2)));
                QVERIFY(lines[std::size_t(n - 1)].formula);
                cited.push_back(n);
            }
            // Compared as lists, so the justification must cite the shown lines in the order in
            // which the example gives them.
            QCOMPARE(justification->cited, cited);
            lines.push_back({formulaOf(unescaped(newLine.captured(2))), *justification});
            QVERIFY(lines.back().formula);
            // An example is a step and not a whole proof, so the unrelated Z is passed as the
            // statement that checkLine wants.
            const std::string why = bankc::render(bankc::checkLine(lines, lines.size() - 1, formulaOf(QStringLiteral("Z")), calculus).value_or(bankc::Message{}));
            QVERIFY2(why.empty(), qPrintable(rule + ": " + QString::fromStdString(why)));
            shown.insert(rule);
        }
    }
    for (const bankc::Rule &rule : bankc::rules())
        QVERIFY2(shown.contains(QString::fromLatin1(rule.abbreviation)), rule.abbreviation);
}

// A link reads as the title of the page it opens, or as the heading of the
// part it opens; an abbreviation of the index, which opens its table, reads
// as itself.
void TestHelp::linkTextsNameWhatTheyOpen()
{
    QHash<QString, QStringList> names; // page#part -> what a link to it may read
    for (const QString &page : helpPages()) {
        const QString html = pageSource(page);
        const QString file = QUrl(page).fileName();
        const QString title = matches(html, QStringLiteral("<title>(.*?)</title>")).value(0);
        // A link to the page as a whole may read only as its title; a link to a part may also read
        // as that part's heading, under a key such as "regras.html#MP".
        names[file] << title;
        const QRegularExpression heading(QStringLiteral("<h[1-3] id=\"([^\"]+)\">(.*?)</h[1-3]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
        for (const auto &m : heading.globalMatch(html))
            names[file + u'#' + m.captured(1)] << title << QString(m.captured(2)).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    }
    int links = 0;
    for (const QString &page : helpPages()) {
        const QString file = QUrl(page).fileName();
        const QRegularExpression link(QStringLiteral("<a href=\"([^\"]+)\">(.*?)</a>"), QRegularExpression::DotMatchesEverythingOption);
        for (const auto &m : link.globalMatch(pageSource(page))) {
            // The whole link must be one abbreviation or justification; one that has words around
            // it is still held to the rule.
            static const QRegularExpression abbreviation(QStringLiteral("^<code class=\"[rj]\">[^<]*</code>$"));
            if (abbreviation.match(m.captured(2)).hasMatch())
                continue;
            const QString text = QString(m.captured(2)).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified();
            QString target = m.captured(1);
            // A link within the page has no file name, so this page's name is put in front to
            // match the keys made above.
            if (target.startsWith(u'#'))
                target.prepend(file);
            // A target with no entry gives an empty list, and as nothing then matches, the link
            // fails.
            const QStringList allowed = names.value(target);
            QVERIFY2(std::any_of(allowed.begin(), allowed.end(),
                                 [&](const QString &n) { return n.compare(text, Qt::CaseInsensitive) == 0; }),
                     qPrintable(page + ": \"" + text + "\" opens " + target + ", " + allowed.join(u'/')));
            ++links;
        }
    }
    QVERIFY(links > 100);
}

// Typographic quotes around the texts the help quotes (a message keeps its
// own straight ones), Latin rule names in italics but where a program's text
// is quoted, and none of the wordings the course does not use.
void TestHelp::pagesKeepTheHouseTypography()
{
    // Code elements go together with their contents, other tags alone. The order of the two
    // choices matters: with the general one first, a code tag would be removed and the code itself
    // left in the text.
    const QRegularExpression codeOrTag(QStringLiteral("<code[^>]*>.*?</code>|<[^>]*>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (const QString &page : helpPages()) {
        const QString html = pageSource(page);
        QString text = QString(html).remove(codeOrTag).simplified();
        // Taken out before the search for straight quotes, as this message is quoted with the ones
        // the program prints.
        text.remove(QStringLiteral("Aperte \"enter\" para retornar")); // the program's message, as it is
        QVERIFY2(!text.contains(u'"'), qPrintable(page + ": " + text.mid(text.indexOf(u'"') - 30, 60)));
        // Works on the HTML with its tags, since they tell whether the name is in italics. Up to
        // six characters before the name are kept and must end in the italics tag or in the
        // opening of a quoted message.
        for (const auto &m : QRegularExpression(QStringLiteral("(.{0,6})Modus (Ponens|Tollens)")).globalMatch(html.simplified()))
            QVERIFY2(m.captured(1).endsWith(QStringLiteral("<i>")) || m.captured(1).endsWith(QString::fromUtf8("“Use ")),
                     qPrintable(page + ": " + m.captured(0)));
        for (const char *unused : {"setinha", "conectivo de dois lados", "fórmula composta", "Lembre:",
                                   "em todos os seus lugares", ", concluir"})
            QVERIFY2(!text.contains(QString::fromUtf8(unused)), qPrintable(page + ": " + QString::fromUtf8(unused)));
    }
}

void TestHelp::missingPageIsReportedInTheViewer()
{
    HelpWindow window;
    window.showContents();
    window.showPage(QStringLiteral("naoexiste.html"));
    HelpBrowser *browser = window.browser();
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8("Página não encontrada")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("/help/naoexiste.html")));
    // The page shown for a missing address must itself offer the way back to the contents.
    QVERIFY(anchorsOf(*browser->document()).hrefs.contains(HelpBrowser::contentsUrl().toString()));
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Ajuda do Vandril - Página não encontrada"));

    // A page outside the help is no page either, and back still works.
    window.showPage(QStringLiteral("file:///etc/passwd"));
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8("Página não encontrada")));
    auto *back = window.findChild<QPushButton *>(QStringLiteral("BtnVoltar"));
    QTest::mouseClick(back, Qt::LeftButton);
    // Twice, as both refused addresses are steps of the history: from the file back to the missing
    // page, and from there to the contents.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(browser->source(), HelpBrowser::contentsUrl());
}

void TestHelp::helpWindowOpensOnContentsFollowsLinksAndGoesBack()
{
    QWidget owner;
    owner.show();
    HelpWindowViewer viewer(&owner, 'A');
    // The viewer makes its window at the first request, not when it is built.
    QVERIFY(!viewer.window());
    viewer.showContents();
    HelpWindow *window = viewer.window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // The window belongs to the owner and is destroyed with it, yet it stands alone on the screen
    // and blocks nothing.
    QCOMPARE(window->parentWidget(), &owner);
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QCOMPARE(window->windowTitle(), QString::fromUtf8("Ajuda do Vandril - Conteúdo"));
    HelpBrowser *browser = window->browser();
    QCOMPARE(browser->source(), HelpBrowser::contentsUrl());
    QVERIFY(browser->toPlainText().startsWith(QStringLiteral("Ajuda do Vandril")));

    auto *back = window->findChild<QPushButton *>(QStringLiteral("BtnVoltar"));
    auto *forward = window->findChild<QPushButton *>(QStringLiteral("BtnAvancar"));
    auto *contents = window->findChild<QPushButton *>(QStringLiteral("BtnConteudo"));
    QVERIFY(back && forward && contents);
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());

    // A click on a link of the contents page.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Asked for only once the window is exposed, since the link has its final place only after the
    // page is laid out at its real size.
    const QPoint at = linkPoint(browser, QStringLiteral("notacao.html"));
    QVERIFY(at.x() >= 0);
    // Sent to the viewport, as linkPoint answers in the viewport's coordinates and not in the
    // browser's.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/notacao.html")));
    QCOMPARE(window->windowTitle(), QString::fromUtf8("Ajuda do Vandril - Como digitar as respostas"));
    QVERIFY(back->isEnabled());

    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(browser->source(), HelpBrowser::contentsUrl());
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/notacao.html")));
    // The contents button opens the page as a new step; it is not a way back through the history.
    QTest::mouseClick(contents, Qt::LeftButton);
    QCOMPARE(browser->source(), HelpBrowser::contentsUrl());

    // Asked again from another page: the same window, on the contents page.
    window->showPage(QStringLiteral("tabelas.html"));
    // Hidden and left on another page, to show that the next request brings back the same window
    // and also returns it to the contents.
    window->hide();
    viewer.showContents();
    QCOMPARE(viewer.window(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(browser->source(), HelpBrowser::contentsUrl());
    QCOMPARE(owner.findChildren<HelpWindow *>().size(), 1);

    if (!shotFolder().isEmpty()) {
        window->resize(720, 560);
        for (const QString page : {"tabelas", "demonstracoes", "regras", "notacao", "mensagens", "conceitos", "problemas", "indice", "teclas"}) {
            window->showPage(page + ".html");
            QVERIFY(window->grab().save(shotFolder() + "/help-" + page + ".png"));
        }
        window->showContents();
        QVERIFY(window->grab().save(shotFolder() + "/help-contents.png"));
    }
}

void TestHelp::helpCommandOpensTheViewer_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("byKey");
    for (const char *screen : {"registration", "module menu", "exercise"}) {
        // Three screens, each asked by key and by menu: six rows.
        QTest::addRow("%s, F1", screen) << QString::fromLatin1(screen) << true;
        QTest::addRow("%s, menu", screen) << QString::fromLatin1(screen) << false;
    }
}

void TestHelp::helpCommandOpensTheViewer()
{
    QFETCH(QString, screen);
    QFETCH(bool, byKey);
    WindowFixture f;
    FakeHelpViewer viewer;
    // Handed over before the window is started, so that the help command calls the counting viewer
    // and opens no window.
    f.help = &viewer;
    QLineEdit *field = nullptr; // a field that has the focus, with text typed in it
    if (screen == u"registration") {
        f.putRecord(registeredRecord("teste", "Lima")); // a fresh record
        f.start();
        QVERIFY(look::shown(test::named<QFrame>(*f.window, "PanelCadas")));
        // The other menu is switched off while the student registers, so the help menu being
        // enabled below is not a matter of course.
        QVERIFY(!test::named<QMenu>(*f.window, "Opes1")->isEnabled());
        field = test::named<QLineEdit>(*f.window, "EditNome");
        QVERIFY(field);
    } else {
        f.startAtModuleMenu();
        QVERIFY(look::shown(test::named<QFrame>(*f.window, "PanelPrincipal")));
    }
    MainWindow &w = *f.window;
    if (screen == u"exercise") {
        // The exercise's bank is put in place before the button that opens its type is pressed.
        f.writeBank("CSTEEX.txt", translationBank(12));
        QTest::mouseClick(f.find<QPushButton>("BTTraCS"), Qt::LeftButton);
        QTest::mouseClick(f.find<QPushButton>("BtnEx2"), Qt::LeftButton);
        QVERIFY(look::shown(test::named<QFrame>(w, "PanelCSTE")));
        field = f.find<QLineEdit>("EditResCS");
        QVERIFY(field);
    }
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(test::named<QMenu>(w, "Ajuda1")->isEnabled());
    QVERIFY(test::named<QAction>(w, "Contedo1")->isEnabled());
    QCOMPARE(test::named<QAction>(w, "Contedo1")->shortcut(), QKeySequence(Qt::Key_F1));
    // On the module menu there is no field, and the steps with text are left out.
    if (field) {
        field->setFocus();
        QTest::keyClicks(field, "Ana");
    }
    // Remembered before the request and compared after it, so the test does not depend on how many
    // attempts there were.
    const int attempts = w.session().AttemptCount();
    // The key is sent to the field where there is one, which shows that a field being typed in
    // does not keep F1 to itself.
    if (byKey)
        QTest::keyClick(field ? static_cast<QWidget *>(field) : &w, Qt::Key_F1);
    else
        test::named<QAction>(w, "Contedo1")->trigger();
    QCOMPARE(viewer.shown, 1);
    // Nothing else happens: no message, no check, the typed text stays.
    QVERIFY(f.user.messages.empty());
    QCOMPARE(w.session().AttemptCount(), attempts);
    if (field)
        QCOMPARE(field->text(), QStringLiteral("Ana"));
}

void TestHelp::programsOwnHelpWindowIsReused()
{
    WindowFixture f;
    MainWindow &w = f.startAtModuleMenu();
    test::named<QAction>(w, "Contedo1")->trigger();
    // Asked for twice; the count of windows below is the point of the test. No viewer is set in
    // the fixture here, so the program uses its own.
    test::named<QAction>(w, "Contedo1")->trigger();
    const auto windows = w.findChildren<HelpWindow *>();
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.front()->isVisible());
    QCOMPARE(windows.front()->browser()->source(), HelpBrowser::contentsUrl());
}

void TestHelp::helpKeyWorksWhereThePageSays_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("opens");
    QTest::newRow("help window") << "help" << true;
    QTest::newRow("report window") << "report" << true;
    QTest::newRow("About box") << "about" << false;
    QTest::newRow("message") << "message" << false;
}

// F1 is the program's key in all of its windows but while a message or the
// About box waits for OK, as the keys page says.
void TestHelp::helpKeyWorksWhereThePageSays()
{
    QFETCH(QString, where);
    QFETCH(bool, opens);
    WindowFixture f;
    FakeHelpViewer viewer;
    f.help = &viewer;
    MainWindow &w = f.startAtModuleMenu();
    // Declared before the window that is given a reference to it, so it is destroyed after that
    // window.
    NoPrinter printer;
    std::unique_ptr<QWidget> other;
    if (where == u"help")
        other = std::make_unique<HelpWindow>(&w);
    else if (where == u"report")
        other = std::make_unique<PreviewWindow>(f.user, printer);
    if (other) {
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        // Sent to whatever has the focus in the other window; the request must still reach the
        // main window's viewer.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : other.get(), Qt::Key_F1);
    } else {
        bool ran = false;
        // A message or the About box holds up the code below until it is closed. The step is
        // queued first, so it runs inside the box's own event loop while the box is open.
        QTimer::singleShot(0, &w, [&] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(modal);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_F1);
            ran = true;
            // Closes the box, without which the call that opened it would not return. The flag set
            // just before proves that all of this was reached.
            modal->done(0);
        });
        if (where == u"about")
            test::named<QAction>(w, "Sobre1")->trigger();
        else
            MessageBoxUser().showMessage("Texto");
        QVERIFY(ran);
    }
    QCOMPARE(viewer.shown, opens ? 1 : 0);
    const QString keys = pageSource(QStringLiteral("qrc:/help/teclas.html")).simplified();
    QVERIFY(keys.contains(QString::fromUtf8("na janela do relatório")));
    QVERIFY(keys.contains(QString::fromUtf8("enquanto uma mensagem ou a janela Sobre estiver aberta")));
}

// Every page, as the viewer of each build shows it, names that build's drive
// and no other; the C build's own help window does so from its contents.
void TestHelp::helpNamesTheDriveOfTheBuild()
{
    for (const char letter : {'A', 'C'}) {
        const QString mine = QStringLiteral("Drive %1").arg(QChar::fromLatin1(letter));
        const QString other = QStringLiteral("Drive %1").arg(letter == 'A' ? u'C' : u'A');
        // The letter is given to the viewer, which fills it in where a page has the placeholder
        // {drive}; the pages themselves are the same for both builds.
        HelpBrowser browser(nullptr, letter);
        int naming = 0;
        for (const QString &page : helpPages()) {
            browser.setSource(QUrl(page));
            const QString text = browser.toPlainText();
            QVERIFY2(!text.contains(QStringLiteral("{drive}")), qPrintable(page));
            QVERIFY2(!text.contains(other, Qt::CaseInsensitive), qPrintable(page + QStringLiteral(" names ") + other));
            // Counts pages and not mentions: a page that names its drive five times adds 1.
            naming += text.contains(mine) ? 1 : 0;
        }
        QVERIFY(naming >= 3); // first steps, messages, reports
    }

    WindowFixture f;
    f.putRecord(registeredRecord("Ana", "Lima"));
    // The same through the whole program: the letter given at the start has to travel from the
    // main window to its help window.
    MainWindow &w = f.start('C');
    test::named<QAction>(w, "Contedo1")->trigger();
    HelpWindow *help = w.findChild<HelpWindow *>();
    QVERIFY(help);
    help->showPage(QStringLiteral("primeiros-passos.html"));
    const QString text = help->browser()->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Coloque o disco no Drive C antes de abrir o programa.")));
    QVERIFY(text.contains(QString::fromUtf8("“Sinto muito, você deve inserir o disquete no Drive C: para ter acesso")));
    QVERIFY(!text.contains(QStringLiteral("Drive A")));
}

void TestHelp::aboutBoxTextsAndPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("ProductName") << "ProductName" << "Vandril" << QPoint(16, 24) << 27 << true << true
                                 << QColor(0, 128, 128);
    QTest::newRow("Version") << "Version" << QString::fromUtf8("Versão 1.0") << QPoint(216, 64) << 13 << false
                             << false << QColor(Qt::black);
    QTest::newRow("Label3") << "Label3" << "84 Vandril Elementar" << QPoint(18, 87) << 13 << false << false
                            << QColor(Qt::black);
    QTest::newRow("Comments") << "Comments" << QString::fromUtf8("Laboratório de Lógica da Universidade X")
                              << QPoint(19, 150) << 21 << true << true << QColor(Qt::white);
    QTest::newRow("author") << "LabelAutor" << "Profa. Fulana" << QPoint(116, 211) << 19 << true << false
                            << QColor(128, 0, 0);
    QTest::newRow("Label2") << "Label2" << QString::fromUtf8("Programação: Beltrano") << QPoint(29, 245) << 13
                            << false << false << QColor(Qt::black);
}

void TestHelp::aboutBoxTextsAndPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QPoint, place);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    // Made-up settings, so that the expected texts in the rows do not depend on those of the
    // deployment.
    DeploymentSettings settings;
    settings.institution = QString::fromUtf8("Laboratório de Lógica da Universidade X");
    settings.author = QStringLiteral("Profa. Fulana");
    settings.programmer = QString::fromUtf8("Programação: Beltrano");
    settings.department = QStringLiteral("not shown here");
    // The picture is left empty, as only the labels are looked at here.
    AboutBox box(nullptr, settings, QPixmap());

    auto *label = box.findChild<QLabel *>(name);
    QVERIFY(label);
    // The places in the rows are relative to this panel, so the parent is checked before them.
    QCOMPARE(label->parentWidget(), test::named<QFrame>(box, "Panel1"));
    QCOMPARE(label->text(), text);
    // The texts come from settings, and as plain text a character such as a less-than sign is
    // shown and not read as markup.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->font().italic(), italic);
    QCOMPARE(label->font().families(), look::arialFamilies());
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    if (name == u"Comments") {
        // The width is fixed, so a long name of the institution makes the label higher and not
        // wider.
        QCOMPARE(label->width(), 305);
        QVERIFY(label->wordWrap());
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        // Two lines of 21 px at least: the text wraps within its width.
        QVERIFY(label->height() >= 2 * 21);
    }
}

void TestHelp::aboutBoxLook()
{
    QPixmap thinker(104, 138);
    thinker.fill(Qt::darkGray);
    DeploymentSettings settings;
    settings.institution = QString::fromUtf8("Laboratório de Lógica");
    AboutBox box(nullptr, settings, thinker);

    QCOMPARE(box.windowTitle(), QStringLiteral("Sobre"));
    QCOMPARE(box.size(), QSize(471, 333));
    // The same smallest and largest size means that the box cannot be resized, which the fixed
    // places of its parts rely on.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.font().pixelSize(), 11);
    QCOMPARE(box.font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(box.palette().color(QPalette::Window), look::ButtonFace);
    QVERIFY(box.windowFlags() & Qt::Dialog);
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));

    QCOMPARE(test::named<QFrame>(box, "Panel1")->geometry(), QRect(8, 8, 457, 281));
    QCOMPARE(test::named<QFrame>(box, "Panel1")->frameShape(), QFrame::Box);
    QCOMPARE(test::named<QFrame>(box, "Panel1")->frameShadow(), QFrame::Sunken);
    // The picture is drawn at its own size, 104 by 138, in the place kept for it; the check of the
    // compiled picture below uses the same size for that reason.
    QCOMPARE(test::named<QLabel>(box, "Image1")->geometry(), QRect(336, 24, 104, 138));
    QCOMPARE(test::named<QLabel>(box, "Image1")->pixmap().size(), QSize(104, 138));
    QCOMPARE(test::named<QPushButton>(box, "OKButton")->parentWidget(), &box);
    QCOMPARE(test::named<QPushButton>(box, "OKButton")->geometry(), QRect(207, 300, 75, 25));
    QCOMPARE(test::named<QPushButton>(box, "OKButton")->text(), QStringLiteral("OK"));
    QVERIFY(test::named<QPushButton>(box, "OKButton")->isDefault());

    // The deployment's own picture of the thinker is compiled in.
    QCOMPARE(settingsPicture(QStringLiteral("thinker.png")).size(), QSize(104, 138));

    if (!shotFolder().isEmpty()) {
        // The box above has made-up settings, so the saved picture is taken from one built with
        // the defaults.
        AboutBox real;
        real.show();
        QVERIFY(QTest::qWaitForWindowExposed(&real));
        QVERIFY(real.grab().save(shotFolder() + "/about.png"));
    }
}

void TestHelp::aboutBoxCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // Confirming in any way gives Accepted, leaving the box in any other way gives Rejected.
    QTest::newRow("OK") << "OK" << int(QDialog::Accepted);
    QTest::newRow("Enter") << "Enter" << int(QDialog::Accepted);
    QTest::newRow("Return") << "Return" << int(QDialog::Accepted);
    QTest::newRow("close box") << "close" << int(QDialog::Rejected);
    QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected);
}

void TestHelp::aboutBoxCloses()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    AboutBox box;
    // A value that no row expects, so the comparison at the end also shows that the signal came.
    int finished = -1;
    connect(&box, &QDialog::finished, &box, [&](int r) { finished = r; });
    // Queued before exec, which does not return while the box is open; the step runs in the box's
    // own event loop.
    QTimer::singleShot(0, &box, [&] {
        QVERIFY(box.isVisible());
        if (how == u"OK")
            QTest::mouseClick(test::named<QPushButton>(box, "OKButton"), Qt::LeftButton);
        else if (how == u"Enter")
            QTest::keyClick(&box, Qt::Key_Enter);
        else if (how == u"Return")
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Return);
        else if (how == u"close")
            box.close();
        else
            QTest::keyClick(&box, Qt::Key_Escape);
        // Whatever else is asked, the box closes.
        QTimer::singleShot(500, &box, [&] { box.done(99); });
    });
    // If the way under test does not close the box, the second timer ends it with 99 after half a
    // second. That equals no row's result, so the test fails and does not hang.
    const int got = box.exec();
    QCOMPARE(got, result);
    QCOMPARE(finished, result);
    QVERIFY(!box.isVisible());
}

void TestHelp::aboutCommandIsModalAndTheOwlGoesOn()
{
    WindowFixture f;
    f.putRecord(registeredRecord("Ana", "Lima"));
    MainWindow &w = f.start();
    // The title screen is still up: the module menu must not be there yet, or the check inside the
    // box would prove nothing.
    QVERIFY(!look::shown(test::named<QFrame>(w, "PanelPrincipal")));
    bool seen = false;
    QTimer::singleShot(0, &w, [&] {
        auto *box = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->parentWidget(), &w);
        QVERIFY(box->isModal());
        // Compared with the deployment's settings and not with fixed words, so the test holds for
        // whatever they say.
        QCOMPARE(test::named<QLabel>(*box, "Comments")->text(), deploymentSettings().institution);
        QCOMPARE(test::named<QLabel>(*box, "LabelAutor")->text(), deploymentSettings().author);
        QCOMPARE(test::named<QLabel>(*box, "Label2")->text(), deploymentSettings().programmer);
        // The owl reaches its 100th tick while the box is open.
        f.tickOwl(100);
        QVERIFY(look::shown(test::named<QFrame>(w, "PanelPrincipal")));
        QTest::mouseClick(test::named<QPushButton>(*box, "OKButton"), Qt::LeftButton);
    });
    test::named<QAction>(w, "Sobre1")->trigger();
    // The checks inside the timer count only if it ran while the box was open.
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
    // The box does not stay behind as a hidden child of the window, so opening it again and again
    // does not pile up boxes.
    QVERIFY(w.findChildren<AboutBox *>().isEmpty());
    QVERIFY(look::shown(test::named<QFrame>(w, "PanelPrincipal")));
    QCOMPARE(test::named<QLabel>(w, "LBNome1")->text(), QString::fromUtf8("Olá, Ana,"));
}

// The page on checks and ratings states the program's own rating bands and
// wrong-answer phrases: its table row by row, its list in order.
void TestHelp::ratingTableAndPhrasesAreTheProgramsOwn()
{
    const QString html = pageSource(QStringLiteral("qrc:/help/rendimento.html"));
    QVERIFY(!html.isEmpty());
    const auto cellsOf = [](const QString &row) {
        QStringList cells;
        // Heading and data cells are read alike, so the first row and the others can be compared
        // in the same way.
        static const QRegularExpression cell(QStringLiteral("<t[hd]>(.*?)</t[hd]>"));
        for (auto it = cell.globalMatch(row); it.hasNext();)
            cells << it.next().captured(1);
        return cells;
    };
    QStringList rows;
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    for (auto it = row.globalMatch(html); it.hasNext();)
        rows << it.next().captured(1);

    // The heading: the rating words, best first.
    const std::array<std::pair<const RatingBands *, const char *>, 3> bands = {{
        {&SingleAnswerBands, "Tradução, Simbolização e Tabelas"},
        {&SententialProofBands, "Demonstrações, Cálculo Sentencial (3 linhas a escrever)"},
        {&PredicateProofBands, "Demonstrações, Cálculo de Predicados (4 linhas a escrever)"},
    }};
    // The rows are taken from the whole page, so it may hold no other table: one row of headings
    // and one for each set of bands.
    QCOMPARE(rows.size(), qsizetype(1 + bands.size()));
    QStringList heading{QStringLiteral("Tipo")};
    // A rating word is asked for with the highest count that still earns it, the end of its band.
    // The fifth word has no end and is got with one more than the last.
    for (int band = 0; band < 4; ++band)
        heading << QString::fromStdString(cp1252ToUtf8(RatingWord(SingleAnswerBands, SingleAnswerBands.upTo[band])));
    heading << QString::fromStdString(cp1252ToUtf8(RatingWord(SingleAnswerBands, SingleAnswerBands.upTo[3] + 1)));
    QCOMPARE(cellsOf(rows[0]), heading);
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const RatingBands &r = *bands[b].first;
        QStringList expected{QString::fromUtf8(bands[b].second)};
        // Each band starts one above the end of the one before. Ends of 1, 3, 5 and 8, for
        // instance, give "1", "2 a 3", "4 a 5", "6 a 8" and "9 ou mais"; a band of one number is
        // written without "a".
        int from = 1;
        for (const int upTo : r.upTo) {
            expected << (from == upTo ? QString::number(upTo) : QStringLiteral("%1 a %2").arg(from).arg(upTo));
            from = upTo + 1;
        }
        expected << QStringLiteral("%1 ou mais").arg(from);
        QCOMPARE(cellsOf(rows[qsizetype(b + 1)]), expected);
    }

    // The phrases, in the order they come.
    QStringList phrases;
    static const QRegularExpression item(QStringLiteral("<li><span class=\"msg\">“(.*?)”</span>"));
    for (auto it = item.globalMatch(html); it.hasNext();)
        phrases << it.next().captured(1);
    QStringList program;
    for (std::size_t line = 1; line < FrasMemo().count(); ++line)
        program << QString::fromStdString(cp1252ToUtf8(FrasMemo().line(line)));
    QCOMPARE(program.size(), qsizetype(5));
    QCOMPARE(phrases, program);
}

QTEST_MAIN(TestHelp)
#include "test_help.moc"
