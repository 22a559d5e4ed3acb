/*
 * Gives the navigation widgets their shared look: the Phi buttons with their font, and the text
 * colours of labels.
 */
#include "navigation/navlook.h"

#include "app/look.h"

#include <QLabel>

namespace dozura::look {

QFont phiFont(int pixelSize)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // Qt tries the families in order, so DejaVu Sans serves where Liberation Sans is not
    // installed.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

QPushButton *phiButton(QWidget *parent, const char *objectName, const QRect &geometry, int pixelSize)
{
    auto *b = new QPushButton(QString(QChar(0x03A6)), parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setGeometry(geometry);
    b->setFont(phiFont(pixelSize));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

QColor colourOf(Colour colour)
{
    // Every value other than Red gives Blue.
    return colour == Colour::Red ? Red : Blue;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    // Changes a copy of the palette, so the label's other colours stay.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace dozura::look
