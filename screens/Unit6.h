#pragma once
// The organisation directory: names, details, services and prices.

#include "Screen.h"

namespace scene {
class Button;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class TForm6 : public Screen {
    Q_OBJECT
public:
    TForm6();

    scene::Scene* vgScene2 = nullptr;
    scene::Scene* vgScene1 = nullptr;
    scene::Button* Button1 = nullptr;
    scene::Text* Label1 = nullptr;
    scene::Text* Text1 = nullptr;

    // Sees every key typed while this window is active, before the focused control.
    bool FormKeyPress(int key);

signals:
    void closeTableRequested();
    void escapeRequested();
};

}  // namespace screens
