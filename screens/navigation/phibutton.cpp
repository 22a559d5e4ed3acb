/*
 * Makes a push button captioned with the single letter U+03A6, taking the button from handButton
 * and giving it a bold font sized in pixels.
 */
#include "screens/navigation/phibutton.h"

#include "shell/look.h"


namespace dozura::look {

QFont phiFont(int pixelSize)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // The second family supplies the glyph where the first is not installed.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

QPushButton *phiButton(QWidget *parent, const char *objectName, const QRect &geometry, int pixelSize)
{
    QPushButton *b = handButton(parent, objectName, geometry, QString(QChar(0x03A6)));
    b->setFont(phiFont(pixelSize));
    return b;
}

} // namespace dozura::look
