#include "TableBrowser.h"

#include "scene/Shapes.h"

namespace screens {

TableBrowser::TableBrowser(const Look& look) : Screen(look.caption, look.client, Frame::SingleFixed) {
    setObjectName(look.objectName);

    const TableBands bands = makeTableBands(this, look.bands);
    vgScene2 = bands.top;
    Button1 = bands.close;
    connect(Button1, &scene::Item::clicked, this, &TableBrowser::closeTableRequested);
    Label2 = bands.searchLabel;
    vgScene1 = bands.bottom;
    Text1 = bands.banner;

    setBanner(Text1);
}

}  // namespace screens
