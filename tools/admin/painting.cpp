#include "tools/admin/painting.h"

#include <QGuiApplication>

#include "window/application.h"

namespace dozura::admin {

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt's word on the session's runtime folder (XDG_RUNTIME_DIR unset, as under
// sudo or a root shell, or owned by the user who ran sudo) concerns nothing
// the tool does: it keeps no file there. Every other message of Qt's is
// passed on as it came.
void withoutRuntimeFolderNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: "))
        && (message.contains(QLatin1String("XDG_RUNTIME_DIR")) || message.contains(QLatin1String("runtime directory"))))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
}

} // namespace

PaintingSession::PaintingSession(Needs needs)
{
    if (QGuiApplication::instance())
        return;
    if (!qtHandler)
        qtHandler = qInstallMessageHandler(withoutRuntimeFolderNotes);
    // Everything the tool paints goes into a file: a PDF, a picture, or the
    // measures of a bank's texts. It paints off any screen, whatever display
    // the session names (none, one that is gone, or the teacher's own
    // desktop, where no window of the tool must show), with the same fonts.
    static int argc = 3;
    static char name[] = "dozura-admin";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char *argv[] = {name, platform, offscreen, nullptr};
    // The application keeps the references for its whole life.
    if (needs == Needs::Widgets)
        app_ = std::make_unique<Application>(argc, argv); // as the program starts
    else
        app_ = std::make_unique<QGuiApplication>(argc, argv);
}

// Defined here because deleting app_ needs the complete QGuiApplication, which the header only
// declares.
PaintingSession::~PaintingSession() = default;

} // namespace dozura::admin
