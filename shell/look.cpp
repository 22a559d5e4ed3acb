#include "shell/look.h"

#include <QEvent>
#include <QFontDatabase>

namespace dozura::look {

namespace {

// A label whose text was set while it was out of sight takes the size of its
// text when it is next shown: measuring text loads the font, and the labels
// of the panels that are hidden at start would otherwise load fonts the title
// screen does not need. The label's size at the time is noted, so that a size
// given to it afterwards by hand (a wrapped label's box) is kept.
constexpr char SizePending[] = "dozuraSizePending";

class SizeOnShow : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *label = static_cast<QLabel *>(watched);
            const QVariant noted = label->property(SizePending);
            label->setProperty(SizePending, QVariant());
            if (noted.isValid() && noted.toSize() == label->size())
                label->adjustSize();
        }
        return false;
    }
};

SizeOnShow &sizeOnShow()
{
    static SizeOnShow filter;
    return filter;
}

} // namespace

QStringList arialFamilies()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
}

QFont arial(int pixels, bool bold, bool italic)
{
    QFont f;
    f.setFamilies(arialFamilies());
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QString systemFamily()
{
#ifdef Q_OS_WIN
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
#else
    return QStringLiteral("DejaVu Sans");
#endif
}

QFont system()
{
    QFont f(systemFamily());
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
    if (label->isVisible()) {
        label->setProperty(SizePending, QVariant());
        label->adjustSize();
        return;
    }
    // Installing the same filter again moves it to the front; once is enough.
    label->removeEventFilter(&sizeOnShow());
    label->installEventFilter(&sizeOnShow());
    label->setProperty(SizePending, label->size());
}

void setLaidOutText(QLabel *label, const QString &text, QPoint at)
{
    label->setWordWrap(false);
    label->setText(text);
    label->setProperty(SizePending, QVariant());
    label->adjustSize();
    label->move(at);
}

QColor colourOf(Colour colour)
{
    return colour == Colour::Red ? Red : Blue;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace dozura::look
