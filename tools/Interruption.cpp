#include "Interruption.h"

#ifdef _WIN32

namespace fbase {

// The console's Ctrl-C ends the process at once; what it leaves is swept as a leftover.
Interruption::Interruption() = default;
Interruption::~Interruption() = default;
void Interruption::removeOnSignal(const std::filesystem::path&) {}

}  // namespace fbase

#else

#include <limits.h>
#include <signal.h>
#include <unistd.h>
#include <csignal>
#include <cstring>

namespace fbase {

namespace {

// Read by the handler, which may only call async-signal-safe functions.
char pending[PATH_MAX + 1];
volatile sig_atomic_t havePending = 0;
struct sigaction previous[2];
constexpr int kSignals[2] = {SIGINT, SIGTERM};

void onSignal(int signal) {
    if (havePending)
        ::unlink(pending);
    // Ended by the signal, as the shell and a supervisor expect to see it.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// The handler never sees the name half copied.
class Blocked {
public:
    Blocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kSignals)
            sigaddset(&set, s);
        ::sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~Blocked() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

}  // namespace

Interruption::Interruption() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaddset(&action.sa_mask, s);
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSignals[i], &action, &previous[i]);
}

Interruption::~Interruption() {
    removeOnSignal({});
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
}

void Interruption::removeOnSignal(const std::filesystem::path& file) {
    Blocked blocked;
    const std::string name = file.native();
    havePending = 0;
    if (name.empty() || name.size() > PATH_MAX)
        return;
    std::memcpy(pending, name.c_str(), name.size() + 1);
    havePending = 1;
}

}  // namespace fbase

#endif
