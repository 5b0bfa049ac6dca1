#include "LowVision.h"

#include <QApplication>
#include <QWidget>

#include "Loupe.h"
#include "platform/scene/HighContrast.h"

namespace screens {

namespace {

constexpr QPalette::ColorRole foregrounds[] = {QPalette::WindowText, QPalette::Text,        QPalette::ButtonText,
                                               QPalette::BrightText, QPalette::ToolTipText, QPalette::Link,
                                               QPalette::LinkVisited};
constexpr QPalette::ColorRole grounds[] = {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                                           QPalette::ToolTipBase};

// A control's own colours in high contrast: a text colour of its own (an orange caption, a
// link-coloured grid) becomes the accent, its own ground the dark one.
QPalette remapped(const QPalette& own, const QPalette& normal, const QPalette& contrast) {
    QPalette p = own;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = QPalette::ColorGroup(g);
        for (QPalette::ColorRole role : foregrounds)
            if (own.isBrushSet(group, role))
                p.setColor(group, role,
                           own.color(group, role) == normal.color(group, role) ? contrast.color(group, role)
                                                                               : scene::contrastColours().accent);
        for (QPalette::ColorRole role : grounds)
            if (own.isBrushSet(group, role))
                p.setColor(group, role, contrast.color(group, role));
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText, QPalette::PlaceholderText})
            if (own.isBrushSet(group, role))
                p.setColor(group, role, contrast.color(group, role));
    }
    return p;
}

}  // namespace

QPalette highContrastPalette() {
    const scene::ContrastColours& c = scene::contrastColours();
    const QColor grey(0xC8, 0xC8, 0xC8);  // 12.6:1 on the ground: the search boxes' hints
    QPalette p;
    for (QPalette::ColorRole role : grounds)
        p.setColor(role, c.ground);
    for (QPalette::ColorRole role : foregrounds)
        p.setColor(role, c.text);
    p.setColor(QPalette::Link, c.accent);
    p.setColor(QPalette::LinkVisited, c.accent);
    p.setColor(QPalette::PlaceholderText, grey);
    p.setColor(QPalette::Highlight, c.accent);
    p.setColor(QPalette::HighlightedText, c.ground);
    // The bevels and lines of frames, grids and tabs.
    p.setColor(QPalette::Light, c.text);
    p.setColor(QPalette::Midlight, grey);
    p.setColor(QPalette::Mid, grey);
    p.setColor(QPalette::Dark, grey);
    p.setColor(QPalette::Shadow, c.text);
    return p;
}

LowVision::LowVision(QObject* parent) : QObject(parent) {}

LowVision::~LowVision() { setOn(false); }

void LowVision::setOn(bool on) {
    if (on == on_)
        return;
    on_ = on;
    theme(on);
    if (on) {
        loupe_ = new Loupe(this);
    } else {
        delete loupe_;
        loupe_ = nullptr;
    }
    emit switched(on);
}

void LowVision::theme(bool on) {
    if (on) {
        normal_ = QApplication::palette();
        normalBoxes_ = QApplication::palette("QLineEdit");
        const QPalette contrast = highContrastPalette();
        QApplication::setPalette(contrast);
        // A search box on its own dark grey, or it would not show where it lies on the black.
        QPalette boxes = contrast;
        boxes.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        QApplication::setPalette(boxes, "QLineEdit");
        // Qt posts the change to each widget: taken at once, the next paint is already the mode's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
        for (QWidget* w : QApplication::allWidgets())
            if (w->testAttribute(Qt::WA_SetPalette)) {
                ownPalettes_.append({w, w->palette()});
                w->setPalette(remapped(w->palette(), normal_, contrast));
            }
        scene::setHighContrast(true);
        return;
    }
    for (const OwnPalette& own : ownPalettes_)
        if (own.widget)
            own.widget->setPalette(own.palette);
    ownPalettes_.clear();
    QApplication::setPalette(normal_);
    QApplication::setPalette(normalBoxes_, "QLineEdit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    scene::setHighContrast(false);
}

}  // namespace screens
