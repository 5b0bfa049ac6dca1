#pragma once
// The gold hover glow of every tile picture and return or close button.

#include <QColor>
#include <QString>

namespace scene {
class Item;
class GlowEffect;
}

namespace ui {

struct GlowSettings {
    QColor colour{QStringLiteral("#FFFFD700")};
    qreal softness = 0.4;
    qreal opacity = 0.9;
    bool enabledAtStart = false;
    QString trigger{QStringLiteral("IsMouseOver=true")};
};

inline const GlowSettings Glow{};

// Attaches the glow and its trigger to the item and gives it the hand cursor.
scene::GlowEffect* decorate(scene::Item* item, const QString& effectName = QStringLiteral("GlowEffect"));

}  // namespace ui
