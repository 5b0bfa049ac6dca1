#include "KioskShell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScroller>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Board.h"
#include "DragScroll.h"
#include "platform/scene/Shapes.h"
#include "screens/GeneralDirectory.h"
#include "screens/MainScreen.h"
#include "screens/ResultsWindow.h"
#include "screens/WebsiteQrOverlay.h"
#include "ui/OnScreenKeyboard.h"

namespace app {

double kioskFactor(QSize pixels, QSize biggest) {
    if (pixels.isEmpty() || biggest.isEmpty())
        return 0;
    return std::min(double(pixels.width()) / biggest.width(), double(pixels.height()) / biggest.height());
}

KioskScale prepareKioskScale(int argc, char** argv, double fixed) {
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
        return {0, pixels};
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor / platformRatio, 'g', 12));
    return {factor, pixels};
}

QPoint kioskCentre(QSize size, QSize pixels, double factor) {
    if (factor <= 0)
        return {};
    // Qt rounds a window's design place times the factor to device pixels.
    auto axis = [factor](int design, int device) {
        const double wide = design * factor;
        return int(std::lround((device - wide) / 2 / factor));
    };
    return {axis(size.width(), pixels.width()), axis(size.height(), pixels.height())};
}

namespace {

// The share of the screen's width the on-screen keyboard takes.
constexpr double keyboardShare = 0.6;

// Many kiosk touch screens present themselves as a mouse: a drag over a list scrolls it as a
// finger's does, instead of moving its current row, and a tap still picks a row.
void scrollByDragging(QWidget* window) {
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(view))
            DragScroll::install(view);
}

}  // namespace

KioskShell::KioskShell(const QList<QWidget*>& screens, QWidget* mainWindow, QWidget* above, KioskScale scale,
                       QObject* parent)
    : QObject(parent), mainWindow_(mainWindow) {
    // The board's own background behind the screens, so the desktop never shows through.
    backdrop_ = new scene::Scene;
    backdrop_->setObjectName(QStringLiteral("KioskBackdrop"));
    backdrop_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                              Qt::WindowDoesNotAcceptFocus);
    // Full screen, so the window manager gives it every device pixel; below and unfocused, it never
    // comes over a screen.
    backdrop_->setWindowState(Qt::WindowFullScreen);
    backdrop_->show();
    shade_ = new QWidget(backdrop_);
    shade_->setObjectName(QStringLiteral("KioskShade"));
    shade_->setAutoFillBackground(true);
    QPalette dim = shade_->palette();
    dim.setColor(QPalette::Window, screens::WebsiteQrOverlay::shade());
    shade_->setPalette(dim);
    shade_->hide();
    shade_->installEventFilter(this);
    backdrop_->installEventFilter(this);
    if (scale.pixels.isEmpty())
        if (QScreen* screen = QGuiApplication::primaryScreen())
            scale = {screen->devicePixelRatio(), screen->geometry().size() * screen->devicePixelRatio()};
    factor_ = scale.factor;

    constexpr Qt::WindowFlags frameButtons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                             Qt::WindowCloseButtonHint;
    for (QWidget* screen : screens) {
        screens_.append(screen);
        screen->setWindowFlags((screen->windowFlags() & ~frameButtons) | Qt::FramelessWindowHint);
        // The desktop's centre in logical pixels is a pixel off at fractional factors.
        if (auto* placed = qobject_cast<screens::Screen*>(screen))
            placed->placeAt(kioskCentre(screen->size(), scale.pixels, scale.factor));
        scrollByDragging(screen);
    }
    // Its caption's close box is the one way a touch closes it; it only hides.
    if (above) {
        above->setWindowFlag(Qt::WindowStaysOnTopHint);
        if (auto* results = qobject_cast<screens::ResultsWindow*>(above))
            results->setKiosk(scale.factor);
        scrollByDragging(above);
    }
    // The route's schedule is read whole on a terminal: its box widens to it.
    for (QWidget* screen : screens)
        if (auto* directory = qobject_cast<screens::GeneralDirectory*>(screen))
            directory->showScheduleWhole();
    // Along the whole bottom the keyboard would cover the hubs' tiles: docked bottom right, it
    // leaves them free, the search boxes at the top too, and its keys still take a finger.
    ui::dockOnScreenKeyboard(keyboardShare);
    scene::Item::setTapEndsHover(true);
    if (mainWindow)
        mainWindow->installEventFilter(this);
    // Boxes come up later, over whichever screen is shown.
    qApp->installEventFilter(this);
}

KioskShell::~KioskShell() {
    scene::Item::setTapEndsHover(false);
    delete backdrop_;
}

KioskShell* KioskShell::install(Board& board, KioskScale scale) {
    QList<QWidget*> screens;
    for (QObject* o : board.created())
        if (o->isWidgetType() && o != board.resultsWindow)
            screens.append(static_cast<QWidget*>(o));
    return new KioskShell(screens, board.mainScreen, board.resultsWindow, scale, &board);
}

void KioskShell::shadeFor(QWidget* code) {
    code_ = code;
    shade_->setGeometry(backdrop_->rect());
    shade_->show();
    shade_->raise();
    connect(code, &QObject::destroyed, shade_, &QWidget::hide);
}

bool KioskShell::tapNearABox(QWidget* pressed, QPoint at) {
    if (factor_ <= 0 || pressed->focusPolicy() != Qt::NoFocus)
        return false;
    if (auto* item = qobject_cast<scene::Item*>(pressed); item && item->isClickable())
        return false;
    const double finger = screens::ResultsWindow::fingerPixels / factor_;
    QWidget* window = pressed->window();
    const QPoint there = pressed->mapTo(window, at);
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->height() >= finger)
            continue;
        const int reach = int(std::ceil((finger - box->height()) / 2));
        const QRect area = QRect(box->mapTo(window, QPoint(0, 0)), box->size()).adjusted(0, -reach, 0, reach);
        if (!area.contains(there))
            continue;
        box->setFocus(Qt::MouseFocusReason);
        QGuiApplication::inputMethod()->show();
        return true;
    }
    return false;
}

bool KioskShell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == mainWindow_) {
        // Alt+F4 and the window manager's close: the operator ends the board from a shell.
        event->ignore();
        return true;
    }
    if (watched == backdrop_ && event->type() == QEvent::Resize)
        shade_->setGeometry(backdrop_->rect());
    if (watched == shade_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
        if (code_)
            code_->close();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
        if (tapNearABox(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)->position().toPoint()))
            return true;
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("WebsiteQrOverlay"))
        shadeFor(static_cast<QWidget*>(watched));
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
            if (QWindow* window = dialog->windowHandle(); window && !(window->flags() & Qt::WindowStaysOnTopHint))
                window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
    return QObject::eventFilter(watched, event);
}

}  // namespace app
