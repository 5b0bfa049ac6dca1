#pragma once
// The worker unit's one call to the operating system: a thread's share of the processor.

namespace work::detail {

// Lowers the calling thread below the board's thread for good; the process's other threads keep theirs.
void lowerThisThread() noexcept;

}  // namespace work::detail
