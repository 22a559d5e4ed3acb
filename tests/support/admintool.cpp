/*
 * Runs a program to its end under a given environment and returns its exit code with both output
 * streams decoded as UTF-8.
 */
#include "tests/support/admintool.h"

#include <QProcess>

namespace dozura::test {

QProcessEnvironment inLanguage(const QString &lang)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LANGUAGE outrank LANG, so one inherited from the shell would
    // override lang.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

ToolResult runTool(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                   const std::function<void()> &inChild)
{
    QProcess p;
    p.setProcessEnvironment(env);
#ifdef Q_OS_UNIX
    if (inChild)
        p.setChildProcessModifier(inChild);
#else
    if (inChild)
        qFatal("runTool: a step in the child is for POSIX systems only");
#endif
    p.start(program, args);
    // A program that cannot be started ends here too, and whatever was written before a timeout or
    // crash is dropped.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace dozura::test
