#include "Tile.h"

namespace scene {

Tile makeTile(Item* parent, qreal x, qreal y, const TileDesign& design) {
    constexpr int side = 100;
    Tile tile;
    tile.rectangle = new Rectangle(parent);
    tile.rectangle->setObjectName(design.rectangleName);
    tile.rectangle->setBounds(x, y, side, side);

    tile.image = new Image(tile.rectangle);
    tile.image->setObjectName(design.imageName);
    tile.image->setBounds(0, 0, side, side);
    tile.image->setClickable(true);
    tile.image->setCursor(Qt::PointingHandCursor);
    tile.image->setAccessibleName(design.topCaption + QLatin1Char(' ') + design.bottomCaption);
    tile.image->setPicture(design.picture);
    // The picture fills the whole tile inside its black border; the captions lie over it.
    tile.image->setFramed(true);

    auto caption = [&](const QString& text, int top, int height) {
        auto* t = new Text(tile.image);
        t->setBounds(0, top, side, height);
        t->setText(text);
        t->setFontPixelSize(design.captionPixelSize);
        t->setAlignment(Qt::AlignCenter);
        return t;
    };
    tile.top = caption(design.topCaption, 0, design.topStrip);
    tile.bottom = caption(design.bottomCaption, side - design.bottomStrip, design.bottomStrip);
    return tile;
}

void setTileCaptions(Image* image, const QString& top, const QString& bottom) {
    // The captions are the picture's own texts, the top one made first.
    const QList<Text*> captions = image->findChildren<Text*>(Qt::FindDirectChildrenOnly);
    if (captions.size() != 2)
        return;
    captions[0]->setText(top);
    captions[1]->setText(bottom);
    image->setAccessibleName(top + QLatin1Char(' ') + bottom);
}

}  // namespace scene
