#include "deskOb.h"

#include "Bands.h"
#include "Pictures.h"
#include "scene/Shapes.h"
#include "scene/Tile.h"
#include "ui/Glow.h"

namespace screens {

TForm16::TForm16(const QString& adDeskPhone)
    : Screen(QStringLiteral("Все объявления города"), QSize(984, 606), Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form16"));

    vgScene1 = makeStrip(this, QStringLiteral("vgScene1"), QRect(0, 0, 984, 606));

    Layout2 = makeLayout(vgScene1, QStringLiteral("Layout2"), QRect(0, 0, 984, 50));
    Button1 = makeButton(Layout2, QStringLiteral("Button1"), QStringLiteral("Вернуться"), QPointF(24, 9), 13,
                         picture("back"), QPoint(10, 4));
    ui::decorate(Button1, QStringLiteral("GlowEffect1"));
    connect(Button1, &scene::Item::clicked, this, &TForm16::returnRequested);
    Text3 = makeText(Layout2, QStringLiteral("Text3"), QStringLiteral("Добавить объявление"),
                     QRect(216, 0, 177, 50), 14, true, Qt::AlignCenter);
    Text4 = makeText(Layout2, QStringLiteral("Text4"), adDeskPhone, QRect(396, 0, 113, 50), 16, true,
                     Qt::AlignCenter);

    Layout1 = makeLayout(vgScene1, QStringLiteral("Layout1"), QRect((984 - 965) / 2, (606 - 116) / 2, 965, 116));
    scene::TileDesign list{QStringLiteral("Rectangle1"), QStringLiteral("Image1"), QStringLiteral("Все объявления"),
                         QStringLiteral("нашего города"), picture("adlist")};
    Image1 = makeGlowingTile(Layout1, {11, 9}, list, QStringLiteral("GlowEffect2"));
    connect(Image1, &scene::Item::clicked, this, &TForm16::adsTableRequested);
    scene::TileDesign cards{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), QStringLiteral("Book-crossing"),
                          QStringLiteral("Thing-crossing"), picture("crossing")};
    Image3 = makeGlowingTile(Layout1, {123, 9}, cards, QStringLiteral("GlowEffect3"));
    connect(Image3, &scene::Item::clicked, this, &TForm16::crossingRequested);

    Layout3 = makeLayout(vgScene1, QStringLiteral("Layout3"), QRect(0, 606 - 50, 984, 50));
    Text2 = makeBanner(Layout3, QStringLiteral("Text2"), QRect((984 - 424) / 2, 0, 424, 50), 16);

    startBannerTimer();
    FormCreate();
}

void TForm16::FormCreate() { writeBanner(Text2); }
void TForm16::Timer1Timer() { writeBanner(Text2); }

}  // namespace screens
