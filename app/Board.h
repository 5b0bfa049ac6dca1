#pragma once
// The screen set: one instance of each screen and the data module, created
// hidden in a fixed order, and the one table of moves between them.

#include <QObject>
#include <QRandomGenerator>
#include <functional>
#include <memory>

#include "settings/Settings.h"

namespace data {
class CatalogueRefresh;
class TDataModule1;
}  // namespace data

namespace screens {
class Screen;
class TForm1;
class TForm3;
class TForm6;
class TForm10;
class TForm13;
class TForm16;
class TForm17;
}  // namespace screens

namespace app {

class IdleReturn;
using settings::Settings;

class Board : public QObject {
    Q_OBJECT
public:
    struct Options {
        Settings settings;
        QStringList aphorisms;
        QRandomGenerator* random = nullptr;
        std::function<bool(const QUrl&)> openUrl;
        std::function<void()> quit;                    // ends the program
        std::function<bool(const QUrl&)> isReachable;  // the refresh's online check; unset: the system's
    };
    explicit Board(Options options);
    ~Board() override;

    // Shows the main window, as the message loop does when it starts.
    void start();

    // The order in which start-up creates them.
    static QStringList creationOrder();
    QList<QObject*> created() const;

    screens::TForm1* Form1 = nullptr;
    screens::TForm3* Form3 = nullptr;
    data::TDataModule1* DataModule1 = nullptr;
    screens::TForm6* Form6 = nullptr;
    screens::TForm10* Form10 = nullptr;
    screens::TForm13* Form13 = nullptr;
    screens::TForm16* Form16 = nullptr;
    screens::TForm17* Form17 = nullptr;
    // Run by Form1's Timer2.
    data::CatalogueRefresh* refresh = nullptr;

    // Armed from Settings::IdleReturnSeconds.
    IdleReturn* idleReturn = nullptr;

private:
    void wireMoves();
    void releaseCreated();
    template <class T>
    T* keep(T* created) {
        created_.append(created);
        return created;
    }
    // Hides the current screen, then shows the target.
    void move(screens::Screen* from, screens::Screen* to);
    static void showScreen(screens::Screen* screen);
    bool awayFromMainScreen() const;
    // Closes the results window, then presses the shown screen's return button until the
    // main screen alone is left.
    void returnToMainScreen();

    Options options_;
    QList<QObject*> created_;
};

// The aphorism list of the main screen's definition.
QStringList loadAphorisms();

}  // namespace app
