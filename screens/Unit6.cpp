#include "Unit6.h"

#include <QKeyEvent>

#include "Bands.h"
#include "Pictures.h"
#include "scene/Shapes.h"
#include "ui/Glow.h"
#include "ui/KeyPreview.h"

namespace screens {

TForm6::TForm6()
    : Screen(QStringLiteral("Справочная книга - юридические лица"), QSize(984, 606), Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form6"));

    vgScene2 = makeStrip(this, QStringLiteral("vgScene2"), QRect(0, 0, 984, 49));
    Button1 = makeButton(vgScene2, QStringLiteral("Button1"), QStringLiteral("Закрыть таблицу"), QPointF(10, 8), 11,
                         picture("close-table"), QPoint(9, 4));
    ui::decorate(Button1, QStringLiteral("GlowEffect1"));
    connect(Button1, &scene::Item::clicked, this, &TForm6::closeTableRequested);
    Label1 = makeText(vgScene2, QStringLiteral("Label1"), QStringLiteral("Поиск"), QRect(187, 18, 55, 15), 12, true,
                      Qt::AlignCenter);

    vgScene1 = makeStrip(this, QStringLiteral("vgScene1"), QRect(0, 558, 984, 48));
    Text1 = makeBanner(vgScene1, QStringLiteral("Text1"), QRect((984 - 445) / 2, (48 - 50) / 2, 445, 50), 16);

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e->key()); });
    startBannerTimer();
}

void TForm6::FormShow() { writeBanner(Text1); }
void TForm6::Timer1Timer() { writeBanner(Text1); }

bool TForm6::FormKeyPress(int key) {
    if (key != Qt::Key_Escape)
        return false;
    emit escapeRequested();
    return true;
}

}  // namespace screens
