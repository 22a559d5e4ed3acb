#pragma once
// PnlTable: the truth-table exercises. The screen shows the exercise on the
// selector, turns key releases in the cells into the cell rule of
// rules/exercises/truthtable.h and hands the filled table to the exercise session.

#include <QLineEdit>

#include <array>
#include <cstddef>

#include "screens/exercises/exercisescreen.h"
#include "rules/exercises/truthtable.h"

class QFrame;
class QLabel;
class QPushButton;

namespace dozura {

// A cell of the table (EdtTb1 to EdtTb20): a small edit box that turns
// letters into capitals and reports every key release with its number.
class TableCell : public QLineEdit {
    Q_OBJECT

public:
    TableCell(QWidget *parent, int number);
    int number() const { return number_; }

signals:
    // A key released in the cell, with its Qt key code.
    void keyReleased(int cell, int key, Qt::KeyboardModifiers held);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int number_;
    // The press of this key moved the focus out of the cell (Enter that
    // checked and presented the next exercise): its release belongs to the
    // field that has the focus now. Forgotten when the focus comes back.
    bool releaseMovedAway_ = false;
};

class TableScreen : public ExerciseScreen {
    Q_OBJECT

public:
    // Builds the panel's widgets inside the frame; owned by the window.
    TableScreen(QFrame *frame, Shell &shell);
    ~TableScreen() override;

    void focusFirstInput() override;
    // "Menu": back to the module menu.
    void leave() override;
    void show(const Presentation &presentation) override;
    Answer answer() const override;
    void apply(const CheckOutcome &outcome) override;

    // The formula columns on show, 1 to 5.
    int visibleColumns() const { return visibleColumns_; }
    // Whether the exercise on the selector could be shown.
    bool presented() const { return presented_; }

protected:
    void prepare(const ExerciseType &type) override;
    void solveShown() override;

private:
    TableCell *cell(int number) const { return EdtTb[static_cast<std::size_t>(number - 1)]; }
    // A key released in cell 1 to 20: the cell rule says what the cell keeps
    // and where the focus goes.
    void keyReleasedInCell(int cell, int key, Qt::KeyboardModifiers held);
    void showColumns(int count);

    QLabel *Label15 = nullptr;
    QLabel *LbTbPrv = nullptr;
    QLabel *LbTbP = nullptr;
    QLabel *LbTbQ = nullptr;
    std::array<QLabel *, TableColumns> LbTb{};
    std::array<TableCell *, TableCells> EdtTb{};
    QPushButton *BtnSairTb = nullptr;
    QPushButton *BtnOKTB = nullptr;
    // The white backing of each formula column, shown and hidden with it.
    std::array<QFrame *, TableColumns> columnBacks_{};
    int visibleColumns_ = 1;
    bool presented_ = false;
};

} // namespace dozura
