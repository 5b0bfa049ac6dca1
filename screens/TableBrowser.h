#pragma once
// The table browser pattern shared by the ads table and the crossing board:
// a top band with the close button and "Поиск", the banner in a bottom band.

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
        QPointF buttonAt;
        QPoint pictureAt;
        QRect searchLabel;  // Label2 "Поиск"
        int bottomBandHeight;
        QRect banner;       // Text1 within the bottom band
    };
    explicit TableBrowser(const Look& look);

    scene::Scene* vgScene2 = nullptr;
    scene::Scene* vgScene1 = nullptr;
    scene::Button* Button1 = nullptr;
    scene::Text* Label2 = nullptr;
    scene::Text* Text1 = nullptr;

    void FormShow() override;
    void Timer1Timer() override;

signals:
    void closeTableRequested();
};

}  // namespace screens
