#include "DataPage.h"

namespace jet {

std::uint16_t rowCount(ByteSpan page) { return getU16(page, kRowCountOffset); }

RowSlot rowSlot(ByteSpan page, unsigned row) {
    const unsigned count = rowCount(page);
    if (row >= count)
        throwCorrupt("ссылка на несуществующую строку страницы");
    const std::uint16_t raw = getU16(page, kDataHeaderSize + 2 * row);
    const std::size_t start = raw & kRowOffsetMask;
    const std::size_t end = row == 0 ? page.size() : (getU16(page, kDataHeaderSize + 2 * (row - 1)) & kRowOffsetMask);
    const std::size_t tableEnd = kDataHeaderSize + 2 * static_cast<std::size_t>(count);
    if (start < tableEnd || start > end || end > page.size())
        throwCorrupt("смещения строк на странице не согласованы");
    RowSlot slot;
    slot.bytes = page.subspan(start, end - start);
    slot.deleted = (raw & kRowDeleted) != 0;
    slot.overflow = (raw & kRowOverflow) != 0;
    return slot;
}

ByteSpan fetchRow(const PageStore& store, RowPointer at, Page& page) {
    store.read(at.page, page);
    if (page[0] != kPageData)
        throwCorrupt("ссылка на строку ведёт не на страницу данных");
    return rowSlot(page, at.row).bytes;
}

PageBuilder PageBuilder::longValues() { return PageBuilder(0x4C41564C); }  // "LVAL"

void PageBuilder::clear() {
    page_.fill(0);
    page_[0] = kPageData;
    page_[1] = 0x01;
    putU32(page_.data() + 4, owner_);
    rows_ = 0;
    top_ = kPageSize;
    free_ = kPageSize - kDataHeaderSize;
}

std::uint8_t PageBuilder::add(ByteSpan row) {
    if (!fits(row.size()))
        throw Error("Строка не помещается на страницу");
    top_ -= row.size();
    std::copy(row.begin(), row.end(), page_.begin() + static_cast<std::ptrdiff_t>(top_));
    putU16(page_.data() + kDataHeaderSize + 2 * rows_, static_cast<std::uint16_t>(top_));
    free_ -= row.size() + 2;
    return static_cast<std::uint8_t>(rows_++);
}

Page PageBuilder::take() {
    putU16(page_.data() + 2, static_cast<std::uint16_t>(free_));
    putU16(page_.data() + kRowCountOffset, static_cast<std::uint16_t>(rows_));
    Page done = page_;
    clear();
    return done;
}

}  // namespace jet
