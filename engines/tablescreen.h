#pragma once
// PnlTable: the truth-table exercises. The screen shows the exercise on the
// selector, turns key releases in the cells into the cell rule of
// engines/truthtable.h and runs the check protocol on the filled table.

#include <QLineEdit>
#include <QObject>

#include <array>
#include <cstddef>
#include <memory>

#include "engines/exerciseselector.h"
#include "engines/truthtable.h"

class QFrame;
class QLabel;
class QPushButton;

namespace dozura {

class Run;
class Shell;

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

class TableScreen : public QObject {
    Q_OBJECT

public:
    // Builds the panel's widgets inside the frame; owned by the window.
    TableScreen(QFrame *frame, Shell &shell);
    ~TableScreen() override;

    // Presents the exercise whose number SpinTb holds.
    void SpinTbChange();
    // "Conferir": checks the table.
    void BtnOKTBClick();
    // Enter in a cell (EdtTb1KeyPress to EdtTb20KeyPress): checks the table.
    void EdtTbKeyPress();
    // A key released in cell 1 to 20 (EdtTb1KeyUp to EdtTb20KeyUp).
    void EdtTbKeyUp(int cell, int key, Qt::KeyboardModifiers held);
    // "Menu": back to the module menu.
    void BtnSairTbClick();

    // The formula columns on show, 1 to 5.
    int visibleColumns() const { return visibleColumns_; }
    // Whether the exercise on the selector could be shown.
    bool presented() const { return presented_; }
    TableCell *cell(int number) const { return EdtTb[static_cast<std::size_t>(number - 1)]; }

    QLabel *LbTitTipoTb = nullptr;
    QLabel *LbTitExerTb = nullptr;
    QLabel *LBExTb = nullptr;
    ExerciseSelector *SpinTb = nullptr;
    QLabel *LbTbNome = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *LbTbPrv = nullptr;
    QLabel *LbTbP = nullptr;
    QLabel *LbTbQ = nullptr;
    std::array<QLabel *, TableColumns> LbTb{};
    std::array<TableCell *, TableCells> EdtTb{};
    QPushButton *BtnSairTb = nullptr;
    QPushButton *BtnOKTB = nullptr;

private:
    void showColumns(int count);
    TableCellTexts cellTexts() const;

    QFrame *frame_;
    Shell &shell_;
    Run &run_;
    std::unique_ptr<SelectorCheckScreen> checkScreen_;
    // The white backing of each formula column, shown and hidden with it.
    std::array<QFrame *, TableColumns> columnBacks_{};
    int visibleColumns_ = 1;
    bool presented_ = false;
    std::size_t baseLine_ = 0; // ExerciseBaseLine
};

} // namespace dozura
