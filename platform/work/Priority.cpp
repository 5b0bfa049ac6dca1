#include "Priority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace work::detail {

void lowerThisThread() noexcept {
#ifdef __linux__
    // A Linux thread has a niceness of its own, named by its thread id. Nothing is lost if it fails.
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
#endif
}

}  // namespace work::detail
