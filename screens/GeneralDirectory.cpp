#include "GeneralDirectory.h"

#include <QFrame>
#include <QLabel>

#include "Bands.h"
#include "Colours.h"
#include "Details.h"
#include "Pictures.h"
#include "Search.h"
#include "SearchBox.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/Tile.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"
#include "schema/CatalogueSchema.h"
#include "ui/Errors.h"

namespace screens {

namespace {

const struct {
    HubBandsLook bands;  // Button2, the tiles in Layout2
    int fontPx;
    QPointF legalAt;
    QPointF busAt;
    QRect search;  // Edit1
    QString hint;
    QRect timetable;  // Panel1
    CaptionedPanelLook timetableDetails;
    QRect routes;  // DBLookupListBox1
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
    .fontPx = 11,
    .legalAt = {10.012, 6.983},
    .busAt = {123.044, 6.983},
    .search = {300, 80, 394, 24},
    .hint = QStringLiteral("Быстрый поиск по базе..."),
    .timetable = {173, 364, 601, 181},
    .timetableDetails =
        {.captions = {{"Label3", "Выберите маршрут:", {16, 5}},
                      {"Label1", "А/ст Падун:", {216, 23}},
                      {"Label2", "ГЭС:", {216, 98}}},
         .texts = {{"DBText1", schema::routes::schedule, {135, 3, 65, 17}, 13, false, Qt::AlignRight | Qt::AlignTop},
                   {"DBText2", schema::routes::padun, {216, 39, 369, 53}, 13, true},
                   {"DBText3", schema::routes::ges, {216, 117, 361, 57}, 13, true}}},
    .routes = {16, 24, 185, 116},
};

}  // namespace

GeneralDirectory::GeneralDirectory()
    : Screen(QStringLiteral("Общая справочная система"), look.bands.client, Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form13"));
    setFont(typeface::board(look.fontPx));

    const HubBands bands = makeHubBands(this, look.bands);
    backdrop = bands.scene;
    topBand = bands.top;
    returnButton = bands.back;
    connect(returnButton, &scene::Item::clicked, this, &GeneralDirectory::returnToMainScreen);
    tileRow = bands.tiles;
    bottomBand = bands.bottom;
    banner = bands.banner;

    scene::TileDesign legal{QStringLiteral("Rectangle1"), QStringLiteral("Image2"), QStringLiteral("Юридические"),
                            QStringLiteral("лица"), picture("legal")};
    legalEntitiesTile = makeGlowingTile(tileRow, look.legalAt, legal, QStringLiteral("GlowEffect3"));
    connect(legalEntitiesTile, &scene::Item::clicked, this, &GeneralDirectory::openOrganisations);
    scene::TileDesign bus{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), QStringLiteral("Расписание"),
                          QStringLiteral("Автобусы МПАТП"), picture("bus")};
    timetableTile = makeGlowingTile(tileRow, look.busAt, bus, QStringLiteral("GlowEffect2"));
    connect(timetableTile, &scene::Item::clicked, this, &GeneralDirectory::toggleTimetable);

    // Over the scene; the first control in tab order.
    activitySearchBox = makeSearchBox(this, QStringLiteral("Edit1"), look.hint, look.search);

    // The bus timetable: the route list and the texts all follow the routes' current row.
    timetablePanel = new QFrame(this);
    timetablePanel->setObjectName(QStringLiteral("Panel1"));
    timetablePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Over the scene's gradient: the panel shows the board's face.
    QPalette face = timetablePanel->palette();
    face.setColor(QPalette::Window, faceColour());
    timetablePanel->setPalette(face);
    timetablePanel->setAutoFillBackground(true);
    timetablePanel->setGeometry(look.timetable);
    timetableTexts = makeCaptionedPanel(timetablePanel, look.timetableDetails);
    routeList = new db::DbLookupListBox(timetablePanel);
    routeList->setObjectName(QStringLiteral("DBLookupListBox1"));
    routeList->setAccessibleName(QStringLiteral("Выберите маршрут"));
    routeList->setFont(typeface::board(13));
    routeList->setGeometry(look.routes);
    routeList->setListField(strings::utf8(schema::routes::name));
    timetablePanel->hide();

    setBanner(banner);
}

void GeneralDirectory::bind(data::DataModule& dataModule) {
    routeList->setListSource(dataModule.tables.busRoutes.source);
    bindDetails(timetableTexts, dataModule.tables.busRoutes.source);
    onEnter(activitySearchBox, [this] { searchByActivity(); });
}

void GeneralDirectory::searchByActivity() {
    ui::reportFailure([this] {
        searchIntoResults(dataModule().tables.organisations, strings::utf8(schema::org::activity), *activitySearchBox, results());
    });
}

bool GeneralDirectory::returnOneLevel() {
    returnToMainScreen();
    return true;
}

void GeneralDirectory::returnToMainScreen() {
    timetablePanel->hide();
    emit returnRequested();
}

void GeneralDirectory::openOrganisations() { emit organisationsRequested(); }

void GeneralDirectory::toggleTimetable() { timetablePanel->setVisible(!timetablePanel->isVisible()); }

}  // namespace screens
