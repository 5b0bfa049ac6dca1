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
        if (!seen.insert(at).second)
            throwCorrupt("цепочка страниц определения таблицы зациклена");
        store.read(at, page);
        if (page[0] != kPageTableDef)
            throwCorrupt("страница " + std::to_string(at) + " — не определение таблицы");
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

    if (columnCount > kMaxColumns)
        throwCorrupt("в определении таблицы больше 255 столбцов");
    if (realIndexes > b.size() / kRealIndexSize)
        throwCorrupt("число индексов больше, чем вмещает определение таблицы");
    std::size_t at = kTdefHeaderSize + realIndexes * kRealIndexSize;
    std::size_t names = at + columnCount * kColumnBlockSize;
    need(b, at, columnCount * kColumnBlockSize);

    t.columns.reserve(columnCount);
    for (std::size_t i = 0; i < columnCount; ++i, at += kColumnBlockSize) {
        const ByteSpan c = sub(b, at, kColumnBlockSize);
        const std::uint8_t code = c[0];
        if (!codec::isKnownType(code))
            throwCorrupt("столбец неизвестного типа " + std::to_string(code));
        ColumnDef d;
        d.column.type = static_cast<ColumnType>(code);
        d.column.number = getU16(c, 5);
        d.varIndex = getU16(c, 7);
        d.flags = c[15];
        d.extFlags = c[16];
        d.fixedOffset = getU16(c, 21);
        d.column.size = getU16(c, 23);
        if (d.column.type == ColumnType::Boolean)
            d.column.size = 0;  // the value lives in the null mask
        d.column.fixedLength = (d.flags & kColumnFixed) != 0;
        d.column.autoIncrement = (d.flags & (kColumnAutoLong | kColumnAutoGuid)) != 0;
        if (d.column.type == ColumnType::Numeric) {
            d.column.precision = c[11];
            d.column.scale = c[12];
        }
        if (d.column.type == ColumnType::Memo || d.column.type == ColumnType::Ole)
            d.column.size = 0;

        const std::size_t nameBytes = getU16(b, names);
        d.column.name = decodeText(sub(b, names + 2, nameBytes));
        names += 2 + nameBytes;
        t.columns.push_back(std::move(d));
    }
    std::stable_sort(t.columns.begin(), t.columns.end(),
                     [](const ColumnDef& x, const ColumnDef& y) { return x.column.number < y.column.number; });
    return t;
}

std::vector<std::uint8_t> encodeTableDef(const TableDefFields& fields) {
    std::vector<std::uint8_t> b(kTdefHeaderSize, 0);
    b[0] = kPageTableDef;
    b[1] = 0x01;
    putU32(&b[12], 1625);  // a constant Access writes in every definition
    putU32(&b[16], fields.rowCount);
    putU32(&b[20], fields.lastAutoNumber);
    b[24] = 0x01;  // lets Access go on numbering
    b[40] = fields.tableType;
    std::uint16_t varColumns = 0;
    for (const auto& c : fields.columns)
        if (!c.column.fixedLength)
            ++varColumns;
    const auto columnCount = static_cast<std::uint16_t>(fields.columns.size());
    putU16(&b[41], columnCount);
    putU16(&b[43], varColumns);
    putU16(&b[45], columnCount);
    putU32(&b[47], 0);  // no indexes
    putU32(&b[51], 0);
    putU32(&b[55], fields.usedPages.value());
    putU32(&b[59], fields.freePages.value());

    for (const auto& d : fields.columns) {
        std::uint8_t block[kColumnBlockSize] = {};
        const Column& c = d.column;
        block[0] = static_cast<std::uint8_t>(c.type);
        putU32(block + 1, 1625);
        putU16(block + 5, c.number);
        putU16(block + 7, d.varIndex);
        putU16(block + 9, c.number);
        if (c.type == ColumnType::Numeric) {
            block[11] = c.precision;
            block[12] = c.scale;
        } else {
            putU16(block + 11, 0x0409);  // General sort order
        }
        block[15] = d.flags;
        block[16] = d.extFlags;
        putU16(block + 21, c.fixedLength ? d.fixedOffset : 0);
        putU16(block + 23, c.size);
        b.insert(b.end(), block, block + kColumnBlockSize);
    }
    for (const auto& d : fields.columns) {
        const std::vector<std::uint8_t> name = utf16Bytes(utf8ToUtf16(d.column.name));
        appendU16(b, static_cast<std::uint16_t>(name.size()));
        appendBytes(b, name);
    }
    for (const auto& m : fields.longValueMaps) {
        appendU16(b, m.column);
        appendU32(b, m.used.value());
        appendU32(b, m.free.value());
    }
    appendU16(b, 0xFFFF);
    putU32(&b[8], static_cast<std::uint32_t>(b.size()));
    return b;
}

}  // namespace jet
