#pragma once
// The loupe of the low-vision mode: a finger (or the mouse button) held still anywhere
// shows what lies under it two and a half times larger, and the view follows the finger
// until it is lifted. A hold that brought the loupe up clicks nothing.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace screens {

// The magnified view, over the window it magnifies; it takes no input.
class LoupeView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kZoom = 2.5;
    static constexpr QSize kSize{300, 190};

    // `snapshot`: the window as it was when the hold began.
    LoupeView(QWidget* window, const QPixmap& snapshot);
    // Centres the view on `at`, in the window's pixels, and stands it above the finger.
    void follow(QPoint at);
    QPoint focus() const { return focus_; }
    // The part of the window it shows, in the window's pixels.
    QRectF source() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap snapshot_;
    QPoint focus_;
};

class Loupe : public QObject {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 600;

    // Watches every press of the program while it lives.
    explicit Loupe(QObject* parent);
    ~Loupe() override;

    LoupeView* view() const { return view_; }
    QTimer* holdTimer() const { return holdTimer_; }
    // What the hold timer runs: the view comes up under the finger.
    void holdElapsed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end();

    QTimer* holdTimer_ = nullptr;
    QPointer<QWidget> pressed_;  // the control the held press went to
    QPoint pressedAt_;           // in global pixels
    QPointer<LoupeView> view_;
    bool releasing_ = false;
};

}  // namespace screens
