#include "TableBrowser.h"

#include <QLineEdit>

#include "LargeCard.h"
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
    grid_ = new db::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setAccessibleName(look.caption);

    detailsPanel_ = new QWidget(this);
    detailsPanel_->setObjectName(QStringLiteral("Panel1"));
    details_ = makeDetails(detailsPanel_, look.details);

    const TableBands bands = makeTableBands(this, look.bands);
    topStrip_ = bands.top;
    closeButton_ = bands.close;
    connect(closeButton_, &scene::Item::clicked, this, &TableBrowser::closeTableRequested);
    searchLabel_ = bands.searchLabel;
    bottomStrip_ = bands.bottom;
    bannerText_ = bands.banner;

    searchBox_ =
        makeSearchBox(this, QStringLiteral("Edit1"), QStringLiteral("Введите слово для поиска..."), look.searchBox);

    placeControls();
    setBanner(bannerText_);
}

void TableBrowser::bind(data::DataModule& dataModule) {
    db::DataSource* source = (dataModule.tables.*look_.catalogue).source;
    grid_->setDataSource(source);
    bindDetails(details_, source);
    connect(grid_, &db::DbGrid::titleClicked, this, &TableBrowser::sortByColumn);
    connect(searchBox_, &QLineEdit::textChanged, this, &TableBrowser::filterByDescription);
    onEnter(searchBox_, [this] { searchByDescription(); });
    connect(grid_, &QAbstractItemView::clicked, this, [this] {
        QVector<CardEntry> entries;
        for (qsizetype i = 0; i < details_.size(); ++i)
            entries.append({look_.details[i].caption, details_[i]->text()});
        offerCard(entries);
    });
}

bool TableBrowser::returnOneLevel() {
    emit closeTableRequested();
    return true;
}

void TableBrowser::filterByDescription() {
    ui::reportFailure([this] { filterWithNotice(dataModule().tables.*look_.catalogue, searchBox_->text(), *grid_); });
}

void TableBrowser::searchByDescription() {
    ui::reportFailure([this] { searchIntoResults(dataModule().tables.*look_.catalogue, *searchBox_, results()); });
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
    grid_->setGeometry(0, top, gridWidth, height);
    detailsPanel_->setGeometry(gridWidth, top, look_.panelWidth, height);
}

}  // namespace screens
