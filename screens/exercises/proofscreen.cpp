/*
 * Lays out a proof of six rows, the first ones given and the rest filled in by the student one
 * line at a time. The session's proof steps hold the current step and each row's state; the screen
 * keeps no copy and maps steps to fields through rows. An opening runs prepare, and each
 * presentation then runs show. A check reads the current row through answer, and apply moves the
 * focus, clears fields or opens the next row according to the verdict.
 */
#include "screens/exercises/proofscreen.h"

#include "shell/look.h"
#include "storage/run.h"
#include "shell/shell.h"
#include "shell/textedge.h"
#include "rules/exercises/sentences.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <limits>

namespace dozura {

namespace {

// The proof rows within the panel.
constexpr int FirstRowTop = 296;
constexpr int RowSpacing = 34;
constexpr int NumberLeft = 16;
constexpr int FormulaLeft = 40;
constexpr int FormulaWidth = 384;
constexpr int JustificationLeft = 440;
constexpr int JustificationWidth = 330;
constexpr int FieldHeight = 26;

// Rows count from 1: row 4 starts at 296 + 3 * 34 = 398. Row 6 starts at 466 and its fields end at
// 492, just above the buttons at 506.
int rowTop(int row)
{
    return FirstRowTop + (row - 1) * RowSpacing;
}

QLineEdit *field(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geometry);
    // QLineEdit stops at 32767 characters by default; this lifts the limit.
    e->setMaxLength(std::numeric_limits<int>::max());
    e->setFont(look::arial(15));
    return e;
}

// The look of a student row's field in each state.
void showState(QLineEdit *edit, RowState state)
{
    // A locked row is disabled and takes no focus. A finished row stays enabled but read-only, so
    // its text can still be selected.
    edit->setEnabled(state != RowState::Locked);
    edit->setReadOnly(state == RowState::Done);
    QPalette p = edit->palette();
    const QColor base = state == RowState::Locked ? look::InactiveBorder : QColor(Qt::white);
    // The colour goes into all three groups because a locked field is disabled and paints from the
    // Disabled group, while an open one paints from the others.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, base);
    edit->setPalette(p);
}

} // namespace

ProofScreen::ProofScreen(QFrame *frame, Shell &shell)
    : ExerciseScreen(frame, shell, {"LbTipoDem", "LbTitDem", "LBExDem", "SpinDem", "LbDemNome"})
{
    LbBase = look::label(frame, "LbBase", {16, 145}, look::arial(16, true), Qt::black);
    LbProva = look::label(frame, "LbProva", {16, 169}, look::arial(21, true), look::Navy);
    // Below the answer log, which lies over the upper right of the panel.
    Lbusa = look::label(frame, "Lbusa", {16, 230}, look::arial(14, false, true), look::Maroon);
    Lbusa->setWordWrap(true);
    Lbusa->setGeometry(16, 230, 760, 36);
    Lbusa->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LbEtapa = look::label(frame, "LbEtapa", {FormulaLeft, 272}, look::arial(16, true), Qt::black,
                          QStringLiteral("Etapa"));
    LbJustificativa = look::label(frame, "LbJustificativa", {JustificationLeft, 272}, look::arial(16, true),
                                  Qt::black, QStringLiteral("Justificativa"));

    const QFont given = look::arial(15);
    const auto givenLabel = [&](const char *name, int x, int row) {
        return look::label(frame, name, {x, rowTop(row) + 4}, given, Qt::black);
    };
    LbEta1 = givenLabel("LbEta1", NumberLeft, 1);
    LbJus1 = givenLabel("LbJus1", JustificationLeft + 4, 1);
    LbEta2 = givenLabel("LbEta2", NumberLeft, 2);
    LbJus2 = givenLabel("LbJus2", JustificationLeft + 4, 2);
    LbEta3 = givenLabel("LbEta3", NumberLeft, 3);
    LbJus3 = givenLabel("LbJus3", JustificationLeft + 4, 3);
    LbNum4 = givenLabel("LbNum4", NumberLeft, 4);
    LbNum5 = givenLabel("LbNum5", NumberLeft, 5);
    LbNum6 = givenLabel("LbNum6", NumberLeft, 6);
    look::setText(LbNum4, QStringLiteral("4."));
    look::setText(LbNum5, QStringLiteral("5."));
    look::setText(LbNum6, QStringLiteral("6."));

    const auto formulaAt = [](int row) { return QRect(FormulaLeft, rowTop(row), FormulaWidth, FieldHeight); };
    const auto justificationAt = [](int row) {
        return QRect(JustificationLeft, rowTop(row), JustificationWidth, FieldHeight);
    };
    // These two share row 3 with LbEta3 and LbJus3. The row holds either a given line or the
    // student's first line, and prepare and show switch between the two. LbEta3 starts left of the
    // field, so a short number in it stays visible beside the field.
    EditEtaCP = field(frame, "EditEtaCP", formulaAt(3));
    EditJusCP = field(frame, "EditJusCP", justificationAt(3));
    EditEta1 = field(frame, "EditEta1", formulaAt(4));
    EditJus1 = field(frame, "EditJus1", justificationAt(4));
    EditEta2 = field(frame, "EditEta2", formulaAt(5));
    EditJus2 = field(frame, "EditJus2", justificationAt(5));
    EditEta3 = field(frame, "EditEta3", formulaAt(6));
    EditJus3 = field(frame, "EditJus3", justificationAt(6));
    // The single-step row of the predicate module; the opening shows it.
    EditEtaCP->hide();
    EditJusCP->hide();

    BtOkDem = look::handButton(frame, "BtOkDem", {536, 506, 89, 32}, QStringLiteral("Conferir"));
    DemSair = look::handButton(frame, "DemSair", {656, 506, 82, 31}, QStringLiteral("Menu"));

    QWidget *order[] = {EditEtaCP, EditJusCP, EditEta1, EditJus1, EditEta2, EditJus2, EditEta3, EditJus3,
                        BtOkDem,   DemSair,   head_.selector};
    // setTabOrder links one pair at a time, so each widget is chained to the next. Hidden and
    // disabled fields keep their place in the chain but are passed over.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // Enter in a formula field: on to its justification. Enter in a
    // justification field, whichever row it is on, and "Conferir" check the
    // current line. "Menu" leaves.
    for (const Row &row : {Row{EditEtaCP, EditJusCP}, Row{EditEta1, EditJus1}, Row{EditEta2, EditJus2},
                           Row{EditEta3, EditJus3}}) {
        // The row is captured by value, since the loop variable is gone by the time the key is
        // pressed.
        connect(row.formula, &QLineEdit::returnPressed, this, [this, row] { formulaEntered(row.formula, row.justification); });
        connect(row.justification, &QLineEdit::returnPressed, this, &ProofScreen::checkAnswer);
    }
    connect(BtOkDem, &QPushButton::clicked, this, &ProofScreen::checkAnswer);
    connect(DemSair, &QPushButton::clicked, this, &ProofScreen::leave);

    // Comes last because it touches the fields of every row in the session's current module.
    showRowStates();
}

ProofScreen::~ProofScreen() = default;

// The position in this list is the step number the session uses, so the order must not change.
// Step 0 is EditEta1 in the sentential module but EditEtaCP in the predicate module, where
// EditEta1 is step 1.
std::vector<ProofScreen::Row> ProofScreen::rows(Module module) const
{
    std::vector<Row> all;
    if (module == Module::Predicate)
        all.push_back({EditEtaCP, EditJusCP});
    all.push_back({EditEta1, EditJus1});
    all.push_back({EditEta2, EditJus2});
    all.push_back({EditEta3, EditJus3});
    return all;
}

ProofScreen::Row ProofScreen::currentRow() const
{
    const ProofSteps &steps = session_.proofSteps();
    // The index is used as it stands, so this relies on the step being 0 to 2, or 0 to 3 in the
    // predicate module.
    return rows(steps.module())[static_cast<std::size_t>(steps.step())];
}

void ProofScreen::showRowStates()
{
    const ProofSteps &steps = session_.proofSteps();
    const std::vector<Row> all = rows(steps.module());
    for (std::size_t s = 0; s < all.size(); ++s) {
        const RowState state = steps.state(static_cast<int>(s));
        showState(all[s].formula, state);
        showState(all[s].justification, state);
    }
}

void ProofScreen::prepare(const ExerciseType &type)
{
    // The module comes from the type being opened, not from the session's steps, because no
    // exercise of it is on show yet.
    const bool predicate = type.module == Module::Predicate;
    if (predicate)
        look::setText(LbEta3, QStringLiteral("3."));
    for (QLineEdit *e : {EditEtaCP, EditJusCP}) {
        e->setVisible(predicate);
        if (predicate)
            e->clear();
    }
}

void ProofScreen::focusFirstInput()
{
    rows(session_.proofSteps().module()).front().formula->setFocus();
}

void ProofScreen::show(const Presentation &p)
{
    const Module module = session_.proofSteps().module();
    const ProofPresentation &mine = p.part<ProofPresentation>();
    look::setText(head_.nameLine, toQt(p.nameLine));
    look::setText(LbProva, toQt(mine.proof.statement));
    Lbusa->setText(mine.proof.guidance.empty() ? QString() : toQt(mine.proof.guidance.front()));

    const std::array<std::pair<QLabel *, QLabel *>, 3> given = {
        {{LbEta1, LbJus1}, {LbEta2, LbJus2}, {LbEta3, LbJus3}}};
    // The table has three label pairs, so a proof may give at most three lines. In the predicate
    // module it may give at most two, or the "3." in LbEta3 would be overwritten.
    for (std::size_t r = 0; r < mine.proof.given.size(); ++r) {
        look::setText(given[r].first, toQt(mine.proof.given[r].before));
        look::setText(given[r].second, toQt(mine.proof.given[r].after));
    }
    // In the predicate module row 3 is the student's first line: LbEta3
    // keeps the "3." the opening put there.
    LbJus3->setVisible(module == Module::Sentential);

    for (const Row &row : rows(module)) {
        row.formula->clear();
        row.justification->clear();
    }
    // The states are set before the focus: a field left locked by the previous exercise is
    // disabled and would refuse it.
    showRowStates();
    rows(module).front().formula->setFocus();
    look::setText(LbBase, toQt(mine.instruction));
}

Answer ProofScreen::answer() const
{
    const Row row = currentRow();
    const QString formula = row.formula->text();
    const QString justification = row.justification->text();
    // Each field goes out in two forms, one for the session's comparison and one as typed for the
    // answer log.
    return ProofAnswer{{fromQtForComparison(formula), LogText::typed(formula.toStdString())},
                       {fromQtForComparison(justification), LogText::typed(justification.toStdString())}};
}

void ProofScreen::apply(const CheckOutcome &outcome)
{
    using Verdict = CheckOutcome::Verdict;
    // Read after the session has checked, so for RightStep this is already the row to fill next,
    // not the one just checked.
    const Row row = currentRow();
    switch (outcome.verdict) {
    case Verdict::Incomplete:
        // The formula is kept, and the student goes on with the justification.
        row.justification->setFocus();
        break;
    case Verdict::Wrong:
        row.formula->clear();
        row.justification->clear();
        row.formula->setFocus();
        break;
    case Verdict::RightStep: {
        // The next step is current now.
        const auto step = static_cast<std::size_t>(session_.proofSteps().step());
        const std::vector<std::string> &guidance = session_.shown().part<ProofPresentation>().proof.guidance;
        // Guidance is indexed by step and may be shorter than the proof. With two entries, steps 0
        // and 1 have a text and step 2 leaves the line blank.
        Lbusa->setText(step < guidance.size() ? toQt(guidance[step]) : QString());
        // Unlocks the next row, which must happen before its formula can take the focus.
        showRowStates();
        row.formula->setFocus();
        break;
    }
    case Verdict::Dropped:
    case Verdict::NotCheckable:
    case Verdict::Solved:
        break;
    }
}

void ProofScreen::formulaEntered(QLineEdit *formula, QLineEdit *justification)
{
    // A key that reaches the screen after it was left does nothing.
    if (frame_->isHidden())
        return;
    // The session only judges the entry here; the line itself is checked later, from the
    // justification field or the button.
    switch (session_.enterFormula(fromQtForComparison(formula->text()))) {
    case FormulaEntry::OnToJustification:
        justification->setFocus();
        break;
    case FormulaEntry::Empty:
        formula->setFocus();
        break;
    }
}

void ProofScreen::leave()
{
    for (QLineEdit *e : {EditEta1, EditJus1, EditEta2, EditJus2})
        e->setReadOnly(false);
    session_.leave(true);
    // Hiding the frame is also what makes checkAnswer and formulaEntered ignore a key that arrives
    // late.
    frame_->hide();
    shell_.setGreeting(shell_.run().greeting());
}

} // namespace dozura
