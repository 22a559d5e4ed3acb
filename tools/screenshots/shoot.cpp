// dozura-screenshots: drives the real main window through every screen a
// student sees, with the real exercise banks, and writes a picture of each
// screen and a listing of its widgets (place, font, colour, text, and the
// labels whose text does not fit) into a folder.
//
//   dozura-screenshots BANK_FOLDER OUT_FOLDER
//
// Run under a display (tools/screenshots/screenshots starts it under Xvfb);
// the windows are then real ones, placed as the program places them.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "window/application.h"
#include "window/helpwindow.h"
#include "shell/messagebox.h"
#include "window/mainwindow.h"
#include "window/aboutbox.h"
#include "screens/reports/previewwindow.h"
#include "storage/record.h"
#include "tests/support/windowfixture.h"

using namespace dozura;
using dozura::test::WindowFixture;

namespace {

// Walks the program through a fixed script and records what it looks like at each stop.
// Shooter::run() holds the script: it opens screens through the fixture's window, types and clicks
// as a student would, and calls shoot() or shootScreen() at the points worth keeping. The free
// functions before it only read widgets and turn them into text, which shoot() and sweep() write
// out. Something missing is reported through fail(), which lets the script go on and only turns
// the final exit code to 1. The order of the steps matters, since later screens build on the
// ticks, answers and solves made before them.
class NoPrinter : public ReportPrinter {
public:
    // Hands back no device, so a print job has nothing to draw on and the run needs no printer.
    std::unique_ptr<QPagedPaintDevice> openJob() override { return nullptr; }
};

// The preview window of the run, given to the main window as it starts.
struct PreviewForRun {
    // Stores the address of the preview in the fixture, so this object has to be made after the
    // fixture and before its start().
    explicit PreviewForRun(WindowFixture &f) : preview(f.user, printer) { f.preview = &preview; }
    // Declared before the preview because members are built in order of declaration and the
    // preview's constructor is given this printer.
    NoPrinter printer;
    PreviewWindow preview;
};

QString colourName(const QColor &c)
{
    // Gives the form #rrggbb; the alpha of the colour is left out.
    return c.name(QColor::HexRgb);
}

QString fontText(const QWidget *w)
{
    // QFontInfo tells the font really in use after matching, not the one asked for, so a missing
    // family shows up in the listing under the name of its substitute.
    const QFontInfo info(w->font());
    QString s = QStringLiteral("%1 %2px").arg(info.family()).arg(info.pixelSize());
    if (info.bold())
        s += QStringLiteral(" bold");
    if (info.italic())
        s += QStringLiteral(" italic");
    return s;
}

// The text a widget shows, when it shows one.
QString shownText(const QWidget *w)
{
    // The empty answer at the end also serves as a test: cutNote() uses it to pass over widgets
    // with no text to lose, and listWidgets() to leave out the quoted part.
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    // The text of a spin box includes its prefix and suffix, just as it is seen.
    if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->text();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    return {};
}

// How many columns of pixels the text inks, drawn from the left edge.
int inkWidth(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    // The image is wider than the advance by one font height, so that ink leaning past the
    // advance, as the last letter of an italic text may, is still counted.
    QImage image(metrics.horizontalAdvance(text) + metrics.height(), metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(0, metrics.ascent(), text);
    painter.end();
    // Starts at -1 so that a text without ink gives 0. Columns are scanned left to right, so the
    // last hit is the rightmost: ink up to column 41 gives a width of 42.
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 250)
                last = x;
    return last + 1;
}

// Whether the text is wider or taller than the widget, or the widget runs
// out of its parent, so that a part of the text is not seen.
QString cutNote(const QWidget *w)
{
    // A widget can earn more than one note, for instance a label that leaves its parent and is
    // also too narrow; they are joined by a space, and an empty answer means that all fits.
    QStringList notes;
    const QWidget *parent = w->parentWidget();
    // A window is left out because its geometry is in screen coordinates and cannot be compared
    // with the rectangle of its parent.
    if (parent && w->isWindow() == false) {
        const QRect inParent = w->geometry();
        const QRect area = parent->rect();
        if (!area.contains(inParent) && !shownText(w).isEmpty())
            notes << QStringLiteral("OUTSIDE-PARENT(%1x%2)").arg(area.width()).arg(area.height());
    }
    if (const auto *l = qobject_cast<const QLabel *>(w); l && !l->text().isEmpty()) {
        // A wrapped label is measured at the width it has, so it can only fail by height. A label
        // of 100x20 whose lines need 42 pixels gives CUT(needs 100x42). Without wrapping the size
        // hint is the room for the text as it stands.
        const QSize hint = l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width())) : l->sizeHint();
        if (hint.width() > l->width() || hint.height() > l->height()) {
            // The advance of the text passes the label; say whether its ink does.
            const int ink = l->wordWrap() ? hint.width() : inkWidth(l->font(), l->text());
            // Separates a text that is really clipped from one whose spacing alone passes the
            // edge. In a label of 80x16 with a hint of 84x16, ink 79 wide gives TIGHT and ink 82
            // wide gives CUT. Too little height is CUT in either case.
            const bool inkOut = ink > l->width() || hint.height() > l->height();
            notes << QStringLiteral("%1(needs %2x%3)")
                         .arg(inkOut ? QStringLiteral("CUT") : QStringLiteral("TIGHT"))
                         .arg(hint.width())
                         .arg(hint.height());
        }
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty()) {
        // Asks for six pixels beyond the advance of the text, and the note prints the sum: an
        // advance of 70 needs 76, so a button 75 wide is noted and one 76 wide is not.
        const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 6;
        if (needed > b->width())
            notes << QStringLiteral("CUT(text %1 wide)").arg(needed);
    }
    return notes.join(u' ');
}

// The order of the tests matters: labels and plain text edits are QFrames too, so the frame case
// has to come last or it could take them.
QString colourText(const QWidget *w)
{
    const QPalette &p = w->palette();
    if (qobject_cast<const QLabel *>(w))
        return QStringLiteral("text %1").arg(colourName(p.color(QPalette::WindowText)));
    if (qobject_cast<const QAbstractButton *>(w))
        return QStringLiteral("text %1 face %2").arg(colourName(p.color(QPalette::ButtonText)),
                                                     colourName(p.color(QPalette::Button)));
    // The base colour is asked for by an explicit group, Active or Disabled, so it does not depend
    // on whether the window happens to be the active one when it is listed.
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w))
        return QStringLiteral("text %1 base %2").arg(colourName(p.color(QPalette::Text)),
                                                     colourName(p.color(w->isEnabled() ? QPalette::Active
                                                                                       : QPalette::Disabled,
                                                                        QPalette::Base)));
    // A frame that does not fill its own background shows what lies behind it, so its palette
    // colour would say nothing about the screen.
    if (qobject_cast<const QFrame *>(w) && w->autoFillBackground())
        return QStringLiteral("back %1").arg(colourName(p.color(QPalette::Window)));
    return {};
}

// Buttons only; every shape other than the pointing hand is written as arrow.
QString cursorText(const QWidget *w)
{
    if (!qobject_cast<const QAbstractButton *>(w))
        return {};
    return w->cursor().shape() == Qt::PointingHandCursor ? QStringLiteral("hand") : QStringLiteral("arrow");
}

// One line per named widget that is in sight: the name, its class, its
// place within its parent, its font, colours and text.
void listWidgets(QTextStream &out, const QWidget *w, int depth)
{
    // Goes through direct children only and recurses, which is what lets the indent follow the
    // nesting.
    for (const QObject *o : w->children()) {
        const auto *child = qobject_cast<const QWidget *>(o);
        // Skipping a hidden child skips all that is inside it too, so its contents need no test of
        // their own. Child windows such as dialogs are left out since they are not part of this
        // picture.
        if (!child || child->isHidden() || child->isWindow())
            continue;
        const QString name = child->objectName();
        // Unnamed widgets and the qt_ ones that Qt makes for itself get no line and add no indent,
        // but their children are still visited. A named widget inside one is therefore listed at
        // the level of the outer one, with its place still counted from its direct parent.
        const bool internal = name.isEmpty() || name.startsWith(QLatin1String("qt_"));
        int nextDepth = depth;
        if (!internal) {
            const QRect g = child->geometry();
            out << QString(depth * 2, u' ') << name << "  " << child->metaObject()->className() << "  " << g.x()
                << "," << g.y() << " " << g.width() << "x" << g.height() << "  " << fontText(child);
            for (const QString &extra : {colourText(child), cursorText(child), cutNote(child)})
                if (!extra.isEmpty())
                    out << "  " << extra;
            if (!child->isEnabled())
                out << "  disabled";
            const QString text = shownText(child);
            if (!text.isEmpty())
                out << "  \"" << text << "\"";
            out << "\n";
            nextDepth = depth + 1;
        }
        // The parts of spin boxes and combo boxes are not entered; the text of the box has already
        // been written on its own line.
        if (!qobject_cast<const QAbstractSpinBox *>(child) && !qobject_cast<const QComboBox *>(child))
            listWidgets(out, child, nextDepth);
    }
}

// The keyboard's Tab order through the named widgets of a panel.
QString tabOrder(const QWidget *panel)
{
    QStringList names;
    const QWidget *start = nullptr;
    // The first widget that takes Tab only anchors the round. It may be disabled, in which case
    // the loop below passes over its name but still stops when it comes back to it.
    for (QWidget *w : panel->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && w->isVisibleTo(panel)) {
            start = w;
            break;
        }
    if (!start)
        return {};
    // Go round the chain once, from the first widget found.
    const QWidget *w = start;
    // The focus chain is a ring through the whole window, not just this panel, so every stop is
    // checked for belonging to the panel. Testing for the start at the end of the loop lets the
    // first widget be counted before the round can finish.
    do {
        if (panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(panel)
            && w->isEnabled()) {
            QString name = w->objectName();
            // The inner editor of a spin box has a qt_ name, so it goes under the name of its
            // owner. The test below then drops the repeat: a box followed by its editor gives one
            // name, not two.
            if (name.startsWith(QLatin1String("qt_")) && w->parentWidget())
                name = w->parentWidget()->objectName();
            if (!name.isEmpty() && (names.isEmpty() || names.last() != name))
                names << name;
        }
        w = w->nextInFocusChain();
    } while (w && w != start);
    return names.join(QStringLiteral(" -> "));
}

// Keeps the two folders, the names of the shots in the order they were taken, and whether anything
// failed. The fixture is passed to the methods rather than held, since run() uses two of them.
class Shooter {
public:
    Shooter(QString bankFolder, QString outFolder) : banks_(std::move(bankFolder)), out_(std::move(outFolder)) {}

    int run();

private:
    void settle() const
    {
        // Five rounds of at least 20 ms give over 100 ms in all. Several rounds are needed because
        // handling one event can post others, such as a layout change that then asks for a
        // repaint.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }
    // The picture and the widget listing of one screen.
    void shoot(const QString &name, QWidget *window, const QWidget *tabPanel = nullptr)
    {
        // Pending layout and painting have to finish first, or the picture and the listing could
        // show the state before the last click.
        settle();
        // Draws the widget itself rather than copying the screen, so windows lying over it do not
        // appear; shootScreen() is the one that shows them.
        const QPixmap picture = window->grab();
        const QString png = QDir(out_).filePath(name + QStringLiteral(".png"));
        if (!picture.save(png))
            fail(QStringLiteral("cannot write ") + png);
        // Has the same base name as the picture, so 05-translation.png goes with
        // 05-translation.txt.
        QFile listing(QDir(out_).filePath(name + QStringLiteral(".txt")));
        if (listing.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream s(&listing);
            s << window->objectName() << "  " << window->metaObject()->className() << "  at " << window->x() << ","
              << window->y() << "  frame " << window->frameGeometry().width() << "x"
              << window->frameGeometry().height() << "  picture " << picture.width() << "x" << picture.height()
              << "  title \"" << window->windowTitle() << "\"\n";
            if (auto *main = qobject_cast<QMainWindow *>(window); main && main->centralWidget())
                s << "client area " << main->centralWidget()->width() << "x" << main->centralWidget()->height()
                  << " at " << main->centralWidget()->y() << "\n";
            // As in tabOrder(), focus in an inner qt_ editor is reported under the name of the
            // widget that owns it.
            if (const QWidget *focus = window->focusWidget())
                s << "focus: " << (focus->objectName().startsWith(QLatin1String("qt_")) && focus->parentWidget()
                                       ? focus->parentWidget()->objectName()
                                       : focus->objectName())
                  << "\n";
            if (tabPanel)
                s << "tab order (round): " << tabOrder(tabPanel) << "\n";
            s << "\n";
            listWidgets(s, window, 0);
        }
        shots_ << name;
    }
    // The whole screen, as the student sees it.
    void shootScreen(const QString &name)
    {
        settle();
        // Window 0 stands for the whole screen, so open menus and message boxes are in the picture
        // along with the main window. No listing is written for these shots.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QDir(out_).filePath(name + QStringLiteral(".png")));
        shots_ << name;
    }
    void copyBanks(const WindowFixture &f) const
    {
        for (const char *bank : {"CSTEEX", "CSSEEX", "CSTBEX", "CSDEEX", "CPTEEX", "CPSEEX", "CPDEEX"}) {
            const QString from = QDir(banks_).filePath(QString::fromLatin1(bank) + QStringLiteral(".txt"));
            const QString to = QString::fromStdString(f.bankPath(std::string(bank) + ".txt"));
            // QFile::copy() refuses to overwrite, so a bank already lying in the fixture's folder
            // has to go first.
            QFile::remove(to);
            // A missing bank does not stop the loop, so one run names all that are missing.
            if (!QFile::copy(from, to))
                fail(QStringLiteral("no bank ") + from);
        }
    }
    // Gives null after reporting a missing widget, so callers test the answer before using it.
    template <class T> T *child(const WindowFixture &f, const char *name) const
    {
        T *w = f.find<T>(name);
        if (!w)
            fail(QStringLiteral("no widget ") + QLatin1String(name));
        return w;
    }
    void click(const WindowFixture &f, const char *button) const
    {
        if (auto *b = child<QAbstractButton>(f, button))
            QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    void type(const WindowFixture &f, const char *edit, const QString &text) const
    {
        if (auto *e = child<QLineEdit>(f, edit)) {
            e->setFocus();
            dozura::test::typeText(e, text);
        }
    }
    // The type opened as from the module menu, at its chooser or, from 1,
    // at that exercise; the answer: its exercise panel.
    QWidget *open(const WindowFixture &f, TypeId type, int exercise = 0) const
    {
        // The panel may be null when the type could not be opened; that has been reported by then,
        // and a caller that uses the panel has to test it.
        QWidget *panel = f.window->openType(type, exercise);
        if (!panel)
            fail(QStringLiteral("no bank for ") + QLatin1String(exerciseType(type).bankFile));
        settle();
        return panel;
    }
    // Marks the types that sweep() and exerciseTexts() answer through EditResCS and BtOKTE to
    // bring up the answer log.
    static bool takesSentences(const ExerciseType &t)
    {
        return t.kind == Kind::Translation || t.kind == Kind::Symbolization;
    }
    // Every exercise of every type presented in turn: the texts that do not
    // fit, and those that the answer log covers once a wrong answer has
    // shown it.
    void sweep(const WindowFixture &f)
    {
        QFile file(QDir(out_).filePath(QStringLiteral("sweep.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QTextStream s(&file);
        const QRect log = test::named<QFrame>(*f.window, "PanelRend")->geometry();
        for (const ExerciseType &t : exerciseTypes()) {
            QWidget *panel = open(f, t.id, 1);
            // The spin box in the panel picks the exercise, and its maximum tells how many there
            // are to go through.
            auto *spin = panel ? panel->findChild<QSpinBox *>() : nullptr;
            if (!panel || !spin) {
                fail(QStringLiteral("no exercise panel for ") + QLatin1String(t.bankFile));
                continue;
            }
            for (int n = 1; n <= spin->maximum(); ++n) {
                spin->setValue(n);
                const bool withLog = takesSentences(t);
                // The first pass looks at the exercise as presented, the second after a wrong
                // answer has been entered. Types that take no sentence leave after the first pass.
                for (bool logShown : {false, true}) {
                    if (logShown) {
                        if (!withLog)
                            break;
                        type(f, "EditResCS", QStringLiteral("resposta errada"));
                        click(f, "BtOKTE");
                    }
                    for (const QLabel *l : panel->findChildren<QLabel *>()) {
                        if (!l->isVisibleTo(panel) || l->text().isEmpty())
                            continue;
                        // Starts from the notes on the fit, and the log note is added to it, so a
                        // label that fits well is still written when the log covers part of it.
                        // Labels with nothing to report get no line.
                        QString note = cutNote(l);
                        if (logShown && l->geometry().intersects(log))
                            note += QStringLiteral(" UNDER-LOG(right %1)").arg(l->geometry().right());
                        if (!note.isEmpty())
                            s << t.bankFile << " " << n << (logShown ? " log" : "") << "  " << l->objectName() << " "
                              << l->geometry().x() << "," << l->geometry().y() << " " << l->width() << "x"
                              << l->height() << " " << note << "  \"" << l->text() << "\"\n";
                    }
                }
            }
        }
        // Leaves the window on the module menu, so the next step does not start from the last
        // exercise swept.
        f.window->showModuleMenu();
    }
    // Every translation and symbolization exercise of both modules, as it is
    // presented and again with the answer log on show after a wrong answer.
    void exerciseTexts(const WindowFixture &f)
    {
        for (const ExerciseType &t : exerciseTypes()) {
            if (!takesSentences(t))
                continue;
            const QString kind = QStringLiteral("%1-%2")
                                     .arg(QLatin1String(t.module == Module::Sentential ? "cs" : "cp"),
                                          QLatin1String(t.kind == Kind::Translation ? "translation" : "symbolization"));
            for (int n = 1; n <= ExercisesPerType; ++n) {
                open(f, t.id, n);
                // The number is padded to two digits so that names sort in exercise order: the
                // third translation of the sentential module gives 30-cs-translation-03, and its
                // second picture adds -log.
                const QString name = QStringLiteral("30-%1-%2").arg(kind).arg(n, 2, 10, QChar(u'0'));
                shoot(name, f.window.get());
                type(f, "EditResCS", QStringLiteral("resposta errada"));
                click(f, "BtOKTE");
                shoot(name + QStringLiteral("-log"), f.window.get());
            }
        }
        f.window->showModuleMenu();
    }
    void writeMessages(const WindowFixture &f)
    {
        QFile file(QDir(out_).filePath(QStringLiteral("messages.txt")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream s(&file);
            for (const QString &m : f.user.texts())
                s << m << "\n";
        }
    }

    // Something the run needed was missing: say so, and end with a failure.
    void fail(const QString &what) const
    {
        // Does not throw or leave, so the remaining screens are still taken; run() looks at the
        // flag at the end.
        std::fprintf(stderr, "%s\n", qPrintable(what));
        failed_ = true;
    }

    QString banks_;
    QString out_;
    QStringList shots_;
    // Mutable so that the const helpers, such as child() and click(), can report a failure too.
    mutable bool failed_ = false;
};

// Shots are numbered in the order of the script, apart from those of exerciseTexts(), which begin
// with 30 though they are taken before the reports. Returns 0 when nothing was missing and 1
// otherwise.
int Shooter::run()
{
    {
        // A blank disk: the registration.
        WindowFixture f;
        // The banks and the record are put in place before start(). This fixture ends with its
        // block, so the registration window is gone before the second one is made.
        copyBanks(f);
        f.putRecord(freshRecord());
        f.start();
        shoot(QStringLiteral("01-registration"), f.window.get(), test::named<QFrame>(*f.window, "PanelCadas"));
        type(f, "EditNome", QString::fromUtf8("José"));
        QTest::keyClick(f.find<QLineEdit>("EditNome"), Qt::Key_Return);
        type(f, "EditSobrenome", QString::fromUtf8("Conceição"));
        shoot(QStringLiteral("01b-registration-typing"), f.window.get());
        QTest::keyClick(f.find<QLineEdit>("EditSobrenome"), Qt::Key_Return);
        f.tickOwl(100);
        shoot(QStringLiteral("01c-registered-greeting"), f.window.get());
    }

    WindowFixture f;
    copyBanks(f);
    // A student with a few results, one of them in each of the first types.
    LineList record = dozura::test::registeredRecord(dozura::test::cp("Joana"), dozura::test::cp("Araújo"));
    for (const std::size_t slot : {13u, 15u, 26u, 40u, 50u, 61u, 86u})
        record.setLine(slot, "1//2///1 min 5 s");
    f.putRecord(record);
    // Has to stand between the making of the fixture and f.start(), because its constructor sets
    // the preview pointer in the fixture.
    PreviewForRun preview(f);
    f.start();
    MainWindow &w = *f.window;
    f.tickOwl(2); // eyes half closed on the second tick
    shoot(QStringLiteral("02-title-owl-half-closed"), &w);
    f.tickOwl(2);
    shoot(QStringLiteral("02-title"), &w);
    shootScreen(QStringLiteral("02-title-whole-screen"));

    // The owl is ticked by hand, so the count must add up over the steps: 2 and 2 for the title
    // shots and 96 here make 100. A change to the earlier ticks has to be made good here.
    f.tickOwl(96); // the 100th tick enters the module menu
    shoot(QStringLiteral("03-module-menu"), &w, test::named<QFrame>(w, "PanelPrincipal"));
    // The menus of the menu bar, opened, with the submenu of the reports.
    w.menuBar()->setActiveAction(test::named<QMenu>(w, "Opes1")->menuAction());
    settle();
    test::named<QMenu>(w, "Opes1")->setActiveAction(test::named<QMenu>(w, "Relatrios1")->menuAction());
    // Making the entry active only highlights it; the Right key opens its submenu.
    QTest::keyClick(test::named<QMenu>(w, "Opes1"), Qt::Key_Right);
    settle();
    shootScreen(QStringLiteral("03b-menu-opcoes-whole-screen"));
    shoot(QStringLiteral("03b-menu-opcoes"), test::named<QMenu>(w, "Opes1"));
    shoot(QStringLiteral("03c-menu-relatorios"), test::named<QMenu>(w, "Relatrios1"));
    // Menus are closed from the inside out, the submenu before the one it hangs from, so that
    // neither is left over the next pictures.
    test::named<QMenu>(w, "Relatrios1")->hide();
    test::named<QMenu>(w, "Opes1")->hide();
    w.menuBar()->setActiveAction(test::named<QMenu>(w, "Ajuda1")->menuAction());
    settle();
    shoot(QStringLiteral("03d-menu-ajuda"), test::named<QMenu>(w, "Ajuda1"));
    test::named<QMenu>(w, "Ajuda1")->hide();
    w.menuBar()->setActiveAction(nullptr);
    // The popups had the input, so the main window is made active again before the typing that
    // follows.
    QApplication::setActiveWindow(&w);

    open(f, TypeId::CsTranslation);
    shoot(QStringLiteral("04-chooser-cs-translation"), &w, test::named<QFrame>(w, "PnlChange"));
    click(f, "BtnEx2");
    shoot(QStringLiteral("05-translation"), &w, test::named<QFrame>(w, "PanelCSTE"));
    for (const char *wrong : {"Pedro canta.", "Se Pedro canta, Maria dança."}) {
        type(f, "EditResCS", QString::fromUtf8(wrong));
        click(f, "BtOKTE");
    }
    shoot(QStringLiteral("06-translation-log"), &w, test::named<QFrame>(w, "PanelCSTE"));
    // The next message in a real message box, as the program shows it.
    f.user.onMessage = [this, &f](const std::string &text) {
        f.user.onMessage = nullptr;
        // The timer is set before the box is shown because showMessage() does not return until the
        // box is closed. The box's own event loop fires it, and the code inside takes the pictures
        // and then presses the button; without that the run would wait there for good.
        QTimer::singleShot(200, [this] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                shootScreen(QStringLiteral("06b-message-whole-screen"));
                shoot(QStringLiteral("06b-message"), box);
                if (auto *ok = box->findChild<QPushButton *>())
                    QTest::mouseClick(ok, Qt::LeftButton);
                else
                    box->close();
            }
        });
        MessageBoxUser().showMessage(text);
        // Without a window manager nobody gives the window its focus back.
        QApplication::setActiveWindow(f.window.get());
    };
    type(f, "EditResCS", QString::fromUtf8("Carlos não está em casa"));
    // This answer comes after the hook was set, so a message it raises is the one put into the
    // real box.
    click(f, "BtOKTE");

    open(f, TypeId::CsSymbolization, 2);
    shoot(QStringLiteral("07-symbolization"), &w, test::named<QFrame>(w, "PanelCSTE"));
    for (const char *wrong : {"P", "~Q", "P & Q"}) {
        type(f, "EditResCS", QString::fromUtf8(wrong));
        click(f, "BtOKTE");
    }
    shoot(QStringLiteral("08-symbolization-log"), &w, test::named<QFrame>(w, "PanelCSTE"));

    open(f, TypeId::CsTruthTable);
    shoot(QStringLiteral("09-chooser-cs-tables"), &w, test::named<QFrame>(w, "PnlChange"));
    click(f, "BtnEx1");
    shoot(QStringLiteral("10-truth-table-1-column"), &w, test::named<QFrame>(w, "PnlTable"));
    open(f, TypeId::CsTruthTable, 12);
    for (const char *cell : {"EdtTb1", "EdtTb2", "EdtTb3"})
        type(f, cell, QStringLiteral("v"));
    shoot(QStringLiteral("11-truth-table-5-columns"), &w, test::named<QFrame>(w, "PnlTable"));

    open(f, TypeId::CsProof, 1);
    shoot(QStringLiteral("12-proof-cs"), &w, test::named<QFrame>(w, "PanelDem"));
    type(f, "EditEta1", QStringLiteral("P v Q"));
    type(f, "EditJus1", QStringLiteral("MP 1,2"));
    click(f, "BtOkDem");
    type(f, "EditEta1", QStringLiteral("~Q"));
    type(f, "EditJus1", QStringLiteral("MT 1,3"));
    click(f, "BtOkDem");
    shoot(QStringLiteral("13-proof-cs-log"), &w, test::named<QFrame>(w, "PanelDem"));

    open(f, TypeId::CpProof);
    shoot(QStringLiteral("14-chooser-cp-proofs"), &w, test::named<QFrame>(w, "PnlChange"));
    click(f, "BtnEx1");
    shoot(QStringLiteral("15-proof-cp"), &w, test::named<QFrame>(w, "PanelDem"));
    // The first line right, the second wrong twice.
    type(f, "EditEtaCP", QStringLiteral("Hs -> Ms"));
    type(f, "EditJusCP", QStringLiteral("IU 1"));
    click(f, "BtOkDem");
    for (const char *wrong : {"Gs", "Hs & Gs"}) {
        type(f, "EditEta1", QString::fromLatin1(wrong));
        type(f, "EditJus1", QStringLiteral("Simp 2"));
        click(f, "BtOkDem");
    }
    shoot(QStringLiteral("16-proof-cp-log"), &w, test::named<QFrame>(w, "PanelDem"));

    open(f, TypeId::CpTranslation, 1);
    shoot(QStringLiteral("17-translation-cp"), &w, test::named<QFrame>(w, "PanelCSTE"));
    open(f, TypeId::CpSymbolization, 1);
    shoot(QStringLiteral("18-symbolization-cp"), &w, test::named<QFrame>(w, "PanelCSTE"));
    // The sweep and the exercise texts open their own panels and both end on the module menu,
    // which is where the reports are then opened from.
    f.window->showModuleMenu();
    sweep(f);
    exerciseTexts(f);

    // The reports in the preview, at 100 per cent.
    w.openSententialReport();
    shoot(QStringLiteral("19-preview-cs-100"), &preview.preview);
    // The whole page, picked in the zoom box as a student would.
    test::named<QComboBox>(preview.preview, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(preview.preview, "CBxZoom")->findText(QStringLiteral("75")));
    shoot(QStringLiteral("19b-preview-cs-75"), &preview.preview);
    test::named<QComboBox>(preview.preview, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(preview.preview, "CBxZoom")->findText(QStringLiteral("50")));
    shoot(QStringLiteral("19c-preview-cs-50"), &preview.preview);
    // Back to 100 so that the next report is shown at the zoom its picture is named for; the same
    // is done after the 50 per cent shot below.
    test::named<QComboBox>(preview.preview, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(preview.preview, "CBxZoom")->findText(QStringLiteral("100")));
    w.openPredicateReport();
    shoot(QStringLiteral("20-preview-cp-100"), &preview.preview);
    test::named<QComboBox>(preview.preview, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(preview.preview, "CBxZoom")->findText(QStringLiteral("50")));
    shoot(QStringLiteral("20c-preview-cp-50"), &preview.preview);
    test::named<QComboBox>(preview.preview, "CBxZoom")->setCurrentIndex(test::named<QComboBox>(preview.preview, "CBxZoom")->findText(QStringLiteral("100")));
    shootScreen(QStringLiteral("20-preview-whole-screen"));
    preview.preview.closePreview();

    // The About box, shot while it is open, then closed with OK.
    QTimer::singleShot(200, [this] {
        // Runs inside the event loop of the box, which is why the timer is set before the action
        // is triggered. Both ways out close the box, since the trigger would otherwise not return.
        if (QWidget *box = QApplication::activeModalWidget()) {
            // The box is passed twice, as the window to draw and as the panel whose Tab order is
            // listed.
            shoot(QStringLiteral("21-about"), box, box);
            shootScreen(QStringLiteral("21-about-whole-screen"));
            if (auto *ok = box->findChild<QPushButton *>(QStringLiteral("OKButton")))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box->close();
        } else {
            fail(QStringLiteral("no About box"));
        }
    });
    test::named<QAction>(w, "Sobre1")->trigger();

    test::named<QAction>(w, "Contedo1")->trigger();
    // Looked up by object name among the children of the main window, once the action has been
    // triggered.
    if (auto *help = w.findChild<HelpWindow *>(QStringLiteral("HelpWindow"))) {
        shoot(QStringLiteral("22-help"), help);
        help->close();
    } else {
        fail(QStringLiteral("no help window"));
    }

    // The closing summary, after two solves.
    w.run().recordSolve(13, ResultEntry(1, "0 min 40 s"));
    w.run().recordSolve(14, ResultEntry(3, "1 min 25 s"));
    // The solves and the ticks have to come before the exit action, since the closing screen sums
    // up the run as it stands at that moment.
    f.tickClock(125);
    test::named<QAction>(w, "Sair1")->trigger();
    shoot(QStringLiteral("23-closing"), &w);
    // Written after the last screen so that messages from the whole script are in the list.
    writeMessages(f);

    // One name to a line in the order taken, without endings; the whole-screen shots are among
    // them though they have a picture only.
    QFile index(QDir(out_).filePath(QStringLiteral("index.txt")));
    if (index.open(QIODevice::WriteOnly | QIODevice::Truncate))
        QTextStream(&index) << shots_.join(u'\n') << "\n";
    return failed_ ? 1 : 0;
}

} // namespace

// Exit codes: 0 when every step found what it needed, 1 when fail() was called, 2 for a wrong
// number of arguments.
int main(int argc, char **argv)
{
    dozura::Application app(argc, argv); // with the program's fonts
    if (argc != 3) {
        std::fprintf(stderr, "usage: dozura-screenshots BANK_FOLDER OUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Makes missing parent folders as well, and an output folder that is already there is kept as
    // it is.
    QDir().mkpath(out);
    // Both folders are made absolute at once, so a later change of the working directory cannot
    // send the pictures elsewhere or lose the banks.
    Shooter shooter(QDir(QString::fromLocal8Bit(argv[1])).absolutePath(), QDir(out).absolutePath());
    return shooter.run();
}
