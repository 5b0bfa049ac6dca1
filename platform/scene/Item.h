#pragma once
// Base of every vector-scene item: a widget with a float position in its parent,
// a mouse-over state that triggers can watch, and a click.

#include <QWidget>

namespace scene {

class Item : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal positionX READ positionX WRITE setPositionX)
    Q_PROPERTY(qreal positionY READ positionY WRITE setPositionY)
    Q_PROPERTY(bool isMouseOver READ isMouseOver NOTIFY isMouseOverChanged)

public:
    explicit Item(QWidget* parent = nullptr);

    qreal positionX() const { return x_; }
    qreal positionY() const { return y_; }
    void setPositionX(qreal x);
    void setPositionY(qreal y);
    void setPosition(qreal x, qreal y);
    // Place and size in the parent, as a design gives them.
    void setBounds(qreal x, qreal y, int w, int h);

    bool isMouseOver() const { return mouseOver_; }
    // Where a touch screen presents itself as a mouse its pointer stays where the finger
    // lifted: with this on, a tap ends the pointer's being over the item it clicked.
    static void setTapEndsHover(bool on);

    // An item that reacts to clicks: accessible as a button with a press action.
    bool isClickable() const { return clickable_; }
    void setClickable(bool on) { clickable_ = on; }
    // Runs what a click runs; also the accessible press action.
    void click();

    // Items of this item in their stored order, and this item's index among its siblings.
    QList<Item*> childItems() const;
    int indexInParent() const;

signals:
    void clicked();
    void isMouseOverChanged(bool over);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setMouseOver(bool over);

    qreal x_ = 0;
    qreal y_ = 0;
    bool mouseOver_ = false;
    bool pressed_ = false;
    bool clickable_ = false;
};

}  // namespace scene
