#pragma once
// A file opened for reading only and shared, read at any offset: the page store's calls of
// the operating system. Every read names its own offset, so threads reading one file share
// no position and wait on no lock. On Windows it is shared for delete too, so that a new
// catalogue can be renamed over it while it is open.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace jet {

class ReadOnlyFile {
public:
    // Null when `file` does not open for reading, or names a folder.
    static std::unique_ptr<ReadOnlyFile> open(const std::filesystem::path& file);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // As it was when opened.
    std::uint64_t size() const { return size_; }
    // Reads `count` bytes at `offset`; false when the file ends before them or a read fails.
    bool readAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) const;

private:
    ReadOnlyFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}

    std::intptr_t handle_;  // a HANDLE on Windows, a descriptor elsewhere
    std::uint64_t size_;
};

}  // namespace jet
