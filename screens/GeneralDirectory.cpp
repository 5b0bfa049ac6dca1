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
#include "platform/text/WholeLines.h"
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
    backdrop_ = bands.scene;
    topBand_ = bands.top;
    returnButton_ = bands.back;
    connect(returnButton_, &scene::Item::clicked, this, &GeneralDirectory::returnToMainScreen);
    tileRow_ = bands.tiles;
    bottomBand_ = bands.bottom;
    banner_ = bands.banner;

    scene::TileDesign legal{QStringLiteral("Rectangle1"), QStringLiteral("Image2"), QStringLiteral("Юридические"),
                            QStringLiteral("лица"), picture("legal")};
    legalEntitiesTile_ = makeGlowingTile(tileRow_, look.legalAt, legal, QStringLiteral("GlowEffect3"));
    connect(legalEntitiesTile_, &scene::Item::clicked, this, &GeneralDirectory::openOrganisations);
    scene::TileDesign bus{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), QStringLiteral("Расписание"),
                          QStringLiteral("Автобусы МПАТП"), picture("bus")};
    timetableTile_ = makeGlowingTile(tileRow_, look.busAt, bus, QStringLiteral("GlowEffect2"));
    connect(timetableTile_, &scene::Item::clicked, this, &GeneralDirectory::toggleTimetable);

    // Over the scene; the first control in tab order.
    activitySearchBox_ = makeSearchBox(this, QStringLiteral("Edit1"), look.hint, look.search);

    // The bus timetable: the route list and the texts all follow the routes' current row.
    timetablePanel_ = new QFrame(this);
    timetablePanel_->setObjectName(QStringLiteral("Panel1"));
    timetablePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Over the scene's gradient: the panel shows the board's face.
    QPalette face = timetablePanel_->palette();
    face.setColor(QPalette::Window, faceColour());
    timetablePanel_->setPalette(face);
    timetablePanel_->setAutoFillBackground(true);
    timetablePanel_->setGeometry(look.timetable);
    timetableTexts_ = makeCaptionedPanel(timetablePanel_, look.timetableDetails);
    routeList_ = new db::DbLookupListBox(timetablePanel_);
    routeList_->setObjectName(QStringLiteral("DBLookupListBox1"));
    routeList_->setAccessibleName(QStringLiteral("Выберите маршрут"));
    routeList_->setFont(typeface::board(13));
    routeList_->setGeometry(look.routes);
    routeList_->setListField(strings::utf8(schema::routes::name));
    timetablePanel_->hide();

    setBanner(banner_);
}

void GeneralDirectory::bind(data::DataModule& dataModule) {
    routeList_->setListSource(dataModule.tables.busRoutes.source);
    bindDetails(timetableTexts_, dataModule.tables.busRoutes.source);
    onEnter(activitySearchBox_, [this] { searchByActivity(); });
}

void GeneralDirectory::searchByActivity() {
    ui::reportFailure([this] {
        searchIntoResults(dataModule().tables.organisations, strings::utf8(schema::org::activity), *activitySearchBox_,
                          results());
    });
}

void GeneralDirectory::showScheduleWhole() {
    db::DbText* schedule = timetableTexts_[0];
    schedule->setGrowsToText(true);
    connect(schedule, &db::DbText::refreshed, this, &GeneralDirectory::layOutSchedule, Qt::UniqueConnection);
    layOutSchedule();
}

void GeneralDirectory::layOutSchedule() {
    db::DbText* schedule = timetableTexts_[0];
    const QRect designed = look.timetableDetails.texts[0].bounds;
    const int fits = schedule->contentsRect().width();
    const QFontMetrics metrics(schedule->font());
    if (schedule->wordWrap() || metrics.horizontalAdvance(schedule->text()) > fits) {
        // From the caption's line down, across the list's width, the list below it.
        const QRect caption = timetablePanel_->findChild<QLabel*>(QStringLiteral("Label3"))->geometry();
        const int left = caption.right() + 1 + 4;
        const QRect wide(left, designed.top(), designed.right() + 1 - left, designed.height());
        const int frame = schedule->width() - schedule->contentsRect().width();
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, wide.width() - frame, 1000), Qt::TextWordWrap, schedule->text());
        const lines::LineRoom room = lines::lineRoom(schedule->font());
        const int lineCount = std::max(1, (needed.height() + room.lineSpacing / 2) / room.lineSpacing);
        const int high = std::max(designed.height(), (lineCount - 1) * room.lineSpacing + room.above + room.below);
        schedule->setWordWrap(lineCount > 1);
        schedule->setGeometry(wide.left(), wide.top(), wide.width(), high);
        QRect list = look.routes;
        list.setTop(std::max(look.routes.top(), wide.top() + high + 2));
        routeList_->setGeometry(list);
    } else {
        routeList_->setGeometry(look.routes);
    }
}

bool GeneralDirectory::returnOneLevel() {
    returnToMainScreen();
    return true;
}

void GeneralDirectory::returnToMainScreen() {
    timetablePanel_->hide();
    emit returnRequested();
}

void GeneralDirectory::openOrganisations() { emit organisationsRequested(); }

void GeneralDirectory::toggleTimetable() { timetablePanel_->setVisible(!timetablePanel_->isVisible()); }

}  // namespace screens
