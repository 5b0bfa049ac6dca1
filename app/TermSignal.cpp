#include "TermSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>

namespace app {
namespace {
std::atomic<bool> termReceived{false};
}  // namespace
}  // namespace app

#ifdef _WIN32

namespace app {
namespace {

// No SIGTERM to take: the operator's stop does not come as a signal.
void catchTerm() {}
int wakeReadEnd() { return -1; }
void drainWake() {}

}  // namespace
}  // namespace app

#else

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace app {
namespace {

// The handler only writes a byte; the event loop reads it and does the rest.
int wakeFds[2] = {-1, -1};

void onTerm(int) {
    termReceived = true;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[0], &byte, 1);
    errno = saved;
}

void catchTerm() {
    if (wakeFds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTerm;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and waits go on: the stop is taken by the event loop.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

// The end the event loop listens on; -1 when there is none.
int wakeReadEnd() { return wakeFds[1]; }

void drainWake() {
    char bytes[16];
    while (::read(wakeFds[1], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace
}  // namespace app

#endif

namespace app {

void TermSignal::catchEarly() { catchTerm(); }

bool TermSignal::received() { return termReceived; }

TermSignal::TermSignal(QObject* parent) : QObject(parent) {
    catchEarly();
    const int wake = wakeReadEnd();
    if (wake < 0)
        return;
    auto* notifier = new QSocketNotifier(wake, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        drainWake();
        emit terminated();
        QCoreApplication::exit(0);
    });
    // One that came before the event loop could listen waits in the pair and is taken as it starts.
}

}  // namespace app
