#pragma once
// Builders for the pieces the screens' bands share: layouts, buttons, banner texts,
// and the places of bands and centred items in a client area.

#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;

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

// `inner` in an area of size `outer`: centred across, and down as `vertical` says
// (Qt::AlignTop, Qt::AlignBottom, otherwise centred).
QRect centred(QSize outer, QSize inner, Qt::Alignment vertical = Qt::AlignVCenter);
// A band of the given height across the whole width, at the top or the bottom of `client`.
QRect topBand(QSize client, int height);
QRect bottomBand(QSize client, int height);

// The bands of a table screen: the close button and "Поиск" in a strip across the top,
// the banner in a strip across the bottom.
struct TableBandsLook {
    int topHeight;
    QPointF buttonAt;
    QPoint pictureAt;
    QString searchLabelName;
    QRect searchLabel;
    int bottomHeight;
    QSize banner;
    Qt::Alignment bannerVertical = Qt::AlignVCenter;  // within the bottom strip
};
struct TableBands {
    scene::Scene* top = nullptr;
    scene::Button* close = nullptr;
    scene::Text* searchLabel = nullptr;
    scene::Scene* bottom = nullptr;
    scene::Text* banner = nullptr;
};
// Builds both strips over the whole width of `window`, as it is sized now.
TableBands makeTableBands(QWidget* window, const TableBandsLook& look);

// The layouts of a hub screen in a scene over the whole window: "Вернуться" in a band across
// the top, the tiles' layout centred in the window, the banner in a band across the bottom.
struct HubBandsLook {
    QSize client;
    QString topName;
    int topHeight;
    QString returnName;
    QPointF returnAt;
    QPoint returnPictureAt;
    QString tilesName;
    QSize tiles;
    int bottomHeight;
    QSize banner;
};
struct HubBands {
    scene::Scene* scene = nullptr;
    scene::Layout* top = nullptr;
    scene::Button* back = nullptr;
    scene::Layout* tiles = nullptr;
    scene::Layout* bottom = nullptr;
    scene::Text* banner = nullptr;
};
HubBands makeHubBands(QWidget* window, const HubBandsLook& look);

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
scene::Text* makeText(scene::Item* parent, const QString& name, const QString& text, QRect bounds, int fontPixelSize,
                      bool bold, Qt::Alignment alignment);

// The bands' own texts in the visitor's language, for the builders and the screens' retranslate().
QString closeTableText();
QString searchLabelText();
QString returnText();
QString bannerDesignText();

}  // namespace screens
