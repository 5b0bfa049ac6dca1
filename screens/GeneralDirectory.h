#pragma once
// The general directory: the legal-entities tile, the bus timetable tile and panel.

#include <QVector>

#include "Screen.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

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
    // Adds "Взять с собой" to the timetable: the route and its next departures as a QR code.
    void offerTakeAway();
    void offerSpeech() override;
    QString spokenDetails() const override;
    // On a terminal the route's schedule is read whole: its box widens to its text up to its
    // caption, and wraps below it where that is not enough, the route list making room.
    void showScheduleWhole();

signals:
    void returnRequested();
    void organisationsRequested();

protected:
    void bind(data::DataModule& dataModule) override;
    void retranslate() override;

private:
    // "Вернуться" closes the timetable on the way out; the close box keeps it.
    void returnToMainScreen();
    void openOrganisations();
    void toggleTimetable();
    void searchByActivity();
    // Each stop's next departures beside its caption, for the board's clock now.
    void showNextDepartures();
    QStringList stopLines() const;
    void layOutSchedule();

    scene::Scene* backdrop_ = nullptr;
    scene::Layout* topBand_ = nullptr;
    scene::Layout* tileRow_ = nullptr;
    scene::Layout* bottomBand_ = nullptr;
    scene::Button* returnButton_ = nullptr;
    scene::Image* legalEntitiesTile_ = nullptr;
    scene::Image* timetableTile_ = nullptr;
    scene::Text* banner_ = nullptr;
    SearchBox* activitySearchBox_ = nullptr;
    // The route list and the timetable texts, all following the routes' current row.
    QFrame* timetablePanel_ = nullptr;
    db::DbLookupListBox* routeList_ = nullptr;
    QVector<db::DbText*> timetableTexts_;
    // Beside "А/ст Падун:" and "ГЭС:"; rewritten every second, so they change with each minute.
    QLabel* nextDepartures_[2] = {};
    QLabel* daysNote_ = nullptr;
    QTimer* departuresTimer_ = nullptr;
    QPushButton* takeAwayButton_ = nullptr;
    QPushButton* speakButton_ = nullptr;  // with speech only
};

}  // namespace screens
