#pragma once
// The main screen's category grid: eight tiles a row at a pitch of 110 pixels.

#include <QPointF>

namespace scene {
class Item;
}

namespace ui {

constexpr int TileColumns = 8;
constexpr int TilePitch = 110;
constexpr double TileGlideSeconds = 0.5;

// The grid place of the tile with index k.
QPointF gridPlace(int k);

// Starts the two placement animations of one tile towards its grid place.
void PlaceTile(scene::Item* tile);
// Arranges every child of the container by PlaceTile, in index order.
void Layout(scene::Item* container);

}  // namespace ui
