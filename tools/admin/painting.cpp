#include "tools/admin/painting.h"

#include <QGuiApplication>

#include "window/application.h"

namespace dozura::admin {

PaintingSession::PaintingSession(Needs needs)
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application keeps the references for its whole life.
    static int argc = 1;
    static char name[] = "dozura-admin";
    static char *argv[] = {name, nullptr};
    if (needs == Needs::Widgets)
        app_ = std::make_unique<Application>(argc, argv); // as the program starts
    else
        app_ = std::make_unique<QGuiApplication>(argc, argv);
}

PaintingSession::~PaintingSession() = default;

} // namespace dozura::admin
