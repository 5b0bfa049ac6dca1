#pragma once
// A list that scrolls under a dragged mouse as under a finger, for touch screens that present
// themselves as a mouse. QScroller does the scrolling; the taps are this filter's own, since
// the flick gesture replays a held press at the wrong place on a scaled screen.

#include <QObject>
#include <QPoint>

class QAbstractItemView;
class QMouseEvent;

namespace app {

class DragScroll : public QObject {
public:
    // Filters `view`'s viewport; goes with the view.
    static void install(QAbstractItemView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DragScroll(QAbstractItemView* view);
    // A press held back until it is known to be a tap, then given to the list as it came.
    void replayTap(QWidget* viewport, QPointF at, bool doubleClick);

    QAbstractItemView* view_;
    enum class State { Idle, Pressed, Dragging } state_ = State::Idle;
    QPointF pressedAt_;
    bool pressWasDoubleClick_ = false;
    bool replaying_ = false;
};

}  // namespace app
