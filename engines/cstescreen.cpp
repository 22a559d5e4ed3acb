/*
 * Connects the translation and symbolization panel to the exercise rules and the check protocol. A
 * change of the selector presents an exercise from the bank in run_.ExMemo; a check reads the same
 * bank and the same selector value, so both must stay as they were presented until the check is
 * over. A solved exercise moves the selector on through checkScreen_, while a wrong answer goes to
 * the log and leaves the exercise open. The type of exercise is looked up anew from run_.openType
 * each time rather than kept here.
 */
#include "engines/cstescreen.h"

#include "app/look.h"
#include "app/run.h"
#include "app/shell.h"
#include "app/textedge.h"
#include "engines/checkprotocol.h"
#include "engines/cste.h"
#include "engines/exercisetext.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace dozura {

namespace {

// From the labels' left edge (16) to short of the answer log (421).
constexpr int ExerciseTextWidth = 400;

} // namespace

CsteScreen::CsteScreen(QFrame *frame, Shell &shell)
    : frame_(frame), shell_(shell), run_(shell.run())
{
    const ExercisePanelHead head =
        buildExercisePanelHead(frame, {"LbTitTipo", "LbTitExer", "LBExCSTE", "SpinCS1", "LbTENome"});
    LbTitTipo = head.module;
    LbTitExer = head.title;
    LBExCSTE = head.exercise;
    SpinCS1 = head.selector;
    LbTENome = head.nameLine;
    QFont heading = look::system();
    heading.setBold(true);
    LBConven = look::label(frame, "LBConven", {16, 142}, heading, Qt::black,
                           QString::fromUtf8("Seja a seguinte convenção:"));
    LbFra1 = look::label(frame, "LbFra1", {16, 173}, look::system(), Qt::black);
    LbFra2 = look::label(frame, "LbFra2", {16, 208}, look::system(), Qt::black);
    LbTra = look::label(frame, "LbTra", {16, 248}, look::system(), Qt::black);
    LbExp = look::label(frame, "LbExp", {96, 279}, look::system(), Qt::black);

    EditResCS = new QLineEdit(frame);
    EditResCS->setObjectName(QStringLiteral("EditResCS"));
    EditResCS->setGeometry(8, 327, 777, 24);
    // QLineEdit cuts text at 32767 characters unless told otherwise; this lifts the limit.
    EditResCS->setMaxLength(std::numeric_limits<int>::max());
    EditResCS->setFont(look::system());

    BtOKTE = look::handButton(frame, "BtOKTE", {536, 376, 89, 32}, QStringLiteral("Conferir"));
    BtCSTESair = look::handButton(frame, "BtCSTESair", {656, 376, 82, 31}, QStringLiteral("Menu"));

    // The Tab key goes from "Menu" to the answer, then to "Conferir" and the selector.
    QWidget::setTabOrder(BtCSTESair, EditResCS);
    QWidget::setTabOrder(EditResCS, BtOKTE);
    QWidget::setTabOrder(BtOKTE, SpinCS1);

    // The adapter takes the selector by reference, so SpinCS1 must already be set here.
    checkScreen_ = std::make_unique<SelectorCheckScreen>(*SpinCS1, shell);
}

CsteScreen::~CsteScreen() = default;

const ExerciseType *CsteScreen::openType() const
{
    if (!run_.openType)
        return nullptr;
    // An open type that belongs to another panel counts as none, so callers must be ready for a
    // null pointer.
    const ExerciseType &type = exerciseType(*run_.openType);
    return type.panel == ExercisePanel::PanelCSTE ? &type : nullptr;
}

void CsteScreen::SpinCS1Change()
{
    const int n = SpinCS1->value();
    ResetExerciseCounters(run_);
    const ExerciseType *type = openType();
    // Without a type of this panel the four text labels are set to empty strings.
    const CsteTexts texts = type ? CsteExerciseTexts(run_.ExMemo, *type, n) : CsteTexts{};
    // The two text lines wrap short of the answer log, which lies over the
    // upper right of the panel once a wrong answer has been given.
    look::setWrappedText(LbFra1, toQt(texts.fra1), ExerciseTextWidth);
    look::setWrappedText(LbFra2, toQt(texts.fra2), ExerciseTextWidth);
    look::setText(LbTra, toQt(texts.tra));
    look::setText(LbExp, toQt(texts.exp));
    EditResCS->setFocus();
    EditResCS->clear();
    const bool solved = isSolvedSlot(run_.IdMemo.line(SolvedSlot(run_, n)));
    look::setText(LbTENome, toQt(ExerciseNameLine(run_.firstName(), solved)));
    // The log holds the wrong answers to one exercise only, so a new presentation starts it empty.
    ClearAnswerLog(run_);
}

void CsteScreen::BtOKTEClick()
{
    if (!PassDiskGate(run_, *checkScreen_))
        return;
    StampCheckTime(run_);
    const QString typed = EditResCS->text();
    // An empty field returns before RateAttempt and so costs no attempt. Spaces are not empty:
    // they go on to the comparison and are counted.
    if (typed.isEmpty()) {
        run_.user().showMessage(EmptyAnswerMessage());
        EditResCS->setFocus();
        return;
    }
    RateAttempt(run_, SingleAnswerBands);
    const int n = SpinCS1->value();
    const ExerciseType *type = openType();
    // With no open type of this panel the answer is handled as a wrong one. After two wrong
    // answers a right third one arrives here with AttemptCount 3, which the bands rate "Bom".
    if (type && CsteAnswerMatches(run_.ExMemo, *type, n, fromQtForComparison(typed))) {
        AnnounceSolve(run_, CsteSuccessMessage(*type, run_.RatingText, run_.CheckTimeText));
        EditResCS->setFocus();
        // The success message has been shown and SolvedCount raised before the save is tried. When
        // this returns false the selector must not move, since FinishSolvedExercise would present
        // a further exercise.
        if (!RecordSolvedExercise(run_, *checkScreen_, SolvedSlot(run_, n)))
            return; // the program is ending, or another student's disk was adopted
        FinishSolvedExercise(run_, *checkScreen_, LastExerciseMessage(type->kind));
        return;
    }
    ShowWrongAnswerPhrase(run_, run_.AttemptCount);
    LogWrongAnswer(run_, CsteLogEntry(typed.toStdString()));
    EditResCS->clear();
    EditResCS->setFocus();
}

void CsteScreen::EditResCSKeyPress()
{
    BtOKTEClick();
}

void CsteScreen::BtCSTESairClick()
{
    ClearAnswerLog(run_);
    // The bank has to be filled again before this panel can present another exercise.
    run_.ExMemo.clear();
    frame_->hide();
    shell_.setGreeting(run_.greeting());
}

} // namespace dozura
