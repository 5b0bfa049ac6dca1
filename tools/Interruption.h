#pragma once
// Ctrl-C or a SIGTERM in the middle of a build: the file being written goes,
// the old catalogue stays, and the tool ends as the signal would have ended it.

#include <filesystem>

namespace fbase {

// Installs the handlers for the life of the object (one at a time).
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // The file a signal removes; empty: none.
    void removeOnSignal(const std::filesystem::path& file);
};

}  // namespace fbase
