/*
 * Shows help pages from the program's resources and searches the page on display. A page is read,
 * given its drive letter and rewritten so that formulas do not break across lines; the invisible
 * characters this adds are allowed for by the search pattern and taken out again when text is
 * copied. These three sides must stay in step: a change to the joiner or the no-break blank
 * affects all of them. The window drives the browser through its source address, and the browser's
 * signals in turn update the title, the history buttons and the search message.
 */
#include "window/helpwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace dozura {

namespace {

const QString HelpFolder = QStringLiteral("/help/");

// A file that cannot be opened gives an empty string, the same result as an empty file; callers
// that must tell the two apart check for the file first, as loadResource does.
QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The characters of a piece of HTML text, an entity counting as one.
QStringList htmlCharacters(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        if (text[i] == u'&') {
            const qsizetype end = text.indexOf(u';', i);
            // An entity must close within ten characters of its ampersand. For "&amp;" at 0 the
            // semicolon is at 4, so the piece is 5 long; an ampersand with no semicolon that near
            // counts as one character by itself.
            if (end > i && end - i <= 10)
                length = end - i + 1;
        } else if (text[i].isHighSurrogate() && i + 1 < text.size()) {
            // Both halves of a surrogate pair stay in one piece, or a joiner would later be put
            // between them and destroy the character.
            length = 2;
        }
        out << text.mid(i, length);
        i += length;
    }
    return out;
}

// The letters a search counts as the same, by their letter without accent.
QString sameLetters(QChar base)
{
    // Expects a lower-case letter without accent. An empty result means the letter has no listed
    // variants, and the search then matches the typed character itself.
    switch (base.unicode()) {
    case u'a': return QString::fromUtf8("aáàâãä");
    case u'e': return QString::fromUtf8("eéèêë");
    case u'i': return QString::fromUtf8("iíìîï");
    case u'o': return QString::fromUtf8("oóòôõö");
    case u'u': return QString::fromUtf8("uúùûü");
    case u'c': return QString::fromUtf8("cç");
    case u'n': return QString::fromUtf8("nñ");
    default: return {};
    }
}

} // namespace

bool isSentence(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
    return text.contains(u' ') && word.match(text).hasMatch();
}

QString keepFormulasWhole(const QString &html)
{
    // The content may not hold a tag, since it stops at the first "<". A code element with nested
    // markup or another class does not match and is copied through unchanged.
    static const QRegularExpression code(QStringLiteral("<code(?: class=\"(f|j|r|errado|recusada)\")?>([^<]*)</code>"));
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &m : code.globalMatch(html)) {
        const QString cls = m.captured(1);
        const QString content = m.captured(2);
        out += html.mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
        QStringList characters = htmlCharacters(content);
        static const QRegularExpression entity(QStringLiteral("&[#\\w]+;"));
        // Entities become "_" in a copy before the test; otherwise the name in "&forall;" would
        // count as a word of three letters and turn a formula with blanks into a sentence. The
        // classes f, j, r and recusada are never treated as sentences.
        const bool sentence = (cls.isEmpty() || cls == u"errado") && isSentence(QString(content).replace(entity, QStringLiteral("_")));
        for (qsizetype i = 0; i < characters.size(); ++i) {
            QString &c = characters[i];
            if (c != u" " && c != u"&nbsp;")
                continue;
            // A sentence may wrap at a blank; a blank after a blank is
            // kept, so that a doubled one shows.
            if (!sentence || (i > 0 && characters[i - 1] == QString(QChar(FormulaSpace))) || c == u"&nbsp;"
                || (i > 0 && characters[i - 1] == u" "))
                c = QChar(FormulaSpace);
        }
        // The cross stands outside the code element, so it takes its own style, and the no-break
        // blank ties it to what follows.
        if (cls == u"errado" || cls == u"recusada")
            out += QStringLiteral("<span class=\"marca-errado\">\u2717") + QChar(FormulaSpace) + QStringLiteral("</span>");
        // Joiners go between pieces, never at the ends: "A B" as a formula becomes A, joiner,
        // no-break blank, joiner, B. A sentence is joined with nothing, so its plain blanks remain
        // places to wrap.
        out += (cls.isEmpty() ? QStringLiteral("<code>") : QStringLiteral("<code class=\"%1\">").arg(cls))
               + characters.join(sentence ? QString() : QString(QChar(FormulaJoiner))) + QStringLiteral("</code>");
    }
    // Copies what follows the last match; for a page with no match, done is still 0 and this is
    // the whole page.
    out += html.mid(done);
    return out;
}

QString withoutJoiners(QString text)
{
    return text.remove(QChar(FormulaJoiner)).replace(QChar(FormulaSpace), QLatin1Char(' '));
}

QRegularExpression helpSearchPattern(const QString &text)
{
    // One piece is built for each typed character, and the pieces are joined by an optional
    // joiner. Typing "P Q" thus finds P, a blank of either kind and Q, with or without joiners
    // between them.
    QStringList pieces;
    for (const QChar c : text) {
        if (c.isSpace()) {
            pieces << QStringLiteral("[ \\x{00a0}]");
            continue;
        }
        const QString decomposed = c.decomposition();
        // The first character of the decomposition is the letter without its accent: "Ç" gives
        // "C", then "c", and so the set "[cç]". Typed accents are therefore ignored just as
        // missing ones are.
        const QChar base = (decomposed.isEmpty() ? c : decomposed.front()).toLower();
        const QString same = sameLetters(base);
        // Where there is no set, the typed character itself is escaped, not its base letter, so
        // that "(" or "*" is searched for literally and not read as pattern syntax.
        pieces << (same.isEmpty() ? QRegularExpression::escape(QString(c)) : QLatin1Char('[') + same + QLatin1Char(']'));
    }
    return QRegularExpression(pieces.join(QStringLiteral("\\x{2060}?")),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

HelpBrowser::HelpBrowser(QWidget *parent, char driveLetter) : QTextBrowser(parent), driveLetter_(driveLetter)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    setOpenLinks(true);
    setOpenExternalLinks(false);
    // Lines wrap between words only: the text edit's default also breaks a
    // word that does not fit, and lets a table column shrink below its
    // widest formula.
    setWordWrapMode(QTextOption::WordWrap);
    // The default style sheet applies to HTML set afterwards, so it has to be in place before the
    // first page is loaded.
    document()->setDefaultStyleSheet(readResource(QStringLiteral(":/help/estilo.css")));
}

QUrl HelpBrowser::contentsUrl()
{
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

bool HelpBrowser::pageExists(const QUrl &url)
{
    if (url.scheme() != u"qrc" || !url.path().startsWith(HelpFolder))
        return false;
    // Turns "qrc:/help/index.html" into the file name ":/help/index.html". The fragment is not
    // part of the path, so a link to a place within a page passes if the page exists, while the
    // folder itself fails because it is no file.
    return QFileInfo(QLatin1Char(':') + url.path()).isFile();
}

QString HelpBrowser::notFoundPage(const QUrl &url)
{
    return QStringLiteral("<html><head><title>Página não encontrada</title></head><body>"
                          "<h1>Página não encontrada</h1>"
                          "<p>A página <code>%1</code> não faz parte desta ajuda.</p>"
                          "<p><a href=\"%2\">Voltar ao conteúdo</a></p>"
                          "</body></html>")
        .arg(url.toString(QUrl::RemoveScheme | QUrl::RemoveFragment).toHtmlEscaped(), contentsUrl().toString());
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Images and other resources take the browser's ordinary route; only HTML is checked for
    // existence and rewritten.
    if (type != QTextDocument::HtmlResource)
        return QTextBrowser::loadResource(type, name);
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!pageExists(url))
        return notFoundPage(url);
    // The drive letter goes in before the formulas are treated. In the other order, joiners could
    // separate the characters of "{drive}" inside a code element and the replacement would no
    // longer find it.
    return keepFormulasWhole(
        readResource(QLatin1Char(':') + url.path()).replace(QStringLiteral("{drive}"), QChar::fromLatin1(driveLetter_)));
}

QMimeData *HelpBrowser::createMimeDataFromSelection() const
{
    auto *mime = new QMimeData;
    // Offers plain text alone, so no rich version carries the joiners along. A selection separates
    // paragraphs with a Unicode character of its own, which is turned into a line feed here; the
    // caller takes ownership of the object.
    mime->setText(withoutJoiners(textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'))));
    return mime;
}

HelpWindow::HelpWindow(QWidget *owner, char driveLetter)
    : QWidget(owner, Qt::Window),
      browser_(new HelpBrowser(this, driveLetter)),
      contents_(new QPushButton(QString::fromUtf8("&Conteúdo"), this)),
      back_(new QPushButton(QStringLiteral("&Voltar"), this)),
      forward_(new QPushButton(QString::fromUtf8("&Avançar"), this)),
      searchBar_(new QWidget(this)),
      searchText_(new QLineEdit(searchBar_)),
      searchNext_(new QPushButton(QString::fromUtf8("Pró&xima"), searchBar_)),
      searchPrevious_(new QPushButton(QStringLiteral("A&nterior"), searchBar_)),
      searchStatus_(new QLabel(searchBar_))
{
    setObjectName(QStringLiteral("HelpWindow"));
    contents_->setObjectName(QStringLiteral("BtnConteudo"));
    back_->setObjectName(QStringLiteral("BtnVoltar"));
    forward_->setObjectName(QStringLiteral("BtnAvancar"));
    // There is no history yet. From here on the browser's availability signals, connected below,
    // switch these two buttons.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    for (QPushButton *button : {contents_, back_, forward_})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();

    searchBar_->setObjectName(QStringLiteral("BarraProcurar"));
    searchText_->setObjectName(QStringLiteral("EditProcurar"));
    searchNext_->setObjectName(QStringLiteral("BtnProxima"));
    searchPrevious_->setObjectName(QStringLiteral("BtnAnterior"));
    searchStatus_->setObjectName(QStringLiteral("LbProcurar"));
    auto *searchLabel = new QLabel(QStringLiteral("&Procurar:"), searchBar_);
    searchLabel->setBuddy(searchText_);
    auto *searchClose = new QPushButton(QStringLiteral("&Fechar"), searchBar_);
    searchClose->setObjectName(QStringLiteral("BtnFecharProcura"));
    for (QPushButton *button : {searchNext_, searchPrevious_, searchClose})
        button->setAutoDefault(false);
    // The field and its buttons on one line, what the search says on the
    // line below, so that at the window's smallest width both are whole.
    auto *search = new QGridLayout(searchBar_);
    search->setContentsMargins(0, 0, 0, 0);
    search->addWidget(searchLabel, 0, 0);
    search->addWidget(searchText_, 0, 1);
    search->addWidget(searchNext_, 0, 2);
    search->addWidget(searchPrevious_, 0, 3);
    search->addWidget(searchClose, 0, 4);
    search->addWidget(searchStatus_, 1, 1, 1, 4);
    search->setColumnStretch(1, 1);
    searchBar_->hide();
    searchText_->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    layout->addWidget(searchBar_);

    connect(contents_, &QPushButton::clicked, this, [this] { browser_->setSource(HelpBrowser::contentsUrl()); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    // A message such as "not found" concerns the page that was searched, so it goes when another
    // page is shown.
    connect(browser_, &QTextBrowser::sourceChanged, searchStatus_, &QLabel::clear);

    // Window-wide, whichever control has the keyboard: the page before and
    // the page after, as the buttons; Esc closes the search bar while it is
    // open.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated, browser_,
            &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated, browser_,
            &QTextBrowser::forward);
    closeSearchKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    closeSearchKey_->setEnabled(false);
    connect(closeSearchKey_, &QShortcut::activated, this, &HelpWindow::closeSearch);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, &HelpWindow::openSearch);
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, [this] { findAgain(false); });
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this, [this] { findAgain(true); });
    // This signal comes from the user's editing and not from text set by code, so setting the
    // field in code starts no search.
    connect(searchText_, &QLineEdit::textEdited, this, &HelpWindow::searchAsTyped);
    connect(searchNext_, &QPushButton::clicked, this, [this] { findAgain(false); });
    connect(searchPrevious_, &QPushButton::clicked, this, [this] { findAgain(true); });
    connect(searchClose, &QPushButton::clicked, this, &HelpWindow::closeSearch);

    setMinimumSize(560, 320);
    resize(720, 560);
    updateTitle();
}

void HelpWindow::showContents()
{
    showPage(HelpBrowser::contentsUrl().toString());
    // Clears just the minimised bit, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HelpWindow::showPage(const QString &address)
{
    const QUrl url(address);
    // A relative address is resolved against the help folder: "index.html" becomes
    // "qrc:/help/index.html". An address with a scheme is passed on as it is.
    browser_->setSource(url.isRelative() ? QUrl(QStringLiteral("qrc:/help/")).resolved(url) : url);
}

void HelpWindow::openSearch()
{
    searchBar_->show();
    closeSearchKey_->setEnabled(true);
    searchText_->setFocus(Qt::ShortcutFocusReason);
    // Closing the bar keeps its text, so the old text is selected here and the next letter typed
    // replaces it.
    searchText_->selectAll();
}

void HelpWindow::closeSearch()
{
    searchBar_->hide();
    closeSearchKey_->setEnabled(false);
    searchStatus_->clear();
    browser_->setFocus(Qt::OtherFocusReason);
}

bool HelpWindow::findAgain(bool backwards)
{
    // With the bar closed, a kept text is searched for at once after opening; with an empty field
    // the bar just opens and waits for typing.
    if (!searchBar_->isVisible()) {
        openSearch();
        if (searchText_->text().isEmpty())
            return false;
    }
    return find(backwards, false);
}

void HelpWindow::searchAsTyped()
{
    // Each letter typed looks again from where the last match began, so the
    // match grows in place.
    find(false, true);
}

bool HelpWindow::find(bool backwards, bool fromSelectionStart)
{
    const QString text = searchText_->text();
    if (text.isEmpty()) {
        searchStatus_->clear();
        return false;
    }
    const QRegularExpression pattern = helpSearchPattern(text);
    QTextDocument *doc = browser_->document();
    QTextCursor from = browser_->textCursor();
    if (fromSelectionStart)
        from.setPosition(from.selectionStart());
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = doc->find(pattern, from, flags);
    QString status;
    if (found.isNull()) {
        // Second try from the other end: a new cursor stands at the start of the page, which suits
        // a forward search, and is moved to the end for a backward one. It covers the page again,
        // so a sole match is found anew, with the message that the search restarted.
        QTextCursor end(doc);
        if (backwards)
            end.movePosition(QTextCursor::End);
        found = doc->find(pattern, end, flags);
        status = backwards ? QString::fromUtf8("A busca recomeçou do fim da página.")
                           : QString::fromUtf8("A busca recomeçou do começo da página.");
    }
    if (found.isNull()) {
        // The cursor is left alone, so the last match stays selected and remains the starting
        // point of the next search.
        searchStatus_->setText(QString::fromUtf8("Não encontrado nesta página."));
        return false;
    }
    browser_->setTextCursor(found);
    browser_->ensureCursorVisible();
    // The status is empty after a match found without restarting, which also wipes an earlier
    // message.
    searchStatus_->setText(status);
    return true;
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == searchText_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            findAgain(key->modifiers() & Qt::ShiftModifier);
            // The key is consumed here, so the field does not handle Return as well. With Shift
            // held the search goes backwards.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::updateTitle()
{
    const QString page = browser_->documentTitle();
    setWindowTitle(page.isEmpty() ? QStringLiteral("Ajuda do Vandril")
                                  : QStringLiteral("Ajuda do Vandril - ") + page);
}

void HelpWindowViewer::showContents()
{
    // The guarded pointer turns null when the window is destroyed, for instance with its owner, so
    // a later call makes a new window and does not use a dangling one.
    if (!window_)
        window_ = new HelpWindow(owner_, driveLetter_);
    window_->showContents();
}

} // namespace dozura
