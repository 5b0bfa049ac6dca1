#pragma once
// The table browser pattern shared by the ads table and the crossing board:
// a top band with the close button and "Поиск", the banner in a bottom band.

#include "Bands.h"
#include "Screen.h"

namespace scene {
class Button;
class Scene;
class Text;
}  // namespace scene

namespace screens {

class TableBrowser : public Screen {
    Q_OBJECT
public:
    // Where the two screens differ.
    struct Look {
        QString objectName;
        QString caption;
        QSize client;
        TableBandsLook bands;  // Label2 "Поиск", Text1 the banner
    };
    explicit TableBrowser(const Look& look);

    scene::Scene* vgScene2 = nullptr;
    scene::Scene* vgScene1 = nullptr;
    scene::Button* Button1 = nullptr;
    scene::Text* Label2 = nullptr;
    scene::Text* Text1 = nullptr;

signals:
    void closeTableRequested();
};

}  // namespace screens
