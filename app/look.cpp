/*
 * Makes fonts, labels and buttons with one look; font sizes are in pixels, and a label's size
 * follows its text, so later changes of text go through setText or setWrappedText.
 */
#include "app/look.h"

namespace dozura::look {

QFont arial(int pixels, bool bold, bool italic)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont system()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

QLabel *label(QWidget *parent, const char *objectName, QPoint at, const QFont &font, const QColor &colour,
              const QString &text)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->move(at);
    // Last, because adjustSize measures the text in the label's font.
    setText(l, text);
    return l;
}

QPushButton *handButton(QWidget *parent, const char *objectName, const QRect &geometry, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

void setText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

void setWrappedText(QLabel *label, const QString &text, int width)
{
    // Wrapping and text come first, since the height is reckoned from both; the width stays as
    // given.
    label->setWordWrap(true);
    label->setText(text);
    label->resize(width, label->heightForWidth(width));
}

} // namespace dozura::look
