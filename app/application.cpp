#include "app/application.h"

#include "storage/userport.h"

namespace dozura {

Application::Application(int &argc, char **argv) : QApplication(argc, argv), errorPort_(&messageBox_)
{
    setApplicationName(QString::fromLatin1(ApplicationTitle));
    // The menu bar is part of the window, where its layout puts it, also on
    // desktops that gather the menus of programs elsewhere.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
}

void Application::setErrorPort(UserPort *user)
{
    errorPort_ = user ? user : &messageBox_;
}

void Application::handleEscapedError(const std::exception &error)
{
    errorPort_->showMessage(error.what());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        handleEscapedError(error);
        return false;
    }
}

void Application::runHandler(const std::function<void()> &handler)
{
    Application *app = current();
    if (!app) {
        handler();
        return;
    }
    try {
        handler();
    } catch (const std::exception &error) {
        app->handleEscapedError(error);
    }
}

Application *Application::current()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

} // namespace dozura
