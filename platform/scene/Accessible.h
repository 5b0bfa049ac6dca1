#pragma once

namespace scene {

// Makes scene items visible to screen readers: clickable items as buttons with
// a press action, text items as static text. Call once after QApplication exists.
void installAccessibility();

}  // namespace scene
