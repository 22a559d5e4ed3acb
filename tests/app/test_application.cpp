// The application object: its title and its style.

#include <QtTest>

#include <QProxyStyle>
#include <QPushButton>

#include "app/application.h"
#include "tests/navigation/fixturebanks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void applicationTitle();
    void styleDrawsThePlatformsIcons();
};

void TestApplication::applicationTitle()
{
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Rurade"));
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
