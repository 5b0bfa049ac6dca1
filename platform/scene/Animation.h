#pragma once
// Float property animation by property path, freed by the kit when it ends.

#include <QString>

class QPropertyAnimation;

namespace scene {

class Item;

enum class Interpolation { Linear, Quadratic, Cubic };
enum class AnimationType { In, Out, InOut };

// Animates the float property named by `path` ("Position.X") of `item` from its
// current value to `target` over `seconds`. The animation is a child of the item.
QPropertyAnimation* animateFloat(Item* item, const QString& path, qreal target, qreal seconds,
                                 Interpolation interpolation, AnimationType type);

// "Position.X" -> "positionX".
QByteArray propertyForPath(const QString& path);

}  // namespace scene
