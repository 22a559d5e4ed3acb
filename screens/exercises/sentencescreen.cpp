#include "screens/exercises/sentencescreen.h"

#include "shell/look.h"
#include "storage/run.h"
#include "shell/shell.h"
#include "shell/textedge.h"
#include "rules/exercises/exercisetext.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace dozura {

namespace {

// The exercise's text keeps this far from the panel's right edge, from the
// answer log and, when a line pushes the next one down, from the line above.
constexpr int RightMargin = 16;
constexpr int LogMargin = 5;
constexpr int LineGap = 10;

int textWidth(const QFontMetrics &metrics, const std::string &cp1252)
{
    return metrics.horizontalAdvance(toQt(cp1252));
}

} // namespace

SentenceScreen::SentenceScreen(QFrame *frame, Shell &shell, QWidget *answerLog)
    : ExerciseScreen(frame, shell, {"LbTitTipo", "LbTitExer", "LBExCSTE", "SpinCS1", "LbTENome"}),
      answerLog_(answerLog)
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

    // "Conferir" and Enter in the answer check it; "Menu" leaves.
    connect(BtOKTE, &QPushButton::clicked, this, &SentenceScreen::checkAnswer);
    connect(EditResCS, &QLineEdit::returnPressed, this, &SentenceScreen::checkAnswer);
    connect(BtCSTESair, &QPushButton::clicked, this, &SentenceScreen::leave);

    if (answerLog_)
        answerLog_->installEventFilter(this);
}

// The answer log shown or hidden over the panel: the text makes room for it,
// or takes the panel's width again.
bool SentenceScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == answerLog_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        layOutExerciseText();
    return QObject::eventFilter(watched, event);
}

// Each text line stands at its own place, or lower when the line above needs
// more room. A line wraps where it meets the panel's right edge or, when it
// starts beside the answer log on show, the log's left edge; it breaks only
// between the runs of WrapExerciseText, so that no formula and no quoted
// phrase is broken. A line that cannot be broken narrowly enough to stand
// beside the log goes below it.
void SentenceScreen::layOutExerciseText()
{
    struct Line {
        QLabel *label;
        const std::string *text;
        QPoint place;
    };
    const Line lines[] = {{LbFra1, &texts_.fra1, {16, 173}},
                          {LbFra2, &texts_.fra2, {16, 208}},
                          {LbTra, &texts_.tra, {16, 248}},
                          {LbExp, &texts_.exp, {96, 279}}};
    const bool logShown = answerLog_ && !answerLog_->isHidden();
    const QRect log = logShown ? QRect(frame_->mapFrom(answerLog_->parentWidget(), answerLog_->pos()),
                                       answerLog_->size())
                               : QRect();
    int below = 0; // the bottom of the line above, with its gap
    for (const Line &line : lines) {
        if (line.label->isHidden()) {
            // Filled all the same (LbTra and LbExp of a translation), in its place.
            look::setText(line.label, toQt(*line.text));
            line.label->move(line.place);
            continue;
        }
        const QFontMetrics metrics(line.label->font());
        const auto measure = [&metrics](const std::string &s) { return textWidth(metrics, s); };
        int y = std::max(line.place.y(), below);
        const int fullWidth = frame_->width() - RightMargin - line.place.x();
        std::vector<std::string> wrapped = WrapExerciseText(*line.text, fullWidth, measure);
        if (logShown && y < log.bottom() + LineGap) {
            const int besideLog = log.left() - LogMargin - line.place.x();
            std::vector<std::string> narrow = WrapExerciseText(*line.text, besideLog, measure);
            const bool fits = std::all_of(narrow.begin(), narrow.end(),
                                          [&](const std::string &l) { return measure(l) <= besideLog; });
            if (fits)
                wrapped = std::move(narrow);
            else
                y = log.bottom() + LineGap;
        }
        QStringList shown;
        for (const std::string &l : wrapped)
            shown << toQt(l);
        look::setLaidOutText(line.label, shown.join(u'\n'), QPoint(line.place.x(), y));
        below = line.label->geometry().bottom() + 1 + LineGap;
    }
}

SentenceScreen::~SentenceScreen() = default;

void SentenceScreen::prepare(const ExerciseType &type)
{
    const bool symbolization = type.kind == Kind::Symbolization;
    EditResCS->clear();
    LBConven->setVisible(symbolization);
    LbTra->setVisible(symbolization);
    LbExp->setVisible(symbolization);
    // Until the bank is read the panel shows no exercise: a bank that cannot
    // be read leaves nothing of the type opened before.
    look::setText(head_.nameLine, QString());
    texts_ = {};
    layOutExerciseText();
}

void SentenceScreen::focusFirstInput()
{
    EditResCS->setFocus();
}

void SentenceScreen::show(const Presentation &p)
{
    texts_ = p.part<SentencePresentation>().texts;
    layOutExerciseText();
    EditResCS->setFocus();
    EditResCS->clear();
    look::setText(head_.nameLine, toQt(p.nameLine));
}

Answer SentenceScreen::answer() const
{
    const QString typed = EditResCS->text();
    return SentenceAnswer{{fromQtForComparison(typed), LogText::typed(typed.toStdString())}};
}

void SentenceScreen::apply(const CheckOutcome &outcome)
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

void SentenceScreen::leave()
{
    session_.leave(true);
    frame_->hide();
    shell_.setGreeting(shell_.run().greeting());
}

} // namespace dozura
