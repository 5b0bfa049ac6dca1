#pragma once
// One stored row of Jet 4: column count, fixed part, variable part, then from
// the end backwards the null mask, the count of variable columns and their
// offsets (the last one marks where variable data ends).

#include <cstdint>
#include <vector>

#include "Bytes.h"
#include "LongValue.h"
#include "PageStore.h"
#include "TableDef.h"
#include "Value.h"

namespace jet {

// Decodes `row` into one value a column of `table` (in its column order).
// Columns the row predates read as null (booleans as false).
void decodeRow(const TableDef& table, ByteSpan row, const PageStore& store, ReadBudget& budget, Row& out);

// Builds the stored row. `cells` holds, per column, the fixed bytes or the
// variable bytes (memo/OLE: their 12-byte header and any inline data); `present`
// is the null mask (booleans: their value).
struct EncodedColumn {
    const ColumnDef* def = nullptr;
    bool present = false;
    std::vector<std::uint8_t> bytes;
};
std::vector<std::uint8_t> encodeRow(std::uint16_t columnCount, std::uint16_t varColumns, std::size_t fixedBytes,
                                    const std::vector<EncodedColumn>& cells);

}  // namespace jet
