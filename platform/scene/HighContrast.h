#pragma once
// The scene's high-contrast drawing, switched for the whole program at once: plain dark
// grounds, light text and borders. Pictures are drawn as they are.

#include <QColor>

namespace scene {

struct ContrastColours {
    QColor ground;  // behind everything
    QColor text;    // texts and borders
    QColor accent;  // what the normal look sets apart by colour: captions, links
};

// The colours; each pair of them is well above 7:1.
const ContrastColours& contrastColours();

bool highContrast();
// Repaints every widget of the program when it changes.
void setHighContrast(bool on);

}  // namespace scene
