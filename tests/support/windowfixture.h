#pragma once
// The real main window, headless, on a temporary data drive, with a message
// recorder, manual timers and a temporary working directory for the banks.

#include <QDir>
#include <QTest>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/ticker.h"
#include "window/application.h"
#include "window/mainwindow.h"
#include "storage/userport.h"
#include "tests/support/testsupport.h"

namespace dozura::test {

// Types the text key by key, as QTest::keyClicks does, also for characters
// beyond ASCII (which keyClicks refuses).
void typeText(QWidget *widget, const QString &text);

class ManualTicker : public Ticker {
public:
    explicit ManualTicker(int interval) : intervalMs(interval) {}
    void start() override { active = true; }
    bool isActive() const override { return active; }
    // One tick, only while started, as a timer would.
    void fire(int times = 1);
    int intervalMs;
    bool active = false;
};

class ManualTickers : public TickerFactory {
public:
    std::unique_ptr<Ticker> create(int intervalMs) override;
    ManualTicker *withInterval(int intervalMs) const;
    std::vector<ManualTicker *> made;
};

class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    TempDrive drive;
    MessageRecorder user;
    ManualTickers tickers;
    std::unique_ptr<MainWindow> window;
    // The files the window uses; a test may put a failing one here before start().
    FileSystem *files = &defaultFileSystem();
    // Where "&Conteúdo" goes; none: the program's own help window.
    HelpViewer *help = nullptr;
    // The report preview window; none: the window has none.
    PreviewWindow *preview = nullptr;

    // Writes a record onto the drive (nothing written: no record).
    void putRecord(const LineList &record) const { drive.writeScrambled("id.txt", record); }
    // Creates and shows the window, as the program starts.
    MainWindow &start(char letter = 'A');
    // A registered student's start, then the module menu through Enter.
    MainWindow &startAtModuleMenu(const std::string &first = "Ana", const std::string &surname = "Lima");

    void tickOwl(int times = 1) const { tickers.withInterval(50)->fire(times); }
    void tickClock(int times = 1) const { tickers.withInterval(1000)->fire(times); }

    // The bank folder, made the working directory for the test's lifetime.
    void writeBank(const std::string &fileName, const LineList &plainLines) const;
    std::string bankPath(const std::string &fileName) const;

    template <class T> T *find(const char *objectName) const
    {
        return window->findChild<T *>(QString::fromLatin1(objectName));
    }

private:
    QTemporaryDir bankDir_;
    QString previousDir_;
};

// A widget, menu or action of the window by its object name; none when it
// has not been built.
template <class T> T *named(const QObject &window, const char *objectName)
{
    return window.findChild<T *>(QString::fromLatin1(objectName));
}

// A real mouse click on the named push button of the window.
void click(const WindowFixture &f, const char *button);
// The object name of the widget that has the window's focus.
QString focused(const WindowFixture &f);

} // namespace dozura::test

// A test program with the program's own application object.
#define DOZURA_TEST_MAIN(TestClass)                                                                                    \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        dozura::Application app(argc, argv);                                                                           \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
