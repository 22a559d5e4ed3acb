#pragma once
// The teachers' tool run as a process, as a teacher's shell runs it: for the
// tests of its commands, which read what it wrote and how it ended.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace dozura::test {

struct ToolResult {
    int code = -1; // -1: it did not end by itself, or crashed
    QString out;
    QString err;
};

// The system's environment with the locale's language set to `lang` alone.
QProcessEnvironment inLanguage(const QString &lang);

// Runs `program` with `args` to its end (two minutes at most); `inChild`
// runs in the child before the program starts (POSIX systems only).
ToolResult runTool(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                   const std::function<void()> &inChild = {});

} // namespace dozura::test
