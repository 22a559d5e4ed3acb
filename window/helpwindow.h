#pragma once
// The program's help: HTML pages compiled into the program under
// qrc:/help/, shown in a window of its own with the contents page first,
// links between the pages, back and forward buttons and a search of the page
// shown (Ctrl+F). The window is not modal; once made it is kept and shown
// again.

#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include "shell/helpviewer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace dozura {

// Characters the help puts into a formula so that it is never broken across
// lines: a word joiner between two characters, a no-break space for a space.
inline constexpr char16_t FormulaJoiner = u'\u2060';
inline constexpr char16_t FormulaSpace = u'\u00a0';

// Whether a text in the notation's font is a Portuguese sentence (a blank
// and a word of three letters or more), not a formula.
bool isSentence(const QString &text);

// The page as the viewer shows it: every formula, justification, rule
// abbreviation and wrong formula (<code class="f|j|r|errado|recusada">, and
// a <code> without a class, but for sentences) kept whole; a sentence of the
// examples wraps between words only and shows a doubled blank; every wrong
// example (one that is no formula, "errado", or a formula refused where it
// stands, "recusada") marked with a cross before it. Qt's rich text does not
// honour "white-space: nowrap" inside a line, so the joiners do it.
QString keepFormulasWhole(const QString &html);
// Text of the viewer as the student types it: without the joiners, with
// plain blanks.
QString withoutJoiners(QString text);
// What finding `text` looks for: letter case and accents do not count
// ("negacao" finds "Negação"), a blank matches a no-break space, and a
// formula is found across its joiners.
QRegularExpression helpSearchPattern(const QString &text);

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

protected:
    // A copied formula can be pasted into an answer as it is.
    QMimeData *createMimeDataFromSelection() const override;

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

    // Ctrl+F: the search bar under the page, its field selected.
    void openSearch();
    // The next (or previous) place of the searched text in the page shown,
    // from the selection, starting again at the other end when it runs out.
    // False when the page does not hold the text.
    bool findAgain(bool backwards = false);
    // Escape in the search bar: hides it and gives the page the keyboard.
    void closeSearch();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTitle();
    void searchAsTyped();
    bool find(bool backwards, bool fromSelectionStart);

    HelpBrowser *browser_;
    QPushButton *contents_;
    QPushButton *back_;
    QPushButton *forward_;
    QWidget *searchBar_;
    QLineEdit *searchText_;
    QPushButton *searchNext_;
    QPushButton *searchPrevious_;
    QLabel *searchStatus_;
    QShortcut *closeSearchKey_ = nullptr; // Esc, while the search bar is open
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
