#pragma once
// The organisation directory: names, details, services and prices.

#include <QVector>

#include "Screen.h"

class QCheckBox;
class QPushButton;
class QFrame;
class QPushButton;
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
    // Adds "Взять с собой" to the details panel: the organisation's vCard as a QR code.
    void offerTakeAway();
    void offerSpeech() override;
    QString spokenDetails() const override;

signals:
    void closeTableRequested();
    void escapeRequested();

protected:
    void bind(data::DataModule& dataModule) override;
    void retranslate() override;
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

    scene::Scene* topStrip_ = nullptr;
    scene::Scene* bottomStrip_ = nullptr;
    scene::Button* closeTableButton_ = nullptr;
    scene::Text* searchLabel_ = nullptr;
    scene::Text* banner_ = nullptr;

    // Filters by activity as it is typed; Enter searches by name.
    SearchBox* activityFilterBox_ = nullptr;
    // Over the filter box while the filter is off: Enter searches by name, typing filters nothing.
    SearchBox* nameSearchBox_ = nullptr;
    QCheckBox* filterOffCheckBox_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* organisationsTab_ = nullptr;
    QWidget* servicesTab_ = nullptr;
    db::DbGrid* organisationsGrid_ = nullptr;
    db::DbGrid* servicesGrid_ = nullptr;

    // The current organisation's texts under their captions, each found by its design name.
    QFrame* detailsPanel_ = nullptr;
    QVector<db::DbText*> detailsTexts_;
    QPushButton* takeAwayButton_ = nullptr;
    QPushButton* speakButton_ = nullptr;  // with speech only

    bool selectingByProgram_ = false;
};

}  // namespace screens
