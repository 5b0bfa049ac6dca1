#include "Shapes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "HighContrast.h"
#include "platform/text/WholeLines.h"

namespace scene {

void drawFitted(QPainter& painter, const QPixmap& picture, const QRectF& box) {
    if (picture.isNull() || box.isEmpty())
        return;
    QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

namespace {

const QColor shapeFill(0xE0, 0xE0, 0xE0);

void drawBorder(QPainter& p, const QRect& r) {
    // The painter's own scale: a widget rendered into a picture has the picture's, not its screen's.
    const qreal ratio = p.deviceTransform().m22();
    // On the dark ground of high contrast a black border would vanish.
    const QColor colour = highContrast() ? contrastColours().text : QColor(Qt::black);
    if (ratio == 1) {
        p.setPen(colour);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // Scaled, a one-pixel line on the item's edge lies half outside it and is lost, or leaves
    // the outermost device pixels bare: filled strips inside the edge, in whole device pixels
    // (one more than the scale's whole part where it is fractional), always cover them.
    const int t = int(ratio == std::floor(ratio) ? ratio : std::floor(ratio) + 1);
    const int w = int(std::lround(r.width() * ratio)), h = int(std::lround(r.height() * ratio));
    const QPoint at(int(std::lround(r.left() * ratio)), int(std::lround(r.top() * ratio)));
    p.save();
    p.scale(1 / ratio, 1 / ratio);
    // Each strip reaches a pixel past the edge, where the item's clip ends it: the rasteriser
    // may place an aliased fill half a pixel off, and the outermost row must stay covered.
    p.fillRect(QRect(at + QPoint(0, -1), QSize(w, t + 1)), colour);
    p.fillRect(QRect(at + QPoint(0, h - t), QSize(w, t + 1)), colour);
    p.fillRect(QRect(at + QPoint(-1, 0), QSize(t + 1, h)), colour);
    p.fillRect(QRect(at + QPoint(w - t, 0), QSize(t + 1, h)), colour);
    p.restore();
}

}  // namespace

void Rectangle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), highContrast() ? contrastColours().ground : shapeFill);
    drawBorder(p, rect());
}

void Image::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void Image::setFramed(bool on) {
    framed_ = on;
    update();
}

void Image::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (framed_)
        p.fillRect(rect(), shapeFill);
    drawFitted(p, picture_, QRectF(rect()));
    if (framed_)
        drawBorder(p, rect());
}

Text::Text(QWidget* parent) : Item(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Text::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    update();
}

void Text::setFontPixelSize(int px, bool bold) {
    QFont f = font();
    f.setPixelSize(px);
    f.setBold(bold);
    setFont(f);
    update();
}

void Text::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Text::setWordWrap(bool on) {
    wrap_ = on;
    update();
}

void Text::setInkLeading(bool on) {
    inkLeading_ = on;
    update();
}

void Text::setStrip(bool on) {
    strip_ = on;
    update();
}

void Text::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // In high contrast every text stands on the plain ground, a caption over a picture too.
    if (highContrast())
        p.fillRect(rect(), contrastColours().ground);
    else if (strip_)
        p.fillRect(rect(), QColor(255, 255, 255, 170));
    p.setPen(palette().color(QPalette::WindowText));
    lines::drawWholeLines(p, rect(), text_, font(), alignment_, wrap_,
                          inkLeading_ ? lines::Leading::Ink : lines::Leading::Font);
}

Button::Button(QWidget* parent) : Item(parent) { setClickable(true); }

void Button::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    update();
}

void Button::setFontPixelSize(int px) {
    QFont f = font();
    f.setPixelSize(px);
    setFont(f);
    update();
}

void Button::setLit(bool on) {
    lit_ = on;
    update();
}

void Button::setTextAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Button::setIcon(const QPixmap& picture, QPoint place, QSize size) {
    icon_ = picture;
    iconRect_ = QRect(place, size);
    update();
}

void Button::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        down_ = true;
        update();
    }
    Item::mousePressEvent(e);
}

void Button::mouseReleaseEvent(QMouseEvent* e) {
    down_ = false;
    update();
    Item::mouseReleaseEvent(e);
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (highContrast()) {
        const ContrastColours& c = contrastColours();
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
        // Lit, it stands out as the highlight does, in the palette's pair for it.
        p.fillPath(path, lit_ ? palette().color(QPalette::Highlight) : c.ground);
        p.setPen(QPen(down_ || lit_ ? c.accent : c.text, 2));
        p.drawPath(path);
        drawFitted(p, icon_, QRectF(iconRect_));
        p.setPen(palette().color(lit_ ? QPalette::HighlightedText : QPalette::ButtonText));
        p.drawText(textBox(), alignment_ | Qt::AlignVCenter, text_);
        return;
    }
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (down_ || lit_) {
        g.setColorAt(0, QColor(0xC8, 0xC8, 0xC8));
        g.setColorAt(1, QColor(0xE6, 0xE6, 0xE6));
    } else {
        g.setColorAt(0, QColor(0xFD, 0xFD, 0xFD));
        g.setColorAt(1, QColor(0xD6, 0xD6, 0xD6));
    }
    QPainterPath path;
    path.addRoundedRect(r, 3, 3);
    p.fillPath(path, g);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawPath(path);
    drawFitted(p, icon_, QRectF(iconRect_));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(textBox(), alignment_ | Qt::AlignVCenter, text_);
}

QRect Button::textBox() const {
    return alignment_ & Qt::AlignRight ? rect().adjusted(0, 0, -8, 0) : rect().adjusted(8, 0, -8, 0);
}

Scene::Scene(QWidget* parent) : Item(parent) {}

void Scene::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (highContrast()) {
        p.fillRect(rect(), contrastColours().ground);
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xFA, 0xFB, 0xFD));
    g.setColorAt(1, QColor(0xDC, 0xE3, 0xEC));
    p.fillRect(rect(), g);
}

}  // namespace scene
