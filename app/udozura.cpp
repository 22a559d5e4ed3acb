/*
 * Builds the main window and steers it from the title screen through registration, the module menu
 * and the exercise screens to the closing summary. The screens are frames laid over one client
 * area, and moving between them means showing and hiding those frames. The constructor makes what
 * the title screen needs and then lets run_ decide how to start; the rest is built after the first
 * paint, or earlier if something asks for it. run_ holds the student's record and the session
 * figures, and the handlers here read their texts from it or pass input to it.
 */
#include "app/udozura.h"

#include "app/look.h"
#include "app/settings.h"
#include "app/textedge.h"
#include "engines/answerlogpanel.h"
#include "engines/cstescreen.h"
#include "engines/proofscreen.h"
#include "engines/tablescreen.h"
#include "navigation/chooserscreen.h"
#include "navigation/modulemenu.h"
#include "reports/upreview.h"
#include "storage/cp1252.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStringEncoder>
#include <QTimer>

namespace dozura {

using namespace literals;

namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 554;
// One pixel wider than the client area (793 against 792); the parent clips the excess.
const QRect MiddleBand(0, 80, 793, 249);

// Makes a hidden raised frame, owned by its parent. It fills its own background, since a child
// widget is otherwise see-through and the title screen would show behind the controls.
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
    // The usual case: the whole text converts and no character needs replacing.
    if (auto bytes = fromQt(text))
        return *bytes;
    QString replaced;
    // Goes by UTF-16 units, so a character outside the basic plane is tested as two separate
    // halves.
    for (const QChar c : text)
        replaced += fromQt(QString(c)) ? c : QChar(u'?');
    return fromQt(replaced).value_or(std::string());
}

} // namespace

// run_ is given conversation_ rather than services.user, so its talk with the user goes through
// the object whose ended flag Sair1Click and closeEvent check.
TFormInicial::TFormInicial(WindowServices services, QWidget *parent)
    : QMainWindow(parent),
      services_(services),
      conversation_(services.user),
      run_(services.files, services.drive, conversation_),
      wolTimer_(services.tickers.create(50)),
      timer1_(services.tickers.create(1000))
{
    setObjectName(QStringLiteral("FormInicial"));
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
    createPanels();
    createClosingSummary();
    connectEvents();
    client->installEventFilter(this);
    // The size hint comes from the menu bar and the fixed client area, so it is taken after both
    // exist.
    setFixedSize(sizeHint());

    timer1_->start();
    // Comes last because it may show the registration panel, set the focus and start the owl,
    // which need the widgets made above.
    FormCreate();
}

// Defaulted here, where the screens' headers are included: a unique_ptr needs the complete type to
// delete what it holds.
TFormInicial::~TFormInicial() = default;

void TFormInicial::createMenu()
{
    Opes1 = menuBar()->addMenu(QString::fromUtf8("&Opções"));
    Opes1->setObjectName(QStringLiteral("Opes1"));
    Relatrios1 = Opes1->addMenu(QString::fromUtf8("Relatórios"));
    Relatrios1->setObjectName(QStringLiteral("Relatrios1"));
    ClculoSentencial1 = Relatrios1->addAction(QString::fromUtf8("Cálculo Sentencial"));
    ClculoSentencial1->setObjectName(QStringLiteral("ClculoSentencial1"));
    ClculodePredicados1 = Relatrios1->addAction(QString::fromUtf8("Cálculo de Predicados"));
    ClculodePredicados1->setObjectName(QStringLiteral("ClculodePredicados1"));
    Menu1 = Opes1->addAction(QStringLiteral("Menu"));
    Menu1->setObjectName(QStringLiteral("Menu1"));
    N1 = Opes1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = Opes1->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    // Ctrl+S leaves the program here; it does not save.
    Sair1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    Ajuda1 = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    Ajuda1->setObjectName(QStringLiteral("Ajuda1"));
    Contedo1 = Ajuda1->addAction(QString::fromUtf8("&Conteúdo"));
    Contedo1->setObjectName(QStringLiteral("Contedo1"));
    Contedo1->setShortcut(QKeySequence(Qt::Key_F1));
    // Application-wide, so F1 also answers while another window of the program is the active one.
    Contedo1->setShortcutContext(Qt::ApplicationShortcut);
    Sobre1 = Ajuda1->addAction(QStringLiteral("S&obre"));
    Sobre1->setObjectName(QStringLiteral("Sobre1"));
    // The shortcuts work whatever screen or field is in front.
    addAction(Sair1);
    addAction(Contedo1);
}

void TFormInicial::createTitleScreen()
{
    QWidget *client = centralWidget();
    const DeploymentSettings &s = deploymentSettings();
    LabelDozura = look::label(client, "LabelDozura", {8, 24}, look::arial(37, true), look::Maroon,
                              QStringLiteral("Vandril"));
    LabelDep = look::label(client, "LabelDep", {195, 145}, look::arial(32, true, true), Qt::black, s.department);
    wol1 = settingsPicture(QStringLiteral("owl1.png"));
    wol2 = settingsPicture(QStringLiteral("owl2.png"));
    wol3 = settingsPicture(QStringLiteral("owl3.png"));
    // Has no picture yet: WolTimerTimer sets the first one, so the place stays empty until the
    // owl's ticker runs.
    wol = new QLabel(client);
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

// Siblings made later are stacked above earlier ones. The frames therefore cover the title
// screen's labels, PanelRend lies over PanelCSTE, and PnlChange lies over the exercise panels, so
// changing the order of creation changes what hides what.
void TFormInicial::createPanels()
{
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

    LBNome1 = look::label(PanelPrincipal, "LBNome1", {32, 6}, look::arial(16, true, true), Qt::black);
}

// May be called any number of times: EditNome doubles as the mark that the fields exist. Without
// the test, a second call would make a second pair of fields and lose the pointers to the first.
void TFormInicial::ensureRegistration()
{
    if (EditNome)
        return;
    createRegistration();
    connect(EditNome, &QLineEdit::returnPressed, this, &TFormInicial::EditNomeKeyPress);
    connect(EditSobrenome, &QLineEdit::returnPressed, this, &TFormInicial::EditSobrenomeKeyPress);
}

void TFormInicial::createRegistration()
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

// The labels start empty; closing() fills them when the session ends.
void TFormInicial::createClosingSummary()
{
    LbSairNome = look::label(PnlSair, "LbSairNome", {24, 24}, look::arial(21, true, true), Qt::black);
    LbExerResolvidos = look::label(PnlSair, "LbExerResolvidos", {24, 64}, look::arial(19, true), Qt::black);
    LbTempoSair = look::label(PnlSair, "LbTempoSair", {24, 104}, look::arial(19, true), Qt::black);
}

// Builds the exercise screens once and returns at once on later calls. FormCreate does not need
// them, so start-up stays short, while an early Enter or a call to one of the accessors below
// still finds them ready.
void TFormInicial::ensureScreens()
{
    if (screensBuilt())
        return;
    ensureRegistration(); // its fields come first in the tab chain
    // Each screen builds its widgets inside the panel frame it is given.
    const ExercisePanels exercisePanels{PanelCSTE, PnlTable, PanelDem};
    // The chooser comes before the module menu, which takes a reference to it.
    chooser_ = std::make_unique<ExerciseChooser>(PnlChange, *this, exercisePanels);
    moduleMenu_ = std::make_unique<ModuleMenu>(PanelPrincipal, *this, *chooser_, exercisePanels);
    cste_ = std::make_unique<CsteScreen>(PanelCSTE, *this, PanelRend);
    table_ = std::make_unique<TableScreen>(PnlTable, *this);
    proof_ = std::make_unique<ProofScreen>(PanelDem, *this);
    answerLog_ = std::make_unique<AnswerLogPanel>(PanelRend, run_);
    // Left to the end, when the screens exist.
    connectScreenEvents();
}

// This accessor and the five after it build the screens on demand, so a caller never meets a null
// pointer, even before the first paint.
ModuleMenu &TFormInicial::moduleMenu()
{
    ensureScreens();
    return *moduleMenu_;
}

ExerciseChooser &TFormInicial::chooser()
{
    ensureScreens();
    return *chooser_;
}

CsteScreen &TFormInicial::cste()
{
    ensureScreens();
    return *cste_;
}

TableScreen &TFormInicial::table()
{
    ensureScreens();
    return *table_;
}

ProofScreen &TFormInicial::proof()
{
    ensureScreens();
    return *proof_;
}

AnswerLogPanel &TFormInicial::answerLog()
{
    ensureScreens();
    return *answerLog_;
}

// A preview set from outside is kept and stays its maker's property. Otherwise one is made here
// and owned by ownPreview_, and FrmPreview merely points to it. With no printer among the services
// there is no preview, and FrmPreview stays null.
void TFormInicial::ensurePreview()
{
    if (FrmPreview || !services_.printer)
        return;
    ownPreview_ = std::make_unique<TFrmPreview>(services_.user, *services_.printer);
    FrmPreview = ownPreview_.get();
}

// What the title screen does not need waits until it has been painted (the
// event loop comes back to it after the painted screen has gone out): the
// backup, the registration fields of a registered student, the hidden
// screens and the preview window.
//
// A key goes to the control that has the focus, and only with no control
// focused to the window itself. A key that a control leaves (a field's Enter
// after its own handler ran, Enter on a button) is passed up through the
// client area: it stops there, so that the window acts on Enter only when it
// was pressed with no control focused.
bool TFormInicial::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == centralWidget()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad; both are stopped.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    // The flag lets one call be queued although paint events keep coming. The paint itself is not
    // held back: the event goes on to the base class below. The zero timer runs from the event
    // loop, after this event has been handled.
    if (event->type() == QEvent::Paint && watched == centralWidget() && !firstPaintSeen_) {
        firstPaintSeen_ = true;
        QTimer::singleShot(0, this, &TFormInicial::afterFirstPaint);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Steps already done on demand are skipped by their own tests, so it does not matter if the
// student pressed Enter first. startFinished_ is set last, and so means that all the steps before
// it have returned.
void TFormInicial::afterFirstPaint()
{
    run_.writeBackup();
    ensureRegistration();
    ensureScreens();
    ensurePreview();
    startFinished_ = true;
}

void TFormInicial::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (const QScreen *screen = this->screen()) {
        // The frame includes the title bar and borders, and the available area leaves out task
        // bars, so it is the whole window that gets centred. With an area 1000 wide from 0 and a
        // frame 800 wide, the left edge lands near 100.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Start-up, as the window is created.
void TFormInicial::FormCreate()
{
    // Without a usable record the method returns early: no registration panel and no owl, and the
    // counters below are left alone. A fresh record opens the registration with the options menu
    // disabled; a registered one starts the owl.
    switch (run_.start()) {
    case Run::StartOutcome::NoRecord:
    case Run::StartOutcome::Unreadable:
        return;
    case Run::StartOutcome::Fresh:
        enableOptions(false);
        // The fields are made before the panel is shown: a child added to a visible parent stays
        // hidden until it is shown itself.
        ensureRegistration();
        PanelCadas->show();
        EditNome->setFocus();
        break;
    case Run::StartOutcome::Registered:
        wolTimer_->start();
        break;
    }
    // For a fresh record this sets the counters well ahead of the ticker, which
    // EditSobrenomeKeyPress starts after the registration.
    OwlFrame = 1;
    OwlTicks = 0;
}

// The "&Opções" menu, with its items: "&Sair" keeps its shortcut only while
// the menu can be chosen.
void TFormInicial::enableOptions(bool enabled)
{
    Opes1->setEnabled(enabled);
    Opes1->menuAction()->setEnabled(enabled);
    // Needs its own switch, because the action was also added to the window and would answer
    // Ctrl+S with the menu disabled.
    Sair1->setEnabled(enabled);
}

void TFormInicial::EditNomeKeyPress()
{
    // Checks for an empty field and nothing more; the other tests of the name wait until both
    // fields are in.
    if (EditNome->text().isEmpty()) {
        run_.user().showMessage("Sinto muito, Desconhecido, mas o preencimento desse campo é obrigatório."_cp);
        return;
    }
    EditSobrenome->setFocus();
}

void TFormInicial::EditSobrenomeKeyPress()
{
    if (EditSobrenome->text().isEmpty()) {
        run_.user().showMessage("Sinto muito, "_cp + forMessage(EditNome->text())
                                + ", mas o preencimento desse campo é obrigatório."_cp);
        return;
    }
    // An empty optional means that the text has a character outside the code page; the loop below
    // turns that into a message of its own.
    const auto firstName = fromQt(EditNome->text());
    const auto surname = fromQt(EditSobrenome->text());
    // Takes the first name before the surname: with both wrong, the message is about the first
    // name and the focus goes there. Once the loop has ended both optionals hold a value, which
    // the dereferences in registerStudent's call rely on.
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
        if (isFreshRecord(run_.IdMemo))
            return;
        break;
    case Run::RegistrationOutcome::SaveFailed:
        // The panel stays open with the names in it, and the options menu stays disabled, so Enter
        // in the surname field tries again.
        return;
    }
    enableOptions(true);
    PanelCadas->hide();
    // The title screen has no field: the keys go to the window again, so
    // that Enter opens the module menu instead of reaching the hidden field.
    if (QWidget *focus = focusWidget(); focus && !focus->isVisible())
        focus->clearFocus();
    wolTimer_->start();
}

// One step of the title animation, in a cycle of 20 ticks. From OwlFrame 1 the pictures run wol1,
// wol2, wol3, wol1, and frames 5 to 20 leave the last one standing, so the owl moves briefly and
// then rests.
void TFormInicial::WolTimerTimer()
{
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
    // The hundredth tick, after five full cycles, opens the module menu as Enter would. The test
    // is for equality, so later ticks do not open it again.
    if (++OwlTicks == 100)
        BtnEnterClick();
}

void TFormInicial::BtnEnterClick()
{
    // Enter can come before afterFirstPaint has run, and the module menu's widgets must be inside
    // the panel when it is shown.
    ensureScreens();
    PanelPrincipal->show();
    setGreeting(run_.greeting());
}

// Takes code page 1252 bytes, as run_ hands them out, and converts them for Qt.
void TFormInicial::setGreeting(const std::string &cp1252Text)
{
    look::setText(LBNome1, toQt(cp1252Text));
}

void TFormInicial::keyPressEvent(QKeyEvent *event)
{
    // An Enter here was pressed with no control focused (eventFilter stops
    // the keys that controls leave).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnEnterClick();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFormInicial::Timer1Timer()
{
    run_.tickClocks();
}

void TFormInicial::Menu1Click()
{
    // Four independent tests: right after an opening both an exercise panel
    // and the chooser are showing, and both are closed.
    if (look::shown(PanelCSTE))
        cste().BtCSTESairClick();
    if (look::shown(PanelDem))
        proof().DemSairClick();
    if (look::shown(PnlTable))
        table().BtnSairTbClick();
    if (look::shown(PnlChange))
        BtnSairChangeClick();
}

// PanelPrincipal is not in the list, so a module menu that was open beneath these frames comes
// into view again.
void TFormInicial::BtnSairChangeClick()
{
    for (QFrame *f : {PnlChange, PanelCSTE, PanelDem, PanelRend, PnlSair, PnlTable})
        f->hide();
}

void TFormInicial::LimpaEdit()
{
    // The search goes through all levels of children, so the two registration fields are emptied
    // as well once they exist.
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        // The line edits inside selectors and combo boxes are not plain edit boxes.
        if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) || qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        edit->clear();
    }
}

// Ends the session in a fixed order: the other panels go, the summary is shown and filled, then
// comes the farewell message, and last the request to terminate. The summary is thus complete
// before the message is put up.
void TFormInicial::closing()
{
    for (QFrame *f : {PnlChange, PanelCadas, PanelCSTE, PanelDem, PanelPrincipal, PanelRend, PnlTable})
        f->hide();
    PnlSair->show();
    // The pieces are joined as code page 1252 bytes and converted once, so the accents of the name
    // and of the fixed text are read alike.
    look::setText(LbSairNome, toQt("Até logo, "_cp + run_.firstName() + "."));
    look::setText(LbExerResolvidos, toQt("Você resolveu "_cp + std::to_string(run_.SolvedCount)
                                         + " exercício(s) nesta sessão."_cp));
    // The numbers are not padded: 12 minutes and 5 seconds read "Tempo gasto: 12 min e 5 s."
    look::setText(LbTempoSair, toQt("Tempo gasto: " + std::to_string(run_.session.minutes) + " min e "
                                    + std::to_string(run_.session.seconds) + " s."));
    run_.user().showMessage("Volte logo e pratique sempre!");
    run_.user().requestTermination();
}

void TFormInicial::Sair1Click()
{
    // Once the conversation has ended, a second choice of the command must not repeat the
    // farewell.
    if (conversation_.ended)
        return;
    closing();
}

void TFormInicial::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar gets the same farewell as the menu. When the conversation has
    // already ended it is skipped, and the window closes without a further message.
    if (!conversation_.ended)
        closing();
    event->accept();
}

} // namespace dozura
