#include "TableBrowser.h"

#include <QLineEdit>

#include "Search.h"
#include "SearchBox.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"

namespace screens {

TableBrowser::TableBrowser(const Look& look) : Screen(look.caption, look.client, Frame::SingleFixed), look_(look) {
    setObjectName(look.objectName);

    // The grid comes first in the tab order: it has the focus when the screen is first shown.
    DBGrid1 = new db::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFrameShape(QFrame::NoFrame);
    DBGrid1->setAccessibleName(look.caption);
    connect(DBGrid1, &db::DbGrid::titleClicked, this, &TableBrowser::DBGrid1TitleClick);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    details = makeDetails(Panel1, look.details);

    const TableBands bands = makeTableBands(this, look.bands);
    vgScene2 = bands.top;
    Button1 = bands.close;
    connect(Button1, &scene::Item::clicked, this, &TableBrowser::closeTableRequested);
    Label2 = bands.searchLabel;
    vgScene1 = bands.bottom;
    Text1 = bands.banner;

    Edit1 = makeSearchBox(this, QStringLiteral("Edit1"), QStringLiteral("Введите слово для поиска..."), look.edit);
    connect(Edit1, &QLineEdit::textChanged, this, &TableBrowser::Edit1Change);
    onEnter(Edit1, [this] { Edit1KeyPress(); });

    placeControls();
    setBanner(Text1);
}

void TableBrowser::bind(data::DataModule& dataModule) {
    db::DataSource* source = (dataModule.tables.*look_.catalogue).source;
    DBGrid1->setDataSource(source);
    bindDetails(details, source);
}

bool TableBrowser::returnOneLevel() {
    emit closeTableRequested();
    return true;
}

void TableBrowser::Edit1Change() {
    if (isBound())
        data::QuickFilter(dataModule().tables.*look_.catalogue, Edit1->text());
}

void TableBrowser::Edit1KeyPress() {
    if (!isBound())
        return;
    searchIntoResults(dataModule().tables.*look_.catalogue, *Edit1, results());
}

void TableBrowser::DBGrid1TitleClick(const QString& field) {
    if (isBound())
        data::ColumnSort(dataModule().tables.*look_.catalogue, field);
}

void TableBrowser::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    placeControls();
}

void TableBrowser::placeControls() {
    // The grid and the panel fill the space between the bands.
    const int top = look_.bands.topHeight;
    const int height = this->height() - top - look_.bands.bottomHeight;
    const int gridWidth = width() - look_.panelWidth;
    DBGrid1->setGeometry(0, top, gridWidth, height);
    Panel1->setGeometry(gridWidth, top, look_.panelWidth, height);
}

}  // namespace screens
