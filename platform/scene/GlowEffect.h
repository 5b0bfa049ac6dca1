#pragma once
// A soft halo of one colour around an item's painted outline, and the trigger
// that switches it with a state of the item.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "Item.h"

namespace scene {

class Halo;

class GlowEffect : public QObject {
    Q_OBJECT
public:
    GlowEffect(Item* owner, QColor colour, qreal softness, qreal opacity);
    ~GlowEffect() override;

    QColor colour() const { return colour_; }
    qreal softness() const { return softness_; }
    qreal opacity() const { return opacity_; }
    // Blur radius and how far the halo reaches past the item's edges.
    int blurRadius() const;
    int extent() const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);

    // The halo as drawn for the owner's current look (for tests and the halo widget), in device
    // pixels at `ratio` device pixels a pixel; 0: the owner's own.
    QImage renderHalo(qreal ratio = 0) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void watchAncestors();

    Item* owner_;
    QColor colour_;
    qreal softness_;
    qreal opacity_;
    bool enabled_ = false;
    QPointer<Halo> halo_;
    QList<QPointer<QWidget>> watched_;
};

// Switches an effect with a state of its owner: whenever the owner emits `changed`,
// the effect is enabled exactly when `state` now holds.
class Trigger : public QObject {
    Q_OBJECT
public:
    using State = std::function<bool(const Item&)>;

    template <typename... Args>
    Trigger(Item* owner, GlowEffect* effect, void (Item::*changed)(Args...), State state)
        : Trigger(owner, effect, std::move(state)) {
        connect(owner, changed, this, &Trigger::evaluate);
        evaluate();
    }

    void evaluate();

private:
    Trigger(Item* owner, GlowEffect* effect, State state);

    Item* owner_;
    GlowEffect* effect_;
    State state_;
};

}  // namespace scene
