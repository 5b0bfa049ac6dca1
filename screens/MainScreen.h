#pragma once
// The main menu: header tiles, fourteen category tiles, the aphorism, the update
// status and the date and time line. The program's main window.

#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>
#include <functional>

#include "Screen.h"
#include "data/CatalogueRefresh.h"

class QListWidget;

namespace scene {
class Image;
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
        std::function<bool(const QUrl&)> openUrl;  // the shell's "open"
        QRandomGenerator* random = nullptr;        // seeded once at start
        QStringList aphorisms;                     // the list of ListBox1
        bool kiosk = false;                        // the website tile shows its address, opens nothing
    };
    explicit MainScreen(Options options);

    // The catalogue refresh Timer2 runs; start-up hands it over once the data module exists.
    void setRefresh(data::CatalogueRefresh* refresh);
    data::CatalogueRefresh* refresh() const { return refresh_; }

    scene::Scene* vgScene1 = nullptr;
    scene::Layout* Layout1 = nullptr;
    scene::Layout* Layout2 = nullptr;
    scene::Layout* Layout3 = nullptr;
    scene::Image* Image1 = nullptr;
    scene::Image* Image2 = nullptr;
    scene::Image* Image16 = nullptr;
    scene::Text* Label1 = nullptr;
    scene::Text* Label2 = nullptr;
    scene::Text* Label13 = nullptr;
    scene::Text* Text1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QTimer* TimerForWise = nullptr;
    QTimer* Timer2 = nullptr;

    void FormCreate();
    void FormShow() override;
    void Image1Click();
    void Image2Click();
    void Image16Click();
    void TimerForWiseTimer();
    void Timer2Timer();

signals:
    // The moves of the two header tiles; the caller hides this screen and shows the target.
    void directoryRequested();
    void adsRequested();

private:
    void pickAphorism();
    void buildScene();
    void refreshFinished(data::CatalogueRefresh::Outcome outcome, const QString& message);

    Options options_;
    QPointer<data::CatalogueRefresh> refresh_;
};

}  // namespace screens
