#include "Watchdog.h"

#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdint>

#ifdef VESTOGRAD_HAVE_SYSTEMD

#include <systemd/sd-daemon.h>

namespace app {
namespace {

void notify(const char* state) { sd_notify(0, state); }

// The period the service manager asks pings in, in microseconds; 0 when it asks for none.
std::uint64_t watchdogPeriodUs() {
    std::uint64_t usec = 0;
    return sd_watchdog_enabled(0, &usec) > 0 ? usec : 0;
}

}  // namespace
}  // namespace app

#else

namespace app {
namespace {

void notify(const char*) {}
std::uint64_t watchdogPeriodUs() { return 0; }

}  // namespace
}  // namespace app

#endif

namespace app {

Watchdog::Watchdog(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [] { notify("WATCHDOG=1"); });
    // Twice in each period, as the service manager advises, and on the event loop's thread only:
    // a loop that hangs stops the pings.
    if (const std::uint64_t usec = watchdogPeriodUs(); usec > 0)
        timer_->setInterval(int(std::clamp<std::uint64_t>(usec / 2000, 1, INT_MAX)));
}

Watchdog::~Watchdog() { notify("STOPPING=1"); }

void Watchdog::ready() {
    notify("READY=1");
    if (timer_->interval() > 0) {
        notify("WATCHDOG=1");
        timer_->start();
    }
}

int Watchdog::intervalMs() const { return timer_->interval(); }

}  // namespace app
