#pragma once
// The board's face for the widgets the catalogue screens place by hand.

#include <QFont>

namespace screens {

QFont tahoma(int pixelSize, bool bold = false);

}  // namespace screens
