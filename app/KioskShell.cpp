#include "KioskShell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "Board.h"
#include "platform/scene/Shapes.h"
#include "screens/MainScreen.h"
#include "screens/ResultsWindow.h"

namespace app {

double kioskFactor(QSize pixels, QSize biggest) {
    if (pixels.isEmpty() || biggest.isEmpty())
        return 0;
    return std::min(double(pixels.width()) / biggest.width(), double(pixels.height()) / biggest.height());
}

double prepareKioskScale(int argc, char** argv, double fixed) {
    // The screen's own ratio (a high-density display's) is measured without a factor of ours.
    qunsetenv("QT_SCALE_FACTOR");
    qreal platformRatio = 1;
    QSize pixels;
    {
        // The probe may take arguments it knows out of its copy; the real application sees them all.
        std::vector<char*> args(argv, argv + argc);
        args.push_back(nullptr);
        int count = argc;
        QGuiApplication probe(count, args.data());
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            platformRatio = screen->devicePixelRatio();
            pixels = screen->geometry().size() * platformRatio;
        }
    }
    const double factor = fixed > 0 ? fixed : kioskFactor(pixels);
    if (factor <= 0 || platformRatio <= 0)
        return 0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor / platformRatio, 'g', 12));
    return factor;
}

KioskShell::KioskShell(const QList<QWidget*>& screens, QWidget* mainWindow, QWidget* above, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow) {
    // The board's own background behind the screens, so the desktop never shows through.
    backdrop_ = new scene::Scene;
    backdrop_->setObjectName(QStringLiteral("KioskBackdrop"));
    backdrop_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                              Qt::WindowDoesNotAcceptFocus);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        backdrop_->setGeometry(screen->geometry());
    backdrop_->show();

    constexpr Qt::WindowFlags frameButtons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                             Qt::WindowCloseButtonHint;
    for (QWidget* screen : screens) {
        screens_.append(screen);
        screen->setWindowFlags((screen->windowFlags() & ~frameButtons) | Qt::FramelessWindowHint);
    }
    // Its caption's close box is the one way a touch closes it; it only hides.
    if (above)
        above->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (mainWindow)
        mainWindow->installEventFilter(this);
    // Boxes come up later, over whichever screen is shown.
    qApp->installEventFilter(this);
}

KioskShell::~KioskShell() { delete backdrop_; }

KioskShell* KioskShell::install(Board& board) {
    QList<QWidget*> screens;
    for (QObject* o : board.created())
        if (o->isWidgetType() && o != board.resultsWindow)
            screens.append(static_cast<QWidget*>(o));
    return new KioskShell(screens, board.mainScreen, board.resultsWindow, &board);
}

bool KioskShell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == mainWindow_) {
        // Alt+F4 and the window manager's close: the operator ends the board from a shell.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
            if (QWindow* window = dialog->windowHandle(); window && !(window->flags() & Qt::WindowStaysOnTopHint))
                window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
    return QObject::eventFilter(watched, event);
}

}  // namespace app
