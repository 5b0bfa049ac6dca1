#include "Item.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <cmath>

namespace scene {

namespace {
bool tapEndsHover = false;
}

void Item::setTapEndsHover(bool on) { tapEndsHover = on; }

Item::Item(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);  // the scene takes no keyboard focus
}

void Item::setPositionX(qreal x) { setPosition(x, y_); }
void Item::setPositionY(qreal y) { setPosition(x_, y); }

void Item::setPosition(qreal x, qreal y) {
    x_ = x;
    y_ = y;
    move(int(std::lround(x)), int(std::lround(y)));
}

void Item::setBounds(qreal x, qreal y, int w, int h) {
    resize(w, h);
    setPosition(x, y);
}

void Item::click() { emit clicked(); }

QList<Item*> Item::childItems() const { return findChildren<Item*>(QString(), Qt::FindDirectChildrenOnly); }

int Item::indexInParent() const {
    auto* parentItem = qobject_cast<Item*>(parentWidget());
    return parentItem ? int(parentItem->childItems().indexOf(const_cast<Item*>(this))) : -1;
}

void Item::setMouseOver(bool over) {
    if (over == mouseOver_)
        return;
    mouseOver_ = over;
    emit isMouseOverChanged(over);
}

void Item::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setMouseOver(true);
}

void Item::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setMouseOver(false);
}

void Item::hideEvent(QHideEvent* event) {
    // A hidden window gets no leave event; the pointer is no longer over it.
    QWidget::hideEvent(event);
    pressed_ = false;
    setMouseOver(false);
}

void Item::mousePressEvent(QMouseEvent* event) {
    if (clickable_ && event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Item::mouseReleaseEvent(QMouseEvent* event) {
    if (clickable_ && event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            if (tapEndsHover)
                setMouseOver(false);
            click();
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace scene
