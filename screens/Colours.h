#pragma once
// The board's colours, each named once.

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace screens {

// The captions of the details panels and the notes beside them.
inline QColor captionOrange() { return QColor(0xFF, 0x80, 0x00); }

// Behind every screen and panel: the system's button face, which Qt gives as the window colour.
inline QColor faceColour() { return QGuiApplication::palette().color(QPalette::Window); }

// The system's link (hot-light) colour, for text that stands out from the window text.
inline QColor linkColour() { return QGuiApplication::palette().color(QPalette::Link); }

}  // namespace screens
