#include "window/mainwindow.h"

#include "window/helpwindow.h"
#include "shell/look.h"
#include "shell/settings.h"
#include "shell/textedge.h"
#include "window/aboutbox.h"
#include "screens/exercises/answerlogpanel.h"
#include "screens/exercises/sentencescreen.h"
#include "screens/exercises/proofscreen.h"
#include "screens/exercises/tablescreen.h"
#include "screens/navigation/chooserscreen.h"
#include "screens/navigation/modulemenu.h"
#include "screens/reports/openreport.h"
#include "screens/reports/previewwindow.h"
#include "storage/cp1252.h"

#include <QAction>
#include <QSpinBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace dozura {

using namespace literals;

namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 554;
const QRect MiddleBand(0, 80, 793, 249);

QFrame *panel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geometry);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, look::ButtonFace);
    f->setPalette(p);
    f->hide();
    return f;
}

// Typed text for a message: a character the code page lacks shows as "?".
std::string forMessage(const QString &text)
{
    if (auto bytes = fromQt(text))
        return *bytes;
    QString replaced;
    for (const QChar c : text)
        replaced += fromQt(QString(c)) ? c : QChar(u'?');
    return fromQt(replaced).value_or(std::string());
}

} // namespace

MainWindow::MainWindow(WindowServices services, QWidget *parent)
    : QMainWindow(parent),
      services_(services),
      conversation_(services.user),
      run_(services.files, services.drive, conversation_),
      wolTimer_(services.tickers.create(50)),
      timer1_(services.tickers.create(1000))
{
    setObjectName(QStringLiteral("FormInicial"));
    preview_ = services.preview;
    setWindowTitle(QStringLiteral("Vandril"));
    setWindowIcon(QIcon(settingsPicture(QStringLiteral("icon.png"))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(look::system());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setAutoFillBackground(true);
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    setCentralWidget(client);

    createMenu();
    createTitleScreen();
    connectEvents();
    client->installEventFilter(this);
    setFixedSize(sizeHint());

    timer1_->start();
    startRun();
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenu()
{
    optionsMenu_ = menuBar()->addMenu(QString::fromUtf8("&Opções"));
    optionsMenu_->setObjectName(QStringLiteral("Opes1"));
    reportsMenu_ = optionsMenu_->addMenu(QString::fromUtf8("Relatórios"));
    reportsMenu_->setObjectName(QStringLiteral("Relatrios1"));
    sententialReport_ = reportsMenu_->addAction(toQt(moduleCaption(Module::Sentential)));
    sententialReport_->setObjectName(QStringLiteral("ClculoSentencial1"));
    predicateReport_ = reportsMenu_->addAction(toQt(moduleCaption(Module::Predicate)));
    predicateReport_->setObjectName(QStringLiteral("ClculodePredicados1"));
    Menu1 = optionsMenu_->addAction(QStringLiteral("Menu"));
    Menu1->setObjectName(QStringLiteral("Menu1"));
    N1 = optionsMenu_->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = optionsMenu_->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    Ajuda1 = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    Ajuda1->setObjectName(QStringLiteral("Ajuda1"));
    helpContents_ = Ajuda1->addAction(QString::fromUtf8("&Conteúdo"));
    helpContents_->setObjectName(QStringLiteral("Contedo1"));
    helpContents_->setShortcut(QKeySequence(Qt::Key_F1));
    helpContents_->setShortcutContext(Qt::ApplicationShortcut);
    Sobre1 = Ajuda1->addAction(QStringLiteral("S&obre"));
    Sobre1->setObjectName(QStringLiteral("Sobre1"));
    // The shortcuts work whatever screen or field is in front.
    addAction(Sair1);
    addAction(helpContents_);
}

void MainWindow::createTitleScreen()
{
    QWidget *client = centralWidget();
    const DeploymentSettings &s = deploymentSettings();
    LabelDozura = look::label(client, "LabelDozura", {8, 24}, look::arial(37, true), look::Maroon,
                              QStringLiteral("Vandril"));
    LabelDep = look::label(client, "LabelDep", {195, 145}, look::arial(32, true, true), Qt::black, s.department);
    wol = new QLabel(client); // empty until the owl's first tick
    wol->setObjectName(QStringLiteral("wol"));
    wol->setGeometry(80, 136, 40, 58);
    Label21 = look::label(client, "Label21", {304, 288}, look::arial(16, true, true), look::Red,
                          QStringLiteral("Tecle ENTER para iniciar"));
    LabelLab = look::label(client, "LabelLab", {264, 336}, look::arial(24, true), look::Navy, s.laboratory);
    Logo = new QLabel(client);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setGeometry(220, 376, 380, 68);
    Logo->setPixmap(settingsPicture(QStringLiteral("logo.png")));
    LabelProf = look::label(client, "LabelProf", {485, 471}, look::arial(19, false, true), Qt::black, s.author);
    Label16 = look::label(client, "Label16", {584, 512}, look::system(), Qt::black, s.programmer);
    BtnEnter = new QPushButton(client);
    BtnEnter->setObjectName(QStringLiteral("BtnEnter"));
    BtnEnter->hide();
}

// The panels lie above the title screen, each hidden until its screen is
// shown; they are made with the first screen that needs one.
void MainWindow::ensurePanels()
{
    if (PanelCadas)
        return;
    QWidget *client = centralWidget();
    const QRect whole(0, 0, ClientWidth, ClientHeight);
    PanelCadas = panel(client, "PanelCadas", MiddleBand);
    PnlSair = panel(client, "PnlSair", MiddleBand);
    PanelPrincipal = panel(client, "PanelPrincipal", MiddleBand);
    PanelCSTE = panel(client, "PanelCSTE", whole);
    PanelDem = panel(client, "PanelDem", whole);
    PnlTable = panel(client, "PnlTable", whole);
    PanelRend = panel(client, "PanelRend", QRect(421, 48, 365, 177));
    PnlChange = panel(client, "PnlChange", whole);
    for (QFrame *f : {PanelCadas, PnlSair, PanelPrincipal, PanelCSTE, PanelDem, PnlTable, PanelRend, PnlChange})
        f->installEventFilter(this);

    LBNome1 = look::label(PanelPrincipal, "LBNome1", {32, 6}, look::arial(16, true, true), Qt::black);
    createClosingSummary();
}

void MainWindow::ensureRegistration()
{
    if (EditNome)
        return;
    ensurePanels();
    createRegistration();
    connect(EditNome, &QLineEdit::returnPressed, this, &MainWindow::firstNameEntered);
    connect(EditSobrenome, &QLineEdit::returnPressed, this, &MainWindow::surnameEntered);
}

void MainWindow::createRegistration()
{
    LabelCadas = look::label(PanelCadas, "LabelCadas", {8, 12}, look::arial(19, true), look::Navy,
                             QStringLiteral("Cadastre-se para  ter acesso ao programa"));
    LabelNome = look::label(PanelCadas, "LabelNome", {8, 45}, look::arial(16, true), Qt::black,
                            QStringLiteral("Nome:"));
    EditNome = new QLineEdit(PanelCadas);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setGeometry(8, 65, 289, 24);
    LabelSobre = look::label(PanelCadas, "LabelSobre", {8, 126}, look::arial(16, true), Qt::black,
                             QStringLiteral("Sobrenome:"));
    EditSobrenome = new QLineEdit(PanelCadas);
    EditSobrenome->setObjectName(QStringLiteral("EditSobrenome"));
    EditSobrenome->setGeometry(8, 146, 289, 24);
    setTabOrder(EditNome, EditSobrenome);
}

void MainWindow::createClosingSummary()
{
    LbSairNome = look::label(PnlSair, "LbSairNome", {24, 24}, look::arial(21, true, true), Qt::black);
    LbExerResolvidos = look::label(PnlSair, "LbExerResolvidos", {24, 64}, look::arial(19, true), Qt::black);
    LbTempoSair = look::label(PnlSair, "LbTempoSair", {24, 104}, look::arial(19, true), Qt::black);
}

// The owl's frames are first shown at its first tick, after the title
// screen has been painted.
void MainWindow::ensureOwlFrames()
{
    if (owlFramesLoaded_)
        return;
    owlFramesLoaded_ = true;
    wol1 = settingsPicture(QStringLiteral("owl1.png"));
    wol2 = settingsPicture(QStringLiteral("owl2.png"));
    wol3 = settingsPicture(QStringLiteral("owl3.png"));
}

void MainWindow::ensureScreens()
{
    if (screensBuilt())
        return;
    ensureRegistration(); // its fields come first in the tab chain
    // Each screen builds its widgets inside the panel frame it is given.
    sentences_ = std::make_unique<SentenceScreen>(PanelCSTE, *this, PanelRend);
    table_ = std::make_unique<TableScreen>(PnlTable, *this);
    proof_ = std::make_unique<ProofScreen>(PanelDem, *this);
    const ExerciseViews views{sentences_.get(), table_.get(), proof_.get()};
    chooser_ = std::make_unique<ExerciseChooser>(PnlChange, *this, views);
    moduleMenu_ = std::make_unique<ModuleMenu>(PanelPrincipal, *this, *chooser_, views);
    answerLog_ = std::make_unique<AnswerLogPanel>(PanelRend, session_.MemoRend());
}

ModuleMenu &MainWindow::moduleMenu()
{
    ensureScreens();
    return *moduleMenu_;
}

ExerciseChooser &MainWindow::chooser()
{
    ensureScreens();
    return *chooser_;
}

SentenceScreen &MainWindow::sentences()
{
    ensureScreens();
    return *sentences_;
}

TableScreen &MainWindow::table()
{
    ensureScreens();
    return *table_;
}

ProofScreen &MainWindow::proof()
{
    ensureScreens();
    return *proof_;
}

void MainWindow::ensurePreview()
{
    if (preview_ || !services_.printer)
        return;
    ownPreview_ = std::make_unique<PreviewWindow>(services_.user, *services_.printer);
    preview_ = ownPreview_.get();
}

// What the title screen does not need waits until it has been painted (the
// event loop comes back to it after the painted screen has gone out): the
// backup, the owl's frames, the hidden panels, the registration fields of a
// registered student, the hidden screens and the preview window.
//
// A key goes to the control that has the focus, and only with no control
// focused to the window itself. A key that a control leaves (a field's Enter
// after its own handler ran, Enter on a button) is passed up through the
// client area: it stops there, so that the window acts on Enter only when it
// was pressed with no control focused.
//
// A panel that is hidden takes the window's focus with it. Qt moves the
// focus out of a hidden widget only while its window is active; after a
// message box the window is not active yet, and its focus would stay on the
// hidden field, where the next Enter would check an exercise no longer on
// screen.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched != centralWidget()) {
        auto *hidden = static_cast<QWidget *>(watched);
        if (QWidget *focus = focusWidget(); focus && hidden->isAncestorOf(focus))
            focus->clearFocus();
    }
    if (event->type() == QEvent::KeyPress && watched == centralWidget()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::Paint && watched == centralWidget() && !firstPaintSeen_) {
        firstPaintSeen_ = true;
        QTimer::singleShot(0, this, &MainWindow::afterFirstPaint);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::afterFirstPaint()
{
    run_.writeBackup();
    ensureOwlFrames();
    ensurePanels();
    ensureRegistration();
    ensureScreens();
    ensurePreview();
    startFinished_ = true;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Start-up, as the window is created.
void MainWindow::startRun()
{
    switch (run_.start()) {
    case Run::StartOutcome::NoRecord:
    case Run::StartOutcome::Unreadable:
        ensurePanels(); // the window is not shown, and is whole
        return;
    case Run::StartOutcome::Fresh:
        enableOptions(false);
        ensureRegistration();
        PanelCadas->show();
        EditNome->setFocus();
        break;
    case Run::StartOutcome::Registered:
        wolTimer_->start();
        break;
    }
    OwlFrame = 1;
    OwlTicks = 0;
}

// The "&Opções" menu, with its items: "&Sair" keeps its shortcut only while
// the menu can be chosen.
void MainWindow::enableOptions(bool enabled)
{
    optionsMenu_->setEnabled(enabled);
    optionsMenu_->menuAction()->setEnabled(enabled);
    Sair1->setEnabled(enabled);
}

void MainWindow::firstNameEntered()
{
    if (EditNome->text().isEmpty()) {
        run_.user().showMessage("Sinto muito, Desconhecido, mas o preencimento desse campo é obrigatório."_cp);
        return;
    }
    EditSobrenome->setFocus();
}

void MainWindow::surnameEntered()
{
    if (EditSobrenome->text().isEmpty()) {
        run_.user().showMessage("Sinto muito, "_cp + forMessage(EditNome->text())
                                + ", mas o preencimento desse campo é obrigatório."_cp);
        return;
    }
    const auto firstName = fromQt(EditNome->text());
    const auto surname = fromQt(EditSobrenome->text());
    for (const auto &[field, bytes] : {std::pair{EditNome, firstName}, std::pair{EditSobrenome, surname}}) {
        const auto problem = bytes ? Run::registrationProblem(*bytes)
                                   : std::optional<std::string>(
                                         "Sinto muito, o nome contém caracteres que não podem ser registrados."_cp);
        if (problem) {
            run_.user().showMessage(*problem);
            field->setFocus();
            return;
        }
    }
    switch (run_.registerStudent(*firstName, *surname)) {
    case Run::RegistrationOutcome::Registered:
        break;
    case Run::RegistrationOutcome::Adopted:
        // The disk in the drive is another student's, now the run's: a
        // registered one goes on as after a registration, a blank one is
        // registered with the names on the panel.
        if (isFreshRecord(run_.record()))
            return;
        break;
    case Run::RegistrationOutcome::SaveFailed:
        return;
    }
    enableOptions(true);
    // The title screen has no field: the hidden panel takes the focus with
    // it (eventFilter), and Enter goes to the window, which opens the
    // module menu.
    PanelCadas->hide();
    wolTimer_->start();
}

void MainWindow::owlTick()
{
    ensureOwlFrames();
    switch (OwlFrame) {
    case 1:
    case 4:
        wol->setPixmap(wol1);
        break;
    case 2:
        wol->setPixmap(wol2);
        break;
    case 3:
        wol->setPixmap(wol3);
        break;
    default:
        break;
    }
    if (++OwlFrame > 20)
        OwlFrame = 1;
    if (++OwlTicks == 100)
        enterModuleMenu();
}

void MainWindow::enterModuleMenu()
{
    ensureScreens();
    PanelPrincipal->show();
    setGreeting(run_.greeting());
}

void MainWindow::setGreeting(const std::string &cp1252Text)
{
    ensurePanels();
    look::setText(LBNome1, toQt(cp1252Text));
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // An Enter here was pressed with no control focused (eventFilter stops
    // the keys that controls leave).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enterModuleMenu();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::clockTick()
{
    session_.tick();
    run_.tickClock();
}

void MainWindow::showModuleMenu()
{
    // Four independent tests: right after an opening both an exercise panel
    // and the chooser are showing, and both are closed.
    ensurePanels();
    if (look::shown(PanelCSTE))
        sentences().leave();
    if (look::shown(PanelDem))
        proof().leave();
    if (look::shown(PnlTable))
        table().leave();
    if (look::shown(PnlChange))
        hideExercisePanels();
}

QWidget *MainWindow::openType(TypeId type, int exercise)
{
    showModuleMenu();
    if (!moduleMenu().openType(type))
        return nullptr;
    if (exercise > 0)
        chooser().choose(exercise);
    switch (exerciseType(type).kind) {
    case Kind::Translation:
    case Kind::Symbolization:
        return PanelCSTE;
    case Kind::TruthTable:
        return PnlTable;
    case Kind::Proof:
        break;
    }
    return PanelDem;
}

void MainWindow::closeForDisk(Run::DiskGate found)
{
    if (found == Run::DiskGate::GoOn)
        return;
    if (found == Run::DiskGate::Adopted)
        setGreeting(run_.firstName());
    showModuleMenu();
}

void MainWindow::hideExercisePanels()
{
    ensurePanels();
    for (QFrame *f : {PnlChange, PanelCSTE, PanelDem, PanelRend, PnlSair, PnlTable})
        f->hide();
}

void MainWindow::clearEditBoxes()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        // The line edits inside selectors and combo boxes are not plain edit boxes.
        if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) || qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        edit->clear();
    }
}

void MainWindow::closing()
{
    ensurePanels();
    for (QFrame *f : {PnlChange, PanelCadas, PanelCSTE, PanelDem, PanelPrincipal, PanelRend, PnlTable})
        f->hide();
    PnlSair->show();
    // A first name too long for the panel ends with an ellipsis, as on the
    // report; the greeting and the full stop stay.
    const QString greeting = toQt("Até logo, "_cp);
    const QFontMetrics metrics(LbSairNome->font());
    const int room = PnlSair->width() - 2 * LbSairNome->x() - metrics.horizontalAdvance(greeting + u'.');
    look::setText(LbSairNome, greeting + metrics.elidedText(toQt(run_.firstName()), Qt::ElideRight, room) + u'.');
    look::setText(LbExerResolvidos, toQt("Você resolveu "_cp + std::to_string(run_.solvedCount())
                                         + " exercício(s) nesta sessão."_cp));
    look::setText(LbTempoSair, toQt("Tempo gasto: " + std::to_string(run_.clock().minutes) + " min e "
                                    + std::to_string(run_.clock().seconds) + " s."));
    run_.user().showMessage("Volte logo e pratique sempre!");
    // Once the student has said goodbye: the refused answers not yet on
    // the disk.
    run_.writeRefusedAnswers();
    run_.user().requestTermination();
}

void MainWindow::quit()
{
    if (conversation_.ended)
        return;
    closing();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!conversation_.ended)
        closing();
    event->accept();
}

// The "Aj&uda" menu: both commands stay available during the registration.

// "&Conteúdo" (F1): the contents page of the help, in the viewer the
// services give or in the program's own help window.
void MainWindow::showHelpContents()
{
    HelpViewer *viewer = services_.help;
    if (!viewer) {
        if (!ownHelp_)
            ownHelp_ = std::make_unique<HelpWindowViewer>(this, services_.drive.letter);
        viewer = ownHelp_.get();
    }
    viewer->showContents();
}

// "S&obre": the About box, modal; the timers go on ticking behind it.
void MainWindow::showAbout()
{
    AboutBox box(this);
    box.exec();
}

// The "Relatórios" menu.

void MainWindow::openSententialReport()
{
    ensurePreview();
    if (preview_)
        OpenPerformanceReport(*this, *preview_, Module::Sentential);
}

void MainWindow::openPredicateReport()
{
    ensurePreview();
    if (preview_)
        OpenPerformanceReport(*this, *preview_, Module::Predicate);
}

// Every connection of the window's events to their handlers, in one place.

void MainWindow::connectEvents()
{
    connect(BtnEnter, &QPushButton::clicked, this, &MainWindow::enterModuleMenu);
    connect(Sair1, &QAction::triggered, this, &MainWindow::quit);
    connect(Menu1, &QAction::triggered, this, &MainWindow::showModuleMenu);
    connect(helpContents_, &QAction::triggered, this, &MainWindow::showHelpContents);
    connect(Sobre1, &QAction::triggered, this, &MainWindow::showAbout);
    connect(sententialReport_, &QAction::triggered, this, &MainWindow::openSententialReport);
    connect(predicateReport_, &QAction::triggered, this, &MainWindow::openPredicateReport);

    wolTimer_->onTick = [this] { owlTick(); };
    timer1_->onTick = [this] { clockTick(); };
}

} // namespace dozura
