#pragma once
// MainWindow: the one main window of the program. Every screen of a run is
// a panel of it; this class owns the panels, the menu, the timers and the
// state of the run, and shows the title screen, the registration, the
// greeting and the closing summary itself.

#include <QMainWindow>
#include <QPixmap>

#include <memory>

#include "storage/run.h"
#include "shell/services.h"
#include "shell/shell.h"
#include "rules/exercises/exercisesession.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace dozura {

class AnswerLogPanel;
class SentenceScreen;
class ExerciseChooser;
class ModuleMenu;
class ProofScreen;
class TableScreen;
class PreviewWindow;

class MainWindow : public QMainWindow, public Shell {
    Q_OBJECT

public:
    explicit MainWindow(WindowServices services, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Shell
    Run &run() override { return run_; }
    ExerciseSession &session() override { return session_; }
    void closeForDisk(Run::DiskGate found) override;
    void hideExercisePanels() override;
    void setGreeting(const std::string &cp1252Text) override;
    void clearEditBoxes() override;

    // What the window's own controls do.
    // The "Menu" command of the main menu: closes whatever exercise screen
    // or chooser is open and shows the module menu.
    void showModuleMenu();
    // "Entrar" (and Enter with no control focused, and the owl's hundredth
    // tick): from the title screen into the module menu.
    void enterModuleMenu();
    // "&Sair" of the "&Opções" menu: the closing summary, then the end.
    void quit();
    // The "Aj&uda" menu: the help contents and the About box.
    void showHelpContents();
    void showAbout();
    // The "Relatórios" menu: the report of each module.
    void openSententialReport();
    void openPredicateReport();

    // Opens the type as its button on the module menu does (whatever screen
    // of the run is open closes first, as by "Menu") and, for an exercise
    // from 1, picks it on the chooser. The answer: the exercise panel it
    // shows on, or none when the type's bank could not be read.
    QWidget *openType(TypeId type, int exercise = 0);

    // The report preview window: the services' one, or with a printer among
    // the services the window's own, built right after its first paint (or
    // at the first report, if that comes sooner).
    PreviewWindow *preview() const { return preview_; }

    // Whether the program has asked to end (start without a record, a
    // second failed save, the closing).
    bool terminationRequested() const { return conversation_.ended; }

    // The owl's ticks since the title screen showed.
    int owlTicks() const { return OwlTicks; }

    // Whether the screens inside the panels are built (see ensureScreens).
    bool screensBuilt() const { return moduleMenu_ != nullptr; }
    // Whether what waits for the first paint of the title screen is done.
    bool startFinished() const { return startFinished_; }

    Ticker &wolTimer() { return *wolTimer_; }
    Ticker &timer1() { return *timer1_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widgets of the window itself; tests find them by their object
    // names, which are the names below but for the menu items named by role.
    int OwlFrame = 1;
    int OwlTicks = 0;

    // Main menu.
    QMenu *optionsMenu_ = nullptr;       // "&Opções"
    QMenu *reportsMenu_ = nullptr;       // "Relatórios"
    QAction *sententialReport_ = nullptr; // "Cálculo Sentencial"
    QAction *predicateReport_ = nullptr;  // "Cálculo de Predicados"
    QAction *Menu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Sair1 = nullptr;
    QMenu *Ajuda1 = nullptr;
    QAction *helpContents_ = nullptr;     // "&Conteúdo"
    QAction *Sobre1 = nullptr;

    // Panels, in stacking order (a later one lies above), made by
    // ensurePanels() after the first paint or for the first screen on them.
    QFrame *PanelCadas = nullptr;
    QFrame *PnlSair = nullptr;
    QFrame *PanelPrincipal = nullptr;
    QFrame *PanelCSTE = nullptr;
    QFrame *PanelDem = nullptr;
    QFrame *PnlTable = nullptr;
    QFrame *PanelRend = nullptr;
    QFrame *PnlChange = nullptr;

    // Title screen.
    QLabel *LabelDozura = nullptr;
    QLabel *LabelDep = nullptr;
    QLabel *wol = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *LabelLab = nullptr;
    QLabel *Logo = nullptr;
    QLabel *LabelProf = nullptr;
    QLabel *Label16 = nullptr;
    QPushButton *BtnEnter = nullptr;
    QPixmap wol1, wol2, wol3; // the owl's frames: eyes open, half closed, closed
    bool owlFramesLoaded_ = false;

    // Registration.
    QLabel *LabelCadas = nullptr;
    QLabel *LabelNome = nullptr;
    QLabel *LabelSobre = nullptr;
    QLineEdit *EditNome = nullptr;
    QLineEdit *EditSobrenome = nullptr;

    // Module menu greeting and closing summary.
    QLabel *LBNome1 = nullptr;
    QLabel *LbSairNome = nullptr;
    QLabel *LbExerResolvidos = nullptr;
    QLabel *LbTempoSair = nullptr;


    // The messages of the run, with a note of the termination request so
    // that closing the window after it runs nothing more.
    struct Conversation : UserPort {
        explicit Conversation(UserPort &user) : inner(user) {}
        void showMessage(const std::string &text) override { inner.showMessage(text); }
        void requestTermination() override
        {
            ended = true;
            inner.requestTermination();
        }
        UserPort &inner;
        bool ended = false;
    };

    // The screens inside the panels. They are built hidden right after the
    // window's first paint, so that the title screen shows without waiting
    // for them, or at their first use if that comes sooner.
    ModuleMenu &moduleMenu();
    ExerciseChooser &chooser();
    SentenceScreen &sentences();
    TableScreen &table();
    ProofScreen &proof();

    // Enter in the registration's fields: on to the surname, then the
    // registration of the student.
    void firstNameEntered();
    void surnameEntered();
    // The owl's timer and the run's clock.
    void owlTick();
    void clockTick();

    void createMenu();
    void ensurePanels();
    void createTitleScreen();
    void createRegistration();
    void createClosingSummary();
    void ensureOwlFrames();
    void ensureRegistration();
    void ensureScreens();
    void ensurePreview();
    void afterFirstPaint();
    void connectEvents();
    void startRun();
    void enableOptions(bool enabled);
    void closing();

    WindowServices services_;
    Conversation conversation_;
    Run run_;
    ExerciseSession session_{run_};
    std::unique_ptr<Ticker> wolTimer_;
    std::unique_ptr<Ticker> timer1_;
    // Declared after session_, so they go before it (the log panel is the
    // view of the session's answer log).
    std::unique_ptr<ModuleMenu> moduleMenu_;
    std::unique_ptr<ExerciseChooser> chooser_;
    std::unique_ptr<SentenceScreen> sentences_;
    std::unique_ptr<TableScreen> table_;
    std::unique_ptr<ProofScreen> proof_;
    std::unique_ptr<AnswerLogPanel> answerLog_;
    std::unique_ptr<PreviewWindow> ownPreview_;
    PreviewWindow *preview_ = nullptr;
    bool firstPaintSeen_ = false;
    bool startFinished_ = false;
    std::unique_ptr<HelpViewer> ownHelp_; // the help window, when the services give no viewer
};

} // namespace dozura
