#include "AdsHub.h"

#include <QLineEdit>

#include "Bands.h"
#include "Pictures.h"
#include "Search.h"
#include "SearchBox.h"
#include "data/DataModule.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/Tile.h"
#include "ui/Errors.h"

namespace screens {

namespace {

const struct {
    HubBandsLook bands;
    QRect addAd;
    int addAdPx;
    QRect phone;
    int phonePx;
    QPointF listAt;
    QPointF crossingAt;
    QRect searchBox;  // over the scene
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
    .searchBox = {300, 80, 394, 24},
};

}  // namespace

AdsHub::AdsHub(const QString& adDeskPhone) : Screen(QString(), look.bands.client, Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form16"));

    const HubBands bands = makeHubBands(this, look.bands);
    hubScene_ = bands.scene;
    topLayout_ = bands.top;
    returnButton_ = bands.back;
    connect(returnButton_, &scene::Item::clicked, this, &AdsHub::returnRequested);
    tileLayout_ = bands.tiles;
    bannerLayout_ = bands.bottom;
    bannerText_ = bands.banner;

    addAdText_ =
        makeText(topLayout_, QStringLiteral("Text3"), QString(), look.addAd, look.addAdPx, true, Qt::AlignCenter);
    adDeskPhoneText_ =
        makeText(topLayout_, QStringLiteral("Text4"), adDeskPhone, look.phone, look.phonePx, true, Qt::AlignCenter);

    scene::TileDesign list{QStringLiteral("Rectangle1"), QStringLiteral("Image1"), {}, {}, picture("adlist")};
    adsTableTile_ = makeGlowingTile(tileLayout_, look.listAt, list, QStringLiteral("GlowEffect2"));
    connect(adsTableTile_, &scene::Item::clicked, this, &AdsHub::adsTableRequested);
    scene::TileDesign cards{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), QStringLiteral("Book-crossing"),
                            QStringLiteral("Thing-crossing"), picture("crossing")};
    crossingTile_ = makeGlowingTile(tileLayout_, look.crossingAt, cards, QStringLiteral("GlowEffect3"));
    connect(crossingTile_, &scene::Item::clicked, this, &AdsHub::crossingRequested);

    // The only control taken by tabbing, so it has the focus when the hub is first shown.
    searchBox_ = makeSearchBox(this, QStringLiteral("Edit1"), QString(), look.searchBox);

    // The hub's line is current from creation on, not first written at show.
    setBanner(bannerText_, BannerFirstWrite::AtCreation);
    writeBanner();
    retranslate();
}

void AdsHub::retranslate() {
    setWindowTitle(tr("Все объявления города"));
    returnButton_->setText(returnText());
    addAdText_->setText(tr("Добавить объявление"));
    scene::setTileCaptions(adsTableTile_, tr("Все объявления"), tr("нашего города"));
    searchBox_->setHint(tr("Быстрый поиск по базе..."));
}

bool AdsHub::returnOneLevel() {
    emit returnRequested();
    return true;
}

void AdsHub::bind(data::DataModule&) {
    onEnter(searchBox_, [this] { searchByDescription(); });
}

void AdsHub::searchByDescription() {
    ui::reportFailure([this] { searchIntoResults(dataModule().tables.ads, *searchBox_, results()); });
}

}  // namespace screens
