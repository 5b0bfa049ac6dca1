#include "MainScreen.h"

#include <QCoreApplication>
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
#include "ui/Language.h"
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

// One tile a line, as the design lists them.
// clang-format off
const Tile headers[] = {
    {1, {17, 9}, QT_TRANSLATE_NOOP("screens::MainScreen", "Справочная книга"), QT_TRANSLATE_NOOP("screens::MainScreen", "2010 год"), "directory", 20, 22},
    {2, {128, 9}, QT_TRANSLATE_NOOP("screens::MainScreen", "Объявления"), QT_TRANSLATE_NOOP("screens::MainScreen", "Текущая недедя"), "ads", 20, 21},
    {16, {240, 9}, QT_TRANSLATE_NOOP("screens::MainScreen", "Главные новости"), QT_TRANSLATE_NOOP("screens::MainScreen", "Спецрепортажи"), "news", 21, 21},
};

// In the order Layout3 holds them: the index of the grid arrangement.
const Tile categories[] = {
    {3, {18, 11}, QT_TRANSLATE_NOOP("screens::MainScreen", "Кинотеатры"), QT_TRANSLATE_NOOP("screens::MainScreen", "и театры"), "cinema"},
    {4, {128, 11}, QT_TRANSLATE_NOOP("screens::MainScreen", "Рестораны и кафе"), QT_TRANSLATE_NOOP("screens::MainScreen", "Бары и сауны"), "restaurants"},
    {5, {239, 11}, QT_TRANSLATE_NOOP("screens::MainScreen", "Торговые центры"), QT_TRANSLATE_NOOP("screens::MainScreen", "и гипермаркеты"), "malls"},
    {6, {351, 11}, QT_TRANSLATE_NOOP("screens::MainScreen", "Музеи, галерии"), QT_TRANSLATE_NOOP("screens::MainScreen", "и выставки"), "museums"},
    {7, {463, 11}, QT_TRANSLATE_NOOP("screens::MainScreen", "Библиотеки"), QT_TRANSLATE_NOOP("screens::MainScreen", "и архивы"), "libraries"},
    {8, {574, 11}, QT_TRANSLATE_NOOP("screens::MainScreen", "Больницы"), QT_TRANSLATE_NOOP("screens::MainScreen", "и санатории"), "hospitals"},
    {9, {685, 11}, QT_TRANSLATE_NOOP("screens::MainScreen", "Образование"), QT_TRANSLATE_NOOP("screens::MainScreen", "и карьера"), "education"},
    {10, {797, 11}, QT_TRANSLATE_NOOP("screens::MainScreen", "Парикмахерские"), QT_TRANSLATE_NOOP("screens::MainScreen", "Салоны красоты"), "hairdressers"},
    {11, {18, 121}, QT_TRANSLATE_NOOP("screens::MainScreen", "Спорткомплексы"), QT_TRANSLATE_NOOP("screens::MainScreen", "Кружки и секции"), "sports"},
    {12, {128, 121}, QT_TRANSLATE_NOOP("screens::MainScreen", "Строительство"), QT_TRANSLATE_NOOP("screens::MainScreen", "и ремонт"), "construction"},
    {13, {239, 121}, QT_TRANSLATE_NOOP("screens::MainScreen", "Услуги"), QT_TRANSLATE_NOOP("screens::MainScreen", "и предложения"), "services"},
    {14, {351, 121}, QT_TRANSLATE_NOOP("screens::MainScreen", "Транспорт"), QT_TRANSLATE_NOOP("screens::MainScreen", "и перевозки"), "transport"},
    {15, {463, 121}, QT_TRANSLATE_NOOP("screens::MainScreen", "Производство"), QT_TRANSLATE_NOOP("screens::MainScreen", "и оборудование"), "manufacturing"},
    {17, {574, 121}, QT_TRANSLATE_NOOP("screens::MainScreen", "Государственные"), QT_TRANSLATE_NOOP("screens::MainScreen", "учреждения"), "government"},
};
// clang-format on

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
    QRect languageSwitch;  // under the update status
    int languagePx;
    QRect lowVisionButton;  // in the header band, under the status lines
    int lowVisionPx;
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
    .languageSwitch = {816, 32, 80, 22},
    .languagePx = 14,
    .lowVisionButton = {652, 56, 236, 48},
    .lowVisionPx = 15,
};

QString tileText(const char* source) { return QCoreApplication::translate("screens::MainScreen", source); }

}  // namespace

MainScreen::MainScreen(Options options)
    : Screen(QString(), look.client, Frame::SingleFixed), options_(std::move(options)) {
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
    retranslate();
}

void MainScreen::retranslate() {
    setWindowTitle(tr("ВЕСТОГРАД - %1").arg(QStringLiteral(VESTOGRAD_VERSION)));
    if (lowVisionButton_)
        lowVisionButton_->setText(tr("Версия для слабовидящих"));
    scene::Image* headerImages[] = {directoryTile_, adsTile_, newsTile_};
    for (int i = 0; i < 3; ++i)
        scene::setTileCaptions(headerImages[i], tileText(headers[i].top), tileText(headers[i].bottom));
    for (int i = 0; i < int(std::size(categories)); ++i)
        scene::setTileCaptions(categoryTiles_[i], tileText(categories[i].top), tileText(categories[i].bottom));
    writeUpdateStatus();
    writeDownloadProgress();
    writeAphorism();
    if (languageSwitch_) {
        // The language in use stands out, underlined.
        const bool english = ui::visitorLanguage() == QLatin1String("en");
        for (const auto& [choice, inUse] : {std::pair{russianChoice_, !english}, std::pair{englishChoice_, english}}) {
            QFont font = choice->font();
            font.setPixelSize(look.languagePx);
            font.setBold(inUse);
            font.setUnderline(inUse);
            choice->setFont(font);
            choice->update();
        }
        russianChoice_->setAccessibleName(tr("Русский язык"));
        englishChoice_->setAccessibleName(tr("Английский язык"));
    }
}

void MainScreen::buildLanguageSwitch() {
    languageSwitch_ = makeLayout(headerBand_, QStringLiteral("LanguageSwitch"), look.languageSwitch);
    const int w = look.languageSwitch.width(), h = look.languageSwitch.height();
    const auto choice = [this](const QString& name, const QString& text, QRect bounds, Qt::Alignment alignment) {
        auto* item = new scene::Text(languageSwitch_);
        // Clickable before anything names it: a screen reader takes an item's role from its first look.
        item->setClickable(true);
        // A scene text lets the pointer through to what lies under it; a choice takes it.
        item->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        item->setCursor(Qt::PointingHandCursor);
        item->setObjectName(name);
        item->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        item->setAlignment(alignment);
        item->setText(text);
        return item;
    };
    // The language names stay as they are in either language, as on any such switch.
    russianChoice_ = choice(QStringLiteral("LanguageRu"), QStringLiteral("RU"), {0, 0, w * 2 / 5, h},
                            Qt::AlignRight | Qt::AlignVCenter);
    makeText(languageSwitch_, QStringLiteral("LanguageBar"), QStringLiteral("|"), {w * 2 / 5, 0, w / 5, h},
             look.languagePx, false, Qt::AlignCenter);
    englishChoice_ = choice(QStringLiteral("LanguageEn"), QStringLiteral("EN"), {w * 3 / 5, 0, w * 2 / 5, h},
                            Qt::AlignLeft | Qt::AlignVCenter);
    connect(russianChoice_, &scene::Item::clicked, this, [this] { chooseLanguage(QStringLiteral("ru")); });
    connect(englishChoice_, &scene::Item::clicked, this, [this] { chooseLanguage(QStringLiteral("en")); });
}

void MainScreen::chooseLanguage(const QString& language) {
    if (!options_.languages.contains(language))
        return;
    if (!ui::setVisitorLanguage(language))
        ui::reportError(tr("Английский перевод не загрузился; табло остаётся на русском."));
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
    updateStatus_ = makeText(headerBand_, QStringLiteral("Label2"), QString(), look.updateStatus, look.textPx, false,
                             Qt::AlignRight | Qt::AlignVCenter);

    if (options_.lowVision) {
        lowVisionButton_ = new scene::Button(headerBand_);
        lowVisionButton_->setObjectName(QStringLiteral("LowVisionButton"));
        const QRect& r = look.lowVisionButton;
        lowVisionButton_->setBounds(r.x(), r.y(), r.width(), r.height());
        lowVisionButton_->setText(tr("Версия для слабовидящих"));
        lowVisionButton_->setFontPixelSize(look.lowVisionPx);
        lowVisionButton_->setTextAlignment(Qt::AlignHCenter);
        lowVisionButton_->setCursor(Qt::PointingHandCursor);
        connect(lowVisionButton_, &scene::Item::clicked, this, &MainScreen::lowVisionRequested);
    }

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

    if (options_.languages.contains(QStringLiteral("en")))
        buildLanguageSwitch();
}

void MainScreen::showNextAphorism() {
    const int n = aphorismList_->count();
    if (n == 0 || !options_.random)
        throw std::runtime_error(tr("Список афоризмов пуст").toStdString());
    const int i = int(options_.random->bounded(quint32(n)));
    aphorismIndex_ = i;
    writeAphorism();
}

void MainScreen::writeAphorism() {
    if (aphorismIndex_ < 0 || aphorismIndex_ >= aphorismList_->count())
        return;
    // The list holds them as the resource has them; their English is in the translation.
    aphorismText_->setText(QCoreApplication::translate(
        "screens::Aphorisms", aphorismList_->item(aphorismIndex_)->text().toUtf8().constData()));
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
        results().showResults(organisations.querySource, emptyAreaNoticeOf(*organisations.query, QString()));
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

void MainScreen::showLowVision(bool on) {
    if (lowVisionButton_)
        lowVisionButton_->setLit(on);
}

void MainScreen::showDownloadProgress(qint64 received, qint64 total) {
    received_ = received;
    total_ = total;
    downloading_ = true;
    writeDownloadProgress();
}

void MainScreen::writeDownloadProgress() {
    if (!downloading_) {
        downloadStatus_->setText(QString());
        return;
    }
    downloadStatus_->setText(
        total_ > 0 ? tr("Загрузка обновления: %1 %").arg(received_ * 100 / total_)
                   : tr("Загрузка обновления: %1 МБ").arg(QLocale::system().toString(double(received_) / 1e6, 'f', 1)));
}

void MainScreen::writeUpdateStatus() {
    using Outcome = data::CatalogueRefresh::Outcome;
    if (!shownOutcome_)
        updateStatus_->setText(tr("Поиск обновлений"));
    else if (*shownOutcome_ == Outcome::Updated)
        updateStatus_->setText(tr("Обновление за %1, %2")
                                   .arg(ui::monthName(updatedOn_.month()))
                                   .arg(updatedOn_.day(), 2, 10, QLatin1Char('0')));
    else
        updateStatus_->setText(tr("Нет связи с сервером."));
}

void MainScreen::showRefreshOutcome(data::CatalogueRefresh::Outcome outcome) {
    using Outcome = data::CatalogueRefresh::Outcome;
    downloading_ = false;
    writeDownloadProgress();
    switch (outcome) {
        case Outcome::Updated:
            updatedOn_ = ui::now().date();
            shownOutcome_ = outcome;
            writeUpdateStatus();
            break;
        case Outcome::NotUpdated:
            shownOutcome_ = outcome;
            writeUpdateStatus();
            break;
        case Outcome::Offline:
        case Outcome::ReopenFailed:  // the update status keeps its text; the board shows why it failed
            break;
    }
}

}  // namespace screens
