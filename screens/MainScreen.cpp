#include "MainScreen.h"

#include <QListWidget>
#include <stdexcept>

#include "Bands.h"
#include "Pictures.h"
#include "WebsiteQrOverlay.h"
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
    int topHeight;       // Layout1
    QRect updateStatus;  // Label1
    QRect updateSearch;  // Label2
    int textPx;
    QRect tileGrid;      // Layout3, centred between the top and bottom bands
    QRect aphorism;      // Label13
    QRect aphorismList;  // ListBox1
    int bottomHeight;    // Layout2
    QSize banner;        // Text1
    int bannerPx;
} look{
    .client = {904, 606},
    .topHeight = 119,
    .updateStatus = {545, 0, 359, 16},
    .updateSearch = {727, 9, 169, 15},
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
    : Screen(QStringLiteral("ВЕСТОГРАД - 2.0.0.4"), look.client, Frame::SingleFixed), options_(std::move(options)) {
    setObjectName(QStringLiteral("Form1"));
    buildScene();

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(look.aphorismList);
    ListBox1->addItems(options_.aphorisms);
    ListBox1->hide();

    setBanner(Text1, BannerFirstWrite::ByFormCreate);
    TimerForWise = new QTimer(this);
    TimerForWise->setObjectName(QStringLiteral("TimerForWise"));
    TimerForWise->setInterval(20000);
    connect(TimerForWise, &QTimer::timeout, this, &MainScreen::TimerForWiseTimer);
    TimerForWise->start();
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(5000);
    connect(Timer2, &QTimer::timeout, this, &MainScreen::Timer2Timer);
    Timer2->start();

    FormCreate();
}

void MainScreen::buildScene() {
    vgScene1 = makeStrip(this, QStringLiteral("vgScene1"), QRect(QPoint(0, 0), look.client));
    Layout1 = makeLayout(vgScene1, QStringLiteral("Layout1"), topBand(look.client, look.topHeight));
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
    scene::Image** headerImages[] = {&Image1, &Image2, &Image16};
    for (int i = 0; i < 3; ++i)
        *headerImages[i] = makeGlowingTile(Layout1, headers[i].place, tileDesign(headers[i]));
    connect(Image1, &scene::Item::clicked, this, &MainScreen::Image1Click);
    connect(Image2, &scene::Item::clicked, this, &MainScreen::Image2Click);
    connect(Image16, &scene::Item::clicked, this, &MainScreen::Image16Click);

    Label1 =
        makeText(Layout1, QStringLiteral("Label1"), QString(), look.updateStatus, look.textPx, false, Qt::AlignCenter);
    Label2 = makeText(Layout1, QStringLiteral("Label2"), QStringLiteral("Поиск обновлений"), look.updateSearch,
                      look.textPx, false, Qt::AlignRight | Qt::AlignVCenter);

    Layout3 = makeLayout(vgScene1, QStringLiteral("Layout3"), look.tileGrid);
    for (const Tile& c : categories)
        makeGlowingTile(Layout3, c.place, tileDesign(c));

    Label13 = makeText(vgScene1, QStringLiteral("Label13"), QStringLiteral("Label"), look.aphorism, look.textPx, false,
                       Qt::AlignLeft | Qt::AlignTop);
    Label13->setWordWrap(true);

    const QRect bottom = bottomBand(look.client, look.bottomHeight);
    Layout2 = makeLayout(vgScene1, QStringLiteral("Layout2"), bottom);
    Text1 = makeBanner(Layout2, QStringLiteral("Text1"), centred(bottom.size(), look.banner), look.bannerPx);
}

void MainScreen::pickAphorism() {
    const int n = ListBox1->count();
    if (n == 0 || !options_.random)
        throw std::runtime_error("Список афоризмов пуст");
    const int i = int(options_.random->bounded(quint32(n)));
    Label13->setText(ListBox1->item(i)->text());
}

void MainScreen::FormCreate() {
    try {
        writeBanner();
        pickAphorism();
    } catch (...) {
    }
}

void MainScreen::FormShow() {
    try {
        Screen::FormShow();
        pickAphorism();
        ui::Layout(Layout3);
    } catch (...) {
    }
}

void MainScreen::Image1Click() {
    try {
        ui::SilentErrors silent;
        emit directoryRequested();
    } catch (...) {
    }
}

void MainScreen::Image2Click() {
    try {
        ui::SilentErrors silent;
        emit adsRequested();
    } catch (...) {
    }
}

void MainScreen::Image16Click() {
    if (options_.kiosk) {
        // A browser would hand the visitor the terminal's desktop.
        new WebsiteQrOverlay(options_.websiteUrl, this);
        return;
    }
    // The shell's answer is not examined: no browser, no message.
    if (options_.openUrl)
        options_.openUrl(QUrl(options_.websiteUrl));
}

void MainScreen::TimerForWiseTimer() { pickAphorism(); }

void MainScreen::setRefresh(data::CatalogueRefresh* refresh) {
    if (refresh_)
        refresh_->disconnect(this);
    refresh_ = refresh;
    if (!refresh_)
        return;
    connect(refresh_, &data::CatalogueRefresh::progress, this, [this](qint64 received, qint64 total) {
        Label1->setText(total > 0 ? QStringLiteral("Загрузка обновления: %1 %").arg(received * 100 / total)
                                  : QStringLiteral("Загрузка обновления: %1 МБ")
                                        .arg(QLocale::system().toString(double(received) / 1e6, 'f', 1)));
    });
    connect(refresh_, &data::CatalogueRefresh::finished, this, &MainScreen::refreshFinished);
}

void MainScreen::Timer2Timer() {
    // The download runs on the loop: ticks that come meanwhile, or while a failed reopen's
    // message is up, find the refresh running and leave it alone.
    if (refresh_ && !refresh_->isRunning())
        refresh_->start();
}

void MainScreen::refreshFinished(data::CatalogueRefresh::Outcome outcome, const QString& message) {
    using Outcome = data::CatalogueRefresh::Outcome;
    Label1->setText(QString());
    switch (outcome) {
        case Outcome::Updated: {
            const QDate today = ui::now().date();
            Label2->setText(QStringLiteral("Обновление за %1, %2")
                                .arg(ui::MonthNames.value(today.month()))
                                .arg(today.day(), 2, 10, QLatin1Char('0')));
            break;
        }
        case Outcome::NotUpdated:
            Label2->setText(QStringLiteral("Нет связи с сервером."));
            break;
        case Outcome::Offline:
            break;
        case Outcome::ReopenFailed:
            // Reaches the default handler's presenter here, not by a throw through the event loop;
            // Timer2 stays on and the whole refresh runs again at a later tick.
            ui::reportError(message);
            return;
    }
    Timer2->stop();
}

}  // namespace screens
