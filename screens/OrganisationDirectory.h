#pragma once
// The organisation directory: names, details, services and prices.

#include "Screen.h"

class QCheckBox;
class QFrame;
class QLabel;
class QTabWidget;

namespace scene {
class Button;
class Scene;
class Text;
}  // namespace scene
namespace db {
class DbGrid;
class DbText;
}  // namespace db

namespace screens {

class SearchBox;

class OrganisationDirectory : public Screen {
    Q_OBJECT
public:
    OrganisationDirectory();

    bool returnOneLevel() override;

    scene::Scene* vgScene2 = nullptr;
    scene::Scene* vgScene1 = nullptr;
    scene::Button* Button1 = nullptr;
    scene::Text* Label1 = nullptr;
    scene::Text* Text1 = nullptr;

    SearchBox* Edit2 = nullptr;
    SearchBox* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    db::DbGrid* DBGrid1 = nullptr;
    db::DbGrid* DBGrid2 = nullptr;

    QFrame* Panel1 = nullptr;
    db::DbText* DBText1 = nullptr;
    db::DbText* DBText2 = nullptr;
    db::DbText* DBText3 = nullptr;
    db::DbText* DBText4 = nullptr;
    db::DbText* DBText5 = nullptr;
    db::DbText* DBText6 = nullptr;
    db::DbText* DBText7 = nullptr;
    db::DbText* DBText8 = nullptr;
    db::DbText* DBText9 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;

    // Sees every key typed while this window is active, before the focused control.
    bool FormKeyPress(int key);
    void Edit2Change();
    void Edit2KeyPress(int key);
    void Edit1KeyPress(int key);
    void CheckBox1Click();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(const QString& field);
    void DBGrid2TitleClick(const QString& field);
    bool PageControl1Changing();
    void PageControl1Change();

signals:
    void closeTableRequested();
    void escapeRequested();

protected:
    void bind(data::DataModule& dataModule) override;
    // Tab is never a dialog key here: the focus stays where it is.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameSearch(SearchBox& box);
    // Panel1 docked right; the tab control takes what it leaves.
    void setPanelVisible(bool visible);

    bool selectingByProgram_ = false;
};

}  // namespace screens
