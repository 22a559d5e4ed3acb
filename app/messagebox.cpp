/*
 * Shows messages in modal boxes and quits the event loop on request.
 */
#include "app/messagebox.h"

#include "app/textedge.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace dozura {

void MessageBoxUser::showMessage(const std::string &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(ApplicationTitle), toQt(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MessageBoxUser::requestTermination()
{
    // Queued, so that a request made before the event loop runs still ends it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace dozura
