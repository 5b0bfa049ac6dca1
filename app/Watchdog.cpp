#include "Watchdog.h"

#include <QTimer>
#include <algorithm>
#include <climits>

#ifdef VESTOGRAD_HAVE_SYSTEMD
#include <systemd/sd-daemon.h>
#endif

namespace app {

namespace {

void notify([[maybe_unused]] const char* state) {
#ifdef VESTOGRAD_HAVE_SYSTEMD
    sd_notify(0, state);
#endif
}

}  // namespace

Watchdog::Watchdog(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [] { notify("WATCHDOG=1"); });
#ifdef VESTOGRAD_HAVE_SYSTEMD
    uint64_t usec = 0;
    if (sd_watchdog_enabled(0, &usec) > 0 && usec > 0) {
        // Twice in each period, as the service manager advises, and on the event loop's thread only:
        // a loop that hangs stops the pings.
        timer_->setInterval(int(std::clamp<uint64_t>(usec / 2000, 1, INT_MAX)));
    }
#endif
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
