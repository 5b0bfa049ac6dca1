#pragma once
// The table browser pattern shared by the ads table and the crossing board: a top band
// with the close button, "Поиск" and the search box; the grid with a details panel at
// its right; the banner in a bottom band.

#include <QVector>

#include "Bands.h"
#include "Details.h"
#include "Screen.h"
#include "TakeAwayCard.h"

class QLineEdit;
class QPushButton;

namespace data {
struct CatalogueTable;
struct CatalogueTables;
}  // namespace data

namespace db {
class DataSource;
class DbGrid;
class DbText;
}  // namespace db

namespace scene {
class Button;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class SearchBox;

class TableBrowser : public Screen {
    Q_OBJECT
public:
    // Where the two screens differ.
    struct Look {
        QString objectName;
        QString caption;  // as the details' captions, marked in this class's context
        QSize client;
        TableBandsLook bands;  // the close button, "Поиск" and the banner
        QRect searchBox;
        int panelWidth;  // the details panel at the right; the grid takes the rest between the bands
        QVector<DetailLook> details;
        // What the screen shows, filters, searches and orders, picked once the data module exists.
        data::CatalogueTable data::CatalogueTables::*catalogue;
        // What "Взять с собой" gives of the current row of that table's source.
        TakeAway (*takeAway)(const db::DataSource* source);
    };
    explicit TableBrowser(const Look& look);

    bool returnOneLevel() override;
    // Adds "Взять с собой" at the details panel's bottom right.
    void offerTakeAway();
    void offerSpeech() override;
    QString spokenDetails() const override;

    // The live filter, on every change of the search box's text.
    void filterByDescription();
    // Enter: the search into the results window.
    void searchByDescription();
    // A click on a column's title: ascending by that field; a failure leaves the order as it was.
    void sortByColumn(const QString& field);

signals:
    void closeTableRequested();

protected:
    void bind(data::DataModule& dataModule) override;
    void retranslate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
    // The bottom-left of the panel, below its texts.
    QPoint speakButtonCorner() const;

    scene::Scene* topStrip_ = nullptr;
    scene::Scene* bottomStrip_ = nullptr;
    scene::Button* closeButton_ = nullptr;
    scene::Text* searchLabel_ = nullptr;
    scene::Text* bannerText_ = nullptr;
    SearchBox* searchBox_ = nullptr;
    db::DbGrid* grid_ = nullptr;
    QWidget* detailsPanel_ = nullptr;
    QVector<db::DbText*> details_;  // in the panel's order
    QPushButton* takeAwayButton_ = nullptr;
    QPushButton* speakButton_ = nullptr;  // with speech only

    const Look& look_;
};

}  // namespace screens
