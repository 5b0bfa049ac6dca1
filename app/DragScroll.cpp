#include "DragScroll.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QScroller>

namespace app {

void DragScroll::install(QAbstractItemView* view) { view->viewport()->installEventFilter(new DragScroll(view)); }

DragScroll::DragScroll(QAbstractItemView* view) : QObject(view), view_(view) {
    // Made now, so its settings are the platform's for a finger.
    QScroller::scroller(view->viewport());
}

bool DragScroll::eventFilter(QObject* watched, QEvent* event) {
    auto* viewport = static_cast<QWidget*>(watched);
    if (replaying_)
        return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A real touch is the scroller's already; other buttons act as they always did.
            if (mouse->button() != Qt::LeftButton || mouse->source() != Qt::MouseEventNotSynthesized)
                return false;
            QScroller* scroller = QScroller::scroller(viewport);
            // A tap on a list still gliding stops it and picks nothing, as a finger's does.
            if (scroller->state() == QScroller::Scrolling) {
                scroller->stop();
                state_ = State::Idle;
                return true;
            }
            // Qt follows a second press with a double click at the same place: that tap's second half.
            // Alone, it follows a tap already given: the list takes it as it is.
            if (event->type() == QEvent::MouseButtonDblClick) {
                pressWasDoubleClick_ = state_ == State::Pressed;
                return pressWasDoubleClick_;
            }
            state_ = State::Pressed;
            pressedAt_ = mouse->position();
            pressWasDoubleClick_ = false;
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (state_ == State::Idle)
                return false;
            QScroller* scroller = QScroller::scroller(viewport);
            if (state_ == State::Pressed) {
                if ((mouse->position() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
                    return true;
                state_ = State::Dragging;
                scroller->handleInput(QScroller::InputPress, pressedAt_, mouse->timestamp());
            }
            scroller->handleInput(QScroller::InputMove, mouse->position(), mouse->timestamp());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || state_ == State::Idle)
                return false;
            const State was = std::exchange(state_, State::Idle);
            if (was == State::Dragging)
                QScroller::scroller(viewport)->handleInput(QScroller::InputRelease, mouse->position(),
                                                           mouse->timestamp());
            else
                replayTap(viewport, pressedAt_, pressWasDoubleClick_);
            return true;
        }
        default:
            return false;
    }
}

void DragScroll::replayTap(QWidget* viewport, QPointF at, bool doubleClick) {
    replaying_ = true;
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    replaying_ = false;
}

}  // namespace app
