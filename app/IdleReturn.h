#pragma once
// Watches the whole application for a visitor's input and, once none has come for
// the set time while the visitor is away from the main screen, sends the board back.

#include <QObject>
#include <functional>

class QTimer;

namespace app {

class IdleReturn : public QObject {
    Q_OBJECT
public:
    // Milliseconds from any fixed start; never goes back.
    using Clock = std::function<qint64()>;
    static Clock steadyClock();

    struct Hooks {
        std::function<bool()> away;  // a screen other than the main one alone is showing
        std::function<void()> goBack;
    };
    IdleReturn(Hooks hooks, QObject* parent);

    // Arms the watch for `seconds` on `clock`, counting from now; 0 disarms it.
    void setLimit(int seconds, Clock clock = steadyClock());
    int limitSeconds() const { return seconds_; }

    // The periodic look at the clock, once a second while armed.
    void tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Hooks hooks_;
    Clock clock_;
    int seconds_ = 0;
    qint64 lastInput_ = 0;
    QTimer* timer_ = nullptr;
};

}  // namespace app
