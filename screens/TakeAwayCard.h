#pragma once
// "Взять с собой": a details panel's button that shows what the visitor may take to a phone
// (a vCard, or a route's departures as text) as a QR code on a card over the screen. A tap
// closes it, and so does a while without one.

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QTimer;

namespace db {
class DataSource;
}

namespace screens {

// What a card holds: the code's text and a line a visitor reads under the code.
struct TakeAway {
    QString payload;
    QString title;
};

class TakeAwayCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseAfterMs = 30'000;
    // The least a module takes, in the window's own pixels: what scans at arm's length.
    static constexpr int kLeastModulePx = 3;

    // Covers `over` whole and shows itself; it deletes itself once closed.
    TakeAwayCard(TakeAway content, QWidget* over);

    QString payload() const { return content_.payload; }
    QTimer* closeTimer() const { return closeTimer_; }
    // Where the code is drawn, quiet zone included, in the overlay's own pixels; empty when
    // the text is more than a code holds.
    QRect codeRect() const;
    // Device pixels a module.
    int modulePixels() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TakeAway content_;
    QImage code_;
    QTimer* closeTimer_ = nullptr;
};

// The button at `bounds` in the panel, which shows the current row of `source`: each press
// shows what `content` gives at that moment over the panel's window. Without a current row
// there is nothing to take, and the button is off.
QPushButton* makeTakeAwayButton(QWidget* panel, QRect bounds, db::DataSource* source,
                                std::function<TakeAway()> content);

// What the current row of `source` shows in `field` (a schema name); empty without one.
QString currentText(const db::DataSource* source, const char* field);

}  // namespace screens
