#include "telbook.h"

#include <QFrame>

#include "Bands.h"
#include "Pictures.h"
#include "scene/Shapes.h"
#include "scene/Tile.h"

namespace screens {

namespace {

const struct {
    HubBandsLook bands;  // Button2, the tiles in Layout2
    QPointF legalAt;
    QPointF busAt;
    QRect timetable;  // Panel1
} look{
    .bands = {.client = {984, 606},
              .topName = QStringLiteral("Layout1"),
              .topHeight = 50,
              .returnName = QStringLiteral("Button2"),
              .returnAt = {23, 9},
              .returnPictureAt = {11, 4},
              .tilesName = QStringLiteral("Layout2"),
              .tiles = {965, 116},
              .bottomHeight = 50,
              .banner = {560, 50}},
    .legalAt = {10.012, 6.983},
    .busAt = {123.044, 6.983},
    .timetable = {173, 364, 601, 181},
};

}  // namespace

TForm13::TForm13() : Screen(QStringLiteral("Общая справочная система"), look.bands.client, Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form13"));

    const HubBands bands = makeHubBands(this, look.bands);
    vgScene1 = bands.scene;
    Layout1 = bands.top;
    Button2 = bands.back;
    connect(Button2, &scene::Item::clicked, this, &TForm13::Button2Click);
    Layout2 = bands.tiles;
    Layout3 = bands.bottom;
    Text2 = bands.banner;

    scene::TileDesign legal{QStringLiteral("Rectangle1"), QStringLiteral("Image2"), QStringLiteral("Юридические"),
                          QStringLiteral("лица"), picture("legal")};
    Image2 = makeGlowingTile(Layout2, look.legalAt, legal, QStringLiteral("GlowEffect3"));
    connect(Image2, &scene::Item::clicked, this, &TForm13::Image2Click);
    scene::TileDesign bus{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), QStringLiteral("Расписание"),
                        QStringLiteral("Автобусы МПАТП"), picture("bus")};
    Image3 = makeGlowingTile(Layout2, look.busAt, bus, QStringLiteral("GlowEffect2"));
    connect(Image3, &scene::Item::clicked, this, &TForm13::Image3Click);

    // The bus timetable; its route list and texts come with the catalogue.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(look.timetable);
    Panel1->hide();

    setBanner(Text2);
}

void TForm13::Button2Click() {
    Panel1->hide();
    emit returnRequested();
}

void TForm13::Image2Click() { emit organisationsRequested(); }

void TForm13::Image3Click() { Panel1->setVisible(!Panel1->isVisible()); }

}  // namespace screens
