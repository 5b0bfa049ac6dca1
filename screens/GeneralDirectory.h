#pragma once
// The general directory: the legal-entities tile, the bus timetable tile and panel.

#include <QVector>

#include "Screen.h"

class QFrame;

namespace scene {
class Button;
class Image;
class Layout;
class Scene;
class Text;
}  // namespace scene
namespace db {
class DbLookupListBox;
class DbText;
}  // namespace db

namespace screens {

class SearchBox;

class GeneralDirectory : public Screen {
    Q_OBJECT
public:
    GeneralDirectory();

    bool returnOneLevel() override;

signals:
    void returnRequested();
    void organisationsRequested();

protected:
    void bind(data::DataModule& dataModule) override;

private:
    // "Вернуться" closes the timetable on the way out; the close box keeps it.
    void returnToMainScreen();
    void openOrganisations();
    void toggleTimetable();
    void searchByActivity();

    scene::Scene* backdrop = nullptr;
    scene::Layout* topBand = nullptr;
    scene::Layout* tileRow = nullptr;
    scene::Layout* bottomBand = nullptr;
    scene::Button* returnButton = nullptr;
    scene::Image* legalEntitiesTile = nullptr;
    scene::Image* timetableTile = nullptr;
    scene::Text* banner = nullptr;
    SearchBox* activitySearchBox = nullptr;
    // The route list and the timetable texts, all following the routes' current row.
    QFrame* timetablePanel = nullptr;
    db::DbLookupListBox* routeList = nullptr;
    QVector<db::DbText*> timetableTexts;
};

}  // namespace screens
