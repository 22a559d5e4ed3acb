#include "screens/exercises/tablescreen.h"

#include "shell/look.h"
#include "shell/shell.h"
#include "shell/textedge.h"
#include "rules/exercises/exercisetext.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QValidator>

namespace dozura {

namespace {

// The table's geometry within the panel.
constexpr int TableLeft = 16;
constexpr int AtomWidth = 44;
constexpr int ColumnWidth = 134;
constexpr int HeaderTop = 212;
constexpr int HeaderHeight = 44;
constexpr int RowHeight = 40;
constexpr int CellSize = 30;
constexpr int FirstFormulaLeft = TableLeft + 2 * AtomWidth;
constexpr int TableHeight = HeaderHeight + TableRows * RowHeight;

int columnLeft(int column)
{
    return FirstFormulaLeft + (column - 1) * ColumnWidth;
}

int rowTop(int row)
{
    return HeaderTop + HeaderHeight + (row - 1) * RowHeight;
}

// Letters become capitals as they are typed or pasted.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// A white box with a line under the header row: the backing of a column.
QFrame *columnBack(QWidget *parent, const QRect &geometry)
{
    auto *back = new QFrame(parent);
    back->setGeometry(geometry);
    back->setFrameShape(QFrame::Box);
    back->setLineWidth(1);
    back->setAutoFillBackground(true);
    QPalette p = back->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    back->setPalette(p);
    auto *rule = new QFrame(back);
    rule->setGeometry(0, HeaderHeight - 1, geometry.width(), 1);
    rule->setFrameShape(QFrame::HLine);
    rule->setLineWidth(1);
    rule->setPalette(p);
    return back;
}

// A label centred in a box of the table.
QLabel *centred(QWidget *parent, const char *name, const QRect &geometry, const QFont &font, const QString &text)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(font);
    return l;
}

// A column's formula as its header shows it. One that does not fit on one
// line of the header breaks before its main connective, so that each line
// holds whole subformulas: "(P -> Q)" over "<-> (~Q -> ~P)". A formula that
// has no such break, or whose halves do not fit either, is left to the
// label's wrapping (the bank preview warns of it).
QString headerText(const std::string &cp1252, const QLabel &label)
{
    const QFontMetrics metrics(label.font());
    const int room = label.contentsRect().width();
    const auto fits = [&](const QString &line) { return metrics.horizontalAdvance(line) <= room; };
    const QString formula = toQt(cp1252);
    const std::optional<HeaderBreak> at = HeaderBreakOf(cp1252);
    if (fits(formula) || !at)
        return formula;
    // One character of Windows-1252 is one of the QString.
    const auto before = static_cast<qsizetype>(at->beforeConnective);
    const auto after = static_cast<qsizetype>(at->afterConnective);
    const QString left = formula.left(before);
    const QString right = formula.mid(before + 1);
    if (fits(left) && fits(right))
        return left + u'\n' + right;
    // The connective at the end of the first line, when only that fits.
    const QString first = formula.left(after);
    const QString second = formula.mid(after + 1);
    if (fits(first) && fits(second))
        return first + u'\n' + second;
    return formula;
}

CellKey cellKey(int qtKey, Qt::KeyboardModifiers held)
{
    if (held & (Qt::ControlModifier | Qt::AltModifier))
        return CellKey::Modifier;
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return CellKey::Modifier;
    case Qt::Key_Left:
        return CellKey::Left;
    case Qt::Key_Up:
        return CellKey::Up;
    case Qt::Key_Right:
        return CellKey::Right;
    case Qt::Key_Down:
        return CellKey::Down;
    default:
        return CellKey::Other;
    }
}

} // namespace

TableCell::TableCell(QWidget *parent, int number) : QLineEdit(parent), number_(number)
{
    setObjectName(QStringLiteral("EdtTb%1").arg(number));
    setValidator(new CapitalsValidator(this));
    setAlignment(Qt::AlignCenter);
}

void TableCell::keyPressEvent(QKeyEvent *event)
{
    QWidget *top = window();
    const bool hadFocus = top->focusWidget() == this;
    releaseMovedAway_ = false;
    QLineEdit::keyPressEvent(event);
    releaseMovedAway_ = hadFocus && top->focusWidget() != this;
}

void TableCell::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // Holding a key down repeats its press, not its release.
    if (event->isAutoRepeat())
        return;
    if (releaseMovedAway_) {
        releaseMovedAway_ = false;
        return;
    }
    emit keyReleased(number_, event->key(), event->modifiers());
}

void TableCell::focusInEvent(QFocusEvent *event)
{
    // A release that arrives now belongs to a key pressed elsewhere or
    // pressed here afresh.
    releaseMovedAway_ = false;
    QLineEdit::focusInEvent(event);
}

TableScreen::TableScreen(QFrame *frame, Shell &shell)
    : ExerciseScreen(frame, shell, {"LbTitTipoTb", "LbTitExerTb", "LBExTb", "SpinTb", "LbTbNome"})
{
    Label15 = look::label(frame, "Label15", {16, 148}, look::arial(16), Qt::black,
                          QStringLiteral("Preencha a tabela abaixo com os valores de verdade para"));
    LbTbPrv = look::label(frame, "LbTbPrv", {16, 172}, look::arial(21, true), look::Navy);

    // The table: the atoms P and Q, then five formula columns.
    columnBack(frame, {TableLeft, HeaderTop, 2 * AtomWidth + 1, TableHeight});
    for (int c = 1; c <= TableColumns; ++c)
        columnBacks_[static_cast<std::size_t>(c - 1)] = columnBack(frame, {columnLeft(c), HeaderTop, ColumnWidth + 1, TableHeight});
    const QFont heading = look::arial(15, true);
    const QFont value = look::arial(16, true);
    LbTbP = centred(frame, "LbTbP", {TableLeft + 1, HeaderTop + 1, AtomWidth - 1, HeaderHeight - 2}, heading,
                    QStringLiteral("P"));
    LbTbQ = centred(frame, "LbTbQ", {TableLeft + AtomWidth, HeaderTop + 1, AtomWidth - 1, HeaderHeight - 2}, heading,
                    QStringLiteral("Q"));
    const char *atomValues[TableRows][2] = {{"V", "V"}, {"V", "F"}, {"F", "V"}, {"F", "F"}};
    for (int r = 1; r <= TableRows; ++r) {
        for (int a = 0; a < 2; ++a)
            centred(frame, nullptr, {TableLeft + a * AtomWidth, rowTop(r), AtomWidth, RowHeight}, value,
                    QString::fromLatin1(atomValues[r - 1][a]));
    }
    const QFont headerFont = look::arial(13, true);
    for (int c = 1; c <= TableColumns; ++c) {
        const QByteArray name = "LbTb" + QByteArray::number(c);
        LbTb[static_cast<std::size_t>(c - 1)] =
            centred(frame, name.constData(), {columnLeft(c) + 3, HeaderTop + 1, ColumnWidth - 5, HeaderHeight - 2},
                    headerFont, QString());
    }
    for (int k = 1; k <= TableCells; ++k) {
        auto *cell = new TableCell(frame, k);
        cell->setGeometry(columnLeft(cellColumn(k)) + (ColumnWidth - CellSize) / 2 + 1,
                          rowTop(cellRow(k)) + (RowHeight - CellSize) / 2, CellSize, CellSize);
        cell->setFont(value);
        EdtTb[static_cast<std::size_t>(k - 1)] = cell;
    }

    BtnOKTB = look::handButton(frame, "BtnOKTB", {536, 450, 89, 32}, QStringLiteral("Conferir"));
    BtnSairTb = look::handButton(frame, "BtnSairTb", {656, 450, 82, 31}, QStringLiteral("Menu"));

    // The cells in number order, then "Menu", the selector and "Conferir".
    for (int k = 1; k < TableCells; ++k)
        QWidget::setTabOrder(cell(k), cell(k + 1));
    QWidget::setTabOrder(cell(TableCells), BtnSairTb);
    QWidget::setTabOrder(BtnSairTb, head_.selector);
    QWidget::setTabOrder(head_.selector, BtnOKTB);

    // "Conferir" and Enter in any cell check the table; "Menu" leaves.
    connect(BtnOKTB, &QPushButton::clicked, this, &TableScreen::checkAnswer);
    connect(BtnSairTb, &QPushButton::clicked, this, &TableScreen::leave);
    for (TableCell *c : EdtTb) {
        connect(c, &QLineEdit::returnPressed, this, &TableScreen::checkAnswer);
        connect(c, &TableCell::keyReleased, this, &TableScreen::keyReleasedInCell);
    }

    showColumns(1);
}

TableScreen::~TableScreen() = default;

void TableScreen::showColumns(int count)
{
    visibleColumns_ = count;
    for (int c = 1; c <= TableColumns; ++c) {
        const bool shown = c <= count;
        const auto i = static_cast<std::size_t>(c - 1);
        columnBacks_[i]->setVisible(shown);
        LbTb[i]->setVisible(shown);
        for (int r = 1; r <= TableRows; ++r)
            cell((c - 1) * TableRows + r)->setVisible(shown);
    }
}

void TableScreen::prepare(const ExerciseType &)
{
    // The table's layout is each exercise's own.
}

void TableScreen::focusFirstInput()
{
    cell(1)->setFocus();
}

void TableScreen::show(const Presentation &p)
{
    look::setText(head_.nameLine, toQt(p.nameLine));
    const TablePresentation &mine = p.part<TablePresentation>();
    presented_ = mine.presentable;
    for (TableCell *c : EdtTb)
        c->setEnabled(presented_);
    if (!presented_) {
        // Nothing of the exercise before stays on show, and no table can be
        // filled in; the selector and "Menu" lead on.
        look::setText(LbTbPrv, QString());
        for (QLabel *header : LbTb)
            header->clear();
        shell_.clearEditBoxes();
        head_.selector->setFocus();
        return;
    }
    // A count outside 1 to 5 keeps the columns as they are.
    if (isTableColumnCount(*mine.table.columnCount))
        showColumns(*mine.table.columnCount);
    look::setText(LbTbPrv, toQt(mine.table.formula));
    for (std::size_t i = 0; i < LbTb.size(); ++i)
        LbTb[i]->setText(headerText(mine.table.headers[i], *LbTb[i]));
    cell(1)->setFocus();
    shell_.clearEditBoxes();
}

Answer TableScreen::answer() const
{
    TableAnswer a;
    for (std::size_t i = 0; i < EdtTb.size(); ++i) {
        const QString typed = EdtTb[i]->text();
        a.cells[i] = {fromQtForComparison(typed), LogText::typed(typed.toStdString())};
    }
    return a;
}

void TableScreen::apply(const CheckOutcome &)
{
    // A wrong table keeps its cells; a solved one was emptied as the solve
    // was shown.
}

void TableScreen::solveShown()
{
    // Emptied before the save: its prompts and the last-exercise message
    // have an empty table behind them.
    shell_.clearEditBoxes();
}

void TableScreen::keyReleasedInCell(int number, int key, Qt::KeyboardModifiers held)
{
    if (number < 1 || number > TableCells)
        return;
    TableCell *here = cell(number);
    const CellRelease r = ReleaseKeyInCell(number, cellKey(key, held), fromQtForComparison(here->text()), visibleColumns_);
    if (r.emptyCell)
        here->clear();
    cell(r.focus)->setFocus();
}

void TableScreen::leave()
{
    session_.leave(false);
    frame_->hide();
}

} // namespace dozura
