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

struct ColumnDef {
    Column column;
    std::uint16_t varIndex = 0;     // slot in the row's variable offset table
    std::uint16_t fixedOffset = 0;  // offset in the row's fixed part
    std::uint8_t flags = 0;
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

// Reads the definition starting on `page`. Throws Corrupt for a page of another
// type, a chain of continuation pages that loops, or fields outside the definition.
TableDef readTableDef(const PageStore& store, std::uint32_t page);

// The whole definition with continuation pages joined (first page header kept).
std::vector<std::uint8_t> loadTableDefBytes(const PageStore& store, std::uint32_t page);

}  // namespace jet
