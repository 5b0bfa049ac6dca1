#include "Loupe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "platform/scene/HighContrast.h"

namespace screens {

namespace {

constexpr int kGap = 24;  // between the finger and the view, so the finger never hides it

}  // namespace

LoupeView::LoupeView(QWidget* window, const QPixmap& snapshot) : QWidget(window), snapshot_(snapshot) {
    setObjectName(QStringLiteral("Loupe"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(kSize);
    show();
    raise();
}

void LoupeView::follow(QPoint at) {
    focus_ = at;
    const QWidget* window = parentWidget();
    int x = at.x() - width() / 2;
    int y = at.y() - kGap - height();
    // Below the finger when there is no room above it.
    if (y < 0)
        y = at.y() + kGap;
    x = std::clamp(x, 0, std::max(0, window->width() - width()));
    y = std::clamp(y, 0, std::max(0, window->height() - height()));
    move(x, y);
    update();
}

QRectF LoupeView::source() const {
    const QSizeF size(width() / kZoom, height() / kZoom);
    return QRectF(QPointF(focus_) - QPointF(size.width() / 2, size.height() / 2), size);
}

void LoupeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const scene::ContrastColours& c = scene::contrastColours();
    p.fillRect(rect(), c.ground);
    // The snapshot holds device pixels: the source in them keeps the magnified text sharp.
    const qreal ratio = snapshot_.devicePixelRatio();
    const QRectF from = source();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(rect()), snapshot_, QRectF(from.topLeft() * ratio, from.size() * ratio));
    p.setPen(QPen(c.accent, 3));
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

Loupe::Loupe(QObject* parent) : QObject(parent) {
    holdTimer_ = new QTimer(this);
    holdTimer_->setSingleShot(true);
    holdTimer_->setInterval(kHoldMs);
    connect(holdTimer_, &QTimer::timeout, this, &Loupe::holdElapsed);
    qApp->installEventFilter(this);
}

Loupe::~Loupe() {
    qApp->removeEventFilter(this);
    delete view_;
}

void Loupe::holdElapsed() {
    // A press that led away from its window has nothing left to magnify.
    if (!pressed_ || !pressed_->window()->isVisible())
        return;
    QWidget* window = pressed_->window();
    // Taken before the view is there, so it never magnifies itself.
    const QPixmap snapshot = window->grab();
    view_ = new LoupeView(window, snapshot);
    view_->follow(window->mapFromGlobal(pressedAt_));
}

void Loupe::end() {
    holdTimer_->stop();
    pressed_ = nullptr;
    delete view_;
}

bool Loupe::eventFilter(QObject* watched, QEvent* event) {
    if (releasing_ || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // The first receiver only: a press passed on to the parents is the same press.
            if (e->button() == Qt::LeftButton && !pressed_ && !view_) {
                pressed_ = widget;
                pressedAt_ = e->globalPosition().toPoint();
                holdTimer_->start();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (view_) {
                view_->follow(view_->parentWidget()->mapFromGlobal(e->globalPosition().toPoint()));
                return true;  // the view moves, not what lies under it
            }
            // A finger that moves first drags or scrolls: no loupe.
            if (pressed_ &&
                (e->globalPosition().toPoint() - pressedAt_).manhattanLength() > QApplication::startDragDistance())
                end();
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton)
                break;
            if (view_) {
                // The control gets its release far outside itself: it ends the press without a click.
                QPointer<QWidget> target = pressed_;
                end();
                if (target) {
                    const QPointF away(-100000, -100000);
                    QMouseEvent outside(QEvent::MouseButtonRelease, away, target->mapToGlobal(away), Qt::LeftButton,
                                        Qt::NoButton, e->modifiers());
                    releasing_ = true;
                    QCoreApplication::sendEvent(target, &outside);
                    releasing_ = false;
                }
                return true;
            }
            end();
            break;
        }
        case QEvent::MouseButtonDblClick:
            // A second tap starts no hold of its own.
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace screens
