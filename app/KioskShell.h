#pragma once
// Kiosk mode: the board alone on a public terminal's screen. A backdrop fills the
// screen, every screen is shown frameless and centred at one scale, and the main
// window's close requests are ignored, so a visitor never reaches the desktop.

#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

namespace app {

// The biggest screen's design size: every screen fits at the factor it gets.
inline constexpr QSize kBiggestScreen{984, 606};

// Device pixels a design pixel, at which `biggest` fills as much of a screen of
// `pixels` device pixels as it can; 0 when either is empty.
double kioskFactor(QSize pixels, QSize biggest = kBiggestScreen);

// Run before the application object: sets Qt's scale factor to `fixed`, or when 0 to
// the factor that fits the primary screen, which a short-lived probe of the display
// measures. Returns the factor set, 0 when none could be.
double prepareKioskScale(int argc, char** argv, double fixed);

class Board;

class KioskShell : public QObject {
    Q_OBJECT
public:
    // `screens` lose their frames; `mainWindow` keeps its close requests to itself;
    // `above` (the results window) stays above the screens. Shows the backdrop.
    KioskShell(const QList<QWidget*>& screens, QWidget* mainWindow, QWidget* above, QObject* parent);
    ~KioskShell() override;
    // Over the board's screens; the board owns it.
    static KioskShell* install(Board& board);

    QWidget* backdrop() const { return backdrop_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> mainWindow_;
    QList<QPointer<QWidget>> screens_;
    QWidget* backdrop_ = nullptr;
};

}  // namespace app
