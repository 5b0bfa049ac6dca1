#pragma once
// A soft halo of one colour around an item's painted outline, and the trigger
// that switches it with a property of the item.

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace scene {

class Item;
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

    // The halo as drawn for the owner's current look (for tests and the halo widget).
    QImage renderHalo() const;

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

// Written as "Property=value": whenever that property of the owner changes, the
// effect is enabled exactly when the property now has that value.
class Trigger : public QObject {
    Q_OBJECT
public:
    Trigger(Item* owner, GlowEffect* effect, const QString& condition);

public slots:
    void evaluate();

private:
    Item* owner_;
    GlowEffect* effect_;
    QByteArray property_;
    QString value_;
};

}  // namespace scene
