#pragma once
// The main menu: header tiles, fourteen category tiles, the aphorism, the update
// status and the date and time line. The program's main window.

#include <QDate>
#include <QRandomGenerator>
#include <QUrl>
#include <functional>
#include <optional>

#include "Screen.h"
#include "data/CatalogueRefresh.h"

class QListWidget;

namespace scene {
class Image;
class Button;
class Layout;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class MainScreen : public Screen {
    Q_OBJECT
public:
    struct Options {
        QString websiteUrl;
        std::function<bool(const QUrl&)> openUrl;        // the shell's "open"
        QRandomGenerator* random = nullptr;              // seeded once at start
        QStringList aphorisms;                           // the list of ListBox1
        bool kiosk = false;                              // the website tile shows its address, opens nothing
        bool categoryTiles = false;                      // the category tiles search; otherwise they only glow
        QList<QStringList> categoryWords;                // each category tile's words, in the tiles' order
        QStringList languages = {QStringLiteral("ru")};  // with "en": the RU | EN switch shows
        bool lowVision = false;                          // the low-vision mode's button is there
    };
    explicit MainScreen(Options options);

    // The header tiles' clicks.
    void openDirectory();
    void openAds();
    void openWebsite();
    // The aphorism timer's tick, and every show: a fresh pick from the list; throws when it is empty.
    void showNextAphorism();
    // A category tile's click: the organisations whose activity holds any of its words, in the
    // results window; a failure is shown as a search's is.
    void searchCategory(int index);

    // The low-vision button shows whether the mode is on.
    void showLowVision(bool on);

    // The refresh's progress and outcome, in the status lines.
    void showDownloadProgress(qint64 received, qint64 total);
    void showRefreshOutcome(data::CatalogueRefresh::Outcome outcome);
    // The RU | EN switch's choices.
    void chooseLanguage(const QString& language);

signals:
    // The moves of the two header tiles; the caller hides this screen and shows the target.
    void directoryRequested();
    void adsRequested();
    // The low-vision button: the mode on, or off again.
    void lowVisionRequested();

protected:
    void onShown() override;
    void bind(data::DataModule& dataModule) override;
    void retranslate() override;

private:
    void buildScene();
    void buildLanguageSwitch();
    void writeUpdateStatus();
    void writeDownloadProgress();
    void writeAphorism();
    void showFirstBannerAndAphorism();

    Options options_;
    scene::Scene* tileScene_ = nullptr;
    scene::Layout* headerBand_ = nullptr;
    scene::Layout* bannerBand_ = nullptr;
    scene::Layout* categoryGrid_ = nullptr;
    scene::Image* directoryTile_ = nullptr;
    scene::Image* adsTile_ = nullptr;
    scene::Image* newsTile_ = nullptr;
    scene::Text* downloadStatus_ = nullptr;
    scene::Text* updateStatus_ = nullptr;
    scene::Text* aphorismText_ = nullptr;
    scene::Text* dateTimeText_ = nullptr;
    scene::Button* lowVisionButton_ = nullptr;
    QList<scene::Image*> categoryTiles_;  // in the order of options_.categoryWords
    QListWidget* aphorismList_ = nullptr;
    int aphorismIndex_ = -1;  // the one shown, in the list
    scene::Layout* languageSwitch_ = nullptr;
    scene::Text* russianChoice_ = nullptr;
    scene::Text* englishChoice_ = nullptr;
    // What the status lines show, kept to be said again in another language.
    std::optional<data::CatalogueRefresh::Outcome> shownOutcome_;
    QDate updatedOn_;
    qint64 received_ = 0;
    qint64 total_ = 0;
    bool downloading_ = false;
    QTimer* aphorismTimer_ = nullptr;
};

}  // namespace screens
