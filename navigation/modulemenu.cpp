/*
 * Builds the menu of seven exercise types and opens the one chosen. Each click handler hands its
 * TypeId to open, which runs OpenExerciseType through Application::runHandler. That method updates
 * the chooser, the shared Run and the type's panel, then loads the bank and presents exercise 1. A
 * panel is picked by type.panel, not by the type itself, so prepare also has to undo what another
 * type may have left on it.
 */
#include "navigation/modulemenu.h"

#include "app/application.h"
#include "app/look.h"
#include "app/run.h"
#include "app/shell.h"
#include "app/textedge.h"
#include "engines/exerciseselector.h"
#include "navigation/chooser.h"
#include "navigation/chooserscreen.h"
#include "navigation/navlook.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dozura {

ModuleMenu::ModuleMenu(QFrame *frame, Shell &shell, ExerciseChooser &chooser, ExercisePanels panels)
    : shell_(shell), run_(shell.run()), chooser_(chooser), panels_(panels)
{
    Label2 = look::label(frame, "Label2", {24, 46}, look::arial(19), look::Navy,
                         QString::fromUtf8("Escolha o tipo de exercício que deseja resolver:"));
    LBCalSentMenu = look::label(frame, "LBCalSentMenu", {24, 86}, look::arial(19, true), look::Red,
                                QString::fromUtf8("Cálculo Sentencial"));
    LBCalPredMenu = look::label(frame, "LBCalPredMenu", {368, 86}, look::arial(19, true), look::Blue,
                                QString::fromUtf8("Cálculo de Predicados"));

    // button and label are references to the menu's own pointers, so the loop below fills those
    // members by assigning through a const Row.
    struct Row {
        QPushButton *&button;
        QLabel *&label;
        const char *buttonName;
        const char *labelName;
        int x, y;
        const QColor &colour;
        const char *caption;
    };
    const Row rows[] = {
        {BTTraCS, LBTraCS, "BTTraCS", "LBTraCS", 24, 118, look::Red, "Tradução de Expressões"},
        {BTSimCS, LBSimCS, "BTSimCS", "LBSimCS", 24, 150, look::Red, "Simbolização de Expressões"},
        {BTTabCS, LBTabCS, "BTTabCS", "LBTabCS", 24, 182, look::Red, "Construção de Tabelas"},
        {BTDemCS, LBDemCS, "BTDemCS", "LBDemCS", 24, 214, look::Red, "Demonstrações"},
        {BTTraCP, LBTraCP, "BTTraCP", "LBTraCP", 368, 118, look::Blue, "Tradução de Expressões"},
        {BTSimCP, LBSimCP, "BTSimCP", "LBSimCP", 368, 150, look::Blue, "Simbolização de Expressões"},
        {BTDemCP, LBDemCP, "BTDemCP", "LBDemCP", 368, 182, look::Blue, "Demonstrações"},
    };
    for (const Row &r : rows) {
        r.button = look::phiButton(frame, r.buttonName, {r.x, r.y, 30, 20}, 16);
        // The label starts 40 to the right of the button's left edge, 10 past its width of 30: a
        // button at x 24 ends at 54 and its label starts at 64.
        r.label = look::label(frame, r.labelName, {r.x + 40, r.y}, look::arial(13, true), r.colour,
                              QString::fromUtf8(r.caption));
    }
}

void ModuleMenu::BTTraCSClick() { open(TypeId::CsTranslation); }
void ModuleMenu::BTSimCSClick() { open(TypeId::CsSymbolization); }
void ModuleMenu::BTTabCSClick() { open(TypeId::CsTruthTable); }
void ModuleMenu::BTDemCSClick() { open(TypeId::CsProof); }
void ModuleMenu::BTTraCPClick() { open(TypeId::CpTranslation); }
void ModuleMenu::BTSimCPClick() { open(TypeId::CpSymbolization); }
void ModuleMenu::BTDemCPClick() { open(TypeId::CpProof); }

void ModuleMenu::open(TypeId type)
{
    Application::runHandler([this, type] { OpenExerciseType(type); });
}

// The order matters when the bank cannot be read. LoadBank then throws FileError after
// BeginOpening and prepare have run, so the new type is open and its panel is shown with its
// titles, but the selector keeps its old range and no exercise is presented.
void ModuleMenu::OpenExerciseType(TypeId id)
{
    const ExerciseType &type = exerciseType(id);
    // 1 to 3: the chooser with the captions and the marks of the record.
    chooser_.showFor(type, run_.IdMemo);
    // 2 and 5: the open type, a fresh attempt count and exercise clock.
    BeginOpening(run_, id);
    // 4: the panel's titles.
    const PanelNames &names = panelNames(type.panel);
    const QColor colour = look::colourOf(type.colour);
    if (auto *module = panels_.widget<QLabel>(type, names.moduleLabel)) {
        look::setText(module, toQt(type.moduleCaption));
        look::setTextColour(module, colour);
    }
    if (auto *title = panels_.widget<QLabel>(type, names.titleLabel)) {
        look::setText(title, toQt(type.panelTitle));
        look::setTextColour(title, colour);
    }
    // 6 and 7.
    prepare(type);
    panels_.frameOf(type)->show();
    // 8 and 9: the bank, and the selector's range it gives.
    const int maximum = LoadBank(run_, type);
    QSpinBox *selector = panels_.selectorOf(type);
    // Without a selector, because the panel's engine has not built it, the bank stays loaded but
    // no exercise is presented and the chooser is not given the focus.
    if (!selector)
        return;
    setExerciseRange(*selector, maximum);
    // 10: exercise 1, whatever the selector held.
    presentExercise(*selector, 1);
    chooser_.takeFocus();
}

void ModuleMenu::prepare(const ExerciseType &type)
{
    // edit and label give null for a widget the type's panel does not have, so every use below
    // tests the pointer, setShown included.
    const auto edit = [&](const char *name) { return panels_.widget<QLineEdit>(type, name); };
    const auto label = [&](const char *name) { return panels_.widget<QLabel>(type, name); };
    const auto setShown = [](QWidget *w, bool shown) {
        if (w)
            w->setVisible(shown);
    };
    switch (type.kind) {
    case Kind::Translation:
    case Kind::Symbolization: {
        const bool symbolization = type.kind == Kind::Symbolization;
        if (QLineEdit *answer = edit("EditResCS"))
            answer->clear();
        setShown(label("LBConven"), symbolization);
        setShown(label("LbTra"), symbolization);
        setShown(label("LbExp"), symbolization);
        // Only x changes. Translation has just hidden this label, so its place matters for
        // symbolization alone.
        if (QLabel *exp = label("LbExp"); exp && symbolization)
            exp->move(96, exp->y());
        // Until the bank is read the panel shows no exercise: a bank that
        // cannot be read leaves nothing of the type opened before.
        for (const char *name : {"LbTENome", "LbFra1", "LbFra2", "LbTra", "LbExp"})
            if (QLabel *l = label(name))
                look::setText(l, QString());
        break;
    }
    case Kind::TruthTable:
        break;
    case Kind::Proof: {
        const bool predicate = type.module == Module::Predicate;
        if (predicate)
            if (QLabel *eta3 = label("LbEta3"))
                look::setText(eta3, QStringLiteral("3."));
        // Shown only for Predicate, which has one more line to write. Sentential hides the pair
        // without emptying it; the next Predicate opening clears the old text.
        for (const char *name : {"EditEtaCP", "EditJusCP"}) {
            QLineEdit *e = edit(name);
            setShown(e, predicate);
            if (e && predicate)
                e->clear();
        }
        break;
    }
    }
}

} // namespace dozura
