#pragma once
// The look shared by the module menu and the chooser: the phi buttons.

#include <QColor>
#include <QPushButton>

namespace dozura::look {

// A button captioned with the Greek capital phi (U+03A6) in a bold face that
// has it, with the hand cursor.
QPushButton *phiButton(QWidget *parent, const char *objectName, const QRect &geometry, int pixelSize);
// The face of that caption.
QFont phiFont(int pixelSize);


} // namespace dozura::look
