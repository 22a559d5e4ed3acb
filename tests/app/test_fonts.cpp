// The program's own font configuration: in use where the two families are
// installed, knowing only them, and choosing for every font the program asks
// for the same file and the same rendering as the system's configuration.

#include <QtTest>

#include <QFontDatabase>
#include <QFontInfo>

#include <fontconfig/fontconfig.h>

#include "app/fonts.h"
#include "app/look.h"
#include "tests/navigation/fixturebanks.h"

using namespace dozura;

namespace {

// What a configuration makes of one request: the file and how it is drawn.
QString chosen(FcConfig *config, const char *family, double pixels, int weight, int slant)
{
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_PIXEL_SIZE, FcTypeDouble,
                                        pixels, FC_WEIGHT, FcTypeInteger, weight, FC_SLANT, FcTypeInteger, slant,
                                        nullptr);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(config, pattern, &result);
    QString text = QStringLiteral("(no match)");
    if (match) {
        FcPattern *shown = FcPatternFilter(
            match, FcObjectSetBuild(FC_FILE, FC_INDEX, FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE, FC_AUTOHINT,
                                    FC_LCD_FILTER, FC_RGBA, FC_EMBOLDEN, FC_EMBEDDED_BITMAP, nullptr));
        FcChar8 *unparsed = FcNameUnparse(shown);
        text = QString::fromUtf8(reinterpret_cast<const char *>(unparsed));
        FcStrFree(unparsed);
        FcPatternDestroy(shown);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return text;
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void ownConfigurationInUse();
    void sameChoicesAsTheSystem();
};

void TestFonts::ownConfigurationInUse()
{
    QVERIFY(FontConfiguration::inUse());
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(QStringLiteral("Liberation Sans")));
    QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
    // Besides the two families, only the generic names Qt adds itself.
    const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
    for (const QString &family : families)
        QVERIFY2(family.startsWith(QStringLiteral("Liberation")) || family.startsWith(QStringLiteral("DejaVu"))
                     || generic.contains(family),
                 qPrintable(family));
    QCOMPARE(QFontInfo(look::arial(37, true)).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(look::system()).family(), QStringLiteral("DejaVu Sans"));
    QFont unknown(QStringLiteral("MS Sans Serif"));
    unknown.setPixelSize(13);
    QCOMPARE(QFontInfo(unknown).family(), QStringLiteral("DejaVu Sans"));
}

void TestFonts::sameChoicesAsTheSystem()
{
    FcConfig *system = FcInitLoadConfigAndFonts();
    QVERIFY(system);
    FcConfig *own = FcConfigGetCurrent();
    // The families the screens, the reports and the help name. (What the
    // system makes of a generic name depends on what else is installed.)
    for (const char *family : {"Arial", "Liberation Sans", "DejaVu Sans", "DejaVu Sans Mono"})
        for (const double pixels : {6.0, 11.0, 13.0, 15.0, 16.0, 19.0, 21.0, 24.0, 32.0, 37.0})
            for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD})
                for (const int slant : {FC_SLANT_ROMAN, FC_SLANT_ITALIC}) {
                    const QString mine = chosen(own, family, pixels, weight, slant);
                    const QString theirs = chosen(system, family, pixels, weight, slant);
                    QVERIFY2(mine == theirs, qPrintable(QStringLiteral("%1 %2 px: %3, the system's: %4")
                                                            .arg(QString::fromLatin1(family))
                                                            .arg(pixels)
                                                            .arg(mine, theirs)));
                }
    FcConfigDestroy(system);
}

DOZURA_TEST_MAIN(TestFonts)
#include "test_fonts.moc"
