#pragma once
// The board's face: the look is drawn for Tahoma, at the pixel sizes the designs give.
// Every control that sets a font of its own takes it here; the rest inherit the
// application's font, which is set here too.

#include <QFont>

namespace typeface {

// The board's face at `pixelSize`.
QFont board(int pixelSize, bool bold = false);

// Once, with the application object made and before the first window: registers Wine's
// Tahoma when fontconfig does not list it (its bold face so that Qt emboldens it), lets a
// common sans face stand in where there is none, and makes the face at 11 px the
// application's font.
void setUp();

}  // namespace typeface
