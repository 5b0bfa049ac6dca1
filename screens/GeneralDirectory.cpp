#include "GeneralDirectory.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "Bands.h"
#include "Colours.h"
#include "Details.h"
#include "LargeCard.h"
#include "Pictures.h"
#include "Search.h"
#include "SearchBox.h"
#include "SpokenDetails.h"
#include "TakeAwayCard.h"
#include "Translate.h"
#include "data/ContactCard.h"
#include "data/DataModule.h"
#include "data/Departures.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/Tile.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"
#include "platform/text/WholeLines.h"
#include "schema/CatalogueSchema.h"
#include "ui/DateTimeBanner.h"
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
    QRect routes;         // DBLookupListBox1
    int departuresRight;  // where the departures lines end, right of each stop's caption
    QRect daysNote;       // beside DBText1, the route's schedule
    QRect takeAway;       // in the free top right corner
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
    .hint = QStringLiteral(QT_TRANSLATE_NOOP("screens::GeneralDirectory", "Быстрый поиск по базе...")),
    .timetable = {173, 364, 601, 181},
    .timetableDetails =
        {.captions = {{"Label3", QT_TRANSLATE_NOOP("screens::GeneralDirectory", "Выберите маршрут:"), {16, 5}},
                      {"Label1", QT_TRANSLATE_NOOP("screens::GeneralDirectory", "А/ст Падун:"), {216, 23}},
                      {"Label2", QT_TRANSLATE_NOOP("screens::GeneralDirectory", "ГЭС:"), {216, 98}}},
         .texts = {{"DBText1", schema::routes::schedule, {135, 3, 65, 17}, 13, false, Qt::AlignRight | Qt::AlignTop},
                   {"DBText2", schema::routes::padun, {216, 39, 369, 53}, 13, true},
                   {"DBText3", schema::routes::ges, {216, 117, 361, 57}, 13, true}}},
    .routes = {16, 24, 185, 116},
    .departuresRight = 592,
    .daysNote = {208, 5, 252, 0},
    .takeAway = {466, 1, 130, 20},
};

// Each stop: its caption and its field.
const struct {
    const char* caption;
    const char* field;
} stops[2] = {{"Label1", schema::routes::padun}, {"Label2", schema::routes::ges}};

}  // namespace

GeneralDirectory::GeneralDirectory() : Screen(QString(), look.bands.client, Frame::SingleFixed) {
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

    scene::TileDesign legal{QStringLiteral("Rectangle1"), QStringLiteral("Image2"), {}, {}, picture("legal")};
    legalEntitiesTile_ = makeGlowingTile(tileRow_, look.legalAt, legal, QStringLiteral("GlowEffect3"));
    connect(legalEntitiesTile_, &scene::Item::clicked, this, &GeneralDirectory::openOrganisations);
    scene::TileDesign bus{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), {}, {}, picture("bus")};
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
    routeList_->setFont(typeface::board(13));
    routeList_->setGeometry(look.routes);
    routeList_->setListField(strings::utf8(schema::routes::name));
    for (int i = 0; i < 2; ++i) {
        const QLabel* caption = timetablePanel_->findChild<QLabel*>(QLatin1String(stops[i].caption));
        QLabel* line = makeCaption(timetablePanel_, {.name = QStringLiteral("NextDepartures%1").arg(i + 1),
                                                     .text = {},
                                                     .at = caption->geometry().topRight() + QPoint(7, 0),
                                                     .colour = linkColour()});
        line->setFixedSize(look.departuresRight - line->x(), caption->height());
        nextDepartures_[i] = line;
    }
    // One note for the route, beside its schedule: beside each stop's time there is no room for it.
    daysNote_ = makeCaption(
        timetablePanel_,
        {.name = QStringLiteral("DaysNote"), .text = {}, .at = look.daysNote.topLeft(), .colour = linkColour()});
    daysNote_->setFixedSize(look.daysNote.width(), nextDepartures_[0]->height());
    timetablePanel_->hide();
    departuresTimer_ = new QTimer(this);
    departuresTimer_->setObjectName(QStringLiteral("DeparturesTimer"));
    departuresTimer_->setInterval(1000);
    connect(departuresTimer_, &QTimer::timeout, this, &GeneralDirectory::showNextDepartures);

    setBanner(banner_);
    retranslate();
}

void GeneralDirectory::retranslate() {
    setWindowTitle(tr("Общая справочная система"));
    returnButton_->setText(returnText());
    scene::setTileCaptions(legalEntitiesTile_, tr("Юридические"), tr("лица"));
    scene::setTileCaptions(timetableTile_, tr("Расписание"), tr("Автобусы МПАТП"));
    activitySearchBox_->setHint(translated(staticMetaObject.className(), look.hint));
    retranslateCaptions(timetablePanel_, look.timetableDetails.captions, staticMetaObject.className());
    routeList_->setAccessibleName(tr("Выберите маршрут"));
    // Each stop's next departures are described by that stop's caption.
    for (int i = 0; i < 2; ++i)
        nextDepartures_[i]->setAccessibleDescription(
            timetablePanel_->findChild<QLabel*>(QLatin1String(stops[i].caption))->text());
    if (bound())
        showNextDepartures();
}

void GeneralDirectory::bind(data::DataModule& dataModule) {
    routeList_->setListSource(dataModule.tables.busRoutes.source);
    bindDetails(timetableTexts_, dataModule.tables.busRoutes.source);
    db::DataSource* routes = dataModule.tables.busRoutes.source;
    connect(routes, &db::DataSource::rowsChanged, this, &GeneralDirectory::showNextDepartures);
    connect(routes, &db::DataSource::currentRowChanged, this, &GeneralDirectory::showNextDepartures);
    showNextDepartures();
    departuresTimer_->start();
    onEnter(activitySearchBox_, [this] { searchByActivity(); });
    connect(routeList_, &QAbstractItemView::clicked, this, [this](const QModelIndex& route) {
        // The route's name, its schedule, then each stop under its caption.
        offerCard({{QString(), route.data().toString()},
                   {QString(), timetableTexts_[0]->text()},
                   {translated(staticMetaObject.className(), look.timetableDetails.captions[1].text),
                    timetableTexts_[1]->text()},
                   {translated(staticMetaObject.className(), look.timetableDetails.captions[2].text),
                    timetableTexts_[2]->text()}});
    });
}

void GeneralDirectory::offerSpeech() {
    // Under the route list, at the panel's foot.
    if (!speakButton_)
        speakButton_ = makeSpeakButton(timetablePanel_, {look.routes.left(), look.timetable.height() - 4}, this);
}

QString GeneralDirectory::spokenDetails() const {
    if (!timetablePanel_->isVisible())
        return {};
    // Before the first pick the list marks no route: the texts alone are said.
    const QModelIndex route = routeList_->currentIndex();
    const auto& captions = look.timetableDetails.captions;
    return spokenLines({{{}, route.isValid() ? route.data().toString() : QString()},
                        {{}, timetableTexts_[0]->text()},
                        {captions[1].text, timetableTexts_[1]->text()},
                        {captions[2].text, timetableTexts_[2]->text()}});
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

void GeneralDirectory::toggleTimetable() {
    showNextDepartures();
    timetablePanel_->setVisible(!timetablePanel_->isVisible());
}

void GeneralDirectory::showNextDepartures() {
    const db::DataSource* routes = dataModule().tables.busRoutes.source;
    const QString schedule = currentText(routes, schema::routes::schedule);
    const QDateTime now = ui::now();
    QString note;
    for (int i = 0; i < 2; ++i) {
        const data::NextDepartures next = data::nextDepartures(currentText(routes, stops[i].field), schedule, now);
        if (nextDepartures_[i]->text() != next.line)
            nextDepartures_[i]->setText(next.line);
        if (note.isEmpty())
            note = next.daysNote;
    }
    if (daysNote_->text() != note)
        daysNote_->setText(note);
}

QStringList GeneralDirectory::stopLines() const {
    const db::DataSource* routes = dataModule().tables.busRoutes.source;
    const QString schedule = currentText(routes, schema::routes::schedule);
    const QDateTime now = ui::now();
    QStringList lines;
    for (int i = 0; i < 2; ++i) {
        const QString caption = timetablePanel_->findChild<QLabel*>(QLatin1String(stops[i].caption))->text();
        // Each stop's note beside its time; a stop whose text holds no time goes as it is written.
        const QString stop = currentText(routes, stops[i].field);
        const QString departures = data::nextDeparturesLine(stop, schedule, now);
        const QString text = departures.isEmpty() ? stop : departures;
        if (!text.trimmed().isEmpty())
            lines.append(caption + QLatin1Char(' ') + text);
    }
    return lines;
}

void GeneralDirectory::offerTakeAway() {
    if (takeAwayButton_)
        return;
    db::DataSource* routes = dataModule().tables.busRoutes.source;
    takeAwayButton_ = makeTakeAwayButton(timetablePanel_, look.takeAway, routes, [this, routes] {
        const QString name = currentText(routes, schema::routes::name);
        return TakeAway{data::routeText(name, stopLines()), name};
    });
}

}  // namespace screens
