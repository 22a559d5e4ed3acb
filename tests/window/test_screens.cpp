// Every screen as a student sees it: the key places, fonts and colours of
// the main screens, and, with the real exercise banks, that no text of any
// exercise is cut off or runs out of its panel.

#include <QtTest>

#include <QAbstractButton>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextLayout>

#include "window/aboutbox.h"
#include "storage/record.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::WindowFixture;

namespace {

// What a label needs to show its whole text.
QSize neededSize(const QLabel *label)
{
    // A wrapping label takes its width as given and grows downwards, so its own width is returned
    // as the need. In cutTexts such a label can therefore fail only by its height, while a label
    // that does not wrap can fail by either measure.
    if (label->wordWrap())
        return {label->width(), label->heightForWidth(label->width())};
    return label->sizeHint();
}

// The labels and buttons in sight on a panel whose text is cut: wider or
// taller than the widget, or reaching beyond the panel's right edge.
QStringList cutTexts(const QWidget *panel)
{
    QStringList cut;
    for (const QLabel *l : panel->findChildren<QLabel *>()) {
        // isVisibleTo asks whether the label would be in sight with the panel shown, so a label
        // hidden for this exercise is passed over whatever the state of the panel itself.
        if (!l->isVisibleTo(panel) || l->text().isEmpty())
            continue;
        const QSize needed = neededSize(l);
        if (needed.width() > l->width() || needed.height() > l->height())
            cut << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                       .arg(l->objectName(), l->text())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(l->width())
                       .arg(l->height());
        // findChildren goes down through nested widgets, so the corner is mapped to the panel's
        // own coordinates first. QRect::right() and bottom() name the last pixel inside: a label
        // at x 8 with width 100 ends at 107, fits a panel 108 wide and fails in one of 107.
        const QRect inPanel(l->mapTo(panel, QPoint(0, 0)), l->size());
        if (inPanel.right() >= panel->width() || inPanel.bottom() >= panel->height())
            cut << QStringLiteral("%1 \"%2\" runs out of the panel (%3 to %4)")
                       .arg(l->objectName(), l->text())
                       .arg(inPanel.left())
                       .arg(inPanel.right());
    }
    for (const QAbstractButton *b : panel->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(panel) || b->text().isEmpty())
            continue;
        // The text must leave 4 pixels of the button's width free: in a button 30 wide, a text of
        // 26 passes and one of 27 is reported.
        if (b->fontMetrics().horizontalAdvance(b->text()) > b->width() - 4)
            cut << QStringLiteral("%1 \"%2\" is wider than its button").arg(b->objectName(), b->text());
    }
    return cut;
}

// The lines a label shows, as it breaks its text.
QStringList shownLines(const QLabel *label)
{
    // Without word wrap the text breaks only at its own newlines, so no layout has to be computed.
    if (!label->wordWrap())
        return label->text().split(u'\n');
    // QLabel does not tell where it wraps, so the text is laid out again here with the same font,
    // width and wrap mode. The result stands for the label only as long as these three agree with
    // it.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // createLine gives an invalid line once the text is used up, which ends the loop. The width
    // must be set before the next line is created, because it decides how much text this line
    // takes and where the next one starts.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->width());
        // The space at a wrap is counted in the line's length. Trimming it lets bankTextsFit join
        // the lines again with single spaces.
        lines << label->text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Where a label's text is broken inside a formula (a line that ends or
// begins with a binary connective) or inside a quoted phrase (a line that
// ends with a quote still open).
QStringList brokenPieces(const QLabel *label)
{
    // The signs are compared with whole words, so a "v" standing alone counts as a connective
    // while a word that merely starts with v does not.
    static const QStringList connectives{"&", "v", "->", "<->"};
    const QStringList lines = shownLines(label);
    QStringList broken;
    int quotes = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString &next = lines[i + 1];
        quotes += int(line.count(u'"'));
        // Typographic quotes have a direction, so here each line is judged by itself: more opening
        // than closing signs means the phrase goes on after the break.
        const bool openQuote = quotes % 2 == 1 || line.count(QChar(0x201C)) > line.count(QChar(0x201D));
        // SectionSkipEmpty passes over the empty pieces that repeated spaces produce, so a real
        // word is compared with the connectives.
        const QString lastWord = line.section(u' ', -1, -1, QString::SectionSkipEmpty);
        const QString firstWord = next.section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (openQuote)
            broken << QStringLiteral("%1 breaks a quoted phrase after \"%2\"").arg(label->objectName(), line);
        if (connectives.contains(lastWord) || connectives.contains(firstWord))
            broken << QStringLiteral("%1 breaks a formula between \"%2\" and \"%3\"")
                          .arg(label->objectName(), line, next);
    }
    return broken;
}

struct Look {
    QRect place; // an empty size: only the top left corner binds
    int pixels;
    bool bold;
    bool italic;
    QColor colour;
};

} // namespace

// QtTest calls a slot ending in _data to fill the table for the slot of the same name, then runs
// that test once for each row. Each window test builds its own WindowFixture, so no row depends on
// what another one did.
class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void keyLook_data();
    void keyLook();
    void bankTextsFit_data();
    void bankTextsFit();
    void aboutBoxTextsFit();
};

void TestScreens::keyLook_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");
    const QColor black(Qt::black), red(255, 0, 0), blue(0, 0, 255), navy(0, 0, 128), maroon(128, 0, 0);
    // The values are matched to the columns by position, so their order here must follow the
    // addColumn calls above, and their types must be the ones QFETCH names in keyLook.
    const auto row = [](const char *screen, const char *name, QRect place, int pixels, bool bold, bool italic,
                        QColor colour) {
        QTest::addRow("%s %s", screen, name)
            << QString::fromLatin1(screen) << QString::fromLatin1(name) << place << pixels << bold << italic
            << colour;
    };
    // Positions within the parent (the client area or the panel).
    row("title", "LabelDozura", {8, 24, 0, 0}, 37, true, false, maroon);
    // Zero width and height make the rectangle empty, and keyLook then compares only the top left
    // corner. The size of such a label follows from its text and font, which other checks cover.
    row("title", "LabelDep", {195, 145, 0, 0}, 32, true, true, black);
    row("title", "Label21", {304, 288, 0, 0}, 16, true, true, red);
    row("title", "LabelLab", {264, 336, 0, 0}, 24, true, false, navy);
    row("title", "LabelProf", {485, 471, 0, 0}, 19, false, true, black);
    row("title", "Label16", {584, 512, 0, 0}, 13, false, false, black);
    // A full rectangle binds position and size: x 8, y 65, 289 wide, 24 high. The colour in the
    // rows of fields and buttons is there to fill the column, as keyLook compares colours for
    // labels only.
    row("registration", "EditNome", {8, 65, 289, 24}, 13, false, false, black);
    row("registration", "EditSobrenome", {8, 146, 289, 24}, 13, false, false, black);
    row("menu", "LBNome1", {32, 6, 0, 0}, 16, true, true, black);
    row("menu", "Label2", {24, 46, 0, 0}, 19, false, false, navy);
    // The sentential half of the menu starts at x 24 with red labels, the predicate half at x 368
    // with blue ones.
    row("menu", "LBCalSentMenu", {24, 86, 0, 0}, 19, true, false, red);
    row("menu", "LBCalPredMenu", {368, 86, 0, 0}, 19, true, false, blue);
    row("menu", "BTTraCS", {24, 118, 30, 20}, 16, true, false, black);
    row("menu", "LBTraCS", {64, 118, 0, 0}, 13, true, false, red);
    row("menu", "BTDemCP", {368, 182, 30, 20}, 16, true, false, black);
    row("menu", "LBDemCP", {408, 182, 0, 0}, 13, true, false, blue);
    row("closing", "LbSairNome", {24, 24, 0, 0}, 21, true, true, black);
    row("closing", "LbExerResolvidos", {24, 64, 0, 0}, 19, true, false, black);
    row("closing", "LbTempoSair", {24, 104, 0, 0}, 19, true, false, black);
}

void TestScreens::keyLook()
{
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);

    WindowFixture f;
    // The registration panel comes up only for a fresh record, so these rows need a start of their
    // own. The other rows begin with a registered student at the module menu.
    if (screen == u"registration") {
        f.putRecord(freshRecord());
        f.start();
    } else {
        f.startAtModuleMenu(dozura::test::cp("José"), dozura::test::cp("Conceição"));
        // The closing summary is filled and shown by quit(), so its rows have to go through it.
        // The title rows are read with the module menu open: isVisible asks whether a widget is
        // shown, not whether another one covers it.
        if (screen == u"closing")
            f.window->quit();
    }
    auto *w = f.window->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    // isHidden concerns the widget's own state, isVisible its ancestors too. With both checks a
    // failure tells a hidden widget from one whose panel is hidden.
    QVERIFY(!w->isHidden());
    QVERIFY(w->isVisible());
    if (place.isEmpty())
        QCOMPARE(w->pos(), place.topLeft());
    else
        QCOMPARE(w->geometry(), place);
    // QFontInfo describes the font really found for the request, so a substitute with another size
    // or weight fails here though the widget asked for the right one.
    const QFontInfo font(w->font());
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    if (qobject_cast<QLabel *>(w)) {
        QCOMPARE(w->palette().color(QPalette::WindowText), colour);
        QVERIFY(font.family() == u"Liberation Sans" || font.family() == u"DejaVu Sans");
    }
    // The parent is examined, not just the named widget, so each row also checks the texts of all
    // its neighbours.
    QCOMPARE(cutTexts(w->parentWidget()), QStringList());
}

// Four of the exercise types share PanelCSTE and its selector, so it is the button that tells
// their rows apart. The panel name also chooses which extra checks bankTextsFit makes.
void TestScreens::bankTextsFit_data()
{
    QTest::addColumn<QByteArray>("typeButton");
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<QByteArray>("selector");
    QTest::newRow("sentential translation") << QByteArray("BTTraCS") << QByteArray("PanelCSTE")
                                            << QByteArray("SpinCS1");
    QTest::newRow("sentential symbolization") << QByteArray("BTSimCS") << QByteArray("PanelCSTE")
                                              << QByteArray("SpinCS1");
    QTest::newRow("truth tables") << QByteArray("BTTabCS") << QByteArray("PnlTable") << QByteArray("SpinTb");
    QTest::newRow("sentential proofs") << QByteArray("BTDemCS") << QByteArray("PanelDem") << QByteArray("SpinDem");
    QTest::newRow("predicate translation") << QByteArray("BTTraCP") << QByteArray("PanelCSTE")
                                           << QByteArray("SpinCS1");
    QTest::newRow("predicate symbolization") << QByteArray("BTSimCP") << QByteArray("PanelCSTE")
                                             << QByteArray("SpinCS1");
    QTest::newRow("predicate proofs") << QByteArray("BTDemCP") << QByteArray("PanelDem") << QByteArray("SpinDem");
}

// The exercises of the banks the program ships, each presented in turn, for
// a student with a long first name who solved them all: every text in sight
// fits its label and its panel, the given lines of a proof stay clear of the
// justification column, and the chooser's marks fit.
void TestScreens::bankTextsFit()
{
    QFETCH(QByteArray, typeButton);
    QFETCH(QByteArray, panel);
    QFETCH(QByteArray, selector);

    WindowFixture f;
    for (const char *bank : {"CSTEEX", "CSSEEX", "CSTBEX", "CSDEEX", "CPTEEX", "CPSEEX", "CPDEEX"}) {
        const QString from = QStringLiteral(DOZURA_BANK_DIR "/%1.txt").arg(QLatin1String(bank));
        // QFile::copy does not overwrite, so this also fails if the fixture's folder already holds
        // a bank of that name.
        QVERIFY2(QFile::copy(from, QString::fromStdString(f.bankPath(std::string(bank) + ".txt"))),
                 qPrintable(from));
    }
    LineList record = dozura::test::registeredRecord(dozura::test::cp("Maria Conceição"), dozura::test::cp("Araújo"));
    // Slots 13 to 96 are 84 results, that is 7 exercise types with 12 exercises each. All are
    // filled, so that the chooser shows a mark at every exercise. RunClock counts seconds from 1
    // to 60, which makes 60 s a value that can occur.
    for (std::size_t slot = 13; slot <= 96; ++slot)
        record.setLine(slot, "1//12///59 min 60 s");
    f.putRecord(record);
    f.start();
    f.window->enterModuleMenu();
    QTest::mouseClick(f.find<QAbstractButton>(typeButton.constData()), Qt::LeftButton);
    QCOMPARE(f.user.texts(), QStringList());
    QCOMPARE(cutTexts(test::named<QFrame>(*f.window, "PnlChange")), QStringList());
    QTest::mouseClick(f.find<QAbstractButton>("BtnEx1"), Qt::LeftButton);

    auto *frame = f.find<QFrame>(panel.constData());
    auto *spin = f.find<QSpinBox>(selector.constData());
    QVERIFY(frame && spin);
    // Pinning the count keeps the loop honest: with a bank read only in part, the remaining
    // exercises would otherwise pass unnoticed.
    QCOMPARE(spin->maximum(), 12);
    for (int n = 1; n <= spin->maximum(); ++n) {
        spin->setValue(n);
        QCOMPARE(spin->value(), n);
        // The faults of one exercise are collected and reported together, so a single run lists
        // them all with their texts and sizes.
        QStringList cut = cutTexts(frame);
        if (panel == "PanelCSTE") {
            // With the answer log hidden the text takes the panel's width:
            // a line that fits it is not broken. With the log on show (a
            // wrong answer given) the text stays clear of it. Either way no
            // formula and no quoted phrase is broken, and the text stays
            // above the answer line.
            auto *answer = f.find<QLineEdit>("EditResCS");
            // The hidden state has to come first, since the wrong answer given in the second round
            // is what brings the log up.
            for (const bool logShown : {false, true}) {
                if (logShown) {
                    QTest::keyClicks(answer, QStringLiteral("x"));
                    QTest::keyClick(answer, Qt::Key_Return);
                    QVERIFY(test::named<QFrame>(*f.window, "PanelRend")->isVisible());
                    // The texts are laid out anew beside the log, so the check made before it
                    // appeared says nothing about them now.
                    cut << cutTexts(frame);
                }
                const QRect log = test::named<QFrame>(*f.window, "PanelRend")->geometry();
                const char *state = logShown ? " (log shown)" : "";
                for (const char *text : {"LbFra1", "LbFra2", "LbTra", "LbExp"}) {
                    const QLabel *l = f.find<QLabel>(text);
                    if (!l->isVisibleTo(frame) || l->text().isEmpty())
                        continue;
                    cut << brokenPieces(l);
                    if (logShown && l->geometry().intersects(log))
                        cut << QStringLiteral("%1 \"%2\" lies under the answer log").arg(text, l->text());
                    // A margin of 16 is kept at the right: in a panel 792 wide, a label at x 8 has
                    // 768 pixels. If the lines joined again need no more than that, the break was
                    // not necessary.
                    const int roomInPanel = frame->width() - 16 - l->x();
                    const QString whole = shownLines(l).join(u' ');
                    if (!logShown && shownLines(l).size() > 1
                        && l->fontMetrics().horizontalAdvance(whole) <= roomInPanel)
                        cut << QStringLiteral("%1 \"%2\" is broken though it fits the panel").arg(text, whole);
                    if (l->geometry().bottom() >= answer->y())
                        cut << QStringLiteral("%1 \"%2\" runs into the answer line%3").arg(text, l->text(), state);
                }
                for (const auto &[upper, lower] : {std::pair{"LbFra1", "LbFra2"}, std::pair{"LbFra2", "LbTra"},
                                                   std::pair{"LbTra", "LbExp"}}) {
                    const QLabel *a = f.find<QLabel>(upper), *b = f.find<QLabel>(lower);
                    if (a->isVisibleTo(frame) && b->isVisibleTo(frame) && a->geometry().bottom() >= b->y())
                        cut << QStringLiteral("%1 runs into %2%3").arg(upper, lower, state);
                }
            }
            // The wrong answer may bring messages of its own. They are dropped here, so that the
            // check after the loop sees only unexpected ones.
            f.user.clear();
        }
        if (panel == "PanelDem") {
            const int justification = f.find<QLabel>("LbJus1")->x();
            for (const char *given : {"LbEta1", "LbEta2", "LbEta3"}) {
                const QLabel *l = f.find<QLabel>(given);
                // The bound keeps a gap before the column: with the justifications at x 500, a
                // given line may reach pixel 495 and fails from 496 on.
                if (l->isVisibleTo(frame) && l->geometry().right() >= justification - 4)
                    cut << QStringLiteral("%1 \"%2\" runs into the justifications").arg(given, l->text());
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("exercise %1: ").arg(n) + cut.join(QStringLiteral("; "))));
    }
    QCOMPARE(f.user.texts(), QStringList());
}

// The About box with the deployment's texts: nothing cut, nothing over the
// picture beside the texts.
void TestScreens::aboutBoxTextsFit()
{
    AboutBox box;
    // Showing the box lets Qt polish the widgets and settle their layout, so the sizes read below
    // are the final ones.
    box.show();
    QCOMPARE(cutTexts(test::named<QFrame>(box, "Panel1")), QStringList());
    const QRect picture = test::named<QLabel>(box, "Image1")->geometry();
    for (const QLabel *l : test::named<QFrame>(box, "Panel1")->findChildren<QLabel *>())
        if (l != test::named<QLabel>(box, "Image1"))
            QVERIFY2(!l->geometry().intersects(picture), qPrintable(l->objectName()));
}

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
