// The application-wide error handler: an error that escapes an event handler
// is shown with its text, and the program goes on.

#include <QtTest>

#include <QProxyStyle>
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
    void styleDrawsThePlatformsIcons();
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

void TestApplication::styleDrawsThePlatformsIcons()
{
    // The menu bar's extension icon is fetched late, but it is the platform
    // style's own icon; other icons come straight from that style.
    auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    QVERIFY(QApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
    for (const QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning}) {
        const QIcon shown = style->standardIcon(which);
        const QIcon own = style->baseStyle()->standardIcon(which);
        QCOMPARE(shown.availableSizes(), own.availableSizes());
        for (const int side : {8, 16, 32})
            QCOMPARE(shown.pixmap(side).toImage(), own.pixmap(side).toImage());
    }
}

DOZURA_TEST_MAIN(TestApplication)
#include "test_application.moc"
