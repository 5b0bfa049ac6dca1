#include "telbook.h"

#include <QFrame>

#include "Bands.h"
#include "Pictures.h"
#include "scene/Shapes.h"
#include "scene/Tile.h"
#include "ui/Glow.h"

namespace screens {

TForm13::TForm13() : Screen(QStringLiteral("Общая справочная система"), QSize(984, 606), Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form13"));

    vgScene1 = makeStrip(this, QStringLiteral("vgScene1"), QRect(0, 0, 984, 606));

    Layout1 = makeLayout(vgScene1, QStringLiteral("Layout1"), QRect(0, 0, 984, 50));
    Button2 = makeButton(Layout1, QStringLiteral("Button2"), QStringLiteral("Вернуться"), QPointF(23, 9), 13,
                         picture("back"), QPoint(11, 4));
    ui::decorate(Button2, QStringLiteral("GlowEffect1"));
    connect(Button2, &scene::Item::clicked, this, &TForm13::Button2Click);

    Layout2 = makeLayout(vgScene1, QStringLiteral("Layout2"), QRect((984 - 965) / 2, (606 - 116) / 2, 965, 116));
    scene::TileDesign legal{QStringLiteral("Rectangle1"), QStringLiteral("Image2"), QStringLiteral("Юридические"),
                          QStringLiteral("лица"), picture("legal")};
    Image2 = makeGlowingTile(Layout2, {10.012, 6.983}, legal, QStringLiteral("GlowEffect3"));
    connect(Image2, &scene::Item::clicked, this, &TForm13::Image2Click);
    scene::TileDesign bus{QStringLiteral("Rectangle2"), QStringLiteral("Image3"), QStringLiteral("Расписание"),
                        QStringLiteral("Автобусы МПАТП"), picture("bus")};
    Image3 = makeGlowingTile(Layout2, {123.044, 6.983}, bus, QStringLiteral("GlowEffect2"));
    connect(Image3, &scene::Item::clicked, this, &TForm13::Image3Click);

    Layout3 = makeLayout(vgScene1, QStringLiteral("Layout3"), QRect(0, 606 - 50, 984, 50));
    Text2 = makeBanner(Layout3, QStringLiteral("Text2"), QRect((984 - 560) / 2, 0, 560, 50), 16);

    // The bus timetable; its route list and texts come with the catalogue.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(173, 364, 601, 181);
    Panel1->hide();

    startBannerTimer();
}

void TForm13::FormShow() { writeBanner(Text2); }
void TForm13::Timer1Timer() { writeBanner(Text2); }

void TForm13::Button2Click() {
    Panel1->hide();
    emit returnRequested();
}

void TForm13::Image2Click() { emit organisationsRequested(); }

void TForm13::Image3Click() { Panel1->setVisible(!Panel1->isVisible()); }

}  // namespace screens
