#include "Tile.h"

namespace scene {

Tile makeTile(Item* parent, qreal x, qreal y, const TileSpec& spec) {
    constexpr int side = 100;
    Tile tile;
    tile.rectangle = new Rectangle(parent);
    tile.rectangle->setObjectName(spec.rectangleName);
    tile.rectangle->setBounds(x, y, side, side);

    tile.image = new Image(tile.rectangle);
    tile.image->setObjectName(spec.imageName);
    tile.image->setBounds(0, 0, side, side);
    tile.image->setClickable(true);
    tile.image->setCursor(Qt::PointingHandCursor);
    tile.image->setAccessibleName(spec.topCaption + QLatin1Char(' ') + spec.bottomCaption);
    tile.image->setPicture(spec.picture);

    auto caption = [&](const QString& text, int top, int height) {
        auto* t = new Text(tile.image);
        t->setBounds(0, top, side, height);
        t->setText(text);
        t->setFontPixelSize(spec.captionPixelSize);
        t->setAlignment(Qt::AlignCenter);
        t->setStrip(true);
        return t;
    };
    tile.top = caption(spec.topCaption, 0, spec.topStrip);
    tile.bottom = caption(spec.bottomCaption, side - spec.bottomStrip, spec.bottomStrip);
    return tile;
}

}  // namespace scene
