#include "TableBrowser.h"

#include "Bands.h"
#include "Pictures.h"
#include "scene/Shapes.h"
#include "ui/Glow.h"

namespace screens {

TableBrowser::TableBrowser(const Look& look) : Screen(look.caption, QSize(984, 606), Frame::SingleFixed) {
    setObjectName(look.objectName);

    vgScene2 = makeStrip(this, QStringLiteral("vgScene2"), QRect(0, 0, 984, 57));
    Button1 = makeButton(vgScene2, QStringLiteral("Button1"), QStringLiteral("Закрыть таблицу"), look.buttonAt, 11,
                         picture("close-table"), look.pictureAt);
    ui::decorate(Button1, QStringLiteral("GlowEffect1"));
    connect(Button1, &scene::Item::clicked, this, &TableBrowser::closeTableRequested);
    Label2 = makeText(vgScene2, QStringLiteral("Label2"), QStringLiteral("Поиск"), look.searchLabel, 12, true,
                      Qt::AlignCenter);

    vgScene1 = makeStrip(this, QStringLiteral("vgScene1"),
                         QRect(0, 606 - look.bottomBandHeight, 984, look.bottomBandHeight));
    Text1 = makeBanner(vgScene1, QStringLiteral("Text1"), look.banner, 16);

    startBannerTimer();
}

void TableBrowser::FormShow() { writeBanner(Text1); }
void TableBrowser::Timer1Timer() { writeBanner(Text1); }

}  // namespace screens
