#include "AdsHub.h"

#include <QLineEdit>

#include "Bands.h"
#include "Pictures.h"
#include "Search.h"
#include "SearchBox.h"
#include "data/DataModule.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/Tile.h"

namespace screens {

namespace {

const struct {
    HubBandsLook bands;  // Button1 and the desk's texts in Layout2, the tiles in Layout1
    QRect addAd;         // Text3
    int addAdPx;
    QRect phone;  // Text4
    int phonePx;
    QPointF listAt;
    QPointF crossingAt;
    QRect edit;  // Edit1, over the scene
} look{
    .bands = {.client = {984, 606},
              .topName = QStringLiteral("Layout2"),
              .topHeight = 50,
              .returnName = QStringLiteral("Button1"),
              .returnAt = {24, 9},
              .returnPictureAt = {10, 4},
              .tilesName = QStringLiteral("Layout1"),
              .tiles = {965, 116},
              .bottomHeight = 50,
              .banner = {424, 50}},
    .addAd = {216, 0, 177, 50},
    .addAdPx = 14,
    .phone = {396, 0, 113, 50},
    .phonePx = 16,
    .listAt = {11, 9},
    .crossingAt = {123, 9},
    .edit = {300, 80, 394, 24},
};

}  // namespace

AdsHub::AdsHub(const QString& adDeskPhone)
    : Screen(QStringLiteral("Все объявления города"), look.bands.client, Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form16"));

    const HubBands bands = makeHubBands(this, look.bands);
    vgScene1 = bands.scene;
    Layout2 = bands.top;
    Button1 = bands.back;
    connect(Button1, &scene::Item::clicked, this, &AdsHub::returnRequested);
    Layout1 = bands.tiles;
    Layout3 = bands.bottom;
    Text2 = bands.banner;

    Text3 = makeText(Layout2, QStringLiteral("Text3"), QStringLiteral("Добавить объявление"), look.addAd, look.addAdPx,
                     true, Qt::AlignCenter);
    Text4 = makeText(Layout2, QStringLiteral("Text4"), adDeskPhone, look.phone, look.phonePx, true, Qt::AlignCenter);

    scene::TileDesign list{QStringLiteral("Rectangle1"), QStringLiteral("Image1"), QStringLiteral("Все объявления"),
                           QStringLiteral("нашего города"), picture("adlist")};
    Image1 = makeGlowingTile(Layout1, look.listAt, list, QStringLiteral("GlowEffect2"));
    connect(Image1, &scene::Item::clicked, this, &AdsHub::adsTableRequested);
    scene::TileDesign cards{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), QStringLiteral("Book-crossing"),
                            QStringLiteral("Thing-crossing"), picture("crossing")};
    Image3 = makeGlowingTile(Layout1, look.crossingAt, cards, QStringLiteral("GlowEffect3"));
    connect(Image3, &scene::Item::clicked, this, &AdsHub::crossingRequested);

    // The only control taken by tabbing, so it has the focus when the hub is first shown.
    Edit1 = makeSearchBox(this, QStringLiteral("Edit1"), QStringLiteral("Быстрый поиск по базе..."), look.edit);
    onEnter(Edit1, [this] { Edit1KeyPress(); });

    setBanner(Text2, BannerFirstWrite::AtCreation);
    FormCreate();
}

void AdsHub::bind(data::DataModule& dataModule) {}

bool AdsHub::returnOneLevel() {
    emit returnRequested();
    return true;
}

void AdsHub::FormCreate() { writeBanner(); }

void AdsHub::Edit1KeyPress() {
    if (!isBound())
        return;
    searchIntoResults(dataModule().tables.ads, *Edit1, results());
}

}  // namespace screens
