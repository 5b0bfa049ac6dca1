#pragma once
// Builders for the pieces the screens' bands share: layouts, buttons, banner texts.

#include <QPixmap>
#include <QRect>
#include <QString>

namespace scene {
struct TileDesign;
class Button;
class Image;
class Item;
class Layout;
class Scene;
class Text;
}  // namespace scene

namespace screens {

scene::Layout* makeLayout(scene::Item* parent, const QString& name, QRect bounds);
// A 135 x 33 scene button with its caption at the right end and a 24 x 24 picture at iconAt.
scene::Button* makeButton(scene::Item* parent, const QString& name, const QString& caption, QPointF at,
                          int fontPixelSize, const QPixmap& icon, QPoint iconAt);
// A centred banner text holding its design text until the first write.
scene::Text* makeBanner(scene::Item* parent, const QString& name, QRect bounds, int fontPixelSize);
// A scene root: a whole window, or a strip across its top or bottom edge.
scene::Scene* makeStrip(QWidget* window, const QString& name, QRect bounds);
// A picture tile that glows under the pointer; returns its picture, which takes the clicks.
scene::Image* makeGlowingTile(scene::Item* parent, QPointF at, const scene::TileDesign& design,
                              const QString& glowName = QStringLiteral("GlowEffect"));
// A plain text of the scene.
scene::Text* makeText(scene::Item* parent, const QString& name, const QString& text, QRect bounds,
                      int fontPixelSize, bool bold, Qt::Alignment alignment);

}  // namespace screens
