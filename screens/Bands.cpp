#include "Bands.h"

#include <QCoreApplication>

#include "Pictures.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/Tile.h"
#include "ui/Glow.h"

namespace screens {

QRect centred(QSize outer, QSize inner, Qt::Alignment vertical) {
    const int x = (outer.width() - inner.width()) / 2;
    const int y = vertical & Qt::AlignTop      ? 0
                  : vertical & Qt::AlignBottom ? outer.height() - inner.height()
                                               : (outer.height() - inner.height()) / 2;
    return QRect(QPoint(x, y), inner);
}

QRect topBand(QSize client, int height) { return QRect(0, 0, client.width(), height); }

QRect bottomBand(QSize client, int height) { return QRect(0, client.height() - height, client.width(), height); }

TableBands makeTableBands(QWidget* window, const TableBandsLook& look) {
    TableBands bands;
    bands.top = makeStrip(window, QStringLiteral("vgScene2"), topBand(window->size(), look.topHeight));
    bands.close = makeButton(bands.top, QStringLiteral("Button1"), closeTableText(), look.buttonAt, 11,
                             picture("close-table"), look.pictureAt);
    ui::decorate(bands.close, QStringLiteral("GlowEffect1"));
    bands.searchLabel =
        makeText(bands.top, look.searchLabelName, searchLabelText(), look.searchLabel, 12, true, Qt::AlignCenter);

    const QRect bottom = bottomBand(window->size(), look.bottomHeight);
    bands.bottom = makeStrip(window, QStringLiteral("vgScene1"), bottom);
    bands.banner =
        makeBanner(bands.bottom, QStringLiteral("Text1"), centred(bottom.size(), look.banner, look.bannerVertical), 16);
    return bands;
}

HubBands makeHubBands(QWidget* window, const HubBandsLook& look) {
    HubBands bands;
    bands.scene = makeStrip(window, QStringLiteral("vgScene1"), QRect(QPoint(0, 0), look.client));
    bands.top = makeLayout(bands.scene, look.topName, topBand(look.client, look.topHeight));
    bands.back =
        makeButton(bands.top, look.returnName, returnText(), look.returnAt, 13, picture("back"), look.returnPictureAt);
    ui::decorate(bands.back, QStringLiteral("GlowEffect1"));
    bands.tiles = makeLayout(bands.scene, look.tilesName, centred(look.client, look.tiles));
    const QRect bottom = bottomBand(look.client, look.bottomHeight);
    bands.bottom = makeLayout(bands.scene, QStringLiteral("Layout3"), bottom);
    bands.banner = makeBanner(bands.bottom, QStringLiteral("Text2"), centred(bottom.size(), look.banner), 16);
    return bands;
}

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
    return makeText(parent, name, bannerDesignText(), bounds, fontPixelSize, false, Qt::AlignCenter);
}

scene::Scene* makeStrip(QWidget* window, const QString& name, QRect bounds) {
    auto* strip = new scene::Scene(window);
    strip->setObjectName(name);
    strip->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return strip;
}

scene::Text* makeText(scene::Item* parent, const QString& name, const QString& text, QRect bounds, int fontPixelSize,
                      bool bold, Qt::Alignment alignment) {
    auto* t = new scene::Text(parent);
    t->setObjectName(name);
    t->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    t->setFontPixelSize(fontPixelSize, bold);
    t->setAlignment(alignment);
    t->setText(text);
    return t;
}

QString closeTableText() { return QCoreApplication::translate("screens::Bands", "Закрыть таблицу"); }
QString searchLabelText() { return QCoreApplication::translate("screens::Bands", "Поиск"); }
QString returnText() { return QCoreApplication::translate("screens::Bands", "Вернуться"); }
QString bannerDesignText() { return QCoreApplication::translate("screens::Bands", "Точное время"); }

}  // namespace screens
