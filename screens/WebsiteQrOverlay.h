#pragma once
// The website's address over the main screen, as a QR code with its text, for the
// visitor's phone: a kiosk hands out no browser. A tap closes it, and so does a while
// without one.

#include <QImage>
#include <QWidget>

class QTimer;

namespace screens {

// The address as a QR code, one pixel a module, with the standard quiet zone of four
// modules; null when it cannot be encoded.
QImage encodeQr(const QString& text);

class WebsiteQrOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseAfterMs = 30'000;
    // The dimming around the card; a kiosk's backdrop takes it too, so the whole screen is dimmed.
    static QColor shade();

    // Covers `over` whole and shows itself; it deletes itself once closed.
    WebsiteQrOverlay(const QString& address, QWidget* over);

    QString address() const { return address_; }
    QTimer* closeTimer() const { return closeTimer_; }
    // Where the code is drawn, in the overlay's own pixels.
    QRect codeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString address_;
    QImage code_;
    QTimer* closeTimer_ = nullptr;
};

}  // namespace screens
