// The application object: its title, the platform's own style and the
// settings' pictures.

#include <QtTest>

#include <QDir>
#include <QProxyStyle>
#include <QPushButton>

#include "window/application.h"
#include "shell/settings.h"
#include "tests/support/banks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;

// Compares what the running application reports with fixed expectations: its name, the style it
// draws with and the pictures it serves by file name. The slots only read state that the
// application object set up at its start, so an Application must exist before they run, and their
// order makes no difference. The picture slot also reads the source tree, found through
// DOZURA_SOURCE_DIR.
class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void applicationTitle();
    void platformsOwnStyle();
    void settingsPicturesAreTheirPngFiles();
};

void TestApplication::applicationTitle()
{
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Rurade"));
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
    // A folder without pictures gives an empty list, which fails against the six names instead of
    // letting the loop pass on nothing.
    const QDir folder(qEnvironmentVariable("DOZURA_SOURCE_DIR") + QStringLiteral("/data/settings"));
    const QStringList pictures = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
    QCOMPARE(pictures, (QStringList{"icon.png", "logo.png", "owl1.png", "owl2.png", "owl3.png", "thinker.png"}));
    for (const QString &name : pictures) {
        const QImage file(folder.filePath(name), "PNG");
        QVERIFY2(!file.isNull(), qPrintable(name));
        const QImage shown = settingsPicture(name).toImage();
        QCOMPARE(shown.size(), file.size());
        // Both are brought to one format first, as a pixmap may hold the pixels in another than
        // the decoded file.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    QVERIFY(settingsPicture(QStringLiteral("missing.png")).isNull());
}

DOZURA_TEST_MAIN(TestApplication)
#include "test_application.moc"
