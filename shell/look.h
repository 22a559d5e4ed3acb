#pragma once
// The look shared by the screens: fonts in pixels at 96 dpi and the named
// window colours.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "rules/exercisetypes.h"

namespace dozura::look {

// The screens' and the pages' "Arial": Liberation Sans, which has Arial's
// widths letter for letter, named first, and Arial where it is not installed.
// Either way the font configuration of the system and the user decides how
// it is drawn.
QStringList arialFamilies();
QFont arial(int pixels, bool bold = false, bool italic = false);
// The window's base font ("System", 13 px).
QFont system();

inline const QColor Maroon{128, 0, 0};
inline const QColor Navy{0, 0, 128};
inline const QColor Red{255, 0, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Teal{0, 128, 128};
inline const QColor InfoBackground{255, 255, 225};
inline const QColor ButtonFace{240, 240, 240};
inline const QColor InactiveBorder{180, 180, 180};

// A left-aligned plain-text label that takes the size of its text.
QLabel *label(QWidget *parent, const char *objectName, QPoint at, const QFont &font, const QColor &colour,
              const QString &text = {});
// A push button with the hand-pointer cursor that Enter in a field does not
// press.
QPushButton *handButton(QWidget *parent, const char *objectName, const QRect &geometry, const QString &caption);

// Sets the text and resizes the label to it: at once when the label is on
// screen, else when it is next shown (so that hidden labels load no fonts).
void setText(QLabel *label, const QString &text);
// Sets the text of a label whose lines a screen has laid out itself, puts
// the label there and gives it the size of its text at once.
void setLaidOutText(QLabel *label, const QString &text, QPoint at);

// The colour of a module's captions.
QColor colourOf(Colour colour);
void setTextColour(QLabel *label, const QColor &colour);

// Whether a panel has been shown (not hidden), whether or not its window is
// on screen yet.
inline bool shown(const QWidget *w)
{
    return !w->isHidden();
}

} // namespace dozura::look
