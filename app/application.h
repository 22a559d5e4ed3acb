#pragma once
// The application object: the title "Rurade", the menu bar kept in the
// window and the application-wide error handler. An error that escapes an
// event handler (a bank file that cannot be opened, for one) is shown in the
// message box with its text, and the program goes on.

#include <QApplication>

#include <exception>
#include <functional>

#include "app/messagebox.h"

namespace dozura {

class UserPort;

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    // Where escaped errors are shown; the "Rurade" message box until set.
    void setErrorPort(UserPort *user);

    // The application-wide error handler: shows the error's text.
    void handleEscapedError(const std::exception &error);

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs an event handler and gives an error that escapes it to the
    // application-wide handler at once. Qt's widget code is built without
    // exception support, so a handler that may fail is run through here
    // rather than letting the error unwind through Qt back to notify().
    static void runHandler(const std::function<void()> &handler);

    // The running Application, or none (a plain QApplication in a tool).
    static Application *current();

private:
    MessageBoxUser messageBox_;
    UserPort *errorPort_;
};

} // namespace dozura
