#pragma once
// A picture tile: a rectangle filled by a fitted picture inside its black border, with
// a caption laid over it in a strip along its top edge and one along its bottom edge.

#include <QPixmap>
#include <QString>

#include "Shapes.h"

namespace scene {

struct TileDesign {
    QString rectangleName;  // "Rectangle3"
    QString imageName;      // "Image3"
    QString topCaption;
    QString bottomCaption;
    QPixmap picture;
    int topStrip = 20;
    int bottomStrip = 20;
    int captionPixelSize = 11;
};

struct Tile {
    Rectangle* rectangle = nullptr;
    Image* image = nullptr;
    Text* top = nullptr;
    Text* bottom = nullptr;
};

// Builds a 100 x 100 tile at (x, y) in `parent`. The picture takes the clicks and
// is named for screen readers by its two captions.
Tile makeTile(Item* parent, qreal x, qreal y, const TileDesign& design);
// Writes new captions into the tile whose picture `image` is, and names it by them.
void setTileCaptions(Image* image, const QString& top, const QString& bottom);

}  // namespace scene
