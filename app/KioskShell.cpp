#include "KioskShell.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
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
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Board.h"
#include "DragScroll.h"
#include "platform/db/Controls.h"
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

// A row is its own target, touching the next: in kiosk mode each is a finger high.
void rowsForAFinger(QWidget* window, double factor) {
    if (factor <= 0)
        return;
    const int least = int(std::ceil(screens::ResultsWindow::fingerPixels / factor));
    for (db::DbGrid* grid : window->findChildren<db::DbGrid*>())
        grid->setLeastRowHeight(least);
    for (db::DbLookupListBox* list : window->findChildren<db::DbLookupListBox*>())
        list->setLeastRowHeight(least);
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
        rowsForAFinger(screen, scale.factor);
    }
    // Its caption's close box is the one way a touch closes it; it only hides.
    if (above) {
        above->setWindowFlag(Qt::WindowStaysOnTopHint);
        if (auto* results = qobject_cast<screens::ResultsWindow*>(above))
            results->setKiosk(scale.factor);
        scrollByDragging(above);
        rowsForAFinger(above, scale.factor);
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

namespace {

// What takes a visitor's tap, and its place in the window.
struct Target {
    QWidget* widget = nullptr;
    int tab = -1;  // a tab bar's tab
    QRect look;
};

QList<Target> targetsIn(QWidget* window) {
    QList<Target> found;
    const auto place = [window](QWidget* w, QRect r) { return QRect(w->mapTo(window, r.topLeft()), r.size()); };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && bar->isTabEnabled(i))
                    found.append({bar, i, place(bar, bar->tabRect(i))});
            continue;
        }
        auto* item = qobject_cast<scene::Item*>(w);
        if ((item && item->isClickable()) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            found.append({w, -1, place(w, w->rect())});
    }
    // One a card or a code covers is out of reach.
    found.removeIf([window](const Target& t) {
        QWidget* shown = window->childAt(t.look.center());
        return !shown || (shown != t.widget && !t.widget->isAncestorOf(shown));
    });
    return found;
}

// A side shorter than `finger` grows by the same on both ends to it.
QRect reach(QRect look, double finger) {
    const int across = look.width() < finger ? int(std::ceil((finger - look.width()) / 2)) : 0;
    const int down = look.height() < finger ? int(std::ceil((finger - look.height()) / 2)) : 0;
    return look.adjusted(-across, -down, across, down);
}

int distance(QRect r, QPoint p) {
    const int dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
    const int dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
    return dx * dx + dy * dy;
}

// Presses on these are their own: a list's rows, a box, a button, a tab.
bool takesTaps(QWidget* w) {
    for (QWidget* up = w->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(up))
            return true;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QLineEdit*>(w))
        return true;  // whatever focus it takes
    if (qobject_cast<QTabWidget*>(w))
        return false;
    if (auto* item = qobject_cast<scene::Item*>(w); item && item->isClickable())
        return true;
    return w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

bool KioskShell::tapNearATarget(QWidget* pressed, QPoint at) {
    if (factor_ <= 0 || takesTaps(pressed))
        return false;
    const double finger = screens::ResultsWindow::fingerPixels / factor_;
    QWidget* window = pressed->window();
    const QPoint there = pressed->mapTo(window, at);
    // Where two targets' reaches meet, the nearer look takes the tap.
    std::optional<Target> nearest;
    for (const Target& t : targetsIn(window))
        if (reach(t.look, finger).contains(there) &&
            (!nearest || distance(t.look, there) < distance(nearest->look, there)))
            nearest = t;
    if (!nearest)
        return false;
    if (auto* box = qobject_cast<QLineEdit*>(nearest->widget)) {
        box->setFocus(Qt::MouseFocusReason);
        QGuiApplication::inputMethod()->show();
        return true;
    }
    // The rest act on the lift, as under the finger, and only if it lifts within the reach.
    pending_ = nearest->widget;
    pendingTab_ = nearest->tab;
    pendingReach_ = reach(nearest->look, finger);
    pendingWindow_ = window;
    return true;
}

bool KioskShell::liftNearATarget(QWidget* lifted, QPoint at) {
    if (!pendingWindow_ || lifted->window() != pendingWindow_)
        return false;
    QPointer<QWidget> target = pending_;
    const int tab = pendingTab_;
    const bool within = pendingReach_.contains(lifted->mapTo(pendingWindow_, at));
    pending_ = nullptr;
    pendingWindow_ = nullptr;
    if (!target || !within)
        return true;
    if (auto* bar = qobject_cast<QTabBar*>(target.data()))
        bar->setCurrentIndex(tab);
    else if (auto* button = qobject_cast<QAbstractButton*>(target.data()))
        button->click();
    else if (auto* item = qobject_cast<scene::Item*>(target.data()))
        item->click();
    return true;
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
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        if (tapNearATarget(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)->position().toPoint()))
            return true;
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        if (liftNearATarget(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)->position().toPoint()))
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
