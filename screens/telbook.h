#pragma once
// The general directory: the legal-entities tile, the bus timetable tile and panel.

#include "Screen.h"

class QFrame;

namespace scene {
class Button;
class Image;
class Layout;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class TForm13 : public Screen {
    Q_OBJECT
public:
    TForm13();

    scene::Scene* vgScene1 = nullptr;
    scene::Layout* Layout1 = nullptr;
    scene::Layout* Layout2 = nullptr;
    scene::Layout* Layout3 = nullptr;
    scene::Button* Button2 = nullptr;
    scene::Image* Image2 = nullptr;
    scene::Image* Image3 = nullptr;
    scene::Text* Text2 = nullptr;
    QFrame* Panel1 = nullptr;

    void Button2Click();
    void Image2Click();
    void Image3Click();

signals:
    void returnRequested();
    void organisationsRequested();
};

}  // namespace screens
