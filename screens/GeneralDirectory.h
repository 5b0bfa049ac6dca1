#pragma once
// The general directory: the legal-entities tile, the bus timetable tile and panel.

#include "Screen.h"

class QFrame;
class QLabel;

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

    scene::Scene* vgScene1 = nullptr;
    scene::Layout* Layout1 = nullptr;
    scene::Layout* Layout2 = nullptr;
    scene::Layout* Layout3 = nullptr;
    scene::Button* Button2 = nullptr;
    scene::Image* Image2 = nullptr;
    scene::Image* Image3 = nullptr;
    scene::Text* Text2 = nullptr;
    SearchBox* Edit1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    db::DbText* DBText1 = nullptr;
    db::DbText* DBText2 = nullptr;
    db::DbText* DBText3 = nullptr;
    db::DbLookupListBox* DBLookupListBox1 = nullptr;

    void Button2Click();
    void Image2Click();
    void Image3Click();
    void Edit1KeyPress(int key);

signals:
    void returnRequested();
    void organisationsRequested();

protected:
    void bind(data::DataModule& dataModule) override;

private:
};

}  // namespace screens
