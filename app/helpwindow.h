#pragma once
// The program's help: HTML pages compiled into the program under
// qrc:/help/, shown in a window of its own with the contents page first,
// links between the pages and back and forward buttons. The window is not
// modal; once made it is kept and shown again.

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include "shell/helpviewer.h"

class QPushButton;

namespace dozura {

// A text browser that reads the help pages and answers a page that is not
// there with a "Página não encontrada" page of its own. The pages write the
// letter of the data drive as {drive}; the browser shows the letter of the
// build it is in.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent = nullptr, char driveLetter = 'A');

    QVariant loadResource(int type, const QUrl &name) override;

    // The address of the contents page.
    static QUrl contentsUrl();
    // Whether an address names a help page that exists.
    static bool pageExists(const QUrl &url);
    // The page shown for an address that names no page.
    static QString notFoundPage(const QUrl &url);

private:
    char driveLetter_;
};

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *owner = nullptr, char driveLetter = 'A');

    // Shows the window in front, on the contents page.
    void showContents();
    // Shows a page by its address, relative to the help folder or absolute.
    void showPage(const QString &address);

    HelpBrowser *browser() const { return browser_; }

private:
    void updateTitle();

    HelpBrowser *browser_;
    QPushButton *contents_;
    QPushButton *back_;
    QPushButton *forward_;
};

// The viewer of the program: opens its help window, made on first use as a
// window owned by the main window, and shows the same one every time after.
class HelpWindowViewer : public HelpViewer {
public:
    HelpWindowViewer(QWidget *owner, char driveLetter) : owner_(owner), driveLetter_(driveLetter) {}

    void showContents() override;
    // The window, once it has been opened.
    HelpWindow *window() const { return window_; }

private:
    QWidget *owner_;
    char driveLetter_;
    QPointer<HelpWindow> window_;
};

} // namespace dozura
