/*
 * Shows twelve exercises of the open type over the window and turns a click into an exercise on
 * that type's own screen. The widgets are built once; showFor refills the captions and marks at an
 * opening. choose takes the type from the session, not from showFor, so the session must have that
 * type open by the time a button is clicked. The screen found through views_ then selects the
 * exercise and takes the focus.
 */
#include "screens/navigation/chooserscreen.h"

#include "shell/look.h"
#include "rules/exercises/exercisesession.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/textedge.h"
#include "rules/chooser.h"
#include "screens/navigation/phibutton.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace dozura {

ExerciseChooser::ExerciseChooser(QFrame *frame, Shell &shell, ExerciseViews views)
    : frame_(frame), shell_(shell), views_(views)
{
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, look::InfoBackground);
    frame->setPalette(p);

    LbMod1 = look::label(frame, "LbMod1", {40, 40}, look::arial(27, true), look::Red);
    LbType1 = look::label(frame, "LbType1", {40, 104}, look::arial(24, true), look::Red);
    for (int i = 0; i < 12; ++i) {
        // Buttons fill the left column first, six to a column. Exercise 8 has i = 7, so column 1
        // and row 1: its button goes to (377, 236) and its label to (440, 240).
        const int column = i / 6, row = i % 6;
        const int buttonX = column == 0 ? 40 : 377, labelX = column == 0 ? 96 : 440;
        const int y = 196 + 40 * row;
        const QByteArray button = "BtnEx" + QByteArray::number(i + 1);
        const QByteArray label = "LbEx" + QByteArray::number(i + 1);
        BtnEx[static_cast<std::size_t>(i)] = look::phiButton(frame, button.constData(), {buttonX, y, 37, 25}, 19);
        LbEx[static_cast<std::size_t>(i)] = look::label(frame, label.constData(), {labelX, y + 4}, look::arial(15, true),
                                                          Qt::black, toQt(ChooserLabel(i + 1, false)));
    }
    Image1 = new QLabel(frame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(632, 64, 104, 138);
    Image1->setPixmap(settingsPicture(QStringLiteral("thinker.png")));
    BtnSairChange = look::handButton(frame, "BtnSairChange", QRect(632, 440, 73, 33), QStringLiteral("Menu"));

    for (int i = 0; i < 12; ++i)
        connect(BtnEx[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { choose(i + 1); });
    // "Menu": the module menu again.
    connect(BtnSairChange, &QPushButton::clicked, this, [this] { shell_.hideExercisePanels(); });
}

void ExerciseChooser::showFor(const ExerciseType &type, const LineList &record)
{
    // The parent's rect starts at (0, 0) in its own coordinates, so the frame covers the parent at
    // whatever size it has on this opening.
    if (QWidget *client = frame_->parentWidget())
        frame_->setGeometry(client->rect());
    frame_->show();
    const QColor colour = look::colourOf(type.colour);
    look::setText(LbMod1, toQt(type.moduleCaption));
    look::setText(LbType1, toQt(type.chooserCaption));
    look::setTextColour(LbMod1, colour);
    look::setTextColour(LbType1, colour);
    const auto labels = ChooserLabels(record, type);
    // The loop indexes LbEx by the size of this result, so ChooserLabels must give no more than
    // twelve labels.
    for (std::size_t i = 0; i < labels.size(); ++i)
        look::setText(LbEx[i], toQt(labels[i]));
    takeFocus();
}

void ExerciseChooser::takeFocus()
{
    BtnEx[0]->setFocus();
}

void ExerciseChooser::choose(int exercise)
{
    // With no type open there is no screen to pick, so the click does nothing and the chooser
    // stays up.
    const std::optional<TypeId> &open = shell_.session().openType();
    if (!open)
        return;
    ExerciseView &view = views_.of(exerciseType(*open));
    view.select(exercise);
    frame_->hide();
    view.focusFirstInput();
}


} // namespace dozura
