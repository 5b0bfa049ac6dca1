#include "LongValue.h"

#include <unordered_set>

namespace jet {

std::vector<std::uint8_t> readLongValue(ByteSpan cell, const PageStore& store, ReadBudget& budget) {
    if (cell.empty())
        return {};
    const std::uint32_t head = getU32(cell, 0);
    const std::size_t length = head & ~kLongValueFlags;
    const RowPointer first = RowPointer::from(getU32(cell, 4));
    if (length > store.byteSize())
        throwCorrupt("длина длинного значения больше самого файла");

    if (head & kLongValueInline) {
        const ByteSpan data = sub(cell, kLongValueHeader, length);
        return {data.begin(), data.end()};
    }

    budget.take(length);
    Page page{};
    if (head & kLongValueSinglePage) {
        const ByteSpan row = fetchRow(store, first, page);
        if (row.size() < length)
            throwCorrupt("длинное значение короче своей длины");
        return {row.begin(), row.begin() + static_cast<std::ptrdiff_t>(length)};
    }

    std::vector<std::uint8_t> out;
    out.reserve(length);
    std::unordered_set<std::uint32_t> seen;
    RowPointer at = first;
    while (out.size() < length) {
        if (at.page == 0)
            throwCorrupt("цепочка длинного значения обрывается");
        if (!seen.insert(at.value()).second)
            throwCorrupt("цепочка длинного значения зациклена");
        const ByteSpan row = fetchRow(store, at, page);
        if (row.size() <= 4)
            throwCorrupt("пустое звено цепочки длинного значения");
        at = RowPointer::from(getU32(row, 0));
        const std::size_t take = std::min(row.size() - 4, length - out.size());
        out.insert(out.end(), row.begin() + 4, row.begin() + 4 + static_cast<std::ptrdiff_t>(take));
    }
    return out;
}

}  // namespace jet
