#pragma once
// The deployment settings compiled into the program: the texts that name
// the institution and its people, and the pictures.

#include <QPixmap>
#include <QString>

namespace dozura {

struct DeploymentSettings {
    QString department;  // title screen
    QString laboratory;  // title screen
    QString institution; // laboratory and institution: About box, report header
    QString author;      // title screen, About box
    QString programmer;  // title screen, About box
    QString teacher;     // report header
};

const DeploymentSettings &deploymentSettings();

// A picture of the settings folder by file name, e.g. "owl1.png".
QPixmap settingsPicture(const QString &fileName);

} // namespace dozura
