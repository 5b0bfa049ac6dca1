#pragma once
// What a piece of code writes to the process's standard error, caught at the
// descriptor so fprintf, qWarning and the like are all seen.

#include <cstdio>
#include <functional>
#include <string>

#ifdef _WIN32
#include <io.h>
#define VESTOGRAD_DUP _dup
#define VESTOGRAD_DUP2 _dup2
#define VESTOGRAD_CLOSE _close
#define VESTOGRAD_FILENO _fileno
#else
#include <unistd.h>
#define VESTOGRAD_DUP dup
#define VESTOGRAD_DUP2 dup2
#define VESTOGRAD_CLOSE close
#define VESTOGRAD_FILENO fileno
#endif

namespace fixture {

inline std::string standardErrorOf(const std::function<void()>& run) {
    std::fflush(stderr);
    std::FILE* sink = std::tmpfile();
    const int saved = VESTOGRAD_DUP(2);
    VESTOGRAD_DUP2(VESTOGRAD_FILENO(sink), 2);
    auto restore = [&] {
        std::fflush(stderr);
        VESTOGRAD_DUP2(saved, 2);
        VESTOGRAD_CLOSE(saved);
    };
    try {
        run();
    } catch (...) {
        restore();
        std::fclose(sink);
        throw;
    }
    restore();
    std::string text;
    std::rewind(sink);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink)) > 0;)
        text.append(buffer, n);
    std::fclose(sink);
    return text;
}

}  // namespace fixture
