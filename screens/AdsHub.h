#pragma once
// The ads hub: tiles to the ads table and the crossing board, the ads desk's phone.

#include "Screen.h"

class QLineEdit;

namespace scene {
class Button;
class Image;
class Layout;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class AdsHub : public Screen {
    Q_OBJECT
public:
    explicit AdsHub(const QString& adDeskPhone);

    bool returnOneLevel() override;

    scene::Scene* vgScene1 = nullptr;
    scene::Layout* Layout1 = nullptr;
    scene::Layout* Layout2 = nullptr;
    scene::Layout* Layout3 = nullptr;
    scene::Button* Button1 = nullptr;
    scene::Text* Text2 = nullptr;
    scene::Text* Text3 = nullptr;
    scene::Text* Text4 = nullptr;
    scene::Image* Image1 = nullptr;
    scene::Image* Image3 = nullptr;
    QLineEdit* Edit1 = nullptr;  // searches on Enter; typing filters nothing here

    void FormCreate();
    // Enter: the search of all advertisements into the results window.
    void Edit1KeyPress();

signals:
    void returnRequested();
    void adsTableRequested();
    void crossingRequested();

protected:
    void bind(data::DataModule& dataModule) override;

private:
};

}  // namespace screens
