/*
 * Builds the menu of exercise types, a button and a caption for each of the seven, and opens the
 * type whose button is clicked. openType brings three parties together: the chooser goes on top,
 * the session opens the type and gives back its range or an error, and the type's screen is set up
 * underneath. The student then picks an exercise in the chooser, which asks the same session for
 * the open type.
 */
#include "screens/navigation/modulemenu.h"

#include "shell/look.h"
#include "storage/run.h"
#include "shell/shell.h"
#include "shell/textedge.h"
#include "rules/exercises/exercisesession.h"
#include "screens/navigation/chooserscreen.h"
#include "screens/navigation/phibutton.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace dozura {

ModuleMenu::ModuleMenu(QFrame *frame, Shell &shell, ExerciseChooser &chooser, ExerciseViews views)
    : shell_(shell), chooser_(chooser), views_(views)
{
    Label2 = look::label(frame, "Label2", {24, 46}, look::arial(19), look::Navy,
                         QString::fromUtf8("Escolha o tipo de exercício que deseja resolver:"));
    LBCalSentMenu = look::label(frame, "LBCalSentMenu", {24, 86}, look::arial(19, true), look::Red,
                                toQt(moduleCaption(Module::Sentential)));
    LBCalPredMenu = look::label(frame, "LBCalPredMenu", {368, 86}, look::arial(19, true), look::Blue,
                                toQt(moduleCaption(Module::Predicate)));

    // button and label are references to the class's pointer members, so the assignments in the
    // loop below fill those members even though the rows are const.
    struct Row {
        QPushButton *&button;
        QLabel *&label;
        const char *buttonName;
        const char *labelName;
        int x, y;
        const QColor &colour;
        TypeId type;
    };
    const Row rows[] = {
        {BTTraCS, LBTraCS, "BTTraCS", "LBTraCS", 24, 118, look::Red, TypeId::CsTranslation},
        {BTSimCS, LBSimCS, "BTSimCS", "LBSimCS", 24, 150, look::Red, TypeId::CsSymbolization},
        {BTTabCS, LBTabCS, "BTTabCS", "LBTabCS", 24, 182, look::Red, TypeId::CsTruthTable},
        {BTDemCS, LBDemCS, "BTDemCS", "LBDemCS", 24, 214, look::Red, TypeId::CsProof},
        {BTTraCP, LBTraCP, "BTTraCP", "LBTraCP", 368, 118, look::Blue, TypeId::CpTranslation},
        {BTSimCP, LBSimCP, "BTSimCP", "LBSimCP", 368, 150, look::Blue, TypeId::CpSymbolization},
        {BTDemCP, LBDemCP, "BTDemCP", "LBDemCP", 368, 182, look::Blue, TypeId::CpProof},
    };
    for (const Row &r : rows) {
        r.button = look::phiButton(frame, r.buttonName, {r.x, r.y, 30, 20}, 16);
        r.label = look::label(frame, r.labelName, {r.x + 40, r.y}, look::arial(13, true), r.colour,
                              toQt(exerciseType(r.type).menuCaption));
        // The lambda needs its own copy: rows is gone once the constructor ends, and a click comes
        // later, so capturing r by reference would leave it dangling.
        const TypeId type = r.type;
        connect(r.button, &QPushButton::clicked, this, [this, type] { openType(type); });
    }
}

bool ModuleMenu::openType(TypeId id)
{
    const ExerciseType &type = exerciseType(id);
    // 1 to 3: the chooser with the captions and the marks of the record.
    chooser_.showFor(type, shell_.run().record());
    // 2, 5, 8 and 9: the open type, a fresh attempt count and exercise clock,
    // the bank and the selector's range it gives.
    const ExerciseSession::Opening opening = shell_.session().open(id);
    // 4, 6 and 7: the panel's titles and layout for the type.
    ExerciseView &view = views_.of(type);
    view.openFor(type);
    // On an error no range is set and no exercise is presented; the chooser stays on show over a
    // panel already opened for the new type.
    if (opening.error) {
        shell_.run().user().showMessage(*opening.error);
        return false;
    }
    view.setExerciseRange(opening.maximum);
    // 10: exercise 1, whatever the selector held.
    view.present(1);
    // Presenting an exercise can move the focus into its panel, as SentenceScreen::show and
    // TableScreen::show do, so the chooser takes it back here.
    chooser_.takeFocus();
    return true;
}

} // namespace dozura
