#pragma once
// AboutBox: the About box of the "Aj&uda" menu, with the product's
// title and version and the deployment's credits.

#include <QDialog>
#include <QPixmap>

#include "shell/settings.h"

class QFrame;
class QLabel;
class QPushButton;

namespace dozura {

class AboutBox : public QDialog {
    Q_OBJECT

public:
    // The texts are the deployment's; the picture is the seated thinker of
    // the exercise chooser.
    explicit AboutBox(QWidget *parent = nullptr, const DeploymentSettings &settings = deploymentSettings(),
                       const QPixmap &thinker = settingsPicture(QStringLiteral("thinker.png")));

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFrame *Panel1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Comments = nullptr;
    QLabel *LabelAutor = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *OKButton = nullptr;
};

} // namespace dozura
