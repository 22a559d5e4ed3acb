// The program draws its text under the system's font configuration and the
// user's: the faces it names are the ones the system has, and a fonts.conf in
// the user's configuration folder changes what the title screen shows.

#include <QtTest>

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

#include "window/application.h"
#include "shell/look.h"
#include "storage/record.h"
#include "tests/support/windowfixture.h"

using namespace dozura;

namespace {

// How the window draws its title: the face it gets and how many colours its
// pixels take (two when the text is drawn without smoothing).
struct DrawnTitle {
    QString family;
    int colours = 0;
};

DrawnTitle drawTitle()
{
    test::WindowFixture f;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    f.start();
    auto *title = f.find<QLabel>("LabelDozura");
    if (!title)
        return {};
    const QImage image = title->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return {QFontInfo(title->font()).family(), int(colours.size())};
}

// The first name of every font the font library lists under the system's
// configuration, read afresh, of the formats Qt loads (TrueType and
// OpenType/CFF: Qt reads no Type 1 or bitmap font, such as the ones
// ghostscript's fonts bring).
QSet<QString> systemFamilies()
{
    QSet<QString> families;
    FcConfig *config = FcInitLoadConfigAndFonts();
    FcPattern *all = FcPatternCreate();
    FcObjectSet *names = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
    if (FcFontSet *fonts = config && all && names ? FcFontList(config, all, names) : nullptr) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8 *family = nullptr;
            FcChar8 *format = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch)
                continue;
            const QByteArray kind(reinterpret_cast<const char *>(format));
            if (kind != "TrueType" && kind != "CFF")
                continue;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                families.insert(QString::fromUtf8(reinterpret_cast<const char *>(family)));
        }
        FcFontSetDestroy(fonts);
    }
    if (names)
        FcObjectSetDestroy(names);
    if (all)
        FcPatternDestroy(all);
    if (config)
        FcConfigDestroy(config);
    return families;
}

constexpr char DrawTitleArgument[] = "--draw-title";

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void systemFontsInUse();
    void facesTheProgramNames();
    void usersSettingsHold_data();
    void usersSettingsHold();
};

void TestFonts::systemFontsInUse()
{
    const QSet<QString> system = systemFamilies();
    QVERIFY(system.contains(QStringLiteral("Liberation Sans")));
    QVERIFY(system.contains(QStringLiteral("DejaVu Sans")));
    // A family two foundries offer is listed as "Family [foundry]" by
    // families(); hasFamily() answers for the plain name.
    for (const QString &family : system)
        QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
}

void TestFonts::facesTheProgramNames()
{
    // Liberation Sans first: Arial's widths without a detour through the
    // configuration's substitutes; Arial where it is not installed.
    const QFont title = look::arial(37, true);
    QCOMPARE(title.families(), (QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}));
    QCOMPARE(QFontInfo(title).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(look::system()).family(), QStringLiteral("DejaVu Sans"));
    // What the system's configuration makes of Arial is the same face.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(37);
    arial.setBold(true);
    QCOMPARE(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontMetrics(arial).horizontalAdvance(QStringLiteral("Vandril")),
             QFontMetrics(title).horizontalAdvance(QStringLiteral("Vandril")));
}

void TestFonts::usersSettingsHold_data()
{
    QTest::addColumn<QByteArray>("settings"); // the user's fonts.conf, none if empty
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("smoothed");

    QTest::newRow("no fonts.conf") << QByteArray() << "Liberation Sans" << true;
    QTest::newRow("drawn without smoothing")
        << QByteArray("<match target=\"font\"><edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>"
                      "</match>")
        << "Liberation Sans" << false;
    QTest::newRow("Liberation Sans put aside, Arial as Liberation Serif")
        << QByteArray("<selectfont><rejectfont><pattern><patelt name=\"family\"><string>Liberation Sans</string>"
                      "</patelt></pattern></rejectfont></selectfont>"
                      "<match target=\"pattern\"><test name=\"family\"><string>Arial</string></test>"
                      "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>Liberation Serif</string>"
                      "</edit></match>")
        << "Liberation Serif" << true;
}

void TestFonts::usersSettingsHold()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, family);
    QFETCH(bool, smoothed);

    // A home of the user's own, the configuration folder where the font
    // library looks for it.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString config = home.filePath(QStringLiteral(".config"));
    QVERIFY(QDir().mkpath(config + QStringLiteral("/fontconfig")));
    if (!settings.isEmpty()) {
        QFile conf(config + QStringLiteral("/fontconfig/fonts.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>"
                   + settings + "</fontconfig>\n");
        QVERIFY(conf.flush());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));

    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(DrawTitleArgument)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList drawn = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u'\n').last().split(u';');
    QCOMPARE(drawn.size(), 2);
    QCOMPARE(drawn[0], family);
    // Maroon on white: two colours, or the shades between them.
    if (smoothed)
        QVERIFY2(drawn[1].toInt() > 2, qPrintable(drawn[1]));
    else
        QCOMPARE(drawn[1].toInt(), 2);
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    // The title as this process draws it, under the configuration its
    // environment gives (run by usersSettingsHold).
    if (argc == 2 && std::strcmp(argv[1], DrawTitleArgument) == 0) {
        const DrawnTitle title = drawTitle();
        std::printf("%s;%d\n", qPrintable(title.family), title.colours);
        return title.family.isEmpty() ? 1 : 0;
    }
    TestFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fonts.moc"
