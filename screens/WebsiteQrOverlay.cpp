#include "WebsiteQrOverlay.h"

#include <qrencode.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <memory>

#include "platform/text/Font.h"

namespace screens {

namespace {

constexpr int kQuietZone = 4;
const QColor kShade(0, 0, 0, 170);
constexpr int kCard = 20;  // the card's margin around what it holds
constexpr int kTextPx = 16;

QFont textFont(bool bold) { return typeface::board(kTextPx, bold); }

QString caption() {
    return QCoreApplication::translate("screens::WebsiteQrOverlay", "Наш сайт: наведите камеру телефона на код");
}

}  // namespace

QColor WebsiteQrOverlay::shade() { return kShade; }

QImage encodeQr(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // 8-bit mode keeps the bytes exactly as written; case-insensitive would upper-case a path.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        QRcode_free);
    if (!code)
        return {};
    const int side = code->width + 2 * kQuietZone;
    QImage image(side, side, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                image.setPixel(x + kQuietZone, y + kQuietZone, 1);
    return image;
}

WebsiteQrOverlay::WebsiteQrOverlay(const QString& address, QWidget* over)
    : QWidget(over), address_(address), code_(encodeQr(address)) {
    setObjectName(QStringLiteral("WebsiteQrOverlay"));
    // Painted, so said again for a screen reader.
    setAccessibleName(caption());
    setAccessibleDescription(address_);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setGeometry(over->rect());
    over->installEventFilter(this);
    closeTimer_ = new QTimer(this);
    closeTimer_->setSingleShot(true);
    closeTimer_->setInterval(kCloseAfterMs);
    connect(closeTimer_, &QTimer::timeout, this, &QWidget::close);
    closeTimer_->start();
    show();
    raise();
}

QRect WebsiteQrOverlay::codeRect() const {
    // Whole pixels a module at the device's scale, so no module is smeared over two.
    const qreal ratio = devicePixelRatioF();
    const int modules = code_.isNull() ? 0 : code_.width();
    const int target = std::min(width(), height()) * 55 / 100;
    int perModule = modules ? std::max(1, int(target * ratio) / modules) : 0;
    const int side = int(modules * perModule / ratio);
    return QRect((width() - side) / 2, (height() - side) / 2 - kTextPx, side, side);
}

void WebsiteQrOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kShade);
    const QRect code = codeRect();
    const QFontMetrics bold(textFont(true));
    const QFontMetrics plain(textFont(false));
    const int textWidth =
        std::max({bold.horizontalAdvance(caption()), plain.horizontalAdvance(address_), code.width()});
    const QRect captionRect(code.center().x() - textWidth / 2, code.top() - kCard / 2 - bold.height(), textWidth,
                            bold.height());
    const QRect addressRect(code.center().x() - textWidth / 2, code.bottom() + kCard / 2, textWidth, plain.height());
    QRect card = captionRect.united(addressRect).united(code).adjusted(-kCard, -kCard, kCard, kCard);
    p.fillRect(card, Qt::white);
    if (!code_.isNull()) {
        // Nearest neighbour: the modules stay sharp at any scale.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(code, code_);
    }
    p.setPen(Qt::black);
    p.setFont(textFont(true));
    p.drawText(captionRect, Qt::AlignCenter, caption());
    p.setFont(textFont(false));
    p.drawText(addressRect, Qt::AlignCenter | Qt::TextSingleLine, address_);
}

void WebsiteQrOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

bool WebsiteQrOverlay::event(QEvent* event) {
    if (event->type() == QEvent::TouchBegin) {
        event->accept();
        close();
        return true;
    }
    return QWidget::event(event);
}

bool WebsiteQrOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Follows the screen's size and goes when the screen is left.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::Hide)
            close();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace screens
