#include "engines/cstescreen.h"

#include "app/look.h"
#include "app/run.h"
#include "app/shell.h"
#include "app/textedge.h"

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
    : ExerciseScreen(frame, shell, {"LbTitTipo", "LbTitExer", "LBExCSTE", "SpinCS1", "LbTENome"})
{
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
    EditResCS->setMaxLength(std::numeric_limits<int>::max());
    EditResCS->setFont(look::system());

    BtOKTE = look::handButton(frame, "BtOKTE", {536, 376, 89, 32}, QStringLiteral("Conferir"));
    BtCSTESair = look::handButton(frame, "BtCSTESair", {656, 376, 82, 31}, QStringLiteral("Menu"));

    QWidget::setTabOrder(BtCSTESair, EditResCS);
    QWidget::setTabOrder(EditResCS, BtOKTE);
    QWidget::setTabOrder(BtOKTE, head_.selector);
}

CsteScreen::~CsteScreen() = default;

void CsteScreen::prepare(const ExerciseType &type)
{
    const bool symbolization = type.kind == Kind::Symbolization;
    EditResCS->clear();
    LBConven->setVisible(symbolization);
    LbTra->setVisible(symbolization);
    LbExp->setVisible(symbolization);
    if (symbolization)
        LbExp->move(96, LbExp->y());
    // Until the bank is read the panel shows no exercise: a bank that cannot
    // be read leaves nothing of the type opened before.
    for (QLabel *l : {head_.nameLine, LbFra1, LbFra2, LbTra, LbExp})
        look::setText(l, QString());
}

void CsteScreen::focusFirstInput()
{
    EditResCS->setFocus();
}

void CsteScreen::show(const Presentation &p)
{
    // The two text lines wrap short of the answer log, which lies over the
    // upper right of the panel once a wrong answer has been given.
    look::setWrappedText(LbFra1, toQt(p.texts.fra1), ExerciseTextWidth);
    look::setWrappedText(LbFra2, toQt(p.texts.fra2), ExerciseTextWidth);
    look::setText(LbTra, toQt(p.texts.tra));
    look::setText(LbExp, toQt(p.texts.exp));
    EditResCS->setFocus();
    EditResCS->clear();
    look::setText(head_.nameLine, toQt(p.nameLine));
}

Answer CsteScreen::answer() const
{
    const QString typed = EditResCS->text();
    return {{fromQtForComparison(typed)}, {LogText::typed(typed.toStdString())}};
}

void CsteScreen::apply(const CheckOutcome &outcome)
{
    using Verdict = CheckOutcome::Verdict;
    switch (outcome.verdict) {
    case Verdict::Wrong:
        EditResCS->clear();
        EditResCS->setFocus();
        break;
    case Verdict::Incomplete:
    case Verdict::Solved:
        EditResCS->setFocus();
        break;
    case Verdict::Dropped:
    case Verdict::NotCheckable:
    case Verdict::RightStep:
        break;
    }
}

void CsteScreen::BtOKTEClick()
{
    checkAnswer();
}

void CsteScreen::EditResCSKeyPress()
{
    checkAnswer();
}

void CsteScreen::BtCSTESairClick()
{
    session_.leave(true);
    frame_->hide();
    shell_.setGreeting(shell_.run().greeting());
}

} // namespace dozura
