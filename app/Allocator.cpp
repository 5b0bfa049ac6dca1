#include "Allocator.h"

// The tuning is glibc's own, not the operating system's: its guard is the C library. The
// compiler does not define __GLIBC__; the C library's headers do, so one comes first.
#include <cstdlib>

#ifdef __GLIBC__

#include <malloc.h>

namespace app {

void returnLargeBuffersWhenFreed() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

}  // namespace app

#else

namespace app {

void returnLargeBuffersWhenFreed() {}

}  // namespace app

#endif
