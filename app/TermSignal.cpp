#include "TermSignal.h"

#include <QCoreApplication>
#include <atomic>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#endif

namespace app {

namespace {

std::atomic<bool> termReceived{false};

#ifdef Q_OS_UNIX
// The handler only writes a byte; the event loop reads it and does the rest.
int wakeFds[2] = {-1, -1};

void onTerm(int) {
    termReceived = true;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[0], &byte, 1);
    errno = saved;
}
#endif

}  // namespace

void TermSignal::catchEarly() {
#ifdef Q_OS_UNIX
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
#endif
}

bool TermSignal::received() { return termReceived; }

TermSignal::TermSignal(QObject* parent) : QObject(parent) {
    auto stop = [this] {
        emit terminated();
        QCoreApplication::exit(0);
    };
#ifdef Q_OS_UNIX
    catchEarly();
    if (wakeFds[1] < 0)
        return;
    auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [stop] {
        char bytes[16];
        while (::read(wakeFds[1], bytes, sizeof bytes) > 0) {
        }
        stop();
    });
    // One that came before the event loop could listen waits in the pair and is taken as it starts.
#else
    (void)stop;
#endif
}

}  // namespace app
