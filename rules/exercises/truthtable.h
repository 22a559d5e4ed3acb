#pragma once
// The truth-table exercises: the record of an exercise in "CSTBEX.txt", the
// cell rule and the keyboard navigation between the cells, and the judging of
// a filled table.
//
// The table has five formula columns of four cells each. Cell k (1 to 20)
// lies in column (k - 1) / 4 + 1 and row (k - 1) % 4 + 1: the cells are
// numbered down each column, column after column.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "storage/linelist.h"

namespace dozura {

inline constexpr int TableRows = 4;
inline constexpr int TableColumns = 5;
inline constexpr int TableCells = TableRows * TableColumns;

inline constexpr int cellColumn(int cell) { return (cell - 1) / TableRows + 1; }
inline constexpr int cellRow(int cell) { return (cell - 1) % TableRows + 1; }

// The keys the cells react to, by their virtual-key codes; any other key is
// Other. Modifier is the release of a modifier key (Shift, Ctrl, Alt, AltGr,
// Meta, Caps Lock) or of any key while Ctrl or Alt is held: typing a capital
// or pressing Ctrl+A in a cell is not a move.
enum class CellKey { Other = 0, Left = 37, Up = 38, Right = 39, Down = 40, Modifier = 16 };

// What a key release in a cell does: whether the cell is emptied, and the
// cell that has the focus afterwards (the same cell when it stays).
struct CellRelease {
    bool emptyCell = false;
    int focus = 1;
    friend bool operator==(const CellRelease &, const CellRelease &) = default;
};

// The cell rule, run on every key release in `cell`, whatever the key, with
// the cell's text after the key and the number of formula columns on show.
// First the content: "V" or "F" moves on to the next cell, any other
// non-empty text empties the cell. Then the arrows, so that an arrow's target
// wins: Down to the next cell, Up to cell - 1, Left to cell - 4, Right to
// cell + 4; an arrow whose target is not on show puts the focus back in the
// cell itself, also when the content has just moved it on. A Modifier
// release empties a cell as any key does but never moves the focus. The
// focus never goes to a cell that is not on show.
CellRelease ReleaseKeyInCell(int cell, CellKey key, const std::string &content, int visibleColumns);

// Line 0 of a record: any text, "//", then the column count as a decimal
// integer up to the end of the line. Nothing when that text is not a decimal
// integer (an optional sign and digits, within the range of an int).
std::optional<int> ReadColumnCount(const std::string &line0);
// A column count the table can show: 1 to 5.
inline constexpr bool isTableColumnCount(int n) { return n >= 1 && n <= TableColumns; }

// The record of one exercise in the bank, 10 lines from (n - 1) * 10.
struct TableExercise {
    std::optional<int> columnCount;      // line 0
    std::string formula;                 // line 1
    std::array<std::string, 5> headers;  // lines 2 to 6
    std::string expected;                // line 9: character k is cell k's answer
};
std::size_t TableBaseLine(int exercise);
TableExercise ReadTableExercise(const LineList &bank, std::size_t baseLine);

// The contents of cells 1 to 20, index 0 holding cell 1.
using TableCellTexts = std::array<std::string, TableCells>;

// Whether cells 1 to 4 * columnCount are all filled.
bool TableComplete(const TableCellTexts &cells, int columnCount);
// Whether the whole text of every cell 1 to 4 * columnCount equals the single
// character at its position in the expected line; a position beyond the end
// of the line compares as empty and never matches a filled cell.
bool TableMatches(const TableCellTexts &cells, const std::string &expected, int columnCount);

// The messages of the truth-table check.
const std::string &TableIncompleteMessage();
// The success message, which differs by the number of columns.
std::string TableSuccessMessage(int columnCount, const std::string &rating, const std::string &timeText);
// Shown when an exercise's column count is not a number.
std::string TableNotPresentableMessage(int exercise);

} // namespace dozura
