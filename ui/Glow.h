#pragma once
// The gold hover glow of every tile picture and return or close button.

#include <QColor>
#include <QString>

#include "platform/scene/GlowEffect.h"

namespace ui {

struct GlowSettings {
    QColor colour{QStringLiteral("#FFFFD700")};
    qreal softness = 0.4;
    qreal opacity = 0.9;
    bool enabledAtStart = false;
    // On while the pointer is over the item.
    void (scene::Item::*triggerChanged)(bool) = &scene::Item::isMouseOverChanged;
    bool (scene::Item::*trigger)() const = &scene::Item::isMouseOver;
};

inline const GlowSettings Glow{};

// Attaches the glow and its trigger to the item and gives it the hand cursor.
scene::GlowEffect* decorate(scene::Item* item, const QString& effectName = QStringLiteral("GlowEffect"));

}  // namespace ui
