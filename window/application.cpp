#include "window/application.h"

namespace dozura {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(ApplicationTitle));
    // The menu bar is part of the window, where its layout puts it, also on
    // desktops that gather the menus of programs elsewhere.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
}

} // namespace dozura
