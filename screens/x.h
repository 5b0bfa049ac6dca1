#pragma once
// The main menu: header tiles, fourteen category tiles, the aphorism, the update
// status and the date and time line. The program's main window.

#include <QRandomGenerator>
#include <QUrl>
#include <functional>

#include "Screen.h"

class QListWidget;

namespace scene {
class Image;
class Layout;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class TForm1 : public Screen {
    Q_OBJECT
public:
    struct Options {
        QString websiteUrl;
        std::function<bool(const QUrl&)> openUrl;  // the shell's "open"
        QRandomGenerator* random = nullptr;        // seeded once at start
        QStringList aphorisms;                     // the list of ListBox1
    };
    explicit TForm1(Options options);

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

    Options options_;
};

}  // namespace screens
