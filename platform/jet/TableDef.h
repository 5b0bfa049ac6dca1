#pragma once
// Table definitions (TDEF pages, type 2), possibly continued over further pages:
// row count, column blocks of 25 bytes, column names, then index data.

#include <cstdint>
#include <string>
#include <vector>

#include "DataPage.h"
#include "PageStore.h"
#include "Value.h"

namespace jet {

inline constexpr std::uint8_t kColumnFixed = 0x01;
inline constexpr std::uint8_t kColumnNullable = 0x02;
inline constexpr std::uint8_t kColumnAutoLong = 0x04;
inline constexpr std::uint8_t kColumnAutoGuid = 0x40;
inline constexpr std::uint8_t kColumnExtCompressed = 0x01;
inline constexpr std::uint8_t kTableUser = 0x4E;
inline constexpr std::uint8_t kTableSystem = 0x53;

inline constexpr std::size_t kTdefHeaderSize = 63;
inline constexpr std::size_t kColumnBlockSize = 25;
inline constexpr std::size_t kRealIndexSize = 12;
inline constexpr std::size_t kMaxColumns = 255;  // Access's limit for a table

struct ColumnDef {
    Column column;
    std::uint16_t varIndex = 0;     // slot in the row's variable offset table
    std::uint16_t fixedOffset = 0;  // offset in the row's fixed part
    std::uint8_t flags = 0;
    std::uint8_t extFlags = 0;
};

struct TableDef {
    std::uint32_t page = 0;
    std::uint8_t tableType = 0;
    std::uint32_t storedRowCount = 0;  // as the file says; not trusted for sizes
    std::uint16_t varColumns = 0;
    RowPointer usedPages;
    RowPointer freePages;
    std::vector<ColumnDef> columns;  // in column-number order
};

// What the writer stores in a definition. Column blocks go in column-number order.
struct TableDefFields {
    std::uint8_t tableType = kTableUser;
    std::uint32_t rowCount = 0;
    std::uint32_t lastAutoNumber = 0;
    RowPointer usedPages;
    RowPointer freePages;
    std::vector<ColumnDef> columns;
    struct LongValueMaps {
        std::uint16_t column = 0;
        RowPointer used;
        RowPointer free;
    };
    std::vector<LongValueMaps> longValueMaps;
};

// The definition as one run of bytes, its first 8 bytes the page header.
std::vector<std::uint8_t> encodeTableDef(const TableDefFields& fields);
// Splits an encoded definition into pages: the first goes on `first`, the rest
// on the pages `allocate` hands out, each linked to the next.
template <typename Allocate, typename Write>
void writeTableDefPages(const std::vector<std::uint8_t>& bytes, std::uint32_t first, Allocate&& allocate,
                        Write&& write);

// Reads the definition starting on `page`. Throws Corrupt for a page of another
// type, a chain of continuation pages that loops, or fields outside the definition.
TableDef readTableDef(const PageStore& store, std::uint32_t page);

// The whole definition with continuation pages joined (first page header kept).
std::vector<std::uint8_t> loadTableDefBytes(const PageStore& store, std::uint32_t page);

template <typename Allocate, typename Write>
void writeTableDefPages(const std::vector<std::uint8_t>& bytes, std::uint32_t first, Allocate&& allocate,
                        Write&& write) {
    std::size_t at = 0;
    std::uint32_t number = first;
    while (true) {
        Page page{};
        // The first page's header is already at the front of `bytes`; the others get one of their own.
        const std::size_t dst = at == 0 ? 0 : 8;
        page[0] = kPageTableDef;
        page[1] = 0x01;
        const std::size_t room = kPageSize - dst;
        const std::size_t take = std::min(room, bytes.size() - at);
        std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + take),
                  page.begin() + static_cast<std::ptrdiff_t>(dst));
        at += take;
        putU16(page.data() + 2,
               static_cast<std::uint16_t>(kPageSize - (dst + take) > 8 ? kPageSize - (dst + take) - 8 : 0));
        const bool more = at < bytes.size();
        const std::uint32_t next = more ? allocate() : 0;
        putU32(page.data() + 4, next);
        write(number, page);
        if (!more)
            break;
        number = next;
    }
}

}  // namespace jet
