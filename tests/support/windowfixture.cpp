/*
 * Drives the main window from a test: keys and clicks are simulated, and timers advance only when
 * fired by hand. startAtModuleMenu puts a record on the drive, lets start build the window, then
 * enters the menu. The fixture changes the working directory of the whole process while it lives.
 */
#include "tests/support/windowfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "storage/cp1252.h"
#include "storage/scramble.h"

namespace dozura::test {

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // In "ação", a and o go through keyClicks, while ç (U+00E7) and ã (U+00E3) are sent as an
        // unknown key that carries its text.
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void ManualTicker::fire(int times)
{
    for (int i = 0; i < times; ++i)
        if (active && onTick)
            onTick();
}

std::unique_ptr<Ticker> ManualTickers::create(int intervalMs)
{
    auto ticker = std::make_unique<ManualTicker>(intervalMs);
    // The caller owns the ticker; this bare pointer is valid only while that owner keeps it.
    made.push_back(ticker.get());
    return ticker;
}

ManualTicker *ManualTickers::withInterval(int intervalMs) const
{
    for (ManualTicker *t : made)
        if (t->intervalMs == intervalMs)
            return t;
    return nullptr;
}

WindowFixture::WindowFixture() : previousDir_(QDir::currentPath())
{
    QDir::setCurrent(bankDir_.path());
}

WindowFixture::~WindowFixture()
{
    // Members are destroyed in reverse order, so without this reset bankDir_ would be removed
    // while the window still existed.
    window.reset();
    QDir::setCurrent(previousDir_);
}

MainWindow &WindowFixture::start(char letter)
{
    window = std::make_unique<MainWindow>(
        WindowServices{*files, DataDrive{letter, drive.folder()}, user, tickers, help, nullptr, preview});
    // A window that asked to terminate while being built is neither shown nor waited for, but is
    // still returned for the test to examine.
    if (!window->terminationRequested()) {
        window->show();
        QApplication::setActiveWindow(window.get());
        // As in the program, the event loop goes on after the show: the title
        // screen is painted, then what waits for that paint is done.
        if (!QTest::qWaitFor([this] { return window->startFinished(); }))
            qFatal("the title screen was not painted");
    }
    return *window;
}

MainWindow &WindowFixture::startAtModuleMenu(const std::string &first, const std::string &surname)
{
    putRecord(registeredRecord(first, surname));
    start();
    window->enterModuleMenu();
    return *window;
}

void WindowFixture::writeBank(const std::string &fileName, const LineList &plainLines) const
{
    WriteScrambledFile(defaultFileSystem(), bankPath(fileName), plainLines);
}

std::string WindowFixture::bankPath(const std::string &fileName) const
{
    return joinPath(bankDir_.path().toStdString(), fileName);
}

void click(const WindowFixture &f, const char *button)
{
    QPushButton *b = f.find<QPushButton>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

QString focused(const WindowFixture &f)
{
    // This is the child that last took the focus inside this window, even when the window itself
    // is not active.
    QWidget *w = f.window->focusWidget();
    return w ? w->objectName() : QString();
}

} // namespace dozura::test
