#include "MainScreen.h"

#include <QListWidget>
#include <stdexcept>

#include "Bands.h"
#include "Pictures.h"
#include "ResultsWindow.h"
#include "Search.h"
#include "WebsiteQrOverlay.h"
#include "data/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/Tile.h"
#include "ui/DateTimeBanner.h"
#include "ui/Errors.h"
#include "ui/TileLayout.h"

namespace screens {

namespace {

struct Tile {
    int number;     // RectangleN / ImageN
    QPointF place;  // design place in its layout
    const char* top;
    const char* bottom;
    const char* picture;
    int topStrip = 20;
    int bottomStrip = 20;
};

const Tile headers[] = {
    {1, {17, 9}, "Справочная книга", "2010 год", "directory", 20, 22},
    {2, {128, 9}, "Объявления", "Текущая недедя", "ads", 20, 21},
    {16, {240, 9}, "Главные новости", "Спецрепортажи", "news", 21, 21},
};

// In the order Layout3 holds them: the index of the grid arrangement.
const Tile categories[] = {
    {3, {18, 11}, "Кинотеатры", "и театры", "cinema"},
    {4, {128, 11}, "Рестораны и кафе", "Бары и сауны", "restaurants"},
    {5, {239, 11}, "Торговые центры", "и гипермаркеты", "malls"},
    {6, {351, 11}, "Музеи, галерии", "и выставки", "museums"},
    {7, {463, 11}, "Библиотеки", "и архивы", "libraries"},
    {8, {574, 11}, "Больницы", "и санатории", "hospitals"},
    {9, {685, 11}, "Образование", "и карьера", "education"},
    {10, {797, 11}, "Парикмахерские", "Салоны красоты", "hairdressers"},
    {11, {18, 121}, "Спорткомплексы", "Кружки и секции", "sports"},
    {12, {128, 121}, "Строительство", "и ремонт", "construction"},
    {13, {239, 121}, "Услуги", "и предложения", "services"},
    {14, {351, 121}, "Транспорт", "и перевозки", "transport"},
    {15, {463, 121}, "Производство", "и оборудование", "manufacturing"},
    {17, {574, 121}, "Государственные", "учреждения", "government"},
};

const struct {
    QSize client;
    int topHeight;         // the header band
    QRect downloadStatus;  // above the update status
    QRect updateStatus;
    int textPx;
    QRect tileGrid;  // centred between the top and bottom bands
    QRect aphorism;
    QRect aphorismList;
    int bottomHeight;  // the banner's band
    QSize banner;
    int bannerPx;
} look{
    .client = {904, 606},
    .topHeight = 119,
    .downloadStatus = {545, 0, 359, 16},
    .updateStatus = {727, 9, 169, 15},
    .textPx = 12,
    .tileGrid = {14, 192, 875, 240},
    .aphorism = {18, 426, 396, 60},
    .aphorismList = {16, 514, 33, 24},
    .bottomHeight = 100,
    .banner = {658, 50},
    .bannerPx = 24,
};

}  // namespace

MainScreen::MainScreen(Options options)
    : Screen(QStringLiteral("ВЕСТОГРАД - " VESTOGRAD_VERSION), look.client, Frame::SingleFixed),
      options_(std::move(options)) {
    setObjectName(QStringLiteral("Form1"));
    buildScene();

    aphorismList_ = new QListWidget(this);
    aphorismList_->setObjectName(QStringLiteral("ListBox1"));
    aphorismList_->setGeometry(look.aphorismList);
    aphorismList_->addItems(options_.aphorisms);
    aphorismList_->hide();

    setBanner(dateTimeText_, BannerFirstWrite::AtCreation);
    aphorismTimer_ = new QTimer(this);
    aphorismTimer_->setObjectName(QStringLiteral("TimerForWise"));
    aphorismTimer_->setInterval(20000);
    connect(aphorismTimer_, &QTimer::timeout, this, &MainScreen::showNextAphorism);
    aphorismTimer_->start();

    showFirstBannerAndAphorism();
}

void MainScreen::buildScene() {
    tileScene_ = makeStrip(this, QStringLiteral("vgScene1"), QRect(QPoint(0, 0), look.client));
    headerBand_ = makeLayout(tileScene_, QStringLiteral("Layout1"), topBand(look.client, look.topHeight));
    const auto tileDesign = [](const Tile& t) {
        scene::TileDesign design;
        design.rectangleName = QStringLiteral("Rectangle%1").arg(t.number);
        design.imageName = QStringLiteral("Image%1").arg(t.number);
        design.topCaption = QString::fromUtf8(t.top);
        design.bottomCaption = QString::fromUtf8(t.bottom);
        design.topStrip = t.topStrip;
        design.bottomStrip = t.bottomStrip;
        design.picture = picture(t.picture);
        return design;
    };
    scene::Image** headerImages[] = {&directoryTile_, &adsTile_, &newsTile_};
    for (int i = 0; i < 3; ++i)
        *headerImages[i] = makeGlowingTile(headerBand_, headers[i].place, tileDesign(headers[i]));
    connect(directoryTile_, &scene::Item::clicked, this, &MainScreen::openDirectory);
    connect(adsTile_, &scene::Item::clicked, this, &MainScreen::openAds);
    connect(newsTile_, &scene::Item::clicked, this, &MainScreen::openWebsite);

    downloadStatus_ = makeText(headerBand_, QStringLiteral("Label1"), QString(), look.downloadStatus, look.textPx,
                               false, Qt::AlignCenter);
    updateStatus_ = makeText(headerBand_, QStringLiteral("Label2"), QStringLiteral("Поиск обновлений"),
                             look.updateStatus, look.textPx, false, Qt::AlignRight | Qt::AlignVCenter);

    // Its place as designed, but as wide as the window allows: the rightmost tile's design
    // place lies beyond the grid's 875 pixels, and a layout cuts what it holds.
    QRect grid = look.tileGrid;
    grid.setRight(look.client.width() - 1);
    categoryGrid_ = makeLayout(tileScene_, QStringLiteral("Layout3"), grid);
    for (int i = 0; i < int(std::size(categories)); ++i)
        categoryTiles_.append(makeGlowingTile(categoryGrid_, categories[i].place, tileDesign(categories[i])));

    aphorismText_ = makeText(tileScene_, QStringLiteral("Label13"), QStringLiteral("Label"), look.aphorism, look.textPx,
                             false, Qt::AlignLeft | Qt::AlignTop);
    aphorismText_->setWordWrap(true);
    // Its large type's marks over capitals reach into the line above at the font's own pitch.
    aphorismText_->setInkLeading(true);

    const QRect bottom = bottomBand(look.client, look.bottomHeight);
    bannerBand_ = makeLayout(tileScene_, QStringLiteral("Layout2"), bottom);
    dateTimeText_ =
        makeBanner(bannerBand_, QStringLiteral("Text1"), centred(bottom.size(), look.banner), look.bannerPx);
}

void MainScreen::showNextAphorism() {
    const int n = aphorismList_->count();
    if (n == 0 || !options_.random)
        throw std::runtime_error("Список афоризмов пуст");
    const int i = int(options_.random->bounded(quint32(n)));
    aphorismText_->setText(aphorismList_->item(i)->text());
}

void MainScreen::showFirstBannerAndAphorism() {
    try {
        writeBanner();
        showNextAphorism();
    } catch (...) {
        // Not worth a message: the design texts stand until the next tick or show.
    }
}

void MainScreen::onShown() {
    try {
        Screen::onShown();
        showNextAphorism();
        ui::Layout(categoryGrid_);
    } catch (...) {
        // A failed pick skips the arrangement too; neither is worth a message.
    }
}

void MainScreen::bind(data::DataModule&) {
    if (!options_.categoryTiles)
        return;
    for (qsizetype i = 0; i < categoryTiles_.size(); ++i)
        connect(categoryTiles_[i], &scene::Item::clicked, this, [this, i] { searchCategory(int(i)); });
}

void MainScreen::searchCategory(int index) {
    if (index >= options_.categoryWords.size())
        return;
    ui::reportFailure([this, index] {
        data::CatalogueTable& organisations = dataModule().tables.organisations;
        data::CatalogueSearchAny(organisations, QString::fromUtf8(schema::org::activity),
                                 options_.categoryWords[index]);
        results().showResults(organisations.querySource, emptyAreaNotice(*organisations.query, QString()));
    });
}

void MainScreen::openDirectory() {
    // The move reports its own failure, which the header tiles keep to themselves.
    ui::SilentErrors silent;
    emit directoryRequested();
}

void MainScreen::openAds() {
    ui::SilentErrors silent;
    emit adsRequested();
}

void MainScreen::openWebsite() {
    if (options_.kiosk) {
        // A browser would hand the visitor the terminal's desktop.
        new WebsiteQrOverlay(options_.websiteUrl, this);
        return;
    }
    // The shell's answer is not examined: no browser, no message.
    if (options_.openUrl)
        options_.openUrl(QUrl(options_.websiteUrl));
}

void MainScreen::showDownloadProgress(qint64 received, qint64 total) {
    downloadStatus_->setText(total > 0 ? QStringLiteral("Загрузка обновления: %1 %").arg(received * 100 / total)
                                       : QStringLiteral("Загрузка обновления: %1 МБ")
                                             .arg(QLocale::system().toString(double(received) / 1e6, 'f', 1)));
}

void MainScreen::showRefreshOutcome(data::CatalogueRefresh::Outcome outcome) {
    using Outcome = data::CatalogueRefresh::Outcome;
    downloadStatus_->setText(QString());
    switch (outcome) {
        case Outcome::Updated: {
            const QDate today = ui::now().date();
            updateStatus_->setText(QStringLiteral("Обновление за %1, %2")
                                       .arg(ui::MonthNames.value(today.month()))
                                       .arg(today.day(), 2, 10, QLatin1Char('0')));
            break;
        }
        case Outcome::NotUpdated:
            updateStatus_->setText(QStringLiteral("Нет связи с сервером."));
            break;
        case Outcome::Offline:
        case Outcome::ReopenFailed:  // the update status keeps its text; the board shows why it failed
            break;
    }
}

}  // namespace screens
