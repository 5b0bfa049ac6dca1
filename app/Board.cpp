#include "Board.h"

#include <QFile>
#include <QTimer>

#include "IdleReturn.h"
#include "Narration.h"
#include "RefreshSettings.h"
#include "data/CatalogueRefresh.h"
#include "data/DataModule.h"
#include "data/RefreshSchedule.h"
#include "schema/CatalogueSchema.h"
#include "screens/AdsHub.h"
#include "screens/AdsTable.h"
#include "screens/CrossingBoard.h"
#include "screens/GeneralDirectory.h"
#include "screens/LowVision.h"
#include "screens/MainScreen.h"
#include "screens/OrganisationDirectory.h"
#include "screens/ResultsWindow.h"
#include "ui/Errors.h"
#include "ui/Language.h"

namespace app {

Board::Board(Options options) : options_(std::move(options)) {
    try {
        mainScreen = keep(new screens::MainScreen({options_.settings.WebsiteUrl, options_.openUrl, options_.random,
                                                   options_.aphorisms, options_.settings.Kiosk,
                                                   options_.settings.CategoryTiles, options_.settings.CategoryWords,
                                                   options_.settings.Languages, options_.settings.LowVision}));
        adsTable = keep(new screens::AdsTable);
        dataModule = keep(new data::DataModule({QString::fromUtf8(schema::catalogueFile),
                                                options_.settings.DatabasePassword, options_.settings.SearchYoAsYe}));
        organisationDirectory = keep(new screens::OrganisationDirectory);
        resultsWindow = keep(new screens::ResultsWindow);
        generalDirectory = keep(new screens::GeneralDirectory);
        adsHub = keep(new screens::AdsHub(options_.settings.AdDeskPhone));
        crossingBoard = keep(new screens::CrossingBoard);
    } catch (...) {
        // A catalogue that cannot be opened ends the start-up: release what was made so far.
        releaseCreated();
        throw;
    }
    refresh = new data::CatalogueRefresh(
        refreshOptions(options_.settings, options_.isReachable, data::catalogueOf(*dataModule)));
    wireRefresh();
    resultsWindow->setPlacementAnchor(mainScreen);
    lowVision = new screens::LowVision(this);
    for (QObject* o : created_)
        if (auto* screen = qobject_cast<screens::Screen*>(o)) {
            screen->setLowVision(lowVision);
            screen->bindData(*dataModule, *resultsWindow);
        }
    if (options_.settings.TakeAway) {
        organisationDirectory->offerTakeAway();
        adsTable->offerTakeAway();
        crossingBoard->offerTakeAway();
        generalDirectory->offerTakeAway();
    }
    wireMoves();
    wireSpeech();
    connect(mainScreen, &screens::MainScreen::lowVisionRequested, lowVision, &screens::LowVision::toggle);
    connect(lowVision, &screens::LowVision::switched, mainScreen, &screens::MainScreen::showLowVision);
    // The language and the low-vision mode are the visitor's: one who walked away leaves them
    // behind, on the main screen too, and the next visitor finds the board in Russian.
    idleReturn = new IdleReturn(
        {[this] { return awayFromMainScreen() || ui::visitorLanguage() != QLatin1String("ru") || lowVision->isOn(); },
         [this] {
             if (narration)
                 narration->hush();
             returnToMainScreen();
             lowVision->setOn(false);
         }},
        this);
    idleReturn->setLimit(options_.settings.IdleReturnSeconds);
}

Board::~Board() {
    delete idleReturn;
    delete narration;
    narration = nullptr;
    // The program's palette goes back as it was before the screens go.
    delete lowVision;
    lowVision = nullptr;
    releaseCreated();
}

void Board::releaseCreated() {
    // The refresh holds the data module's catalogue and goes first; a download under way ends with it.
    delete refreshSchedule;
    refreshSchedule = nullptr;
    delete refresh;
    refresh = nullptr;
    // Released in reverse order of creation; the results window goes with the rest.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it)
        delete *it;
    created_.clear();
}

QStringList Board::creationOrder() {
    return {QStringLiteral("MainScreen"),    QStringLiteral("AdsTable"),
            QStringLiteral("DataModule"),    QStringLiteral("OrganisationDirectory"),
            QStringLiteral("ResultsWindow"), QStringLiteral("GeneralDirectory"),
            QStringLiteral("AdsHub"),        QStringLiteral("CrossingBoard")};
}

QList<QObject*> Board::created() const { return created_; }

void Board::start() {
    showScreen(mainScreen);
    // After the first frames, so the folding never competes with the start.
    if (dataModule)
        QTimer::singleShot(1000, dataModule, &data::DataModule::foldFiltersAhead);
}

void Board::showScreen(screens::Screen* screen) {
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void Board::move(screens::Screen* from, screens::Screen* to) {
    // Caught here, so a failed move never unwinds through the signal that asked for it.
    ui::reportFailure([from, to] {
        from->hide();
        showScreen(to);
    });
}

void Board::wireRefresh() {
    using data::CatalogueRefresh;
    refreshSchedule = new data::RefreshSchedule(*refresh, {options_.settings.UpdateIntervalMinutes});
    connect(refresh, &CatalogueRefresh::progress, mainScreen, &screens::MainScreen::showDownloadProgress);
    connect(refresh, &CatalogueRefresh::finished, mainScreen,
            [this](CatalogueRefresh::Outcome outcome, const QString& message) {
                mainScreen->showRefreshOutcome(outcome);
                // Reaches the default handler's presenter here, not by a throw through the event loop;
                // the schedule tries the whole refresh again at a later tick.
                if (outcome == CatalogueRefresh::Outcome::ReopenFailed)
                    ui::reportError(message);
            });
}

void Board::wireSpeech() {
    // Without speech nothing of it is made: no engine loaded, no button on any panel.
    if (!options_.settings.Speech || !options_.makeSpeaker)
        return;
    speaker_ = options_.makeSpeaker(options_.settings);
    if (!speaker_)
        return;
    narration = new Narration(*speaker_, nullptr);
    const data::CatalogueTables& tables = dataModule->tables;
    const QList<std::pair<screens::Screen*, db::DataSource*>> panels = {
        {organisationDirectory, tables.organisations.source},
        {adsTable, tables.ads.source},
        {crossingBoard, tables.crossingOffers.source},
        {generalDirectory, tables.busRoutes.source},
    };
    for (QObject* o : created_)
        if (auto* screen = qobject_cast<screens::Screen*>(o); screen && screen != resultsWindow)
            narration->announce(screen);
    for (const auto& [screen, rows] : panels) {
        screen->offerSpeech();
        narration->follow(screen, rows);
        connect(screen, &screens::Screen::speechRequested, narration,
                [this, screen = screen] { narration->say(screen->spokenDetails()); });
    }
    narration->announceResults(resultsWindow);
    // A row chosen among the results, whichever table the last search was over.
    for (db::DataSource* rows :
         {tables.organisations.querySource, tables.ads.querySource, tables.crossingOffers.querySource})
        narration->follow(resultsWindow, rows);
}

void Board::wireMoves() {
    using namespace screens;
    auto moveTo = [this](Screen* from, Screen* to) { return [this, from, to] { move(from, to); }; };

    // main screen
    connect(mainScreen, &MainScreen::directoryRequested, this, moveTo(mainScreen, generalDirectory));
    connect(mainScreen, &MainScreen::adsRequested, this, moveTo(mainScreen, adsHub));
    connect(mainScreen, &Screen::closed, this, [this] {
        resultsWindow->hide();
        if (options_.quit)
            options_.quit();
    });
    // general directory
    connect(generalDirectory, &GeneralDirectory::returnRequested, this, moveTo(generalDirectory, mainScreen));
    connect(generalDirectory, &Screen::closed, this, moveTo(generalDirectory, mainScreen));
    connect(generalDirectory, &GeneralDirectory::organisationsRequested, this,
            moveTo(generalDirectory, organisationDirectory));
    // organisation directory
    connect(organisationDirectory, &OrganisationDirectory::closeTableRequested, this,
            moveTo(organisationDirectory, generalDirectory));
    connect(organisationDirectory, &Screen::closed, this, moveTo(organisationDirectory, generalDirectory));
    connect(organisationDirectory, &OrganisationDirectory::escapeRequested, this,
            moveTo(organisationDirectory, mainScreen));
    // ads hub
    connect(adsHub, &AdsHub::returnRequested, this, moveTo(adsHub, mainScreen));
    connect(adsHub, &Screen::closed, this, moveTo(adsHub, mainScreen));
    connect(adsHub, &AdsHub::adsTableRequested, this, moveTo(adsHub, adsTable));
    connect(adsHub, &AdsHub::crossingRequested, this, moveTo(adsHub, crossingBoard));
    // ads table and crossing board
    connect(adsTable, &TableBrowser::closeTableRequested, this, moveTo(adsTable, adsHub));
    connect(adsTable, &Screen::closed, this, moveTo(adsTable, adsHub));
    connect(crossingBoard, &TableBrowser::closeTableRequested, this, moveTo(crossingBoard, adsHub));
    connect(crossingBoard, &Screen::closed, this, moveTo(crossingBoard, adsHub));
    // The results window is only hidden by its close button and Esc: no move.
}

bool Board::awayFromMainScreen() const {
    for (QObject* o : created_)
        if (o != mainScreen && o->isWidgetType() && static_cast<QWidget*>(o)->isVisible())
            return true;
    return false;
}

void Board::returnToMainScreen() {
    ui::setVisitorLanguage(QStringLiteral("ru"));
    if (resultsWindow->isVisible())
        resultsWindow->close();
    // Each screen goes back its own way, so panels close and moves run as the table says.
    for (qsizetype step = 0; step < created_.size(); ++step) {
        screens::Screen* shown = nullptr;
        for (QObject* o : created_)
            if (auto* screen = qobject_cast<screens::Screen*>(o); screen && screen != mainScreen && screen->isVisible())
                shown = screen;
        if (!shown || !shown->returnOneLevel())
            return;
        // A return that leads nowhere would be taken again for ever.
        if (shown->isVisible())
            return;
    }
}

QStringList loadAphorisms() {
    QFile file(QStringLiteral(":/aphorisms.txt"));
    QStringList list;
    if (!file.open(QIODevice::ReadOnly))
        return list;
    // One entry a line, verbatim: only the line ends are taken off.
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            list.append(line);
    }
    return list;
}

}  // namespace app
