#include "Priority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>

namespace work::detail {

void lowerThisThread() noexcept {
    // A Linux thread has a niceness of its own, named by its thread id. Nothing is lost if it fails.
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
}

}  // namespace work::detail

#else

namespace work::detail {

// Elsewhere the worker keeps its priority: the board's thread still gets its turn.
void lowerThisThread() noexcept {}

}  // namespace work::detail

#endif
