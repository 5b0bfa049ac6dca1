#include "TileLayout.h"

#include "platform/scene/Animation.h"
#include "platform/scene/Item.h"

namespace ui {

QPointF gridPlace(int k) { return QPointF((k % TileColumns) * TilePitch, (k / TileColumns) * TilePitch); }

void PlaceTile(scene::Item* tile) {
    const QPointF target = gridPlace(tile->indexInParent());
    scene::animateFloat(tile, QStringLiteral("Position.X"), target.x(), TileGlideSeconds, scene::Interpolation::Linear,
                        scene::AnimationType::In);
    scene::animateFloat(tile, QStringLiteral("Position.Y"), target.y(), TileGlideSeconds, scene::Interpolation::Linear,
                        scene::AnimationType::In);
}

void Layout(scene::Item* container) {
    const auto tiles = container->childItems();
    for (scene::Item* tile : tiles)
        PlaceTile(tile);
}

}  // namespace ui
