#pragma once
// The application object: the title "Rurade" and the menu bar kept in the
// window. No error is thrown through the event loop: the rules return theirs
// as values (a bank that cannot be read, for one) and the screens show them.

#include <QApplication>

#include "shell/messagebox.h"

namespace dozura {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int &argc, char **argv);
};

} // namespace dozura
