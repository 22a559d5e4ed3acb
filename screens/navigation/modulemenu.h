#pragma once
// The module menu inside PanelPrincipal: the seven exercise types in two
// coloured columns, each with its phi button, and the opening of a type.

#include <QObject>

#include "screens/navigation/exercisepanels.h"

class QFrame;
class QLabel;
class QPushButton;

namespace dozura {

class ExerciseChooser;
class Shell;

class ModuleMenu : public QObject {
    Q_OBJECT

public:
    // Builds the menu inside PanelPrincipal (whose greeting LBNome1 is the
    // window's); owned by the window.
    ModuleMenu(QFrame *frame, Shell &shell, ExerciseChooser &chooser, ExerciseViews views);

    // Opens the type, as its phi button does: the chooser over its exercise
    // panel, the bank loaded, exercise 1 presented. A bank that cannot be
    // read: its error is shown, the steps after the load do not run, and
    // the answer is false.
    bool openType(TypeId type);

private:
    QLabel *Label2 = nullptr;
    QLabel *LBCalSentMenu = nullptr;
    QLabel *LBCalPredMenu = nullptr;
    QPushButton *BTTraCS = nullptr;
    QPushButton *BTSimCS = nullptr;
    QPushButton *BTTabCS = nullptr;
    QPushButton *BTDemCS = nullptr;
    QPushButton *BTTraCP = nullptr;
    QPushButton *BTSimCP = nullptr;
    QPushButton *BTDemCP = nullptr;
    QLabel *LBTraCS = nullptr;
    QLabel *LBSimCS = nullptr;
    QLabel *LBTabCS = nullptr;
    QLabel *LBDemCS = nullptr;
    QLabel *LBTraCP = nullptr;
    QLabel *LBSimCP = nullptr;
    QLabel *LBDemCP = nullptr;

private:
    Shell &shell_;
    ExerciseChooser &chooser_;
    ExerciseViews views_;
};

} // namespace dozura
