#include "TableBrowser.h"

#include <QLineEdit>

#include "Search.h"
#include "SearchBox.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "ui/Errors.h"

namespace screens {

TableBrowser::TableBrowser(const Look& look) : Screen(look.caption, look.client, Frame::SingleFixed), look_(look) {
    setObjectName(look.objectName);

    // The grid comes first in the tab order: it has the focus when the screen is first shown.
    grid = new db::DbGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setFrameShape(QFrame::NoFrame);
    grid->setAccessibleName(look.caption);

    detailsPanel = new QWidget(this);
    detailsPanel->setObjectName(QStringLiteral("Panel1"));
    details = makeDetails(detailsPanel, look.details);

    const TableBands bands = makeTableBands(this, look.bands);
    topStrip = bands.top;
    closeButton = bands.close;
    connect(closeButton, &scene::Item::clicked, this, &TableBrowser::closeTableRequested);
    searchLabel = bands.searchLabel;
    bottomStrip = bands.bottom;
    bannerText = bands.banner;

    searchBox =
        makeSearchBox(this, QStringLiteral("Edit1"), QStringLiteral("Введите слово для поиска..."), look.searchBox);

    placeControls();
    setBanner(bannerText);
}

void TableBrowser::bind(data::DataModule& dataModule) {
    db::DataSource* source = (dataModule.tables.*look_.catalogue).source;
    grid->setDataSource(source);
    bindDetails(details, source);
    connect(grid, &db::DbGrid::titleClicked, this, &TableBrowser::sortByColumn);
    connect(searchBox, &QLineEdit::textChanged, this, &TableBrowser::filterByDescription);
    onEnter(searchBox, [this] { searchByDescription(); });
}

bool TableBrowser::returnOneLevel() {
    emit closeTableRequested();
    return true;
}

void TableBrowser::filterByDescription() {
    ui::reportFailure([this] { filterWithNotice(dataModule().tables.*look_.catalogue, searchBox->text(), *grid); });
}

void TableBrowser::searchByDescription() {
    ui::reportFailure([this] { searchIntoResults(dataModule().tables.*look_.catalogue, *searchBox, results()); });
}

void TableBrowser::sortByColumn(const QString& field) { data::ColumnSort(dataModule().tables.*look_.catalogue, field); }

void TableBrowser::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    placeControls();
}

void TableBrowser::placeControls() {
    // The grid and the panel fill the space between the bands.
    const int top = look_.bands.topHeight;
    const int height = this->height() - top - look_.bands.bottomHeight;
    const int gridWidth = width() - look_.panelWidth;
    grid->setGeometry(0, top, gridWidth, height);
    detailsPanel->setGeometry(gridWidth, top, look_.panelWidth, height);
}

}  // namespace screens
