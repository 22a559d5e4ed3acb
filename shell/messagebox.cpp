#include "shell/messagebox.h"

#include "shell/textedge.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QScreen>

namespace dozura {

void MessageBoxUser::showMessage(const std::string &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(ApplicationTitle), toQt(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // The box takes its size from the text only as it is shown: centre it on
    // the screen then, not by the size it had before.
    box.show();
    if (const QScreen *screen = box.screen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}

void MessageBoxUser::requestTermination()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace dozura
