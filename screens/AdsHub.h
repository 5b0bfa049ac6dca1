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

class SearchBox;

class AdsHub : public Screen {
    Q_OBJECT
public:
    explicit AdsHub(const QString& adDeskPhone);

    bool returnOneLevel() override;

    // Enter: the search of all advertisements by their text, into the results window.
    void searchByDescription();

signals:
    void returnRequested();
    void adsTableRequested();
    void crossingRequested();

protected:
    void bind(data::DataModule& dataModule) override;
    void retranslate() override;

private:
    scene::Scene* hubScene_ = nullptr;
    scene::Layout* topLayout_ = nullptr;  // the return button and the ads desk's texts
    scene::Layout* tileLayout_ = nullptr;
    scene::Layout* bannerLayout_ = nullptr;
    scene::Button* returnButton_ = nullptr;
    scene::Text* bannerText_ = nullptr;
    scene::Text* addAdText_ = nullptr;
    scene::Text* adDeskPhoneText_ = nullptr;
    scene::Image* adsTableTile_ = nullptr;
    scene::Image* crossingTile_ = nullptr;
    SearchBox* searchBox_ = nullptr;  // searches on Enter; typing filters nothing here
};

}  // namespace screens
