#pragma once
// Where the pages come from: the file, opened read-only and shared, or a buffer
// in memory. Encoded databases are decoded page by page as they are read.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "HeaderPage.h"

namespace jet {

using Page = std::array<std::uint8_t, kPageSize>;

class PageStore {
public:
    static std::unique_ptr<PageStore> openFile(const std::filesystem::path& file);
    static std::unique_ptr<PageStore> fromBytes(std::vector<std::uint8_t> bytes);
    virtual ~PageStore() = default;

    std::uint32_t pageCount() const { return pageCount_; }
    std::uint64_t byteSize() const { return byteSize_; }
    void setEncodingKey(std::uint32_t key) { key_ = key; }

    // Page 0 exactly as stored (its own masks are HeaderPage's business).
    void readRaw(std::uint32_t number, Page& out) const;
    // A page decoded. Throws Corrupt for a page past the end of the file.
    void read(std::uint32_t number, Page& out) const;

protected:
    explicit PageStore(std::uint64_t byteSize)
        : pageCount_(static_cast<std::uint32_t>(std::min<std::uint64_t>(byteSize / kPageSize, UINT32_MAX))),
          byteSize_(byteSize) {}
    virtual void load(std::uint32_t number, std::uint8_t* out) const = 0;

private:
    std::uint32_t pageCount_;
    std::uint64_t byteSize_;
    std::uint32_t key_ = 0;
};

}  // namespace jet
