#pragma once
// Data pages (type 1): a 14-byte header, then the row offset table; rows are
// stored from the end of the page towards the table. Usage maps and long
// values live on pages of the same form.

#include <cstdint>
#include <optional>

#include "Bytes.h"
#include "PageStore.h"

namespace jet {

inline constexpr std::uint8_t kPageData = 0x01;
inline constexpr std::uint8_t kPageTableDef = 0x02;
inline constexpr std::uint8_t kPageUsageMap = 0x05;
inline constexpr std::size_t kDataHeaderSize = 14;
inline constexpr std::size_t kRowCountOffset = 12;
inline constexpr std::uint16_t kRowDeleted = 0x8000;
inline constexpr std::uint16_t kRowOverflow = 0x4000;
inline constexpr std::uint16_t kRowOffsetMask = 0x1FFF;

struct RowSlot {
    ByteSpan bytes;  // the row, bounds checked against the page
    bool deleted = false;
    bool overflow = false;  // the row holds a pointer to where it moved
};

std::uint16_t rowCount(ByteSpan page);
// Row `row` of a data page. Throws Corrupt when its offsets do not make sense.
RowSlot rowSlot(ByteSpan page, unsigned row);

// A row pointer as stored: page number in the upper 24 bits, row number in the low 8.
struct RowPointer {
    std::uint32_t page = 0;
    std::uint8_t row = 0;
    static RowPointer from(std::uint32_t v) { return {v >> 8, static_cast<std::uint8_t>(v & 0xFF)}; }
    std::uint32_t value() const { return (page << 8) | row; }
};

// Fills a data page from the end backwards, as Access does. The owner field is
// the table definition page, or "LVAL" for long-value pages.
class PageBuilder {
public:
    static constexpr std::size_t kMaxRows = 255;
    static constexpr std::size_t kMaxRowSize = 4060;

    explicit PageBuilder(std::uint32_t owner) : owner_(owner) { clear(); }
    static PageBuilder longValues();

    bool empty() const { return rows_ == 0; }
    std::size_t freeSpace() const { return free_; }
    bool fits(std::size_t rowSize) const { return rows_ < kMaxRows && rowSize + 2 <= free_; }
    // Adds a row that fits and returns its number on the page.
    std::uint8_t add(ByteSpan row);
    // The finished page; the builder starts over.
    Page take();

private:
    void clear();
    std::uint32_t owner_;
    Page page_{};
    std::size_t rows_ = 0;
    std::size_t free_ = 0;
    std::size_t top_ = kPageSize;  // where the last row starts
};

// Copies the row a pointer names onto `page` and returns it (flags ignored:
// the targets of overflow pointers are marked deleted).
ByteSpan fetchRow(const PageStore& store, RowPointer at, Page& page);

}  // namespace jet
