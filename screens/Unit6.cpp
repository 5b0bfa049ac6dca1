#include "Unit6.h"

#include <QKeyEvent>

#include "Bands.h"
#include "scene/Shapes.h"
#include "ui/KeyPreview.h"

namespace screens {

namespace {

const struct {
    QSize client;
    TableBandsLook bands;  // Label1 "Поиск", Text1 the banner
} look{
    .client = {984, 606},
    .bands = {.topHeight = 49,
              .buttonAt = {10, 8},
              .pictureAt = {9, 4},
              .searchLabelName = QStringLiteral("Label1"),
              .searchLabel = {187, 18, 55, 15},
              .bottomHeight = 48,
              .banner = {445, 50}},
};

}  // namespace

TForm6::TForm6() : Screen(QStringLiteral("Справочная книга - юридические лица"), look.client, Frame::SingleFixed) {
    setObjectName(QStringLiteral("Form6"));

    const TableBands bands = makeTableBands(this, look.bands);
    vgScene2 = bands.top;
    Button1 = bands.close;
    connect(Button1, &scene::Item::clicked, this, &TForm6::closeTableRequested);
    Label1 = bands.searchLabel;
    vgScene1 = bands.bottom;
    Text1 = bands.banner;

    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e->key()); });
    setBanner(Text1);
}

bool TForm6::FormKeyPress(int key) {
    if (key != Qt::Key_Escape)
        return false;
    emit escapeRequested();
    return true;
}

}  // namespace screens
