#include "x.h"

#include <QListWidget>
#include <stdexcept>

#include "Pictures.h"
#include "scene/Shapes.h"
#include "scene/Tile.h"
#include "ui/DateTimeBanner.h"
#include "ui/Errors.h"
#include "ui/Glow.h"
#include "ui/TileLayout.h"

namespace screens {

namespace {

struct CategoryTile {
    int number;  // RectangleN / ImageN
    qreal x, y;  // design place in Layout3
    const char* top;
    const char* bottom;
    const char* picture;
};

const CategoryTile categories[] = {
    {3, 18, 11, "Кинотеатры", "и театры", "cinema"},
    {4, 128, 11, "Рестораны и кафе", "Бары и сауны", "restaurants"},
    {5, 239, 11, "Торговые центры", "и гипермаркеты", "malls"},
    {6, 351, 11, "Музеи, галерии", "и выставки", "museums"},
    {7, 463, 11, "Библиотеки", "и архивы", "libraries"},
    {8, 574, 11, "Больницы", "и санатории", "hospitals"},
    {9, 685, 11, "Образование", "и карьера", "education"},
    {10, 797, 11, "Парикмахерские", "Салоны красоты", "hairdressers"},
    {11, 18, 121, "Спорткомплексы", "Кружки и секции", "sports"},
    {12, 128, 121, "Строительство", "и ремонт", "construction"},
    {13, 239, 121, "Услуги", "и предложения", "services"},
    {14, 351, 121, "Транспорт", "и перевозки", "transport"},
    {15, 463, 121, "Производство", "и оборудование", "manufacturing"},
    {17, 574, 121, "Государственные", "учреждения", "government"},
};

}  // namespace

TForm1::TForm1(Options options)
    : Screen(QStringLiteral("ВЕСТОГРАД - 2.0.0.4"), QSize(904, 606), Frame::SingleFixed),
      options_(std::move(options)) {
    setObjectName(QStringLiteral("Form1"));
    buildScene();

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(16, 514, 33, 24);
    ListBox1->addItems(options_.aphorisms);
    ListBox1->hide();

    startBannerTimer();
    TimerForWise = new QTimer(this);
    TimerForWise->setObjectName(QStringLiteral("TimerForWise"));
    TimerForWise->setInterval(20000);
    connect(TimerForWise, &QTimer::timeout, this, &TForm1::TimerForWiseTimer);
    TimerForWise->start();
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(5000);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    Timer2->start();

    FormCreate();
}

void TForm1::buildScene() {
    vgScene1 = new scene::Scene(this);
    vgScene1->setObjectName(QStringLiteral("vgScene1"));
    vgScene1->setBounds(0, 0, 904, 606);

    Layout1 = new scene::Layout(vgScene1);
    Layout1->setObjectName(QStringLiteral("Layout1"));
    Layout1->setBounds(0, 0, 904, 119);

    struct Header {
        scene::Image** image;
        int number;
        qreal x;
        const char* top;
        int topStrip;
        const char* bottom;
        int bottomStrip;
        const char* picture;
    };
    const Header headers[] = {
        {&Image1, 1, 17, "Справочная книга", 20, "2010 год", 22, "directory"},
        {&Image2, 2, 128, "Объявления", 20, "Текущая недедя", 21, "ads"},
        {&Image16, 16, 240, "Главные новости", 21, "Спецрепортажи", 21, "news"},
    };
    for (const Header& h : headers) {
        scene::TileSpec spec;
        spec.rectangleName = QStringLiteral("Rectangle%1").arg(h.number);
        spec.imageName = QStringLiteral("Image%1").arg(h.number);
        spec.topCaption = QString::fromUtf8(h.top);
        spec.bottomCaption = QString::fromUtf8(h.bottom);
        spec.topStrip = h.topStrip;
        spec.bottomStrip = h.bottomStrip;
        spec.picture = picture(h.picture);
        *h.image = scene::makeTile(Layout1, h.x, 9, spec).image;
        ui::decorate(*h.image);
    }
    connect(Image1, &scene::Item::clicked, this, &TForm1::Image1Click);
    connect(Image2, &scene::Item::clicked, this, &TForm1::Image2Click);
    connect(Image16, &scene::Item::clicked, this, &TForm1::Image16Click);

    Label1 = new scene::Text(Layout1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBounds(545, 0, 359, 16);
    Label1->setFontPixelSize(12);
    Label1->setAlignment(Qt::AlignCenter);

    Label2 = new scene::Text(Layout1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBounds(727, 9, 169, 15);
    Label2->setFontPixelSize(12);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setText(QStringLiteral("Поиск обновлений"));

    Layout3 = new scene::Layout(vgScene1);
    Layout3->setObjectName(QStringLiteral("Layout3"));
    Layout3->setBounds(14, 192, 875, 240);
    for (const CategoryTile& c : categories) {
        scene::TileSpec spec;
        spec.rectangleName = QStringLiteral("Rectangle%1").arg(c.number);
        spec.imageName = QStringLiteral("Image%1").arg(c.number);
        spec.topCaption = QString::fromUtf8(c.top);
        spec.bottomCaption = QString::fromUtf8(c.bottom);
        spec.picture = picture(c.picture);
        ui::decorate(scene::makeTile(Layout3, c.x, c.y, spec).image);
    }

    Label13 = new scene::Text(vgScene1);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setBounds(18, 426, 396, 60);
    Label13->setFontPixelSize(12);
    Label13->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label13->setWordWrap(true);
    Label13->setText(QStringLiteral("Label"));

    Layout2 = new scene::Layout(vgScene1);
    Layout2->setObjectName(QStringLiteral("Layout2"));
    Layout2->setBounds(0, 506, 904, 100);
    Text1 = new scene::Text(Layout2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setBounds((904 - 658) / 2, (100 - 50) / 2, 658, 50);
    Text1->setFontPixelSize(24);
    Text1->setText(QStringLiteral("Точное время"));
}

void TForm1::pickAphorism() {
    const int n = ListBox1->count();
    if (n == 0 || !options_.random)
        throw std::runtime_error("Список афоризмов пуст");
    const int i = int(options_.random->bounded(quint32(n)));
    Label13->setText(ListBox1->item(i)->text());
}

void TForm1::FormCreate() {
    try {
        writeBanner(Text1);
        pickAphorism();
    } catch (...) {
    }
}

void TForm1::FormShow() {
    try {
        pickAphorism();
        ui::Layout(Layout3);
    } catch (...) {
    }
}

void TForm1::Image1Click() {
    try {
        ui::SilentErrors silent;
        emit directoryRequested();
    } catch (...) {
    }
}

void TForm1::Image2Click() {
    try {
        ui::SilentErrors silent;
        emit adsRequested();
    } catch (...) {
    }
}

void TForm1::Image16Click() {
    // The shell's answer is not examined: no browser, no message.
    if (options_.openUrl)
        options_.openUrl(QUrl(options_.websiteUrl));
}

void TForm1::Timer1Timer() { writeBanner(Text1); }

void TForm1::TimerForWiseTimer() { pickAphorism(); }

void TForm1::Timer2Timer() {
    // The catalogue refresh runs here once the data layer has it.
}

}  // namespace screens
