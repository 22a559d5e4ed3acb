/*
 * Turns the XML that pdftotext writes to its standard output into pages of words, then searches
 * and joins those words. readPdfWords fills each page in the order of the XML, and both find and
 * text rely on that order. A missing tool gives the same empty list as an unreadable file, so
 * havePdfToText serves to tell the two apart.
 */
#include "tests/support/pdfwords.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace dozura::test {

bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::optional<PdfWord> PdfPage::find(const QString &phrase) const
{
    const QStringList parts = phrase.split(u' ', Qt::SkipEmptyParts);
    // With 5 words and a phrase of 2, i runs from 0 to 3; a phrase longer than the page gets no
    // pass.
    for (qsizetype i = 0; i + parts.size() <= words.size(); ++i) {
        bool all = true;
        for (qsizetype j = 0; j < parts.size() && all; ++j)
            all = words[i + j].text == parts[j];
        if (!all)
            continue;
        PdfWord box = words[i];
        const PdfWord &last = words[i + parts.size() - 1];
        box.text = phrase;
        box.xMax = last.xMax;
        box.yMax = std::max(box.yMax, last.yMax);
        return box;
    }
    return std::nullopt;
}

QString PdfPage::text() const
{
    QStringList all;
    for (const PdfWord &w : words)
        all << w.text;
    return all.join(u' ');
}

QList<PdfPage> readPdfWords(const QString &pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QList<PdfPage> pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        // False also means that an end tag was met, so the loop goes on until atEnd. A parse error
        // sets atEnd too, and the pages read before it are kept.
        if (!xml.readNextStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&a](const char *name) { return a.value(QLatin1StringView(name)).toDouble(); };
        if (xml.name() == u"page") {
            PdfPage page;
            page.width = number("width");
            page.height = number("height");
            pages.append(page);
        } else if (xml.name() == u"word" && !pages.isEmpty()) {
            PdfWord w{QString(), number("xMin"), number("yMin"), number("xMax"), number("yMax")};
            w.text = xml.readElementText();
            pages.last().words.append(w);
        }
    }
    return pages;
}

} // namespace dozura::test
