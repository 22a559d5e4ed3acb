/*
 * Runs a proof one line at a time: given rows are labels, the student's rows are pairs of edit
 * fields, and steps_ decides which pair is open. SpinDemChange restarts steps_ and fills the panel
 * from run_.ExMemo; BtOkDemClick then judges the fields of the current step and clears them, opens
 * the next row or records the solve. One step number indexes rows(), proof.expected and
 * proof.guidance, so their orders must agree. The attempt count and the rating text live in run_,
 * not here.
 */
#include "engines/proofscreen.h"

#include "app/look.h"
#include "app/run.h"
#include "app/shell.h"
#include "app/textedge.h"
#include "engines/checkprotocol.h"
#include "engines/cste.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

int rowTop(int row)
{
    // Rows count from 1: row 4 starts at 296 + 3 * 34 = 398, and row 6 at 466, so its field ends
    // at 492, above the buttons at 506.
    return FirstRowTop + (row - 1) * RowSpacing;
}

QLineEdit *field(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geometry);
    // Lifts the default limit of 32767 characters that QLineEdit sets.
    e->setMaxLength(std::numeric_limits<int>::max());
    e->setFont(look::arial(15));
    return e;
}

// The look of a student row's field in each state.
void showState(QLineEdit *edit, RowState state)
{
    // A locked row is disabled and can't take the focus; a solved row stays enabled but read-only,
    // so its text can still be selected and copied.
    edit->setEnabled(state != RowState::Locked);
    edit->setReadOnly(state == RowState::Done);
    QPalette p = edit->palette();
    const QColor base = state == RowState::Locked ? look::InactiveBorder : QColor(Qt::white);
    // A disabled field paints with the Disabled group, so the colour has to be set there too, or a
    // locked row would not show it.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, base);
    edit->setPalette(p);
}

} // namespace

ProofScreen::ProofScreen(QFrame *frame, Shell &shell) : frame_(frame), shell_(shell), run_(shell.run())
{
    const ExercisePanelHead head =
        buildExercisePanelHead(frame, {"LbTipoDem", "LbTitDem", "LBExDem", "SpinDem", "LbDemNome"});
    LbTipoDem = head.module;
    LbTitDem = head.title;
    LBExDem = head.exercise;
    SpinDem = head.selector;
    LbDemNome = head.nameLine;
    LbBase = look::label(frame, "LbBase", {16, 145}, look::arial(16, true), Qt::black);
    LbProva = look::label(frame, "LbProva", {16, 169}, look::arial(21, true), look::Navy);
    // Below the answer log, which lies over the upper right of the panel.
    Lbusa = look::label(frame, "Lbusa", {16, 230}, look::arial(14, false, true), look::Maroon);
    Lbusa->setWordWrap(true);
    // A fixed box for the wrapped guidance. It ends at 266, just above the headings at 272.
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
    // Row 3 has two uses: LbEta3 and LbJus3 show a given line in the sentential module, while in
    // the predicate module these two fields lie there. LbEta3 at 16 leaves room for the "3." left
    // of the field at 40.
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
                        BtOkDem,   DemSair,   SpinDem};
    // setTabOrder links two widgets at a time, so the loop stops one short of the end: 11 widgets
    // make 10 links. Tab passes over the hidden and disabled fields in the chain.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // showRowStates asks steps_ for its module and states, so steps_ is set up first. This is only
    // a starting state; SpinDemChange restarts it for the open module.
    steps_.restart(Module::Sentential);
    showRowStates();
    // Made last because it is given the selector itself, which must exist by now.
    checkScreen_ = std::make_unique<SelectorCheckScreen>(*SpinDem, shell);
}

ProofScreen::~ProofScreen() = default;

std::vector<ProofScreen::Row> ProofScreen::rows(Module module) const
{
    // The position in this list is the step number. Step 0 is EditEtaCP in the predicate module
    // but EditEta1 in the sentential one, and EditEta3 is step 3 or step 2.
    std::vector<Row> all;
    if (module == Module::Predicate)
        all.push_back({EditEtaCP, EditJusCP});
    all.push_back({EditEta1, EditJus1});
    all.push_back({EditEta2, EditJus2});
    all.push_back({EditEta3, EditJus3});
    return all;
}

Module ProofScreen::openModule() const
{
    if (run_.openType && exerciseType(*run_.openType).module == Module::Sentential)
        return Module::Sentential;
    return Module::Predicate;
}

std::size_t ProofScreen::slotOf(int exercise) const
{
    // The module comes from steps_, not from the open type, so steps_.restart must run before a
    // slot is looked up for a newly opened module.
    return exerciseType(steps_.module() == Module::Sentential ? TypeId::CsProof : TypeId::CpProof).slotOf(exercise);
}

void ProofScreen::showRowStates()
{
    // Only the rows of the current module are touched; in the sentential module the fields of the
    // extra row keep whatever state they had.
    const std::vector<Row> all = rows(steps_.module());
    for (std::size_t s = 0; s < all.size(); ++s) {
        const RowState state = steps_.state(static_cast<int>(s));
        showState(all[s].formula, state);
        showState(all[s].justification, state);
    }
}

void ProofScreen::SpinDemChange()
{
    const int n = SpinDem->value();
    const Module module = openModule();
    // Comes before slotOf, rows and showRowStates are used below: slotOf and showRowStates read
    // the module and the step from steps_.
    steps_.restart(module);
    const bool solved = isSolvedSlot(run_.IdMemo.line(slotOf(n)));
    look::setText(LbDemNome, toQt(ExerciseNameLine(run_.firstName(), solved)));
    ResetExerciseCounters(run_);
    baseLine_ = ProofBaseLine(module, n);
    const ProofExercise proof = ReadProofExercise(run_.ExMemo, module, baseLine_);
    look::setText(LbProva, toQt(proof.statement));
    // The guidance for step 0; BtOkDemClick replaces it as each later step opens.
    Lbusa->setText(toQt(proof.guidance.front()));

    const std::array<std::pair<QLabel *, QLabel *>, 3> given = {
        {{LbEta1, LbJus1}, {LbEta2, LbJus2}, {LbEta3, LbJus3}}};
    // The exercise decides how many given rows are filled, so a label beyond them keeps its
    // earlier text.
    for (std::size_t r = 0; r < proof.given.size(); ++r) {
        look::setText(given[r].first, toQt(proof.given[r].before));
        look::setText(given[r].second, toQt(proof.given[r].after));
    }
    // In the predicate module row 3 is the student's first line: LbEta3
    // keeps the "3." the opening put there.
    LbJus3->setVisible(module == Module::Sentential);

    for (const Row &row : rows(module)) {
        row.formula->clear();
        row.justification->clear();
    }
    // Must come before setFocus: the first row may still be disabled from an earlier state, and Qt
    // gives no focus to a disabled field.
    showRowStates();
    rows(module).front().formula->setFocus();
    look::setText(LbBase, toQt(ProofInstruction(module, n)));
    ClearAnswerLog(run_);
}

void ProofScreen::BtOkDemClick()
{
    // When the gate refuses, nothing on this screen has changed yet and the typed line stays in
    // its fields.
    if (!PassDiskGate(run_, *checkScreen_))
        return;
    StampCheckTime(run_);
    const int n = SpinDem->value();
    const Module module = steps_.module();
    baseLine_ = ProofBaseLine(module, n);
    const int step = steps_.step();
    const std::vector<Row> all = rows(module);
    // The row follows from the step, not from the field with the focus, so Enter in another row's
    // justification still checks the current line.
    const Row &row = all[static_cast<std::size_t>(step)];
    const QString formula = row.formula->text();
    const QString justification = row.justification->text();
    if (formula.isEmpty() || justification.isEmpty()) {
        run_.user().showMessage(EmptyAnswerMessage());
        row.justification->setFocus();
        return;
    }
    // Placed after the test for empty fields, so an incomplete line is not rated as an attempt.
    RateAttempt(run_, ratingBands(Kind::Proof, module));
    const ProofExercise proof = ReadProofExercise(run_.ExMemo, module, baseLine_);
    const StepVerdict verdict = JudgeStep(fromQtForComparison(formula), fromQtForComparison(justification),
                                          proof.expected[static_cast<std::size_t>(step)]);
    if (verdict != StepVerdict::Right) {
        ShowWrongAnswerPhrase(run_, run_.StepAttemptCount);
        // The log gets the text as UTF-8 from toStdString, while JudgeStep gets the result of
        // fromQtForComparison. The two forms should not be swapped.
        LogWrongAnswer(run_, ProofLogEntry(module, step, LogText::typed(formula.toStdString()),
                                           LogText::typed(justification.toStdString())));
        row.formula->clear();
        row.justification->clear();
        row.formula->setFocus();
        return;
    }
    if (!steps_.onLastStep()) {
        // Called before stepSolved, while currentRow still names the row just solved.
        run_.user().showMessage(RightStepMessage(steps_.currentRow()));
        // The local step is still the old one, so solving step 0 shows guidance[1]. The onLastStep
        // test above keeps the index from running past the last step.
        Lbusa->setText(toQt(proof.guidance[static_cast<std::size_t>(step + 1)]));
        steps_.stepSolved();
        showRowStates();
        // ShowWrongAnswerPhrase is given this count, so wrong answers on one line don't carry over
        // to the next.
        run_.StepAttemptCount = 0;
        // Reads the step again, now the new one. The row was locked until showRowStates enabled
        // it, so the focus can only be set after that call.
        all[static_cast<std::size_t>(steps_.step())].formula->setFocus();
        ClearAnswerLog(run_);
        return;
    }
    AnnounceSolve(run_, ProofSuccessMessage(run_.RatingText, run_.CheckTimeText));
    // Reset before the save, so the count is also back at 0 when RecordSolvedExercise makes the
    // method return early.
    run_.StepAttemptCount = 0;
    if (!RecordSolvedExercise(run_, *checkScreen_, slotOf(n)))
        return; // the program is ending, or another student's disk was adopted
    ClearAnswerLog(run_);
    FinishSolvedExercise(run_, *checkScreen_, LastExerciseMessage(Kind::Proof));
}

void ProofScreen::formulaEnter(QLineEdit *formula, QLineEdit *justification)
{
    // Only the formula is looked at here; the line is judged later, when Enter in the
    // justification calls BtOkDemClick.
    if (formula->text().isEmpty()) {
        run_.user().showMessage(EmptyAnswerMessage());
        formula->setFocus();
        return;
    }
    justification->setFocus();
}

void ProofScreen::EditEta1KeyPress()
{
    formulaEnter(EditEta1, EditJus1);
}

void ProofScreen::EditEta2KeyPress()
{
    formulaEnter(EditEta2, EditJus2);
}

void ProofScreen::EditEta3KeyPress()
{
    formulaEnter(EditEta3, EditJus3);
}

void ProofScreen::EditEtaCPKeyPress()
{
    formulaEnter(EditEtaCP, EditJusCP);
}

void ProofScreen::EditJus1KeyPress()
{
    BtOkDemClick();
}

void ProofScreen::EditJus2KeyPress()
{
    BtOkDemClick();
}

void ProofScreen::EditJus3KeyPress()
{
    BtOkDemClick();
}

void ProofScreen::EditJusCPKeyPress()
{
    BtOkDemClick();
}

void ProofScreen::DemSairClick()
{
    for (QLineEdit *e : {EditEta1, EditJus1, EditEta2, EditJus2})
        e->setReadOnly(false);
    ClearAnswerLog(run_);
    // SpinDemChange and BtOkDemClick both read the proof from ExMemo, so the bank has to be loaded
    // again before this panel is next used.
    run_.ExMemo.clear();
    frame_->hide();
    steps_.abandon();
    shell_.setGreeting(run_.greeting());
}

} // namespace dozura
