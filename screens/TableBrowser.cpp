#include "TableBrowser.h"

#include <QLineEdit>
#include <QPushButton>

#include "LargeCard.h"
#include "Search.h"
#include "SearchBox.h"
#include "SpokenDetails.h"
#include "Translate.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/scene/Shapes.h"
#include "ui/Errors.h"

namespace screens {

TableBrowser::TableBrowser(const Look& look) : Screen(QString(), look.client, Frame::SingleFixed), look_(look) {
    setObjectName(look.objectName);

    // The grid comes first in the tab order: it has the focus when the screen is first shown.
    grid_ = new db::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setFrameShape(QFrame::NoFrame);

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

    searchBox_ = makeSearchBox(this, QStringLiteral("Edit1"), QString(), look.searchBox);

    placeControls();
    setBanner(bannerText_);
    retranslate();
}

void TableBrowser::retranslate() {
    const QString caption = translated(staticMetaObject.className(), look_.caption);
    setWindowTitle(caption);
    grid_->setAccessibleName(caption);
    closeButton_->setText(closeTableText());
    searchLabel_->setText(searchLabelText());
    searchBox_->setHint(tr("Введите слово для поиска..."));
    retranslateDetails(detailsPanel_, look_.details, staticMetaObject.className());
    // A notice in the grid's empty area is said again: the filter runs as it stands.
    if (bound() && !searchBox_->text().isEmpty())
        filterByDescription();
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
            entries.append({details_[i]->accessibleDescription(), details_[i]->text()});  // its caption, as shown
        offerCard(entries);
    });
}

void TableBrowser::offerTakeAway() {
    if (takeAwayButton_)
        return;
    db::DataSource* source = (dataModule().tables.*look_.catalogue).source;
    takeAwayButton_ = makeTakeAwayButton(detailsPanel_, {}, source, [this, source] { return look_.takeAway(source); });
    placeControls();
}

bool TableBrowser::returnOneLevel() {
    emit closeTableRequested();
    return true;
}

void TableBrowser::offerSpeech() {
    if (!speakButton_)
        speakButton_ = makeSpeakButton(detailsPanel_, speakButtonCorner(), this);
}

QString TableBrowser::spokenDetails() const { return spokenTexts(details_); }

QPoint TableBrowser::speakButtonCorner() const { return {16, detailsPanel_->height() - 16}; }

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
    if (takeAwayButton_) {
        // The panel's free bottom right corner.
        const QSize size(130, 28);
        takeAwayButton_->setGeometry(
            QRect(QPoint(look_.panelWidth - 16 - size.width(), height - 16 - size.height()), size));
    }
    if (speakButton_)
        placeSpeakButton(speakButton_, speakButtonCorner());
}

}  // namespace screens
