/*
 * Reads "key=value" lines and pictures from the program's resources. The text is parsed once, at
 * the first call of deploymentSettings(), and later calls share that object; if it cannot be
 * opened, every text stays empty.
 */
#include "shell/settings.h"

#include <QFile>

namespace dozura {

namespace {

DeploymentSettings load()
{
    DeploymentSettings s;
    QFile file(QStringLiteral(":/settings/settings.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return s;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Only the first "=" splits the line, so "teacher = a=b" gives the value "a=b". Unknown
        // keys are passed over, and a repeated key keeps its last value.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == u"department")
            s.department = value;
        else if (key == u"laboratory")
            s.laboratory = value;
        else if (key == u"institution")
            s.institution = value;
        else if (key == u"author")
            s.author = value;
        else if (key == u"programmer")
            s.programmer = value;
        else if (key == u"teacher")
            s.teacher = value;
    }
    return s;
}

} // namespace

const DeploymentSettings &deploymentSettings()
{
    static const DeploymentSettings settings = load();
    return settings;
}

QPixmap settingsPicture(const QString &fileName)
{
    return QPixmap(QStringLiteral(":/settings/") + fileName, "PNG");
}

} // namespace dozura
