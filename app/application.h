#pragma once
// The application object: the title "Rurade" and the program's own fonts.
// No error is thrown through the event loop: the rules return theirs as
// values (a bank that cannot be read, for one) and the screens show them.

#include <QApplication>

#include "app/fonts.h"
#include "app/messagebox.h"

namespace dozura {

// QApplication with the program's font configuration in use from its start
// (a base constructed before QApplication).
class ApplicationWithFonts : private FontConfiguration, public QApplication {
protected:
    ApplicationWithFonts(int &argc, char **argv) : QApplication(argc, argv) {}
};

class Application : public ApplicationWithFonts {
    Q_OBJECT

public:
    Application(int &argc, char **argv);
};

} // namespace dozura
