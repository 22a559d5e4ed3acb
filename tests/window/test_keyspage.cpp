// The keys page of the help, row by row: every key it names does what the
// row says, pressed as the keyboard sends it (to the window, which hands it
// to the control that has the focus) in the real windows. A row the page
// gains without a check here fails, as a check whose row is gone does.

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextDocumentFragment>

#include <functional>
#include <map>

#include <QPagedPaintDevice>

#include "rules/reports/reportcontents.h"
#include "storage/cp1252.h"
#include "screens/reports/previewwindow.h"
#include "screens/reports/reportpageview.h"
#include "screens/reports/reportprinter.h"
#include "shell/messagebox.h"
#include "window/aboutbox.h"
#include "window/helpwindow.h"
#include "tests/support/banks.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using namespace dozura::test;

namespace {

// The rows of the page's three tables: "section|key" and, for the screens'
// table, "telas|where|key", as plain text.
QStringList pageRows()
{
    // A page that does not open gives no rows, and everyRowHasItsCheck then fails on its row
    // count.
    QFile page(QStringLiteral(":/help/teclas.html"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(page.readAll());
    QStringList rows;
    for (const QString section : {"todas", "telas", "ajuda"}) {
        // The first cut keeps what follows the section's heading, the second what comes before the
        // next table end. A heading that is absent leaves an empty text, and so no rows for that
        // section.
        const QString table = html.section(QStringLiteral("<h2 id=\"%1\">").arg(section), 1).section(QStringLiteral("</table>"), 0, 0);
        // The lazy match stops at the nearest closing tag, so two rows do not merge into one; the
        // option lets a row run over several lines of the page.
        static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
        for (const auto &r : row.globalMatch(table)) {
            QStringList cells;
            // Going through a document fragment drops the markup inside a cell and decodes its
            // entities; simplified() then joins wrapped lines with single spaces, so the layout of
            // the HTML does not alter a row's name.
            for (const auto &c : cell.globalMatch(r.captured(1)))
                cells << QTextDocumentFragment::fromHtml(c.captured(1)).toPlainText().simplified();
            // A row without td cells, such as one made only of th headings, names no key.
            if (cells.isEmpty())
                continue;
            // The screens' table needs two cells to tell its rows apart, as in
            // "telas|cadastro|Enter", because Enter occurs on several screens. The other tables
            // take the first cell alone, as in "todas|F1". These strings must equal the keys in
            // checks() to the letter.
            rows << section + u'|' + (section == u"telas" ? cells.mid(0, 2) : cells.mid(0, 1)).join(u'|');
        }
    }
    return rows;
}

// Counts the requests for help in place of opening a window, so a check can tell that F1 arrived
// exactly once.
class FakeHelpViewer : public HelpViewer {
public:
    void showContents() override { ++shown; }
    int shown = 0;
};

// Gives no print job. The preview window needs a printer to be built, but the checks here do not
// print.
class NoPrinter : public ReportPrinter {
public:
    std::unique_ptr<QPagedPaintDevice> openJob() override { return nullptr; }
};

void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to the native window, not to a chosen widget, so shortcuts, the menu bar and
    // the focus take part as they do for a user. The window must have been shown, or it has no
    // handle. The events are then processed so that the effects are in place when the caller
    // compares.
    QTest::keyClick(window->window()->windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

// The main window at the module menu, with the banks of every type.
struct Program {
    WindowFixture f;
    FakeHelpViewer viewer;
    MainWindow *w = nullptr;

    // With registered false the window stays at the registration, on a fresh record; otherwise it
    // starts at the module menu. The banks and the help viewer are set before either start.
    explicit Program(bool registered = true)
    {
        for (const ExerciseType &type : exerciseTypes())
            f.writeBank(type.bankFile, bankOf(type.id));
        f.help = &viewer;
        if (registered) {
            w = &f.startAtModuleMenu();
        } else {
            f.putRecord(freshRecord());
            w = &f.start();
        }
        // A window that does not become active only gives a warning here; the comparisons of each
        // check decide the result.
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the window is not active");
    }
    template <class T> T *find(const char *name) const { return f.find<T>(name); }
    // isHidden() tells whether the panel itself was hidden, whatever the state of its parents,
    // which isVisible() would mix in.
    bool shown(const char *panel) const { return !find<QFrame>(panel)->isHidden(); }
    QString focus() const { return focused(f); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) const { press(w, k, m); }
    // Tab until the named control has the focus.
    bool tabTo(const char *name) const
    {
        // The limit ends the search when the control is not in the Tab order, and the return value
        // then reports the failure. A control that already has the focus gets no key at all.
        for (int i = 0; i < 80 && focus() != QLatin1String(name); ++i)
            key(Qt::Key_Tab);
        return focus() == QLatin1String(name);
    }
    void open(const char *typeButton, int exercise) const
    {
        // The first click opens the choice of exercises for the type, the second picks one by its
        // button: exercise 2 is "BtnEx2".
        click(f, typeButton);
        click(f, ("BtnEx" + QByteArray::number(exercise)).constData());
    }
};

// The help window on a page, after the contents.
struct Help {
    HelpWindow window;
    // Initialised from window, so it must stay declared after it: members are built in the order
    // of their declaration.
    HelpBrowser *browser = window.browser();
    Help()
    {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the help window is not active");
        // Two pages are shown in turn to give the browser a history: from teclas.html, going back
        // leads to index.html. The checks of Alt+← and Alt+V start from this state.
        window.showPage(QStringLiteral("index.html"));
        window.showPage(QStringLiteral("teclas.html"));
        browser->setFocus();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { press(&window, k, m); }
    QString page() const { return browser->source().fileName(); }
    QLineEdit *field() const { return window.findChild<QLineEdit *>(QStringLiteral("EditProcurar")); }
    QWidget *bar() const { return window.findChild<QWidget *>(QStringLiteral("BarraProcurar")); }
};

ReportContents someReport()
{
    // The checks only use the controls of the preview window, so what this report says does not
    // matter to them.
    return BuildReport(Module::Sentential, registeredRecord("Ana", "Lima"), ",");
}

// A real message box (or the About box), closed by one key on its window.
bool closesWith(Qt::Key key, bool about)
{
    bool closed = false;
    // exec() and showMessage() below block until the box closes, so the key is queued first and
    // runs inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !QTest::qWaitForWindowExposed(modal))
            return;
        press(modal, key);
        closed = !modal->isVisible();
        // A box that ignored the key is closed by force: the blocked call returns and the check
        // fails, where it would otherwise wait for ever.
        if (!closed)
            static_cast<QDialog *>(modal)->done(0);
    });
    if (about) {
        AboutBox box;
        box.exec();
    } else {
        MessageBoxUser().showMessage("Texto");
    }
    return closed;
}

using Check = std::function<void()>;

// Each key is a row as pageRows() spells it. Building the map runs no check: the windows are made
// only when an entry is called, and are destroyed when it returns, so checks share no window.
std::map<QString, Check> checks()
{
    std::map<QString, Check> c;
    c["todas|F1"] = [] {
        Program p(false); // also during the registration
        p.key(Qt::Key_F1);
        QCOMPARE(p.viewer.shown, 1);
    };
    // The capture copies the first check before the entry is replaced, so the new one calls the
    // old one and not itself. The row thus covers both the registration and an exercise screen.
    c["todas|F1"] = [f1 = c["todas|F1"]] {
        f1();
        Program p; // and on an exercise screen
        p.open("BTTraCS", 2);
        p.key(Qt::Key_F1);
        QCOMPARE(p.viewer.shown, 1);
    };
    c["todas|Alt+O"] = [] {
        Program p;
        p.key(Qt::Key_O, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("Opes1"));
        // An open popup holds the keyboard, so it is closed before the next window gets its keys.
        QApplication::activePopupWidget()->close();
        Program fresh(false);
        fresh.key(Qt::Key_O, Qt::AltModifier);
        // An absence cannot be waited for: the pause gives a popup the time to appear before the
        // check that there is none.
        QTest::qWait(50);
        QVERIFY(!QApplication::activePopupWidget());
    };
    c["todas|Alt+U"] = [] {
        Program p(false);
        p.key(Qt::Key_U, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("Ajuda1"));
        QApplication::activePopupWidget()->close();
    };
    c["todas|Ctrl+S"] = [] {
        Program p;
        p.key(Qt::Key_S, Qt::ControlModifier);
        // Leaving by the shortcut shows the farewell, and only that, and ends the program once.
        QCOMPARE(p.f.user.texts(), QStringList{QStringLiteral("Volte logo e pratique sempre!")});
        QCOMPARE(p.f.user.terminations, 1);
    };
    c["todas|Tab, Shift+Tab"] = [] {
        Program p;
        QVERIFY(p.tabTo("BTSimCS"));
        p.key(Qt::Key_Tab);
        const QString next = p.focus();
        // The neighbour's name is left open; it only has to be another control, or the way back
        // below would prove nothing.
        QVERIFY(next != QLatin1String("BTSimCS"));
        // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
        p.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(p.focus(), QStringLiteral("BTSimCS"));
    };
    c["todas|barra de espaço"] = [] {
        Program p;
        QVERIFY(p.tabTo("BTTabCS"));
        p.key(Qt::Key_Space);
        QVERIFY(p.shown("PnlChange"));
    };
    c["telas|cadastro|Enter"] = [] {
        Program p(false);
        QCOMPARE(p.focus(), QStringLiteral("EditNome"));
        typeText(p.w->focusWidget(), QStringLiteral("Ana"));
        p.key(Qt::Key_Return);
        QCOMPARE(p.focus(), QStringLiteral("EditSobrenome"));
        typeText(p.w->focusWidget(), QStringLiteral("Lima"));
        p.key(Qt::Key_Return);
        // The second Enter completes the registration: its panel goes away, and the name must be
        // in id.txt on the drive, not only in memory.
        QVERIFY(!p.shown("PanelCadas"));
        QCOMPARE(p.f.drive.readScrambled("id.txt").line(FirstNameLine), std::string("Ana"));
    };
    c["telas|tela de abertura|Enter"] = [] {
        // Built without Program, which for a registered student starts past this screen, at the
        // module menu.
        WindowFixture f;
        f.putRecord(registeredRecord("Ana", "Lima"));
        MainWindow &w = f.start();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        press(&w, Qt::Key_Return);
        QVERIFY(!f.find<QFrame>("PanelPrincipal")->isHidden());
    };
    c["telas|menu de módulos|Tab até o botão Φ do tipo, barra de espaço"] = [] {
        Program p;
        QVERIFY(p.tabTo("BTDemCP"));
        p.key(Qt::Key_Space);
        QVERIFY(p.shown("PnlChange"));
    };
    c["telas|escolha do exercício|Tab até o botão Φ do exercício, barra de espaço"] = [] {
        Program p;
        click(p.f, "BTTraCS");
        QVERIFY(p.tabTo("BtnEx3"));
        p.key(Qt::Key_Space);
        QVERIFY(p.shown("PanelCSTE"));
        // The selector on the exercise screen shows which exercise was really opened, not just
        // that the panel appeared.
        QCOMPARE(p.find<QSpinBox>("SpinCS1")->value(), 3);
        // The same keys on the panel's leave button lead back to the module menu. A second program
        // is needed because the first has moved on to the exercise.
        Program q;
        click(q.f, "BTTraCS");
        QVERIFY(q.tabTo("BtnSairChange"));
        q.key(Qt::Key_Space);
        QVERIFY(!q.shown("PnlChange"));
        QVERIFY(q.shown("PanelPrincipal"));
    };
    c["telas|tradução e simbolização|Enter no campo da resposta"] = [] {
        Program p;
        p.open("BTSimCS", 2);
        QCOMPARE(p.focus(), QStringLiteral("EditResCS"));
        typeText(p.w->focusWidget(), QStringLiteral("P v Q"));
        p.key(Qt::Key_Return);
        // One attempt counted shows that Enter submitted the answer; whether it is right does not
        // matter here.
        QCOMPARE(p.w->session().AttemptCount(), 1);
    };
    c["telas|tela de um exercício|↑ ↓ no seletor do exercício"] = [] {
        Program p;
        p.open("BTTraCS", 2);
        // The exercise shown puts the keyboard in its answer field: the
        // selector is clicked again for each key.
        auto *selector = p.find<QSpinBox>("SpinCS1");
        selector->setFocus();
        p.key(Qt::Key_Up);
        QCOMPARE(selector->value(), 3);
        selector->setFocus();
        p.key(Qt::Key_Down);
        QCOMPARE(selector->value(), 2);
        selector->setFocus();
        p.key(Qt::Key_7);
        QCOMPARE(selector->value(), 2); // the number cannot be typed
    };
    c["telas|tela de um exercício|Tab até Menu, barra de espaço"] = [] {
        for (const char *type : {"BTTraCS", "BTTabCS", "BTDemCS"}) {
            Program p;
            p.open(type, 1);
            // Each kind of exercise has its own panel and its own button back to the menu; the
            // last name in the chain serves BTTraCS.
            const char *menu = QByteArray(type) == "BTTabCS" ? "BtnSairTb" : QByteArray(type) == "BTDemCS" ? "DemSair" : "BtCSTESair";
            QVERIFY2(p.tabTo(menu), menu);
            p.key(Qt::Key_Space);
            QVERIFY(p.shown("PanelPrincipal"));
            // All three exercise panels must be hidden, so none stays behind the menu.
            QVERIFY(!p.shown("PanelCSTE") && !p.shown("PnlTable") && !p.shown("PanelDem"));
        }
    };
    c["telas|tabela de verdade|V, F"] = [] {
        Program p;
        p.open("BTTabCS", 2);
        QCOMPARE(p.focus(), QStringLiteral("EdtTb1"));
        // One letter fills the cell and moves to the next, with no Enter between: V in cell 1,
        // then F in cell 2, leaves the focus on cell 3.
        p.key(Qt::Key_V);
        QCOMPARE(p.find<QLineEdit>("EdtTb1")->text(), QStringLiteral("V"));
        QCOMPARE(p.focus(), QStringLiteral("EdtTb2"));
        p.key(Qt::Key_F);
        QCOMPARE(p.find<QLineEdit>("EdtTb2")->text(), QStringLiteral("F"));
        QCOMPARE(p.focus(), QStringLiteral("EdtTb3"));
    };
    c["telas|tabela de verdade|↑ ↓ ← →"] = [] {
        Program p;
        p.open("BTTabCS", 2); // two columns
        // The cells are numbered down each column, and this table has four rows: Down goes from 1
        // to 2, Right adds 4 and reaches 6, Up gives 5, and Left takes 4 away and is back at 1.
        p.key(Qt::Key_Down);
        QCOMPARE(p.focus(), QStringLiteral("EdtTb2"));
        p.key(Qt::Key_Right);
        QCOMPARE(p.focus(), QStringLiteral("EdtTb6"));
        p.key(Qt::Key_Up);
        QCOMPARE(p.focus(), QStringLiteral("EdtTb5"));
        p.key(Qt::Key_Left);
        QCOMPARE(p.focus(), QStringLiteral("EdtTb1"));
        p.key(Qt::Key_Left); // no cell there: it stays
        QCOMPARE(p.focus(), QStringLiteral("EdtTb1"));
    };
    c["telas|tabela de verdade|Enter numa célula"] = [] {
        Program p;
        p.open("BTTabCS", 1);
        // Only the first cell is filled and the focus is now on the second, so Enter finds the
        // table incomplete.
        p.key(Qt::Key_V);
        p.key(Qt::Key_Return);
        QCOMPARE(p.f.user.texts(), QStringList{QString::fromUtf8("A tabela ainda não foi completamente preenchida.")});
    };
    c["telas|tabela de verdade|Shift, Ctrl, Caps Lock"] = [] {
        Program p;
        p.open("BTTabCS", 1);
        // A modifier pressed alone must neither count as an answer nor move to another cell.
        for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_CapsLock}) {
            p.key(modifier);
            QCOMPARE(p.focus(), QStringLiteral("EdtTb1"));
        }
        // Alt alone selects the menu bar, as in every program; Esc gives the
        // keyboard back to the same cell.
        p.key(Qt::Key_Alt);
        // The name is empty while the menu bar has the keyboard.
        QCOMPARE(p.focus(), QString());
        p.key(Qt::Key_Escape);
        QCOMPARE(p.focus(), QStringLiteral("EdtTb1"));
        p.key(Qt::Key_V, Qt::ShiftModifier); // a capital V: once on
        QCOMPARE(p.focus(), QStringLiteral("EdtTb2"));
    };
    c["telas|demonstração|Enter na Etapa"] = [] {
        Program p;
        p.open("BTDemCS", 1);
        QCOMPARE(p.focus(), QStringLiteral("EditEta1"));
        // Only the move to the justification is compared, so it does not matter whether this
        // formula is a right step.
        typeText(p.w->focusWidget(), QStringLiteral("P1 -> Q0"));
        p.key(Qt::Key_Return);
        QCOMPARE(p.focus(), QStringLiteral("EditJus1"));
    };
    c["telas|demonstração|Enter na Justificativa"] = [] {
        Program p;
        p.open("BTDemCS", 1);
        // The bank's own first step for exercise 1 is typed here, as the message expected below is
        // given only for a correct one.
        typeText(p.w->focusWidget(), QString::fromStdString(proofFormula(1, 0)));
        p.key(Qt::Key_Return);
        // The justification comes in the Windows-1252 encoding and is turned into UTF-8 for
        // QString; read as it stands, its accented letters would be garbled.
        typeText(p.w->focusWidget(), QString::fromStdString(cp1252ToUtf8(proofJustification(0))));
        p.key(Qt::Key_Return);
        QCOMPARE(p.f.user.texts(), QStringList{QStringLiteral("Correto! Passemos agora à etapa seguinte.")});
    };
    c["telas|janela do relatório|Tab"] = [] {
        MessageRecorder user;
        NoPrinter printer;
        PreviewWindow preview(user, printer);
        preview.ShowReport(someReport());
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        // The names are collected in a set because the order of the controls is not part of the
        // row, only that Tab reaches each of them.
        QSet<QString> reached;
        for (int i = 0; i < 6; ++i) {
            press(&preview, Qt::Key_Tab);
            if (QWidget *w = QApplication::focusWidget())
                reached.insert(w->objectName());
        }
        for (const char *name : {"BtnClose", "BtnPrint", "CBxZoom"})
            QVERIFY2(reached.contains(QLatin1String(name)), name);
        named<QPushButton>(preview, "BtnClose")->setFocus();
        press(&preview, Qt::Key_Space);
        QVERIFY(!preview.isVisible());
    };
    c["telas|janela do relatório|↑ ↓ ou números na caixa do Zoom"] = [] {
        MessageRecorder user;
        NoPrinter printer;
        PreviewWindow preview(user, printer);
        preview.ShowReport(someReport());
        QVERIFY(QTest::qWaitForWindowActive(&preview));
        auto *zoomBox = named<QComboBox>(preview, "CBxZoom");
        auto *page = named<ReportPageView>(preview, "QRPreview");
        zoomBox->setFocus();
        // Starting from 100, one Down selects the next entry, 125, and the page must follow at
        // once.
        zoomBox->setCurrentIndex(3); // 100
        press(&preview, Qt::Key_Down);
        QCOMPARE(page->zoom(), 125);
        // With the old text selected, the first digit replaces it. Typing 5 and then 0 gives 50,
        // which is applied without Enter.
        zoomBox->lineEdit()->selectAll();
        press(&preview, Qt::Key_5);
        press(&preview, Qt::Key_0);
        QCOMPARE(page->zoom(), 50);
    };
    c["telas|mensagem, janela Sobre|Enter, barra de espaço ou Esc"] = [] {
        // Six cases: three keys, each on a message and on the About box.
        for (const bool about : {false, true})
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape})
                QVERIFY2(closesWith(key, about), about ? "About box" : "message");
    };
    c["ajuda|Alt+←, Alt+→"] = [] {
        Help h;
        h.key(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(h.page(), QStringLiteral("index.html"));
        h.key(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(h.page(), QStringLiteral("teclas.html"));
    };
    c["ajuda|Alt+V, Alt+A, Alt+C"] = [] {
        Help h;
        // A button's letter presses it as a click does, a moment later.
        const auto pressed = [&](Qt::Key letter, const char *page) {
            h.key(letter, Qt::AltModifier);
            return QTest::qWaitFor([&] { return h.page() == QLatin1String(page); }, 2000);
        };
        // V goes back to the contents, A goes forward again and C opens the contents. Each step
        // starts from a different page than it ends on, so a key that does nothing is noticed.
        QVERIFY(pressed(Qt::Key_V, "index.html"));
        QVERIFY(pressed(Qt::Key_A, "teclas.html"));
        QVERIFY(pressed(Qt::Key_C, "index.html"));
    };
    c["ajuda|F1"] = [] {
        // The program's own help window, opened with F1 from the main window.
        WindowFixture f;
        f.putRecord(registeredRecord("Ana", "Lima"));
        MainWindow &w = f.start();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        press(&w, Qt::Key_F1);
        // The cast gives null when the active window is not the help, so this also shows that F1
        // opened it and brought it to the front.
        auto *help = qobject_cast<HelpWindow *>(QApplication::activeWindow());
        QVERIFY(help);
        // Moves away from the contents first, so that F1 has a page to come back from.
        help->showPage(QStringLiteral("teclas.html"));
        press(help, Qt::Key_F1);
        QCOMPARE(help->browser()->source().fileName(), QStringLiteral("index.html"));
    };
    c["ajuda|Tab, Shift+Tab"] = [] {
        Help h;
        h.window.showPage(QStringLiteral("index.html"));
        h.browser->setFocus();
        h.key(Qt::Key_Tab);
        // Tab selects a link in the text, and the link's address tells which one it is.
        const QString first = h.browser->textCursor().charFormat().anchorHref();
        QVERIFY(!first.isEmpty());
        h.key(Qt::Key_Tab);
        const QString second = h.browser->textCursor().charFormat().anchorHref();
        // Two links with the same address could not show that Shift+Tab moved back.
        QVERIFY(!second.isEmpty() && second != first);
        h.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(h.browser->textCursor().charFormat().anchorHref(), first);
    };
    c["ajuda|Enter"] = [] {
        Help h;
        h.window.showPage(QStringLiteral("index.html"));
        h.browser->setFocus();
        h.key(Qt::Key_Tab);
        const QString link = h.browser->textCursor().charFormat().anchorHref();
        h.key(Qt::Key_Return);
        // Only the file name is compared, so a link with an anchor after the page name matches
        // too.
        QCOMPARE(h.page(), QUrl(link).fileName());
    };
    c["ajuda|↑ ↓, Page Up, Page Down"] = [] {
        Help h;
        // This check needs a page longer than the window; on a short one the bar would stay at 0
        // and the first comparison would fail.
        h.window.showPage(QStringLiteral("mensagens.html"));
        h.browser->setFocus();
        QScrollBar *bar = h.browser->verticalScrollBar();
        h.key(Qt::Key_PageDown);
        const int page = bar->value();
        QVERIFY(page > 0);
        h.key(Qt::Key_Down);
        QVERIFY(bar->value() > page);
        h.key(Qt::Key_Up);
        // Up must undo exactly what Down scrolled, and Page Up then returns to the top.
        QCOMPARE(bar->value(), page);
        h.key(Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
    };
    c["ajuda|Ctrl+F"] = [] {
        Help h;
        h.window.showPage(QStringLiteral("notacao.html"));
        h.key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(h.bar()->isVisible());
        QVERIFY(h.field()->hasFocus());
        typeText(h.field(), QStringLiteral("negacao"));
        // The search runs while the word is typed, without Enter, and finds the accented word from
        // letters without accents.
        QCOMPARE(h.browser->textCursor().selectedText().toLower(), QString::fromUtf8("negação"));
    };
    c["ajuda|Enter, F3"] = [] {
        Help h;
        h.window.showPage(QStringLiteral("notacao.html"));
        h.key(Qt::Key_F, Qt::ControlModifier);
        typeText(h.field(), QStringLiteral("negacao"));
        // The start of the selection identifies a match, since the matches may have the same text.
        const int first = h.browser->textCursor().selectionStart();
        h.key(Qt::Key_Return);
        const int second = h.browser->textCursor().selectionStart();
        QVERIFY(second > first);
        h.key(Qt::Key_F3);
        // The position only has to differ, not grow: with just two matches, F3 already wraps round
        // to the first.
        QVERIFY(h.browser->textCursor().selectionStart() != second);
        // Goes on through the remaining matches until the search comes round to the first; the
        // limit stops a search that does not return there.
        for (int i = 0; i < 200 && h.browser->textCursor().selectionStart() != first; ++i)
            h.key(Qt::Key_F3);
        QCOMPARE(h.browser->textCursor().selectionStart(), first);
        // Read right after the wrap, while the label still announces it.
        QCOMPARE(h.window.findChild<QLabel *>(QStringLiteral("LbProcurar"))->text(),
                 QString::fromUtf8("A busca recomeçou do começo da página."));
    };
    c["ajuda|Shift+Enter, Shift+F3"] = [] {
        Help h;
        h.window.showPage(QStringLiteral("notacao.html"));
        h.key(Qt::Key_F, Qt::ControlModifier);
        typeText(h.field(), QStringLiteral("negacao"));
        const int first = h.browser->textCursor().selectionStart();
        // Both pairs are tested as a step forward and a step back, so each must end on the first
        // match again.
        h.key(Qt::Key_Return);
        h.key(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(h.browser->textCursor().selectionStart(), first);
        h.key(Qt::Key_F3);
        h.key(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(h.browser->textCursor().selectionStart(), first);
    };
    c["ajuda|Esc"] = [] {
        Help h;
        h.key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(h.bar()->isVisible());
        // The bar was seen open just before, so finding it closed is the work of Esc.
        h.key(Qt::Key_Escape);
        QVERIFY(!h.bar()->isVisible());
    };
    c["ajuda|Ctrl+C"] = [] {
        Help h;
        h.window.showPage(QStringLiteral("notacao.html"));
        h.browser->setFocus();
        const QTextCursor found = h.browser->document()->find(helpSearchPattern(QStringLiteral("(x)(Hx -> Mx)")));
        // find() gives a null cursor when the formula is not on the page; without this test the
        // failure would look like one of copying.
        QVERIFY(!found.isNull());
        h.browser->setTextCursor(found);
        // Emptied first, so that text left from before cannot make the comparison pass.
        QApplication::clipboard()->clear();
        h.key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("(x)(Hx -> Mx)"));
    };
    return c;
}

} // namespace

// The first test compares the list of rows with the list of checks; the other runs once for each
// row of the page, so a failure names the key concerned.
class TestKeysPage : public QObject {
    Q_OBJECT
private slots:
    void everyRowHasItsCheck();
    void keyDoesWhatItsRowSays_data();
    void keyDoesWhatItsRowSays();
};

void TestKeysPage::everyRowHasItsCheck()
{
    const QStringList rows = pageRows();
    // A page that could not be read, or whose tables were no longer recognised, stops here with
    // too few rows.
    QVERIFY(rows.size() > 25);
    const std::map<QString, Check> all = checks();
    // Compared both ways: a new or reworded row has no check, and a check whose row was removed or
    // reworded has no row. Rewording a row therefore means changing its key in checks() too.
    for (const QString &row : rows)
        QVERIFY2(all.count(row), qPrintable("no check for the row " + row));
    for (const auto &[row, check] : all)
        QVERIFY2(rows.contains(row), qPrintable("the page has no row " + row));
}

void TestKeysPage::keyDoesWhatItsRowSays_data()
{
    QTest::addColumn<QString>("row");
    // The row's text is also the name of the test case.
    for (const QString &row : pageRows())
        QTest::newRow(row.toUtf8().constData()) << row;
}

void TestKeysPage::keyDoesWhatItsRowSays()
{
    QFETCH(QString, row);
    // The map is built anew for each row, which costs little because only the check called below
    // opens windows.
    const std::map<QString, Check> all = checks();
    const auto found = all.find(row);
    // Skipped here, so that a row without a check is reported as a failure once, by the other
    // test.
    if (found == all.end())
        QSKIP("no check (everyRowHasItsCheck fails)");
    // QCOMPARE and QVERIFY inside a check return only from that function, but the failure is still
    // recorded for this row.
    found->second();
}

// The .moc include that follows is required because the Q_OBJECT class is declared in a .cpp file.
DOZURA_TEST_MAIN(TestKeysPage)
#include "test_keyspage.moc"
