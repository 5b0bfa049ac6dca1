#include "HighContrast.h"

#include <QApplication>
#include <QWidget>

namespace scene {

namespace {

bool on_ = false;

}  // namespace

const ContrastColours& contrastColours() {
    // Black, white and yellow: 21:1 and 19.6:1 against the ground.
    static const ContrastColours colours{QColor(0, 0, 0), QColor(255, 255, 255), QColor(255, 255, 0)};
    return colours;
}

bool highContrast() { return on_; }

void setHighContrast(bool on) {
    if (on == on_)
        return;
    on_ = on;
    for (QWidget* w : QApplication::allWidgets())
        w->update();
}

}  // namespace scene
