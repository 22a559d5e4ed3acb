// The module menu, the opening of the seven exercise types, the exercise
// chooser and the ways back to the module menu, on the real window.

#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "shell/textedge.h"
#include "rules/chooser.h"
#include "rules/exercisetypes.h"
#include "storage/cp1252.h"
#include "tests/support/banks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::cp;
using dozura::test::WindowFixture;
using dozura::test::click;
using dozura::test::focused;

namespace {

// WindowText is the palette role a QLabel draws its text with, so the tests below can check a
// caption's colour from the palette, without looking at painted pixels.
QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}

// The widget found is read at once, so the name must be the object name of a QLabel in the window;
// a frame or a button of that name does not serve.
QString text(const WindowFixture &f, const char *name)
{
    return f.find<QLabel>(name)->text();
}

// isHidden() tells whether the frame itself was hidden, whatever its parents do, while isVisible()
// also needs its ancestors on show. A frame that counts as shown here may therefore lie covered by
// another one, as the exercise panel does under the chooser.
bool shown(const WindowFixture &f, const char *frame)
{
    return !f.find<QFrame>(frame)->isHidden();
}

// The four translation and symbolization banks, full.
void writeSentenceBanks(const WindowFixture &f)
{
    // Twelve records give each of the chooser's twelve buttons an exercise of its own. A test that
    // wants another size writes that one file again after this call.
    f.writeBank("CSTEEX.txt", test::translationBank(12));
    f.writeBank("CPTEEX.txt", test::translationBank(12));
    f.writeBank("CSSEEX.txt", test::symbolizationBank(12));
    f.writeBank("CPSEEX.txt", test::symbolizationBank(12));
}

// Counted wrong checks on the exercise on show, their messages dropped.
void wrongChecks(WindowFixture &f, int checks)
{
    // The answers go straight to the session, not through the answer line and its button, so
    // attempts can be counted while the chooser still covers the panel. A type must be open and an
    // exercise presented before the call.
    for (int i = 0; i < checks; ++i)
        f.window->session().check(SentenceAnswer{{"errada", {}}});
    // Emptied so that a later look at f.user finds the messages of the step under test and not
    // those of these checks.
    f.user.clear();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills a
// table, and the slot of the same name without that ending runs once for each row, fetching the
// columns by name. QVERIFY and QCOMPARE leave the function they stand in at the first failure, so
// later steps may build on earlier checks. The tests that need the window make a WindowFixture as
// a local variable, so no window is handed from one test to the next.
class TestModuleMenu : public QObject {
    Q_OBJECT
private slots:
    void selectorMaximumRounding_data();
    void selectorMaximumRounding();
    void chooserLabelsFromSlots();
    void moduleMenuLook();
    void openEachType_data();
    void openEachType();
    void openTypeOfTheWindow_data();
    void openTypeOfTheWindow();
    void selectorMaximumOfBanks_data();
    void selectorMaximumOfBanks();
    void emptyAndOversizedBanks();
    void failedLoadThenMenu();
    void chooserButtons();
    void chooserLook();
    void menuCommand();
    void reopeningPresentsExerciseOneAgain();
};

void TestModuleMenu::selectorMaximumRounding_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("bounded");
    QTest::newRow("420/35") << 420 << 35 << 12 << 12;
    QTest::newRow("419/35") << 419 << 35 << 12 << 12;
    QTest::newRow("402/35") << 402 << 35 << 11 << 11;
    QTest::newRow("120/10") << 120 << 10 << 12 << 12;
    QTest::newRow("125/10 half to even 12") << 125 << 10 << 12 << 12;
    QTest::newRow("115/10 half to even 12") << 115 << 10 << 12 << 12;
    QTest::newRow("105/10 half to even 10") << 105 << 10 << 10 << 10;
    QTest::newRow("132/11") << 132 << 11 << 12 << 12;
    QTest::newRow("150/12 half to even 12") << 150 << 12 << 12 << 12;
    QTest::newRow("126/12") << 126 << 12 << 10 << 10;
    // The last two rows separate the two functions. The plain maximum is 0 for an empty bank and
    // 15 for fifteen records; the bounded one is held between 1 and 12, so a selector that starts
    // at 1 has a value to hold and does not pass the chooser's last button.
    QTest::newRow("no lines") << 0 << 35 << 0 << 1;
    QTest::newRow("fifteen records") << 150 << 10 << 15 << 12;
}

void TestModuleMenu::selectorMaximumRounding()
{
    QFETCH(int, lines);
    QFETCH(int, size);
    QFETCH(int, maximum);
    QFETCH(int, bounded);
    QCOMPARE(selectorMaximum(std::size_t(lines), std::size_t(size)), maximum);
    QCOMPARE(boundedSelectorMaximum(std::size_t(lines), std::size_t(size)), bounded);
}

void TestModuleMenu::chooserLabelsFromSlots()
{
    LineList record = test::registeredRecord("Ana", "Lima");
    const ExerciseType &type = exerciseType(TypeId::CpSymbolization); // slots 73 to 84
    record.setLine(72 + 4, "1//2///0 min 5 s");
    record.setLine(72 + 5, "");
    record.setLine(72 + 6, "1");
    record.setLine(72 + 7, "2//1///0 min 1 s");
    record.setLine(60 + 4, "1//1///0 min 1 s"); // another type's slot
    const auto labels = ChooserLabels(record, type);
    QCOMPARE(labels[3], cp("Exercício 4 - já resolvido"));
    QCOMPARE(labels[4], cp("Exercício 5"));
    QCOMPARE(labels[5], cp("Exercício 6 - já resolvido"));
    QCOMPARE(labels[6], cp("Exercício 7"));
    QCOMPARE(labels[0], cp("Exercício 1"));
    QCOMPARE(labels[11], cp("Exercício 12"));
    QCOMPARE(ChooserLabel(12, true), cp("Exercício 12 - já resolvido"));

    // A record too short to hold the slots shows them all as not solved.
    const auto shortLabels = ChooserLabels(LineList({"", "Ana", "Lima"}), type);
    for (int n = 1; n <= 12; ++n)
        QCOMPARE(shortLabels[std::size_t(n - 1)], ChooserLabel(n, false));
}

void TestModuleMenu::moduleMenuLook()
{
    WindowFixture f;
    f.startAtModuleMenu();
    QVERIFY(shown(f, "PanelPrincipal"));
    QCOMPARE(text(f, "Label2"), QString::fromUtf8("Escolha o tipo de exercício que deseja resolver:"));
    QCOMPARE(textColour(f.find<QLabel>("Label2")), QColor(0, 0, 128));
    QCOMPARE(f.find<QLabel>("Label2")->pos(), QPoint(24, 46));
    QCOMPARE(f.find<QLabel>("Label2")->font().pixelSize(), 19);
    QCOMPARE(text(f, "LBCalSentMenu"), QString::fromUtf8("Cálculo Sentencial"));
    QCOMPARE(textColour(f.find<QLabel>("LBCalSentMenu")), QColor(Qt::red));
    QCOMPARE(text(f, "LBCalPredMenu"), QString::fromUtf8("Cálculo de Predicados"));
    QCOMPARE(textColour(f.find<QLabel>("LBCalPredMenu")), QColor(Qt::blue));
    QCOMPARE(f.find<QLabel>("LBCalPredMenu")->pos(), QPoint(368, 86));

    struct Row {
        const char *button, *label, *caption;
        QPoint at;
        QColor colour;
    };
    // The sentential rows are red at x 24 and the predicate rows blue at x 368, both going down in
    // steps of 32 pixels from y 118. Three captions occur in both modules, so the object names,
    // not the texts, tell the rows apart.
    const Row rows[] = {
        {"BTTraCS", "LBTraCS", "Tradução de Expressões", {24, 118}, Qt::red},
        {"BTSimCS", "LBSimCS", "Simbolização de Expressões", {24, 150}, Qt::red},
        {"BTTabCS", "LBTabCS", "Construção de Tabelas", {24, 182}, Qt::red},
        {"BTDemCS", "LBDemCS", "Demonstrações", {24, 214}, Qt::red},
        {"BTTraCP", "LBTraCP", "Tradução de Expressões", {368, 118}, Qt::blue},
        {"BTSimCP", "LBSimCP", "Simbolização de Expressões", {368, 150}, Qt::blue},
        {"BTDemCP", "LBDemCP", "Demonstrações", {368, 182}, Qt::blue},
    };
    for (const Row &r : rows) {
        QPushButton *b = f.find<QPushButton>(r.button);
        QVERIFY2(b, r.button);
        QCOMPARE(b->parentWidget(), test::named<QFrame>(*f.window, "PanelPrincipal"));
        QCOMPARE(b->geometry(), QRect(r.at, QSize(30, 20)));
        QCOMPARE(b->text(), QString(QChar(0x03A6)));
        QVERIFY(b->font().bold());
        QCOMPARE(b->font().pixelSize(), 16);
        // Asks whether the button's own font has the letter. Without it Qt would take the letter
        // from some other font or draw an empty box, and the text comparison above would not
        // notice.
        QVERIFY(QFontMetrics(b->font()).inFont(QChar(0x03A6)));
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        QLabel *l = f.find<QLabel>(r.label);
        QCOMPARE(l->text(), QString::fromUtf8(r.caption));
        // The label starts 40 pixels to the right of the button's corner, which leaves 10 pixels
        // free after the button's width of 30: for BTTraCS at x 24 the label is at x 64.
        QCOMPARE(l->pos(), r.at + QPoint(40, 0));
        QCOMPARE(textColour(l), r.colour);
        QVERIFY(l->font().bold());
        QCOMPARE(l->font().pixelSize(), 13);
    }
}

void TestModuleMenu::openEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("moduleLabel");
    QTest::addColumn<QString>("titleLabel");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("bankLines");
    QTest::addColumn<int>("maximum");
    struct Row {
        TypeId type;
        const char *button, *panel, *moduleLabel, *titleLabel, *selector;
    };
    // Four types share PanelCSTE and two share PanelDem, so captions, colours and selector range
    // left by one type must be set again when another one opens on the same panel.
    const Row rows[] = {
        {TypeId::CsTranslation, "BTTraCS", "PanelCSTE", "LbTitTipo", "LbTitExer", "SpinCS1"},
        {TypeId::CsSymbolization, "BTSimCS", "PanelCSTE", "LbTitTipo", "LbTitExer", "SpinCS1"},
        {TypeId::CsTruthTable, "BTTabCS", "PnlTable", "LbTitTipoTb", "LbTitExerTb", "SpinTb"},
        {TypeId::CsProof, "BTDemCS", "PanelDem", "LbTipoDem", "LbTitDem", "SpinDem"},
        {TypeId::CpTranslation, "BTTraCP", "PanelCSTE", "LbTitTipo", "LbTitExer", "SpinCS1"},
        {TypeId::CpSymbolization, "BTSimCP", "PanelCSTE", "LbTitTipo", "LbTitExer", "SpinCS1"},
        {TypeId::CpProof, "BTDemCP", "PanelDem", "LbTipoDem", "LbTitDem", "SpinDem"},
    };
    // Banks of eleven records (so that the maximum shows the record size).
    for (const Row &r : rows) {
        const ExerciseType &t = exerciseType(r.type);
        // Eleven is one below the cap of twelve, so a wrong record size shows up. With records of
        // 35 lines the bank has 385 lines; counted in records of 10 they would make 38.5, and the
        // cap would turn that into 12 instead of 11.
        QTest::newRow(r.button) << int(r.type) << QString::fromLatin1(r.button) << QString::fromLatin1(r.panel)
                                << QString::fromLatin1(r.moduleLabel) << QString::fromLatin1(r.titleLabel)
                                << QString::fromLatin1(r.selector) << int(t.recordSize * 11) << 11;
    }
}

void TestModuleMenu::openEachType()
{
    QFETCH(int, type);
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QFETCH(QString, moduleLabel);
    QFETCH(QString, titleLabel);
    QFETCH(QString, selector);
    QFETCH(int, bankLines);
    QFETCH(int, maximum);
    // The type travels through the table as its enum number and serves here as an index, so
    // exerciseTypes() must list the types in the order of TypeId. Otherwise the button clicked and
    // the type it is compared with would differ.
    const ExerciseType &t = exerciseTypes()[std::size_t(type)];

    WindowFixture f;
    LineList record = test::registeredRecord("Ana", "Lima");
    // The results are in the record before the window starts. Exercise 2 and the last one, 12, are
    // solved, and exercise 1 is left open so that the chooser must show a plain label as well as
    // marked ones.
    record.setLine(t.slotOf(2), "1//4///1 min 3 s");
    record.setLine(t.slotOf(12), "1//1///0 min 9 s");
    f.putRecord(record);
    f.start();
    f.window->enterModuleMenu();
    // Checks counted on a translation exercise opened before.
    f.writeBank("CSTEEX.txt", test::translationBank(1));
    f.window->session().open(TypeId::CsTranslation);
    f.window->session().present(1);
    wrongChecks(f, 3);
    QCOMPARE(f.window->session().AttemptCount(), 3);
    // Written after the earlier opening, because for BTTraCS both calls write CSTEEX.txt: the
    // session still holds the bank of one record, and the click has to read the file again to find
    // eleven.
    f.writeBank(t.bankFile, test::linesBank(bankLines));
    // With five seconds on the clock and three attempts counted, the zeros checked after the click
    // prove a reset and not merely an unused session.
    f.tickClock(5);

    click(f, button.toLatin1().constData());
    // The bank was read (the engines of tables and proofs may say what they
    // make of these lines).
    for (const QString &message : f.user.texts())
        QVERIFY2(!message.startsWith(u"Cannot"), qPrintable(message));
    const bool sentences = t.kind == Kind::Translation || t.kind == Kind::Symbolization;
    if (sentences)
        QVERIFY(f.user.messages.empty());
    const ExerciseSession &session = f.window->session();
    QCOMPARE(session.openType(), std::optional<TypeId>(t.id));
    QCOMPARE(session.ExMemo().count(), std::size_t(bankLines));
    QCOMPARE(session.AttemptCount(), 0);
    QCOMPARE(session.clock().seconds, 0);

    // The chooser over the whole window, with the captions and the marks.
    QFrame *chooser = test::named<QFrame>(*f.window, "PnlChange");
    QVERIFY(chooser);
    QVERIFY(!chooser->isHidden());
    QCOMPARE(chooser->geometry(), f.window->centralWidget()->rect());
    const QColor colour = t.colour == Colour::Red ? QColor(Qt::red) : QColor(Qt::blue);
    QCOMPARE(text(f, "LbMod1"), toQt(t.moduleCaption));
    QCOMPARE(text(f, "LbType1"), toQt(t.chooserCaption));
    QCOMPARE(textColour(f.find<QLabel>("LbMod1")), colour);
    QCOMPARE(textColour(f.find<QLabel>("LbType1")), colour);
    QCOMPARE(text(f, "LbEx1"), QString::fromUtf8("Exercício 1"));
    QCOMPARE(text(f, "LbEx2"), QString::fromUtf8("Exercício 2 - já resolvido"));
    QCOMPARE(text(f, "LbEx12"), QString::fromUtf8("Exercício 12 - já resolvido"));

    // The exercise panel under it, titled, with its selector's range; the
    // other exercise panels hidden.
    auto *shownPanel = f.window->findChild<QFrame *>(panel);
    QVERIFY(shownPanel);
    QVERIFY(!shownPanel->isHidden());
    for (const char *other : {"PanelCSTE", "PnlTable", "PanelDem"}) {
        if (panel != QLatin1String(other))
            QVERIFY(test::named<QFrame>(*f.window, other)->isHidden());
    }
    // Searched for inside the panel and not in the whole window, so a label or selector of the
    // right name on another panel does not pass.
    auto *shownModule = shownPanel->findChild<QLabel *>(moduleLabel);
    auto *shownTitle = shownPanel->findChild<QLabel *>(titleLabel);
    auto *shownSelector = shownPanel->findChild<QSpinBox *>(selector);
    QVERIFY(shownModule && shownTitle && shownSelector);
    QCOMPARE(shownModule->text(), toQt(t.moduleCaption));
    QCOMPARE(textColour(shownModule), colour);
    QCOMPARE(shownTitle->text(), toQt(t.panelTitle));
    QCOMPARE(textColour(shownTitle), colour);
    QCOMPARE(shownSelector->minimum(), 1);
    QCOMPARE(shownSelector->maximum(), maximum);
    QCOMPARE(shownSelector->value(), 1);

    // The preparation of the panel for the type.
    switch (t.kind) {
    case Kind::Translation:
    case Kind::Symbolization: {
        // Translation and symbolization share the panel, so an opening has to hide these three
        // labels for the one as surely as it shows them for the other.
        const bool symbolization = t.kind == Kind::Symbolization;
        QCOMPARE(f.find<QLabel>("LBConven")->isHidden(), !symbolization);
        QCOMPARE(f.find<QLabel>("LbTra")->isHidden(), !symbolization);
        QCOMPARE(f.find<QLabel>("LbExp")->isHidden(), !symbolization);
        if (symbolization)
            QCOMPARE(f.find<QLabel>("LbExp")->x(), 96);
        break;
    }
    case Kind::Proof: {
        auto *eta = f.find<QLineEdit>("EditEtaCP");
        auto *justification = f.find<QLineEdit>("EditJusCP");
        QVERIFY(eta && justification);
        // The proof panel serves both modules as well: these two edit lines are hidden for the
        // sentential one and shown for the predicate one.
        QCOMPARE(eta->isHidden(), t.module == Module::Sentential);
        QCOMPARE(justification->isHidden(), t.module == Module::Sentential);
        if (t.module == Module::Predicate)
            QCOMPARE(text(f, "LbEta3"), QStringLiteral("3."));
        break;
    }
    // PnlTable serves a single type, so there is no switching between types to check.
    case Kind::TruthTable:
        break;
    }
}

void TestModuleMenu::openTypeOfTheWindow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("panel");
    QTest::newRow("CS translation") << int(TypeId::CsTranslation) << "PanelCSTE";
    QTest::newRow("CS symbolization") << int(TypeId::CsSymbolization) << "PanelCSTE";
    QTest::newRow("CS truth table") << int(TypeId::CsTruthTable) << "PnlTable";
    QTest::newRow("CS proof") << int(TypeId::CsProof) << "PanelDem";
    QTest::newRow("CP translation") << int(TypeId::CpTranslation) << "PanelCSTE";
    QTest::newRow("CP symbolization") << int(TypeId::CpSymbolization) << "PanelCSTE";
    QTest::newRow("CP proof") << int(TypeId::CpProof) << "PanelDem";
}

// The window's typed opening: the type as from its button, from whatever
// screen is open, at its chooser or at an exercise; none for a bank that
// cannot be read.
void TestModuleMenu::openTypeOfTheWindow()
{
    QFETCH(int, type);
    QFETCH(QString, panel);
    const ExerciseType &t = exerciseTypes()[std::size_t(type)];
    WindowFixture f;
    f.startAtModuleMenu();
    // No bank has been written yet, so this opening must fail: it returns null and leaves exactly
    // one message. Writing the bank any earlier would take the failing case away.
    QVERIFY(!f.window->openType(t.id, 3));
    QCOMPARE(f.user.messages.size(), std::size_t(1));
    f.writeBank(t.bankFile, test::linesBank(int(t.recordSize * 11)));

    // Twice, the second time over the exercise the first opened.
    for (int round = 0; round < 2; ++round) {
        QWidget *shown = f.window->openType(t.id, 3);
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), panel);
        // isVisible() also requires the panel's parents to be on show, which the isHidden() used
        // elsewhere would not reveal.
        QVERIFY(shown->isVisible());
        QVERIFY(test::named<QFrame>(*f.window, "PnlChange")->isHidden());
        QCOMPARE(f.window->session().openType(), std::optional<TypeId>(t.id));
        auto *selector = shown->findChild<QSpinBox *>();
        QVERIFY(selector);
        QCOMPARE(selector->value(), 3);
        QCOMPARE(selector->maximum(), 11);
    }
    // Without an exercise: the chooser over the panel, exercise 1 presented.
    QWidget *shown = f.window->openType(t.id);
    QVERIFY(shown);
    QVERIFY(test::named<QFrame>(*f.window, "PnlChange")->isVisible());
    QCOMPARE(shown->findChild<QSpinBox *>()->value(), 1);
}

// The same rounding again, now by way of a bank file, a click and the selector, with both modules
// in use: 105 lines of symbolization make 10.5 records and a selector that ends at 10.
void TestModuleMenu::selectorMaximumOfBanks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("maximum");
    QTest::newRow("translation 420") << "BTTraCS" << 420 << 12;
    QTest::newRow("translation 419") << "BTTraCP" << 419 << 12;
    QTest::newRow("translation 402") << "BTTraCS" << 402 << 11;
    QTest::newRow("symbolization 125") << "BTSimCS" << 125 << 12;
    QTest::newRow("symbolization 115") << "BTSimCP" << 115 << 12;
    QTest::newRow("symbolization 105") << "BTSimCS" << 105 << 10;
}

void TestModuleMenu::selectorMaximumOfBanks()
{
    QFETCH(QString, button);
    QFETCH(int, lines);
    QFETCH(int, maximum);
    WindowFixture f;
    f.startAtModuleMenu();
    const bool translation = button.startsWith(u"BTTra");
    const bool sentential = button.endsWith(u"CS");
    // The file name follows from the button's name: BTTraCP starts with BTTra and does not end in
    // CS, which gives CPTEEX.txt, while BTSimCS gives CSSEEX.txt.
    const std::string bank = std::string(sentential ? "CS" : "CP") + (translation ? "TEEX.txt" : "SEEX.txt");
    f.writeBank(bank, test::linesBank(lines));
    click(f, button.toLatin1().constData());
    QCOMPARE(f.find<QSpinBox>("SpinCS1")->maximum(), maximum);
}

void TestModuleMenu::emptyAndOversizedBanks()
{
    WindowFixture f;
    f.startAtModuleMenu();
    // Fifteen records: exercises 1 to 12 only.
    f.writeBank("CSSEEX.txt", test::symbolizationBank(15));
    click(f, "BTSimCS");
    QCOMPARE(f.find<QSpinBox>("SpinCS1")->maximum(), 12);
    // The last button must lead to the twelfth record and not to the last of the fifteen, which
    // the number in the sentence shows.
    click(f, "BtnEx12");
    QCOMPARE(text(f, "LbFra1"), QStringLiteral("P: chove 12"));
    click(f, "BtCSTESair");

    // No lines: exercise 1 only, with empty texts, and no answer is taken.
    f.writeBank("CSSEEX.txt", LineList());
    click(f, "BTSimCS");
    QVERIFY(f.user.messages.empty());
    // Zero records would make a range from 1 to 0, so the lower bound keeps the maximum at 1 and
    // exercise 1 can still be opened.
    QCOMPARE(f.find<QSpinBox>("SpinCS1")->maximum(), 1);
    click(f, "BtnEx1");
    for (const char *name : {"LbFra1", "LbFra2", "LbTra", "LbExp"})
        QCOMPARE(text(f, name), QString());
    QCOMPARE(text(f, "LbTENome"), QStringLiteral("Ana,"));
    // An empty record gives nothing an answer could match, so typed text gets the same refusal as
    // a wrong answer in a full bank.
    QTest::keyClicks(f.find<QLineEdit>("EditResCS"), QStringLiteral("P > Q"));
    click(f, "BtOKTE");
    QCOMPARE(f.user.texts(), QStringList{QString::fromUtf8("Sua resposta não está correta. Tente outra vez.")});
}

void TestModuleMenu::failedLoadThenMenu()
{
    WindowFixture f;
    LineList record = test::registeredRecord("Ana", "Lima");
    record.setLine(60 + 3, "1//1///0 min 4 s");
    f.putRecord(record);
    f.start();
    f.window->enterModuleMenu();
    // A type opened before, on exercise 3 of a bank of ten.
    f.writeBank("CSTEEX.txt", test::translationBank(10));
    click(f, "BTTraCS");
    // This leaves the selector with the range 1 to 10 and the value 3, the two numbers the failed
    // opening further down must leave as they are.
    click(f, "BtnEx3");
    click(f, "BtCSTESair");
    QSpinBox *spin = f.find<QSpinBox>("SpinCS1");
    QCOMPARE(spin->maximum(), 10);

    click(f, "BTTraCP"); // CPTEEX.txt is missing
    QCOMPARE(f.user.texts(), QStringList{QStringLiteral("Cannot open file CPTEEX.txt")});
    // The chooser stays with the type's captions and marks over the panel.
    QVERIFY(shown(f, "PnlChange"));
    QVERIFY(shown(f, "PanelCSTE"));
    QCOMPARE(text(f, "LbMod1"), QString::fromUtf8("Cálculo de Predicados"));
    QCOMPARE(text(f, "LbEx3"), QString::fromUtf8("Exercício 3 - já resolvido"));
    QCOMPARE(text(f, "LbTitTipo"), QString::fromUtf8("Cálculo de Predicados"));
    // The failed opening empties the bank in memory but does not touch the selector, whose range
    // and value still come from the ten records read before.
    QVERIFY(f.window->session().ExMemo().empty());
    QCOMPARE(spin->maximum(), 10);
    QCOMPARE(spin->value(), 3);

    // Exercise 3 shows nothing of the bank read before, and takes no answer.
    click(f, "BtnEx3");
    // The selector stood at 3 already, so choosing 3 changes no value; the sentence of the other
    // module's exercise 3 must be gone all the same.
    QCOMPARE(text(f, "LbFra1"), QString());
    f.user.clear();
    QTest::keyClicks(f.find<QLineEdit>("EditResCS"), QStringLiteral("resposta 3"));
    click(f, "BtOKTE");
    QCOMPARE(f.user.texts(), QStringList{QString::fromUtf8("Sua resposta não está correta. Tente outra vez.")});

    // Opening it again and leaving with the chooser's "Menu".
    f.user.clear();
    click(f, "BtCSTESair");
    click(f, "BTTraCP");
    QCOMPARE(f.user.messages.size(), std::size_t(1));
    click(f, "BtnSairChange");
    QVERIFY(!shown(f, "PnlChange"));
    QVERIFY(!shown(f, "PanelCSTE"));
    QVERIFY(shown(f, "PanelPrincipal"));
    QVERIFY(f.find<QPushButton>("BTTraCS")->isVisible());
}

void TestModuleMenu::chooserButtons()
{
    WindowFixture f;
    f.startAtModuleMenu();
    writeSentenceBanks(f);
    // Replaces the twelve records just written, so that button 12 points beyond the end of the
    // bank. The order matters: the other way round the bank would have twelve again.
    f.writeBank("CSSEEX.txt", test::symbolizationBank(10));

    // Exercise 1 right after the opening: the count and the clock run on.
    click(f, "BTSimCS");
    wrongChecks(f, 2);
    f.tickClock(3);
    click(f, "BtnEx1");
    // The opening has already presented exercise 1 under the chooser, so choosing 1 just uncovers
    // it. Presenting it a second time would set the two attempts and the three seconds back to 0.
    QCOMPARE(f.window->session().AttemptCount(), 2);
    QCOMPARE(f.window->session().clock().seconds, 3);
    QVERIFY(!shown(f, "PnlChange"));
    QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("EditResCS"));

    // Exercise 5 is presented afresh.
    click(f, "BtnSairChange");
    click(f, "BTSimCS");
    // Three seconds pass under the chooser first, so the 0 checked below shows that choosing
    // exercise 5 restarted the clock.
    f.tickClock(3);
    click(f, "BtnEx5");
    QCOMPARE(f.find<QSpinBox>("SpinCS1")->value(), 5);
    QCOMPARE(text(f, "LbFra1"), QStringLiteral("P: chove 5"));
    QCOMPARE(text(f, "LbExp"), QStringLiteral("exp 5"));
    QCOMPARE(f.window->session().clock().seconds, 0);
    QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("EditResCS"));

    // A number above the bank's ten exercises presents exercise 10.
    click(f, "BtnSairChange");
    click(f, "BTSimCS");
    click(f, "BtnEx12");
    QCOMPARE(f.find<QSpinBox>("SpinCS1")->value(), 10);
    QCOMPARE(text(f, "LbFra1"), QStringLiteral("P: chove 10"));
    QVERIFY(f.user.messages.empty());
}

void TestModuleMenu::chooserLook()
{
    WindowFixture f;
    f.startAtModuleMenu();
    writeSentenceBanks(f);
    click(f, "BTTraCP");
    QFrame *chooser = test::named<QFrame>(*f.window, "PnlChange");
    QCOMPARE(chooser->palette().color(QPalette::Window), QColor(255, 255, 225));
    QCOMPARE(f.find<QLabel>("LbMod1")->pos(), QPoint(40, 40));
    QCOMPARE(f.find<QLabel>("LbMod1")->font().pixelSize(), 27);
    QCOMPARE(f.find<QLabel>("LbType1")->pos(), QPoint(40, 104));
    QCOMPARE(f.find<QLabel>("LbType1")->font().pixelSize(), 24);
    for (int n = 1; n <= 12; ++n) {
        const QByteArray b = "BtnEx" + QByteArray::number(n), l = "LbEx" + QByteArray::number(n);
        QPushButton *button = f.find<QPushButton>(b.constData());
        QCOMPARE(button->parentWidget(), chooser);
        // Two columns of six. n = 6 ends the left column at row 5, y 396; n = 8 is row 1 of the
        // right one, so its button is at x 377, y 236 and its label at x 440.
        const int row = (n - 1) % 6;
        QCOMPARE(button->geometry(), QRect(n <= 6 ? 40 : 377, 196 + 40 * row, 37, 25));
        QCOMPARE(button->text(), QString(QChar(0x03A6)));
        QCOMPARE(button->font().pixelSize(), 19);
        QVERIFY(button->font().bold());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(f.find<QLabel>(l.constData())->x(), n <= 6 ? 96 : 440);
    }
    QLabel *image = f.find<QLabel>("Image1");
    QCOMPARE(image->geometry(), QRect(632, 64, 104, 138));
    // The picture has the very size of its label, so it is neither cut off nor surrounded by empty
    // space.
    QCOMPARE(image->pixmap().size(), QSize(104, 138));
    QPushButton *menu = f.find<QPushButton>("BtnSairChange");
    QCOMPARE(menu->geometry(), QRect(632, 440, 73, 33));
    QCOMPARE(menu->text(), QStringLiteral("Menu"));
    // The keyboard rests on the chooser, not on the answer line under it.
    QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("BtnEx1"));
}

void TestModuleMenu::menuCommand()
{
    WindowFixture f;
    f.putRecord(test::registeredRecord("Ana", "Lima"));
    f.start();
    writeSentenceBanks(f);
    // On the title screen: nothing.
    test::named<QAction>(*f.window, "Menu1")->trigger();
    QVERIFY(!shown(f, "PanelPrincipal"));

    f.window->enterModuleMenu();
    // A marker text: finding it unchanged after the command shows that nothing ran on the module
    // menu, and finding the usual greeting in its place later shows that the way back did run.
    f.window->setGreeting("Oi");
    // On the module menu: nothing.
    test::named<QAction>(*f.window, "Menu1")->trigger();
    QVERIFY(shown(f, "PanelPrincipal"));
    QCOMPARE(test::named<QLabel>(*f.window, "LBNome1")->text(), QStringLiteral("Oi"));

    // Right after an opening both the chooser and the panel close, and the
    // panel's "Menu" empties the bank and greets again.
    click(f, "BTTraCS");
    QVERIFY(shown(f, "PnlChange") && shown(f, "PanelCSTE"));
    test::named<QAction>(*f.window, "Menu1")->trigger();
    QVERIFY(!shown(f, "PnlChange"));
    QVERIFY(!shown(f, "PanelCSTE"));
    QVERIFY(f.window->session().ExMemo().empty());
    QCOMPARE(test::named<QLabel>(*f.window, "LBNome1")->text(), QString::fromUtf8("Olá, Ana,"));
    QCOMPARE(text(f, "LbMod1"), QString::fromUtf8("Cálculo Sentencial")); // captions stay

    // The chooser's "Menu" keeps the bank.
    click(f, "BTSimCP");
    click(f, "BtnSairChange");
    QVERIFY(!shown(f, "PnlChange") && !shown(f, "PanelCSTE"));
    // Twelve records of ten lines are still in memory after this way out, whereas the menu command
    // above left the bank empty.
    QCOMPARE(f.window->session().ExMemo().count(), std::size_t(120));
}

void TestModuleMenu::reopeningPresentsExerciseOneAgain()
{
    WindowFixture f;
    f.startAtModuleMenu();
    writeSentenceBanks(f);
    click(f, "BTTraCS");
    click(f, "BtnEx4");
    click(f, "BtnSairChange");
    click(f, "BTTraCS");
    QCOMPARE(f.find<QSpinBox>("SpinCS1")->value(), 1);
    QCOMPARE(text(f, "LbFra1"), QStringLiteral("Frase 1 & companhia"));
    QCOMPARE(text(f, "LbTENome"), QStringLiteral("Ana,"));

    // Even when the selector already held 1: a solve of exercise 1 recorded
    // meanwhile is shown at the next opening.
    click(f, "BtnSairChange");
    f.window->run().recordSolve(13, "1//1///0 min 2 s");
    click(f, "BTTraCS");
    QCOMPARE(f.find<QSpinBox>("SpinCS1")->value(), 1);
    QCOMPARE(text(f, "LbTENome"), QString::fromUtf8("Ana, este exercício já foi resolvido."));
    QCOMPARE(text(f, "LbEx1"), QString::fromUtf8("Exercício 1 - já resolvido"));
}

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included after the class;
// without it the linker would miss the class's meta-object.
DOZURA_TEST_MAIN(TestModuleMenu)
#include "test_modulemenu.moc"
