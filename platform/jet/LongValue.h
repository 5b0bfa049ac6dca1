#pragma once
// Memo and OLE values: a 12-byte header in the row (length with two flag bits,
// a row pointer), the data inline after it, in one row of an LVAL page, or in
// a chain of LVAL rows each starting with the pointer to the next.

#include <atomic>
#include <cstdint>
#include <vector>

#include "Bytes.h"
#include "DataPage.h"
#include "PageStore.h"

namespace jet {

inline constexpr std::size_t kLongValueHeader = 12;
inline constexpr std::uint32_t kLongValueInline = 0x80000000;
inline constexpr std::uint32_t kLongValueSinglePage = 0x40000000;
inline constexpr std::uint32_t kLongValueFlags = 0xC0000000;
inline constexpr std::size_t kMaxInlineLongValue = 64;
inline constexpr std::size_t kMaxLongValueRow = 4076;  // a whole LVAL page's one row

// What one table scan may read: each stored byte belongs to one value in a
// sound file, so more than the file holds means cells share storage (a
// hostile file multiplying itself).
class ReadBudget {
public:
    explicit ReadBudget(std::uint64_t bytes) : own_(bytes), left_(&own_) {}
    // One budget for the whole table, whose ranges of pages other threads read at the same time.
    explicit ReadBudget(std::atomic<std::uint64_t>& shared) : left_(&shared) {}
    ReadBudget(const ReadBudget&) = delete;
    ReadBudget& operator=(const ReadBudget&) = delete;
    void take(std::size_t n) {
        std::uint64_t left = left_->load(std::memory_order_relaxed);
        do {
            if (n > left)
                throwCorrupt("значения таблицы занимают больше, чем сам файл");
        } while (!left_->compare_exchange_weak(left, left - n, std::memory_order_relaxed));
    }

private:
    std::atomic<std::uint64_t> own_{0};
    std::atomic<std::uint64_t>* left_;
};

// The stored bytes of a memo or OLE cell. Throws Corrupt for lengths the
// file cannot hold, chains that loop or end early.
std::vector<std::uint8_t> readLongValue(ByteSpan cell, const PageStore& store, ReadBudget& budget);

}  // namespace jet
