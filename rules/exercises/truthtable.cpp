/*
 * Moves the focus between the cells of a truth table, reads an exercise's record and judges the
 * filled table. Navigation is bounded by the columns on show, judging by the exercise's column
 * count, and both rest on cells being numbered down each column. TableComplete and TableMatches
 * look at the same leading cells, while the texts are held by the caller.
 */
#include "rules/exercises/truthtable.h"

#include "rules/banklayout.h"
#include "rules/exercises/exercisetext.h"
#include "rules/exercisetypes.h"
#include "storage/cp1252.h"

#include <algorithm>
#include <charconv>

namespace dozura {

using namespace literals;

namespace {

// The lower bound needs its own test: integer division truncates toward zero, so cellColumn(0) is
// 1 and cell 0 would pass as column 1. With three columns on show, cell 12 passes and cell 13, in
// column 4, does not.
bool onShow(int cell, int visibleColumns)
{
    return cell >= 1 && cell <= TableCells && cellColumn(cell) <= visibleColumns;
}

// The target when it is on show, else the cell itself.
int moveOrStay(int cell, int target, int visibleColumns)
{
    return onShow(target, visibleColumns) ? target : cell;
}

// The cells that the check looks at.
std::size_t checkedCells(int columnCount)
{
    // The clamp keeps every index inside the 20 cell texts: 3 columns give 12 cells, 9 give 20, a
    // negative count none.
    return static_cast<std::size_t>(std::clamp(columnCount, 0, TableColumns) * TableRows);
}

} // namespace

CellRelease ReleaseKeyInCell(int cell, CellKey key, const std::string &content, int visibleColumns)
{
    CellRelease result{false, cell};
    if (!content.empty()) {
        if (content != "V" && content != "F")
            result.emptyCell = true;
        else if (key != CellKey::Modifier)
            result.focus = moveOrStay(cell, cell + 1, visibleColumns);
    }
    // Each arrow starts again from `cell`, not from the focus set above. "V" in cell 4 with Right
    // first gives 5, then 8; "V" in cell 2 with Left gives 3, then 2 again, since -2 is not on
    // show.
    switch (key) {
    case CellKey::Down:
        result.focus = moveOrStay(cell, cell + 1, visibleColumns);
        break;
    case CellKey::Up:
        result.focus = moveOrStay(cell, cell - 1, visibleColumns);
        break;
    case CellKey::Left:
        result.focus = moveOrStay(cell, cell - TableRows, visibleColumns);
        break;
    case CellKey::Right:
        result.focus = moveOrStay(cell, cell + TableRows, visibleColumns);
        break;
    case CellKey::Other:
    case CellKey::Modifier:
        break;
    }
    return result;
}

std::optional<int> ReadColumnCount(const std::string &line0)
{
    const std::string text = SplitAtSeparator(line0).after;
    const char *first = text.data();
    const char *last = text.data() + text.size();
    // from_chars takes a minus sign but not a plus sign.
    if (first != last && *first == '+') {
        ++first;
        // Without this test "+-3" would be read as -3.
        if (first == last || *first == '-')
            return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The error covers a text without digits and a number too large for an int; the end test
    // refuses "3x", where parsing stops after the 3.
    if (error != std::errc() || end != last)
        return std::nullopt;
    // The range is not tested here: 0 or 9 is returned as read, and isTableColumnCount tells
    // whether the table can show it.
    return value;
}

static_assert(TableRecord::Columns == TableColumns);

std::size_t TableBaseLine(int exercise)
{
    return recordBase(exerciseType(TypeId::CsTruthTable), exercise);
}

TableExercise ReadTableExercise(const LineList &bank, std::size_t baseLine)
{
    TableExercise e;
    e.columnCount = ReadColumnCount(bank.line(baseLine + TableRecord::Head));
    e.formula = bank.line(baseLine + TableRecord::Formula);
    for (std::size_t i = 0; i < e.headers.size(); ++i)
        e.headers[i] = bank.line(baseLine + TableRecord::FirstColumn + i);
    e.expected = bank.line(baseLine + TableRecord::Values);
    return e;
}

bool TableComplete(const TableCellTexts &cells, int columnCount)
{
    const std::size_t n = checkedCells(columnCount);
    return std::all_of(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n),
                       [](const std::string &c) { return !c.empty(); });
}

bool TableMatches(const TableCellTexts &cells, const std::string &expected, int columnCount)
{
    const std::size_t n = checkedCells(columnCount);
    for (std::size_t k = 0; k < n; ++k) {
        // An empty cell does equal a position beyond the line's end, so a match alone does not
        // prove the table filled; TableComplete answers that.
        const std::string wanted = k < expected.size() ? std::string(1, expected[k]) : std::string();
        if (cells[k] != wanted)
            return false;
    }
    return true;
}

const std::string &TableIncompleteMessage()
{
    static const std::string text = "A tabela ainda não foi completamente preenchida."_cp;
    return text;
}

std::string TableSuccessMessage(int columnCount, const std::string &rating, const std::string &timeText)
{
    const std::string opening = "Parabéns! Você preencheu corretamente a tabela! "_cp;
    const std::string time = ". Tempo gasto para fazer o exercício: "_cp;
    if (columnCount >= TableColumns)
        return opening + "Rendimento foi: " + rating + time + timeText;
    return opening + "Rendimento: " + rating + time + timeText + (columnCount == 1 ? "." : "");
}

std::string TableNotPresentableMessage(int exercise)
{
    // The suffix on the last of the adjacent literals applies to the whole joined text.
    return "O exercício "_cp + std::to_string(exercise)
           + " não pode ser apresentado: o arquivo CSTBEX.txt não informa corretamente o número de colunas da "
             "tabela. Escolha outro exercício ou volte ao Menu."_cp;
}

} // namespace dozura
