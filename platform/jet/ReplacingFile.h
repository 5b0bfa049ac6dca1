#pragma once
// A new file written beside its target under a temporary name and renamed into
// place only when complete: a failure at any point leaves the target as it was.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Bytes.h"

namespace jet {

class ReplacingFile {
public:
    // `naming`, when given, hears the temporary file's name before the file exists, so that
    // whoever must remove it on a signal never misses it.
    explicit ReplacingFile(std::filesystem::path target,
                           const std::function<void(const std::filesystem::path&)>& naming = {});
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();  // removes the temporary file unless committed

    void writeAt(std::uint64_t offset, ByteSpan bytes);
    // Flushes, closes and forces the temporary file to the disk, so it can be read
    // and checked before it takes the target's place. commit() does it when not done.
    void close();
    // Renames over the target.
    void commit();

    const std::filesystem::path& temporary() const { return temp_; }

    // Removes what a killed run left beside `target` under a temporary name.
    static void removeLeftovers(const std::filesystem::path& target) noexcept;

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::ofstream out_;
    bool closed_ = false;
    bool committed_ = false;
};

}  // namespace jet
