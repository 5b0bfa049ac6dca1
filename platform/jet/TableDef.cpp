#include "TableDef.h"

#include <algorithm>
#include <unordered_set>

#include "Codec.h"
#include "Text.h"

namespace jet {

std::vector<std::uint8_t> loadTableDefBytes(const PageStore& store, std::uint32_t first) {
    std::vector<std::uint8_t> bytes;
    std::unordered_set<std::uint32_t> seen;
    Page page{};
    for (std::uint32_t at = first; at != 0;) {
        if (!seen.insert(at).second) throwCorrupt("цепочка страниц определения таблицы зациклена");
        store.read(at, page);
        if (page[0] != kPageTableDef) throwCorrupt("страница " + std::to_string(at) + " — не определение таблицы");
        if (bytes.empty()) {
            bytes.assign(page.begin(), page.end());
        } else {
            bytes.insert(bytes.end(), page.begin() + 8, page.end());
        }
        at = getU32(page, 4);
    }
    return bytes;
}

TableDef readTableDef(const PageStore& store, std::uint32_t page) {
    const std::vector<std::uint8_t> buffer = loadTableDefBytes(store, page);
    const ByteSpan b(buffer);
    TableDef t;
    t.page = page;
    t.storedRowCount = getU32(b, 16);
    t.tableType = getU8(b, 40);
    t.varColumns = getU16(b, 43);
    const std::size_t columnCount = getU16(b, 45);
    const std::size_t realIndexes = getU32(b, 51);
    t.usedPages = RowPointer::from(getU32(b, 55));
    t.freePages = RowPointer::from(getU32(b, 59));

    if (realIndexes > b.size() / kRealIndexSize) throwCorrupt("число индексов больше, чем вмещает определение таблицы");
    std::size_t at = kTdefHeaderSize + realIndexes * kRealIndexSize;
    std::size_t names = at + columnCount * kColumnBlockSize;
    need(b, at, columnCount * kColumnBlockSize);

    t.columns.reserve(columnCount);
    for (std::size_t i = 0; i < columnCount; ++i, at += kColumnBlockSize) {
        const ByteSpan c = sub(b, at, kColumnBlockSize);
        const std::uint8_t code = c[0];
        if (!codec::isKnownType(code))
            throwCorrupt("столбец неизвестного типа 0x" + std::to_string(code));
        ColumnDef d;
        d.column.type = static_cast<ColumnType>(code);
        d.column.number = getU16(c, 5);
        d.varIndex = getU16(c, 7);
        d.flags = c[15];
        d.fixedOffset = getU16(c, 21);
        d.column.size = getU16(c, 23);
        if (d.column.type == ColumnType::Boolean) d.column.size = 0;  // the value lives in the null mask
        d.column.fixedLength = (d.flags & kColumnFixed) != 0;
        d.column.autoIncrement = (d.flags & (kColumnAutoLong | kColumnAutoGuid)) != 0;
        if (d.column.type == ColumnType::Numeric) {
            d.column.precision = c[11];
            d.column.scale = c[12];
        }
        if (d.column.type == ColumnType::Memo || d.column.type == ColumnType::Ole) d.column.size = 0;

        const std::size_t nameBytes = getU16(b, names);
        d.column.name = decodeText(sub(b, names + 2, nameBytes));
        names += 2 + nameBytes;
        t.columns.push_back(std::move(d));
    }
    std::stable_sort(t.columns.begin(), t.columns.end(),
                     [](const ColumnDef& x, const ColumnDef& y) { return x.column.number < y.column.number; });
    return t;
}

}  // namespace jet
