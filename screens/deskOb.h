#pragma once
// The ads hub: tiles to the ads table and the crossing board, the ads desk's phone.

#include "Screen.h"

namespace scene {
class Button;
class Image;
class Layout;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class TForm16 : public Screen {
    Q_OBJECT
public:
    explicit TForm16(const QString& adDeskPhone);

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

    void FormCreate();

signals:
    void returnRequested();
    void adsTableRequested();
    void crossingRequested();
};

}  // namespace screens
