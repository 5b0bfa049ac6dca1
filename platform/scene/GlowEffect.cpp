#include "GlowEffect.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace scene {

namespace {

// Separable running max (dilate) or mean (blur) over one alpha plane.
void pass(std::vector<float>& a, int w, int h, int radius, bool horizontal, bool maximum) {
    if (radius <= 0)
        return;
    std::vector<float> out(a.size());
    int lines = horizontal ? h : w;
    int len = horizontal ? w : h;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& { return horizontal ? a[l * w + i] : a[i * w + l]; };
        auto put = [&](int i) -> float& { return horizontal ? out[l * w + i] : out[i * w + l]; };
        for (int i = 0; i < len; ++i) {
            float acc = 0;
            for (int k = std::max(0, i - radius); k <= std::min(len - 1, i + radius); ++k)
                acc = maximum ? std::max(acc, at(k)) : acc + at(k);
            put(i) = maximum ? acc : acc / float(2 * radius + 1);
        }
    }
    a.swap(out);
}

}  // namespace

// The widget that shows the halo in the scene root, under the glowing item.
class Halo : public QWidget {
public:
    explicit Halo(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void setImage(const QImage& image) {
        image_ = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

GlowEffect::GlowEffect(Item* owner, QColor colour, qreal softness, qreal opacity)
    : QObject(owner), owner_(owner), colour_(colour), softness_(softness), opacity_(opacity) {}

GlowEffect::~GlowEffect() {
    if (halo_)
        halo_->deleteLater();
}

int GlowEffect::blurRadius() const { return int(std::lround(softness_ * 22.5)); }
int GlowEffect::extent() const { return blurRadius() + 4; }

void GlowEffect::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on) {
        watchAncestors();
        place();
    } else if (halo_) {
        halo_->hide();
    }
}

QImage GlowEffect::renderHalo(qreal ratio) const {
    // In device pixels, so a scaled screen's halo is as fine as its display.
    if (ratio <= 0)
        ratio = owner_->devicePixelRatioF();
    const int e = int(std::lround(extent() * ratio));
    const int blur = int(std::lround(blurRadius() * ratio));
    QImage look(owner_->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    look.setDevicePixelRatio(ratio);
    look.fill(Qt::transparent);
    owner_->render(&look, {}, {}, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    look = look.convertToFormat(QImage::Format_ARGB32);
    const int w = look.width() + 2 * e;
    const int h = look.height() + 2 * e;
    std::vector<float> alpha(size_t(w) * size_t(h), 0.f);
    for (int y = 0; y < look.height() && y + e < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(look.constScanLine(y));
        for (int x = 0; x < look.width() && x + e < w; ++x)
            alpha[size_t(y + e) * w + x + e] = qAlpha(line[x]) / 255.f;
    }
    const int spread = e - blur;
    pass(alpha, w, h, spread, true, true);
    pass(alpha, w, h, spread, false, true);
    // Three box passes approximate a Gaussian of the blur radius.
    const int box = std::max(1, blur / 3);
    for (int i = 0; i < 3; ++i) {
        pass(alpha, w, h, box, true, false);
        pass(alpha, w, h, box, false, false);
    }
    QImage halo(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(halo.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = int(std::lround(alpha[size_t(y) * w + x] * opacity_ * colour_.alphaF() * 255));
            line[x] = qPremultiply(qRgba(colour_.red(), colour_.green(), colour_.blue(), a));
        }
    }
    halo.setDevicePixelRatio(ratio);
    return halo;
}

void GlowEffect::watchAncestors() {
    for (auto& w : watched_)
        if (w)
            w->removeEventFilter(this);
    watched_.clear();
    for (QWidget* w = owner_; w && !w->isWindow(); w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_.append(w);
    }
}

void GlowEffect::place() {
    if (!enabled_)
        return;
    // The halo lives in the outermost scene item so that no band or layout clips it,
    // stacked under the branch that holds the owner.
    QWidget* top = owner_;
    QWidget* root = owner_->parentWidget();
    while (root && qobject_cast<Item*>(root->parentWidget())) {
        top = root;
        root = root->parentWidget();
    }
    if (!root)
        return;
    if (!halo_ || halo_->parentWidget() != root) {
        delete halo_;
        halo_ = new Halo(root);
    }
    const int e = extent();
    QPoint at = owner_->mapTo(root, QPoint(0, 0)) - QPoint(e, e);
    halo_->setGeometry(QRect(at, owner_->size() + QSize(2 * e, 2 * e)));
    halo_->setImage(renderHalo());
    halo_->stackUnder(top);
    halo_->setVisible(owner_->isVisible());
}

bool GlowEffect::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        case QEvent::Hide:
            if (halo_ && watched == owner_)
                halo_->hide();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

Trigger::Trigger(Item* owner, GlowEffect* effect, State state)
    : QObject(effect), owner_(owner), effect_(effect), state_(std::move(state)) {}

void Trigger::evaluate() { effect_->setEnabled(state_ && state_(*owner_)); }

}  // namespace scene
