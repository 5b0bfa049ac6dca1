#pragma once
// Kiosk mode: the board alone on a public terminal's screen. A backdrop fills the
// screen, every screen is shown frameless and centred at one scale, and the main
// window's close requests are ignored, so a visitor never reaches the desktop.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace app {

// The biggest screen's design size: every screen fits at the factor it gets.
inline constexpr QSize kBiggestScreen{984, 606};

// Device pixels a design pixel, at which `biggest` fills as much of a screen of
// `pixels` device pixels as it can; 0 when either is empty.
double kioskFactor(QSize pixels, QSize biggest = kBiggestScreen);

struct KioskScale {
    double factor = 0;  // device pixels a design pixel; 0: none could be set
    QSize pixels;       // the primary screen in device pixels
};

// Run before the application object: sets Qt's scale factor to `fixed`, or when 0 to
// the factor that fits the primary screen, which a short-lived probe of the display
// measures.
KioskScale prepareKioskScale(int argc, char** argv, double fixed);

// Where a window of `size` design pixels goes, in design pixels, to be centred on a
// screen of `pixels` device pixels at `factor`: centred in device pixels, to within one.
QPoint kioskCentre(QSize size, QSize pixels, double factor);

class Board;

class KioskShell : public QObject {
    Q_OBJECT
public:
    // `screens` lose their frames; `mainWindow` keeps its close requests to itself;
    // `above` (the results window) stays above the screens. Shows the backdrop.
    KioskShell(const QList<QWidget*>& screens, QWidget* mainWindow, QWidget* above, KioskScale scale, QObject* parent);
    ~KioskShell() override;
    // Over the board's screens; the board owns it.
    static KioskShell* install(Board& board, KioskScale scale);

    QWidget* backdrop() const { return backdrop_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The website's code dims the backdrop beside the main screen too, and a tap there closes it.
    void shadeFor(QWidget* code);
    // A target smaller than a finger (a box, a button, a tab, a tile) takes the taps a finger's
    // reach around it, on what takes none: a box on the press, the rest on the lift.
    bool tapNearATarget(QWidget* pressed, QPoint at);
    bool liftNearATarget(QWidget* lifted, QPoint at);

    QPointer<QWidget> mainWindow_;
    QWidget* shade_ = nullptr;  // over the backdrop while the code is up
    double factor_ = 0;         // device pixels a design pixel
    QPointer<QWidget> code_;
    QPointer<QWidget> pending_;  // pressed near, acted on at the lift
    int pendingTab_ = -1;
    QRect pendingReach_;  // in its window
    QPointer<QWidget> pendingWindow_;
    QList<QPointer<QWidget>> screens_;
    QWidget* backdrop_ = nullptr;
};

}  // namespace app
