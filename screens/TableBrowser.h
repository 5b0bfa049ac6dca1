#pragma once
// The table browser pattern shared by the ads table and the crossing board: a top band
// with the close button, "Поиск" and the search box; the grid with a details panel at
// its right; the banner in a bottom band.

#include <QVector>

#include "Bands.h"
#include "Details.h"
#include "Screen.h"

class QLineEdit;

namespace db {
class DataSource;
class DbGrid;
class DbText;
class QueryDataSet;
class TableDataSet;
}  // namespace db

namespace scene {
class Button;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class TableBrowser : public Screen {
    Q_OBJECT
public:
    // What the screen shows and searches, picked from the data module once it exists.
    struct Catalogue {
        db::TableDataSet* data::DataModule::*table;  // the grid's, filtered and ordered
        db::DataSource* data::DataModule::*source;   // grid and details panel
        const char* filterField;                     // the live filter's and the search's field
        db::QueryDataSet* data::DataModule::*query;
        const char* searchTable;
        db::DataSource* data::DataModule::*results;  // the query's, for the results window
    };
    // Where the two screens differ.
    struct Look {
        QString objectName;
        QString caption;
        QSize client;
        TableBandsLook bands;  // the close button, "Поиск" and the banner
        QRect searchBox;
        int panelWidth;  // the details panel at the right; the grid takes the rest between the bands
        QVector<DetailLook> details;
        Catalogue catalogue;
    };
    explicit TableBrowser(const Look& look);

    bool returnOneLevel() override;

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
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();

    scene::Scene* topStrip = nullptr;
    scene::Scene* bottomStrip = nullptr;
    scene::Button* closeButton = nullptr;
    scene::Text* searchLabel = nullptr;
    scene::Text* bannerText = nullptr;
    QLineEdit* searchBox = nullptr;
    db::DbGrid* grid = nullptr;
    QWidget* detailsPanel = nullptr;
    QVector<db::DbText*> details;  // in the panel's order

    const Look& look_;
};

}  // namespace screens
