// The rules of the truth-table exercises: the cell rule and the navigation
// between the cells, the column count of a record, the judging of a table and
// the success messages.

#include <QtTest>

#include "rules/exercises/exercisetext.h"
#include "rules/exercises/truthtable.h"
#include "storage/cp1252.h"
#include "tests/support/testsupport.h"

using namespace dozura;
using dozura::test::cp;

// QtTest can only carry a type through addColumn and QFETCH once it is a known metatype. CellKey
// is a column of the navigation rows, TableCellTexts one of the matching rows.
Q_DECLARE_METATYPE(dozura::CellKey)
Q_DECLARE_METATYPE(dozura::TableCellTexts)

namespace {

// The navigation table of the cells with every column on show: the cell the
// focus goes to after "V" or "F" and Down, Up, Left and Right; 0 stays.
struct NavigationRow {
    // Cells are numbered from 1, down a column of four and then on to the next. Left and right are
    // therefore four apart, while down and up are one apart even across columns: down from 4 is 5,
    // the top of column 2.
    int cell, down, up, left, right;
};
// The zeros are the edges of the full table: no up from 1, no down from 20, no left from cells 1
// to 4, no right from 17 to 20.
constexpr NavigationRow Navigation[] = {
    {1, 2, 0, 0, 5},      {2, 3, 1, 0, 6},      {3, 4, 2, 0, 7},      {4, 5, 3, 0, 8},
    {5, 6, 4, 1, 9},      {6, 7, 5, 2, 10},     {7, 8, 6, 3, 11},     {8, 9, 7, 4, 12},
    {9, 10, 8, 5, 13},    {10, 11, 9, 6, 14},   {11, 12, 10, 7, 15},  {12, 13, 11, 8, 16},
    {13, 14, 12, 9, 17},  {14, 15, 13, 10, 18}, {15, 16, 14, 11, 19}, {16, 17, 15, 12, 20},
    {17, 18, 16, 13, 0},  {18, 19, 17, 14, 0},  {19, 20, 18, 15, 0},  {20, 0, 19, 16, 0},
};

// A target of the table with fewer columns on show: a cell of a hidden
// column is not reached, the focus stays.
int withColumns(int cell, int target, int visibleColumns)
{
    // The 0 has to be tested by itself: (0 - 1) / 4 truncates to 0, which would pass for column 1
    // and return 0 as the focus. For a real target, 5 gives (5 - 1) / 4 + 1 = 2, so with one
    // column on show Down from cell 4 stays at 4.
    if (target == 0 || (target - 1) / 4 + 1 > visibleColumns)
        return cell;
    return target;
}

// Gives the key part of a data row's name, so a failing row can be told from its neighbours.
const char *keyName(CellKey key)
{
    switch (key) {
    case CellKey::Down:
        return "Down";
    case CellKey::Up:
        return "Up";
    case CellKey::Left:
        return "Left";
    case CellKey::Right:
        return "Right";
    case CellKey::Modifier:
        return "Modifier";
    case CellKey::Other:
        break;
    }
    return "Other";
}

// Fills the table from cell 1 on, in the order of the list. The index is not checked here, so the
// list must not be longer than the table.
TableCellTexts cells(std::initializer_list<const char *> texts)
{
    TableCellTexts out;
    std::size_t i = 0;
    for (const char *t : texts)
        out[i++] = t;
    return out;
}

} // namespace

// QtTest runs the private slots in the order declared. A slot with a partner ending in _data runs
// once for each row the partner adds; the others run once.
class TestTableRules : public QObject {
    Q_OBJECT
private slots:
    void cellNumbering();
    void navigationTable_data();
    void navigationTable();
    void columnCount_data();
    void columnCount();
    void recordLines();
    void completeness_data();
    void completeness();
    void matching_data();
    void matching();
    void successMessages_data();
    void successMessages();
    void nameLine();
    void connectives();
    void headerBreak_data();
    void headerBreak();
    void unbreakableBlanks_data();
    void unbreakableBlanks();
};

// The values follow column = (cell - 1) / 4 + 1 and row = (cell - 1) % 4 + 1. For cell 7 that is 6
// / 4 + 1 = 2 and 6 % 4 + 1 = 3. The navigation rows below count columns the same way.
void TestTableRules::cellNumbering()
{
    // Down each column, column after column.
    QCOMPARE(cellColumn(1), 1);
    QCOMPARE(cellRow(1), 1);
    QCOMPARE(cellColumn(4), 1);
    QCOMPARE(cellRow(4), 4);
    QCOMPARE(cellColumn(7), 2);
    QCOMPARE(cellRow(7), 3);
    QCOMPARE(cellColumn(20), 5);
    QCOMPARE(cellRow(20), 4);
}

// Crosses every column count, visible cell, key and content, and works out the expected result
// from the Navigation table. One to five columns show 4 + 8 + 12 + 16 + 20 = 60 cells; with 6 keys
// and 7 contents that makes 2520 rows.
void TestTableRules::navigationTable_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<CellKey>("key");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<int>("focus");

    const CellKey keys[] = {CellKey::Other, CellKey::Down, CellKey::Up, CellKey::Left, CellKey::Right,
                            CellKey::Modifier};
    // Only an exact capital "V" or "F" is an answer. The small letter, another letter and the
    // two-letter texts are expected to be emptied; an empty cell has nothing to empty.
    const char *contents[] = {"", "V", "F", "x", "v", "VV", "VF"};
    for (int columns = 1; columns <= 5; ++columns) {
        for (const NavigationRow &row : Navigation) {
            if ((row.cell - 1) / 4 + 1 > columns)
                continue; // the focus is never in a hidden cell
            for (const CellKey key : keys) {
                for (const char *content : contents) {
                    // The copy into a std::string makes the comparisons below compare text; on the
                    // bare pointers they would compare addresses.
                    const std::string text = content;
                    const bool letter = text == "V" || text == "F";
                    // The content first ...
                    bool emptied = !text.empty() && !letter;
                    // A modifier's release (or a key let go with Ctrl or Alt held) is no move.
                    int focus = letter && key != CellKey::Modifier ? withColumns(row.cell, row.down, columns)
                                                                    : row.cell;
                    // ... then the arrow, whose target wins; "stays" puts the focus back.
                    switch (key) {
                    case CellKey::Down:
                        focus = withColumns(row.cell, row.down, columns);
                        break;
                    case CellKey::Up:
                        // The arrow overrides the step down that a letter earns: "V" in cell 6
                        // would lead to 7, but released with Up it leads to 5.
                        focus = withColumns(row.cell, row.up, columns);
                        break;
                    case CellKey::Left:
                        focus = withColumns(row.cell, row.left, columns);
                        break;
                    case CellKey::Right:
                        // A target of 0 also overrides the letter. "V" in cell 17 would lead to
                        // 18, but Right has no column to go to, so the focus is 17 again.
                        focus = withColumns(row.cell, row.right, columns);
                        break;
                    // Neither key changes the focus worked out from the content: with "V" in cell
                    // 1, Other goes on to 2 and Modifier stays at 1.
                    case CellKey::Other:
                    case CellKey::Modifier:
                        break;
                    }
                    QTest::addRow("EdtTb%d %s \"%s\" %d columns", row.cell, keyName(key), content, columns)
                        << row.cell << key << QString::fromLatin1(content) << columns << emptied << focus;
                }
            }
        }
    }
}

// Both halves of the result are checked for each row, so emptying a cell and moving the focus
// cannot be mixed up.
void TestTableRules::navigationTable()
{
    QFETCH(int, cell);
    QFETCH(CellKey, key);
    QFETCH(QString, content);
    QFETCH(int, columns);
    QFETCH(bool, emptied);
    QFETCH(int, focus);
    const CellRelease r = ReleaseKeyInCell(cell, key, content.toStdString(), columns);
    QCOMPARE(r.emptyCell, emptied);
    QCOMPARE(r.focus, focus);
}

// Where isNumber is false, the value is a filler that columnCount() does not look at. The rows
// with 0, 6 and -1 pin down that reading accepts any int, even one that cannot be a count of the
// table's one to five columns.
void TestTableRules::columnCount_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("value");

    QTest::newRow("text then count") << "Exercicio 3//2" << true << 2;
    // What follows the first separator is "b//3", which is not a number as a whole; the 3 after
    // the second one is not looked for.
    QTest::newRow("only the first // counts") << "a//b//3" << false << 0;
    QTest::newRow("nothing before") << "//5" << true << 5;
    QTest::newRow("plus sign") << "x//+4" << true << 4;
    QTest::newRow("zero is a number") << "x//0" << true << 0;
    QTest::newRow("six is a number") << "x//6" << true << 6;
    QTest::newRow("negative") << "x//-1" << true << -1;
    QTest::newRow("empty after //") << "x//" << false << 0;
    QTest::newRow("letters") << "x//dois" << false << 0;
    QTest::newRow("trailing space") << "x//2 " << false << 0;
    QTest::newRow("leading space") << "x// 2" << false << 0;
    QTest::newRow("digit then letter") << "x//2a" << false << 0;
    QTest::newRow("hexadecimal") << "x//0x2" << false << 0;
    QTest::newRow("decimal point") << "x//2.0" << false << 0;
    QTest::newRow("lone sign") << "x//+" << false << 0;
    QTest::newRow("two signs") << "x//+-2" << false << 0;
    // The digits are well formed, but the value is above 2147483647, the largest 32-bit int, and
    // has to give no number instead of a wrapped one.
    QTest::newRow("beyond an int") << "x//99999999999" << false << 0;
    QTest::newRow("empty line") << "" << false << 0;
    // Without "//" the text is the line without its first character.
    QTest::newRow("no separator, one digit") << "3" << false << 0;
    // Dropping the "x" leaves "3". In the row above, dropping the only character leaves nothing to
    // read.
    QTest::newRow("no separator, letter and digit") << "x3" << true << 3;
}

void TestTableRules::columnCount()
{
    QFETCH(QString, line);
    QFETCH(bool, isNumber);
    QFETCH(int, value);
    // An empty optional stands for "no number", which keeps a written 0 apart from unreadable
    // text. The value is read only once has_value() has been compared.
    const std::optional<int> n = ReadColumnCount(line.toStdString());
    QCOMPARE(n.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*n, value);
}

void TestTableRules::recordLines()
{
    // Two records of 10 lines; the second one read from line 10.
    LineList bank;
    // Each line holds its own index, so a wrong offset shows in the text that comes back.
    for (int i = 0; i < 20; ++i)
        bank.append("line " + std::to_string(i));
    bank.setLine(10, "Exercicio 2//3");
    QCOMPARE(TableBaseLine(1), std::size_t{0});
    QCOMPARE(TableBaseLine(2), std::size_t{10});
    QCOMPARE(TableBaseLine(12), std::size_t{110});
    const TableExercise e = ReadTableExercise(bank, TableBaseLine(2));
    QCOMPARE(e.columnCount, std::optional<int>(3));
    QCOMPARE(e.formula, std::string("line 11"));
    QCOMPARE(e.headers[0], std::string("line 12"));
    QCOMPARE(e.headers[4], std::string("line 16"));
    QCOMPARE(e.expected, std::string("line 19"));

    // A record beyond the end of the bank reads as empty lines.
    const TableExercise missing = ReadTableExercise(bank, TableBaseLine(3));
    QVERIFY(!missing.columnCount);
    QCOMPARE(missing.expected, std::string());
}

// Only the first 4 * columns cells count. With two columns that is 8, so a blank cell 8 makes the
// table incomplete and a blank cell 9 does not.
void TestTableRules::completeness_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("emptyCell"); // 0: none
    QTest::addColumn<bool>("complete");

    QTest::newRow("1 column full") << 1 << 0 << true;
    QTest::newRow("1 column, cell 4 empty") << 1 << 4 << false;
    QTest::newRow("1 column, cell 5 empty does not count") << 1 << 5 << true;
    QTest::newRow("2 columns, cell 8 empty") << 2 << 8 << false;
    QTest::newRow("2 columns, cell 9 empty does not count") << 2 << 9 << true;
    QTest::newRow("5 columns, cell 20 empty") << 5 << 20 << false;
    QTest::newRow("5 columns, cell 1 empty") << 5 << 1 << false;
    QTest::newRow("5 columns full") << 5 << 0 << true;
}

void TestTableRules::completeness()
{
    QFETCH(int, columns);
    QFETCH(int, emptyCell);
    QFETCH(bool, complete);
    TableCellTexts t;
    // Every cell starts out filled, so the one cleared below is the only possible reason for an
    // incomplete table.
    t.fill("V");
    if (emptyCell)
        t[static_cast<std::size_t>(emptyCell - 1)].clear();
    QCOMPARE(TableComplete(t, columns), complete);
}

// The expected line has one letter per cell in cell order, and 4 * columns of them are compared.
// Surplus letters or cells are ignored, but a line that runs out early is a mismatch.
void TestTableRules::matching_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<TableCellTexts>("table");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("right");

    // Cells 1 to 4 are column 1 (V F F F) and cells 5 to 8 column 2 (V V V F), which joined give
    // "VFFFVVVF".
    const auto eight = cells({"V", "F", "F", "F", "V", "V", "V", "F"});
    QTest::newRow("2 columns, 8 cells") << 2 << eight << "VFFFVVVF" << true;
    QTest::newRow("characters beyond 8 are not read") << 2 << eight << "VFFFVVVFxxxx" << true;
    QTest::newRow("cell 8 differs") << 2 << eight << "VFFFVVVV" << false;
    QTest::newRow("cell 1 differs") << 2 << eight << "FFFFVVVF" << false;
    QTest::newRow("expected line too short") << 2 << eight << "VFFFVVV" << false;
    QTest::newRow("cells beyond the columns are not read")
        << 1 << cells({"V", "F", "F", "F", "x", "y"}) << "VFFF" << true;
    QTest::newRow("small letter in the bank never matches") << 1 << cells({"V", "F", "F", "F"}) << "VFFf" << false;
    QTest::newRow("two letters in a cell") << 1 << cells({"V", "F", "F", "FF"}) << "VFFF" << false;
}

void TestTableRules::matching()
{
    QFETCH(int, columns);
    QFETCH(TableCellTexts, table);
    QFETCH(QString, expected);
    QFETCH(bool, right);
    QCOMPARE(TableMatches(table, expected.toStdString(), columns), right);
}

// The wording depends on the column count: one column closes with a full stop, five say
// "Rendimento foi", and two and four have neither.
void TestTableRules::successMessages_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("message");

    const QString start = QStringLiteral("Parabéns! Você preencheu corretamente a tabela! ");
    const QString time = QStringLiteral(". Tempo gasto para fazer o exercício: 1 min 7 s");
    QTest::newRow("1 column") << 1 << start + "Rendimento: Ótimo" + time + ".";
    QTest::newRow("2 columns") << 2 << start + "Rendimento: Ótimo" + time;
    QTest::newRow("4 columns") << 4 << start + "Rendimento: Ótimo" + time;
    QTest::newRow("5 columns") << 5 << start + "Rendimento foi: Ótimo" + time;
}

void TestTableRules::successMessages()
{
    QFETCH(int, columns);
    QFETCH(QString, message);
    // The message is built in cp1252, so the grade goes in as cp1252 too, and the result is turned
    // into UTF-8 before it is compared.
    const std::string text = TableSuccessMessage(columns, cp("Ótimo"), "1 min 7 s");
    QCOMPARE(QString::fromStdString(cp1252ToUtf8(text)), message);
    QCOMPARE(cp1252ToUtf8(TableIncompleteMessage()), std::string("A tabela ainda não foi completamente preenchida."));
}

// The comma after the name is there in both forms; a solved exercise adds its sentence behind it.
void TestTableRules::nameLine()
{
    QCOMPARE(ExerciseNameLine("Ana", false), std::string("Ana,"));
    QCOMPARE(ExerciseNameLine("Ana", true), cp("Ana, este exercício já foi resolvido."));
}


void TestTableRules::connectives()
{
    for (const char *word : {"&", "v", "->", "<->"})
        QVERIFY2(IsBinaryConnective(word), word);
    // Near misses: the one-sided "~", the capital "V", pieces of the arrows, a doubled sign, the
    // empty word and a parenthesis stuck to a letter. The match has to be of the whole word.
    for (const char *word : {"=", "~", "V", "-", "<-", "&&", "", "(P"})
        QVERIFY2(!IsBinaryConnective(word), word);
}

// The two numbers are the positions, from 0, of the blanks around the first connective outside
// parentheses. In "(P -> Q) <-> (~Q -> ~P)" the inner arrow is passed over, the "<->" fills 9 to
// 11, and its blanks are at 8 and 12.
void TestTableRules::headerBreak_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("before"); // -1: no break
    QTest::addColumn<int>("after");
    QTest::newRow("biconditional of two halves") << "(P -> Q) <-> (~Q -> ~P)" << 8 << 12;
    QTest::newRow("plain conjunction") << "P & Q" << 1 << 3;
    QTest::newRow("negated half") << "~(P & Q) v R" << 8 << 10;
    QTest::newRow("an equals sign is no connective") << "P = Q & R" << 5 << 7;
    QTest::newRow("all in parentheses") << "(P v Q)" << -1 << -1;
    QTest::newRow("one letter") << "P" << -1 << -1;
    QTest::newRow("no connective outside") << "(P -> Q) R" << -1 << -1;
}

void TestTableRules::headerBreak()
{
    QFETCH(QString, formula);
    QFETCH(int, before);
    QFETCH(int, after);
    const std::optional<HeaderBreak> at = HeaderBreakOf(formula.toStdString());
    // The -1 has to be sorted out before the casts, as it would turn into a huge std::size_t.
    if (before < 0)
        QCOMPARE(at, std::nullopt);
    else
        QCOMPARE(at, std::optional<HeaderBreak>(HeaderBreak{std::size_t(before), std::size_t(after)}));
}

void TestTableRules::unbreakableBlanks_data()
{
    // The line (UTF-8), and the same with '#' for each blank a break must
    // not take.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("a connective binds its neighbours") << "Se P & Q, então R" << "Se P#&#Q, então R";
    QTest::newRow("an equals sign and a quoted phrase") << "Px = \"x é par\" e mais" << "Px#=#\"x#é#par\" e mais";
    QTest::newRow("curly quotes") << "“P ou Q” ok" << "“P#ou#Q” ok";
    QTest::newRow("a conditional inside parentheses") << "(P -> ~Q) e R" << "(P#->#~Q) e R";
    QTest::newRow("blanks between words") << "a  b" << "a  b";
    QTest::newRow("nothing") << "" << "";
}

void TestTableRules::unbreakableBlanks()
{
    QFETCH(QString, line);
    QFETCH(QString, fixed);
    // In cp1252 each character is one byte, so a mark's index is also a character's place; in
    // UTF-8 the "é" would take two. Each line of the data has to be expressible in cp1252, since
    // the result is dereferenced at once.
    const std::string bytes = *utf8ToCp1252(line.toStdString());
    const std::vector<bool> marks = UnbreakableBlanks(bytes);
    // One mark per byte, blank or not. The loop below relies on it when it uses the marks' index
    // on the text.
    QCOMPARE(marks.size(), bytes.size());
    std::string shown = bytes;
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            shown[i] = '#';
    QCOMPARE(QString::fromStdString(cp1252ToUtf8(shown)), fixed);
}

// The rules need no event loop or window, so the test's main creates no application object.
QTEST_APPLESS_MAIN(TestTableRules)
#include "test_tablerules.moc"
