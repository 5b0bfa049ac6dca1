#include "Glow.h"

namespace ui {

scene::GlowEffect* decorate(scene::Item* item, const QString& effectName) {
    auto* effect = new scene::GlowEffect(item, Glow.colour, Glow.softness, Glow.opacity);
    effect->setObjectName(effectName);
    effect->setEnabled(Glow.enabledAtStart);
    new scene::Trigger(item, effect, Glow.triggerChanged, Glow.trigger);
    item->setCursor(Qt::PointingHandCursor);
    return effect;
}

}  // namespace ui
