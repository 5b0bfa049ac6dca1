#include "Bands.h"

#include "scene/Shapes.h"
#include "scene/Tile.h"
#include "ui/Glow.h"

namespace screens {

scene::Layout* makeLayout(scene::Item* parent, const QString& name, QRect bounds) {
    auto* layout = new scene::Layout(parent);
    layout->setObjectName(name);
    layout->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return layout;
}

scene::Button* makeButton(scene::Item* parent, const QString& name, const QString& caption, QPointF at,
                          int fontPixelSize, const QPixmap& icon, QPoint iconAt) {
    auto* button = new scene::Button(parent);
    button->setObjectName(name);
    button->setBounds(at.x(), at.y(), 135, 33);
    button->setText(caption);
    button->setFontPixelSize(fontPixelSize);
    button->setIcon(icon, iconAt);
    return button;
}

scene::Image* makeGlowingTile(scene::Item* parent, QPointF at, const scene::TileDesign& design,
                              const QString& glowName) {
    scene::Image* image = scene::makeTile(parent, at.x(), at.y(), design).image;
    ui::decorate(image, glowName);
    return image;
}

scene::Text* makeBanner(scene::Item* parent, const QString& name, QRect bounds, int fontPixelSize) {
    return makeText(parent, name, QStringLiteral("Точное время"), bounds, fontPixelSize, false, Qt::AlignCenter);
}

scene::Scene* makeStrip(QWidget* window, const QString& name, QRect bounds) {
    auto* strip = new scene::Scene(window);
    strip->setObjectName(name);
    strip->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return strip;
}

scene::Text* makeText(scene::Item* parent, const QString& name, const QString& text, QRect bounds,
                      int fontPixelSize, bool bold, Qt::Alignment alignment) {
    auto* t = new scene::Text(parent);
    t->setObjectName(name);
    t->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    t->setFontPixelSize(fontPixelSize, bold);
    t->setAlignment(alignment);
    t->setText(text);
    return t;
}

}  // namespace screens
