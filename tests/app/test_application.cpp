// The application object: the application-wide error handler (an error that
// escapes an event handler is shown with its text, and the program goes on),
// the platform's own style and the settings' pictures.

#include <QtTest>

#include <QDir>
#include <QProxyStyle>
#include <QPushButton>

#include "app/application.h"
#include "app/settings.h"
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
    void platformsOwnStyle();
    void settingsPicturesAreTheirPngFiles();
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

void TestApplication::platformsOwnStyle()
{
    // The style is the platform's, icons and all; only the menu bar is kept
    // in the window.
    QVERIFY(!qobject_cast<QProxyStyle *>(QApplication::style()));
    QVERIFY(!QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
    QVERIFY(QApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));
}

void TestApplication::settingsPicturesAreTheirPngFiles()
{
    const QDir folder(qEnvironmentVariable("DOZURA_SOURCE_DIR") + QStringLiteral("/data/settings"));
    const QStringList pictures = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    QCOMPARE(pictures, (QStringList{"icon.png", "logo.png", "owl1.png", "owl2.png", "owl3.png", "thinker.png"}));
    for (const QString &name : pictures) {
        const QImage file(folder.filePath(name), "PNG");
        QVERIFY2(!file.isNull(), qPrintable(name));
        const QImage shown = settingsPicture(name).toImage();
        QCOMPARE(shown.size(), file.size());
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    QVERIFY(settingsPicture(QStringLiteral("missing.png")).isNull());
}

DOZURA_TEST_MAIN(TestApplication)
#include "test_application.moc"
