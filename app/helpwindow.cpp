/*
 * Serves help pages from the resources compiled into the program and shows them in a window with
 * contents, back and forward buttons. Links, the buttons and showPage lead the browser to
 * loadResource, which checks the address and hands back either the page's text or a substitute
 * page. The browser's signals then keep the buttons and the window title in step with the page on
 * view. HelpWindowViewer makes the window at the first request and reuses it.
 */
#include "app/helpwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace dozura {

namespace {

// The closing slash matters to the prefix test in pageExists: without it a path such as /helpers/x
// would pass too.
const QString HelpFolder = QStringLiteral("/help/");

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

HelpBrowser::HelpBrowser(QWidget *parent, char driveLetter) : QTextBrowser(parent), driveLetter_(driveLetter)
{
    setObjectName(QStringLiteral("HelpBrowser"));
    setOpenLinks(true);
    setOpenExternalLinks(false);
    // A default style sheet acts on HTML set after it, so it must be in place before the first
    // page is loaded.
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
    // qrc:/help/index.html is looked up as :/help/index.html, the form QFile takes; isFile turns
    // the bare folder away.
    return QFileInfo(QLatin1Char(':') + url.path()).isFile();
}

QString HelpBrowser::notFoundPage(const QUrl &url)
{
    // The address is escaped because it lands inside markup. Both values go into one arg call, so
    // a %2 within the address is not taken for the second place.
    return QStringLiteral("<html><head><title>Página não encontrada</title></head><body>"
                          "<h1>Página não encontrada</h1>"
                          "<p>A página <code>%1</code> não faz parte desta ajuda.</p>"
                          "<p><a href=\"%2\">Voltar ao conteúdo</a></p>"
                          "</body></html>")
        .arg(url.toString(QUrl::RemoveScheme | QUrl::RemoveFragment).toHtmlEscaped(), contentsUrl().toString());
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::HtmlResource)
        return QTextBrowser::loadResource(type, name);
    // A relative link counts from the page on view: x.html on qrc:/help/index.html becomes
    // qrc:/help/x.html.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!pageExists(url))
        return notFoundPage(url);
    return readResource(QLatin1Char(':') + url.path()).replace(QStringLiteral("{drive}"), QChar::fromLatin1(driveLetter_));
}

HelpWindow::HelpWindow(QWidget *owner, char driveLetter)
    : QWidget(owner, Qt::Window),
      browser_(new HelpBrowser(this, driveLetter)),
      contents_(new QPushButton(QString::fromUtf8("&Conteúdo"), this)),
      back_(new QPushButton(QStringLiteral("&Voltar"), this)),
      forward_(new QPushButton(QString::fromUtf8("&Avançar"), this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    contents_->setObjectName(QStringLiteral("BtnConteudo"));
    back_->setObjectName(QStringLiteral("BtnVoltar"));
    forward_->setObjectName(QStringLiteral("BtnAvancar"));
    back_->setEnabled(false);
    forward_->setEnabled(false);
    for (QPushButton *button : {contents_, back_, forward_})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);

    connect(contents_, &QPushButton::clicked, this, [this] { browser_->setSource(HelpBrowser::contentsUrl()); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);

    resize(720, 560);
    updateTitle();
}

void HelpWindow::showContents()
{
    showPage(HelpBrowser::contentsUrl().toString());
    // Clears the minimized flag and leaves the others, so a maximized window stays maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HelpWindow::showPage(const QString &address)
{
    const QUrl url(address);
    browser_->setSource(url.isRelative() ? QUrl(QStringLiteral("qrc:/help/")).resolved(url) : url);
}

void HelpWindow::updateTitle()
{
    const QString page = browser_->documentTitle();
    setWindowTitle(page.isEmpty() ? QStringLiteral("Ajuda do Vandril")
                                  : QStringLiteral("Ajuda do Vandril - ") + page);
}

void HelpWindowViewer::showContents()
{
    // The QPointer turns null when the window is destroyed, so a later request makes a new one.
    if (!window_)
        window_ = new HelpWindow(owner_, driveLetter_);
    window_->showContents();
}

} // namespace dozura
