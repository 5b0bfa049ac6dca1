#include "Terminal.h"

#ifdef _WIN32

#include <io.h>

namespace fbase {
bool standardErrorIsTerminal() { return _isatty(2) != 0; }
}  // namespace fbase

#else

#include <unistd.h>

namespace fbase {
bool standardErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }
}  // namespace fbase

#endif

namespace fbase {

std::string countOf(std::size_t n, const char* one, const char* few, const char* many) {
    const std::size_t tens = n % 100, units = n % 10;
    const char* noun = tens >= 11 && tens <= 14 ? many : units == 1 ? one : units >= 2 && units <= 4 ? few : many;
    return std::to_string(n) + " " + noun;
}

void Progress::show(const std::string& line) {
    if (!shown_)
        return;
    out_ << "\r" << line << "\x1b[K" << std::flush;
    dirty_ = true;
}

void Progress::clear() {
    if (!dirty_)
        return;
    out_ << "\r\x1b[K" << std::flush;
    dirty_ = false;
}

}  // namespace fbase
