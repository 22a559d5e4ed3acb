// The application-wide error handler: an error that escapes an event handler
// is shown with its text, and the program goes on.

#include <QtTest>

#include <QPushButton>

#include "app/application.h"
#include "storage/filesystem.h"
#include "tests/navigation/fixturebanks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;

namespace {

// A widget whose handling of one kind of event fails.
class Failing : public QWidget {
public:
    int handled = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++handled;
            throw FileError("Cannot open file CSDEEX.txt");
        }
        return QWidget::event(e);
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void escapedErrorIsShown();
    void handlerErrorIsShownAndRestStops();
};

void TestApplication::escapedErrorIsShown()
{
    test::MessageRecorder user;
    test::ErrorsTo errors(user);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Rurade"));
    Failing w;
    QEvent e(QEvent::User);
    QApplication::sendEvent(&w, &e);
    QApplication::sendEvent(&w, &e);
    QCOMPARE(w.handled, 2);
    QCOMPARE(user.texts(), (QStringList{QStringLiteral("Cannot open file CSDEEX.txt"),
                                        QStringLiteral("Cannot open file CSDEEX.txt")}));
}

void TestApplication::handlerErrorIsShownAndRestStops()
{
    test::MessageRecorder user;
    test::ErrorsTo errors(user);
    int steps = 0;
    Application::runHandler([&] {
        ++steps;
        throw std::runtime_error("Cannot open file CPTEEX.txt");
    });
    Application::runHandler([&] { ++steps; });
    QCOMPARE(steps, 2);
    QCOMPARE(user.texts(), QStringList{QStringLiteral("Cannot open file CPTEEX.txt")});
}

DOZURA_TEST_MAIN(TestApplication)
#include "test_application.moc"
