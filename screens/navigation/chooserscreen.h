#pragma once
// PnlChange: the exercise chooser of the open type, laid over the whole
// window: the module and the type, the twelve exercises with their solved
// marks, the thinking figure and "Menu".

#include <QObject>

#include <array>

#include "screens/navigation/exercisepanels.h"
#include "storage/linelist.h"

class QFrame;
class QLabel;
class QPushButton;

namespace dozura {

class Shell;

class ExerciseChooser : public QObject {
    Q_OBJECT

public:
    // Builds the chooser's widgets inside the frame; owned by the window.
    ExerciseChooser(QFrame *frame, Shell &shell, ExerciseViews views);

    // Steps 1 to 3 of the opening: fills the window, shows the module and
    // type captions in the module colour and the labels from the record.
    void showFor(const ExerciseType &type, const LineList &record);
    // Where the keyboard rests while the chooser shows: its first button.
    void takeFocus();
    // Exercise N of the open type, as its phi button picks it: its selector
    // takes N, the chooser hides and the type's first input takes the focus.
    void choose(int exercise);

private:
    QLabel *LbMod1 = nullptr;
    QLabel *LbType1 = nullptr;
    std::array<QPushButton *, 12> BtnEx{};
    std::array<QLabel *, 12> LbEx{};
    QLabel *Image1 = nullptr;
    QPushButton *BtnSairChange = nullptr;

    QFrame *frame_;
    Shell &shell_;
    ExerciseViews views_;
};

} // namespace dozura
