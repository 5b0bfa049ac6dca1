#include "Animation.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

#include "Item.h"

namespace scene {

QByteArray propertyForPath(const QString& path) {
    QString name = path;
    name.remove('.');
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    return name.toLatin1();
}

namespace {

QEasingCurve curveFor(Interpolation interpolation, AnimationType type) {
    switch (interpolation) {
        case Interpolation::Linear:
            return QEasingCurve::Linear;
        case Interpolation::Quadratic:
            return type == AnimationType::In    ? QEasingCurve::InQuad
                   : type == AnimationType::Out ? QEasingCurve::OutQuad
                                                : QEasingCurve::InOutQuad;
        case Interpolation::Cubic:
            return type == AnimationType::In    ? QEasingCurve::InCubic
                   : type == AnimationType::Out ? QEasingCurve::OutCubic
                                                : QEasingCurve::InOutCubic;
    }
    return QEasingCurve::Linear;
}

}  // namespace

QPropertyAnimation* animateFloat(Item* item, const QString& path, qreal target, qreal seconds,
                                 Interpolation interpolation, AnimationType type) {
    auto* animation = new QPropertyAnimation(item, propertyForPath(path), item);
    animation->setDuration(int(seconds * 1000));
    animation->setEndValue(target);  // no start value: it starts from the current one
    animation->setEasingCurve(curveFor(interpolation, type));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

}  // namespace scene
