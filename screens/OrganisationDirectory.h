#pragma once
// The organisation directory: names, details, services and prices.

#include <QVector>

#include "Screen.h"

class QCheckBox;
class QFrame;
class QTabWidget;

namespace scene {
class Button;
class Scene;
class Text;
}  // namespace scene
namespace db {
class DbGrid;
class DbText;
}  // namespace db

namespace screens {

class SearchBox;

class OrganisationDirectory : public Screen {
    Q_OBJECT
public:
    OrganisationDirectory();

    bool returnOneLevel() override;

signals:
    void closeTableRequested();
    void escapeRequested();

protected:
    void bind(data::DataModule& dataModule) override;
    // Tab is never a dialog key here: the focus stays where it is.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sees every key typed while this window is active, before the focused control.
    bool leaveOnEscape(int key);
    void filterByActivity();
    void searchByName(SearchBox& box);
    void switchSearchBoxes();
    void showServices();
    void sortOrganisations(const QString& field);
    void sortServices(const QString& field);
    // The visitor's own tab switch, whichever tab: the details come back.
    void showDetailsPanel();
    // The panel docked right; the tabs take what it leaves.
    void setDetailsPanelVisible(bool visible);

    scene::Scene* topStrip = nullptr;
    scene::Scene* bottomStrip = nullptr;
    scene::Button* closeTableButton = nullptr;
    scene::Text* searchLabel = nullptr;
    scene::Text* banner = nullptr;

    // Filters by activity as it is typed; Enter searches by name.
    SearchBox* activityFilterBox = nullptr;
    // Over the filter box while the filter is off: Enter searches by name, typing filters nothing.
    SearchBox* nameSearchBox = nullptr;
    QCheckBox* filterOffCheckBox = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* organisationsTab = nullptr;
    QWidget* servicesTab = nullptr;
    db::DbGrid* organisationsGrid = nullptr;
    db::DbGrid* servicesGrid = nullptr;

    // The current organisation's texts under their captions, each found by its design name.
    QFrame* detailsPanel = nullptr;
    QVector<db::DbText*> detailsTexts;

    bool selectingByProgram_ = false;
};

}  // namespace screens
