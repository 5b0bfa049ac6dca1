#include "DataPage.h"

namespace jet {

std::uint16_t rowCount(ByteSpan page) { return getU16(page, kRowCountOffset); }

RowSlot rowSlot(ByteSpan page, unsigned row) {
    const unsigned count = rowCount(page);
    if (row >= count) throwCorrupt("ссылка на несуществующую строку страницы");
    const std::uint16_t raw = getU16(page, kDataHeaderSize + 2 * row);
    const std::size_t start = raw & kRowOffsetMask;
    const std::size_t end = row == 0 ? page.size() : (getU16(page, kDataHeaderSize + 2 * (row - 1)) & kRowOffsetMask);
    const std::size_t tableEnd = kDataHeaderSize + 2 * static_cast<std::size_t>(count);
    if (start < tableEnd || start > end || end > page.size()) throwCorrupt("смещения строк на странице не согласованы");
    RowSlot slot;
    slot.bytes = page.subspan(start, end - start);
    slot.deleted = (raw & kRowDeleted) != 0;
    slot.overflow = (raw & kRowOverflow) != 0;
    return slot;
}

ByteSpan fetchRow(const PageStore& store, RowPointer at, Page& page) {
    store.read(at.page, page);
    if (page[0] != kPageData) throwCorrupt("ссылка на строку ведёт не на страницу данных");
    return rowSlot(page, at.row).bytes;
}

}  // namespace jet
