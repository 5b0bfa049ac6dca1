#pragma once
// The screen set: one instance of each screen and the data module, created
// hidden in a fixed order, and the one table of moves between them.

#include <QObject>
#include <QRandomGenerator>
#include <functional>
#include <memory>

#include "platform/settings/Settings.h"
#include "platform/speech/Speaker.h"

namespace data {
class CatalogueRefresh;
class DataModule;
class RefreshSchedule;
}  // namespace data

namespace screens {
class Screen;
class MainScreen;
class AdsTable;
class OrganisationDirectory;
class ResultsWindow;
class GeneralDirectory;
class AdsHub;
class CrossingBoard;
class LowVision;
}  // namespace screens

namespace app {

class IdleReturn;
class Narration;

class Board : public QObject {
    Q_OBJECT
public:
    struct Options {
        settings::Settings settings;
        QStringList aphorisms;
        QRandomGenerator* random = nullptr;
        std::function<bool(const QUrl&)> openUrl;
        std::function<void()> quit;                    // ends the program
        std::function<bool(const QUrl&)> isReachable;  // the refresh's online check; unset: the system's
        // The voice of a board with Speech=1, made once at start; unset: silent.
        std::function<std::unique_ptr<speech::Speaker>(const settings::Settings&)> makeSpeaker;
    };
    explicit Board(Options options);
    ~Board() override;

    // Shows the main window, as the message loop does when it starts.
    void start();

    // The order in which start-up creates them.
    static QStringList creationOrder();
    QList<QObject*> created() const;

    screens::MainScreen* mainScreen = nullptr;
    screens::AdsTable* adsTable = nullptr;
    data::DataModule* dataModule = nullptr;
    screens::OrganisationDirectory* organisationDirectory = nullptr;
    screens::ResultsWindow* resultsWindow = nullptr;
    screens::GeneralDirectory* generalDirectory = nullptr;
    screens::AdsHub* adsHub = nullptr;
    screens::CrossingBoard* crossingBoard = nullptr;
    data::CatalogueRefresh* refresh = nullptr;
    // Its timer "Timer2": the first try 5 s after start, the retries after a failed reopen.
    data::RefreshSchedule* refreshSchedule = nullptr;

    // The low-vision mode; its button is on the main screen with Settings::LowVision.
    screens::LowVision* lowVision = nullptr;

    // Armed from Settings::IdleReturnSeconds.
    IdleReturn* idleReturn = nullptr;
    // What the board says; null unless Speech=1.
    Narration* narration = nullptr;

private:
    void wireMoves();
    void wireRefresh();
    void wireSpeech();
    void releaseCreated();
    template <class T>
    T* keep(T* created) {
        created_.append(created);
        return created;
    }
    // Hides the current screen, then shows the target.
    void move(screens::Screen* from, screens::Screen* to);
    static void showScreen(screens::Screen* screen);
    bool awayFromMainScreen() const;
    // Closes the results window, then presses the shown screen's return button until the
    // main screen alone is left.
    void returnToMainScreen();

    Options options_;
    QList<QObject*> created_;
    std::unique_ptr<speech::Speaker> speaker_;
};

// The aphorism list of the main screen's definition.
QStringList loadAphorisms();

}  // namespace app
