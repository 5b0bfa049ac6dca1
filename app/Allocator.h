#pragma once
// How the C library's allocator serves the board.

namespace app {

// The tables are read on several threads into large buffers, some of them passing: each goes
// back to the system when freed, rather than the allocator raising its threshold and keeping
// the space. Does nothing where the C library is not glibc.
void returnLargeBuffersWhenFreed();

}  // namespace app
