#pragma once
// Tells the service manager the board is up, and keeps telling it from the event loop
// while the loop runs, so a hung board is restarted. Without libsystemd at build time,
// or outside a unit that asks for it, it does nothing.

#include <QObject>

class QTimer;

namespace app {

class Watchdog : public QObject {
    Q_OBJECT
public:
    explicit Watchdog(QObject* parent);
    ~Watchdog() override;

    // Start-up is over: the first screen is shown.
    void ready();
    // The ping's interval in milliseconds; 0 when the service manager asked for none.
    int intervalMs() const;

private:
    QTimer* timer_ = nullptr;
};

}  // namespace app
