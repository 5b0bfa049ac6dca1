#pragma once
// The table browser pattern shared by the ads table and the crossing board: a top band
// with the close button, "Поиск" and the search box; the grid with a details panel at
// its right; the banner in a bottom band.

#include <QVector>

#include "Bands.h"
#include "Details.h"
#include "Screen.h"

class QLineEdit;

namespace data {
struct CatalogueTable;
struct CatalogueTables;
}  // namespace data

namespace db {
class DbGrid;
class DbText;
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
    // Where the two screens differ.
    struct Look {
        QString objectName;
        QString caption;
        QSize client;
        TableBandsLook bands;  // Label2 "Поиск", Text1 the banner
        QRect edit;            // Edit1
        int panelWidth;        // Panel1 at the right; the grid takes the rest between the bands
        QVector<DetailLook> details;
        // What the screen shows, filters, searches and orders, picked once the data module exists.
        data::CatalogueTable data::CatalogueTables::*catalogue;
    };
    explicit TableBrowser(const Look& look);

    bool returnOneLevel() override;

    scene::Scene* vgScene2 = nullptr;
    scene::Scene* vgScene1 = nullptr;
    scene::Button* Button1 = nullptr;
    scene::Text* Label2 = nullptr;
    scene::Text* Text1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    db::DbGrid* DBGrid1 = nullptr;
    QWidget* Panel1 = nullptr;
    QVector<db::DbText*> details;  // DBText1, DBText2, ... in the panel's order

    // The live filter, on every change of Edit1's text.
    void Edit1Change();
    // Enter: the search into the results window.
    void Edit1KeyPress();
    void DBGrid1TitleClick(const QString& field);

signals:
    void closeTableRequested();

protected:
    void bind(data::DataModule& dataModule) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();

    const Look& look_;
};

}  // namespace screens
