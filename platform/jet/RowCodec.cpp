#include "RowCodec.h"

#include "Codec.h"
#include "LongValue.h"
#include "Text.h"

namespace jet {

namespace {

void decodeInto(ByteSpan stored, Value& value) {
    if (auto* text = std::get_if<std::string>(&value))
        decodeTextInto(stored, *text);
    else
        value = decodeText(stored);
}

}  // namespace

void decodeRow(const TableDef& table, ByteSpan row, const PageStore& store, ReadBudget& budget, Row& out) {
    const std::size_t size = row.size();
    const std::size_t rowColumns = getU16(row, 0);
    const std::size_t maskBytes = (rowColumns + 7) / 8;
    if (2 + maskBytes > size)
        throwCorrupt("строка короче своей маски пустых значений");
    const ByteSpan mask = row.subspan(size - maskBytes);

    // The variable offset table sits just before the mask, stored backwards.
    std::size_t rowVarColumns = 0;
    std::size_t varTableEnd = size - maskBytes;  // one past the count
    if (table.varColumns > 0) {
        if (varTableEnd < 4)
            throwCorrupt("строка короче своей таблицы смещений");
        rowVarColumns = getU16(row, varTableEnd - 2);
        if (2 * rowVarColumns + 4 > varTableEnd)
            throwCorrupt("таблица смещений строки длиннее самой строки");
    }
    const std::size_t varLimit = table.varColumns > 0 ? varTableEnd - 4 - 2 * rowVarColumns : varTableEnd;
    const auto varOffset = [&](std::size_t i) -> std::size_t { return getU16(row, varTableEnd - 4 - 2 * i); };

    // The row's text buffers are kept from the last row where a column had text, so that a
    // scan does not allocate a string a cell.
    out.resize(table.columns.size());
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDef& d = table.columns[i];
        const Column& c = d.column;
        const std::size_t number = c.number;
        const bool inRow = number < rowColumns;
        const bool notNull = inRow && (mask[number / 8] & (1u << (number % 8))) != 0;
        if (c.type == ColumnType::Boolean) {
            out[i] = notNull;
            continue;
        }
        if (!notNull) {
            out[i] = Value{};
            continue;
        }

        ByteSpan cell;
        if (d.column.fixedLength) {
            const std::size_t width =
                c.type == ColumnType::Text || c.type == ColumnType::Binary ? c.size : codec::fixedSize(c.type);
            const std::size_t start = 2 + static_cast<std::size_t>(d.fixedOffset);
            if (start + width > varLimit)
                throwCorrupt("значение постоянной длины выходит за строку");
            cell = row.subspan(start, width);
        } else {
            if (d.varIndex >= rowVarColumns) {
                out[i] = Value{};  // added after this row was written
                continue;
            }
            const std::size_t start = varOffset(d.varIndex);
            const std::size_t end = varOffset(d.varIndex + 1u);
            if (start > end || end > varLimit)
                throwCorrupt("смещения переменных значений строки не согласованы");
            cell = row.subspan(start, end - start);
        }

        switch (c.type) {
            case ColumnType::Text:
                decodeInto(cell, out[i]);
                break;
            case ColumnType::Binary:
                out[i] = Bytes(cell.begin(), cell.end());
                break;
            case ColumnType::Memo: {
                const Bytes stored = readLongValue(cell, store, budget);
                decodeInto(stored, out[i]);
                break;
            }
            case ColumnType::Ole:
                out[i] = readLongValue(cell, store, budget);
                break;
            default:
                if (cell.size() < codec::fixedSize(c.type))
                    throwCorrupt("значение короче своего типа");
                out[i] = codec::readFixed(c, cell);
        }
    }
}

std::vector<std::uint8_t> encodeRow(std::uint16_t columnCount, std::uint16_t varColumns, std::size_t fixedBytes,
                                    const std::vector<EncodedColumn>& cells) {
    std::vector<std::uint8_t> row(2 + fixedBytes, 0);
    putU16(row.data(), columnCount);
    std::vector<std::uint16_t> varOffsets(varColumns + 1u, 0);
    for (const auto& cell : cells)
        if (cell.def->column.fixedLength && cell.present && !cell.bytes.empty())
            std::copy(cell.bytes.begin(), cell.bytes.end(), row.begin() + 2 + cell.def->fixedOffset);
    // Variable values in slot order; a null takes no bytes but keeps its slot.
    std::vector<const EncodedColumn*> bySlot(varColumns, nullptr);
    for (const auto& cell : cells)
        if (!cell.def->column.fixedLength)
            bySlot.at(cell.def->varIndex) = &cell;
    for (std::size_t slot = 0; slot < varColumns; ++slot) {
        varOffsets[slot] = static_cast<std::uint16_t>(row.size());
        if (const EncodedColumn* cell = bySlot[slot]; cell && cell->present)
            row.insert(row.end(), cell->bytes.begin(), cell->bytes.end());
    }
    varOffsets[varColumns] = static_cast<std::uint16_t>(row.size());
    if (varColumns > 0) {
        for (std::size_t i = varColumns + 1u; i-- > 0;)
            appendU16(row, varOffsets[i]);
        appendU16(row, varColumns);
    }
    std::vector<std::uint8_t> mask((columnCount + 7u) / 8u, 0);
    for (const auto& cell : cells)
        if (cell.present)
            mask[cell.def->column.number / 8] |= static_cast<std::uint8_t>(1u << (cell.def->column.number % 8));
    row.insert(row.end(), mask.begin(), mask.end());
    return row;
}

}  // namespace jet
