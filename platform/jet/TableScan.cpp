#include "TableScan.h"

#include "DataPage.h"
#include "RowCodec.h"
#include "UsageMap.h"

#include <algorithm>
#include <span>

namespace jet {
namespace {

constexpr int kMaxOverflowHops = 8;

std::vector<std::uint32_t> dataPagesOf(const PageStore& store, const TableDef& table) {
    Page mapPage{};
    const ByteSpan mapRow = fetchRow(store, table.usedPages, mapPage);
    return mapPages(mapRow, store);
}

}  // namespace

std::size_t rowCapacityHint(const PageStore& store, const TableDef& table) {
    // A row takes at least its offset slot and a few bytes; never reserve past what the file could carry.
    const std::size_t bound = static_cast<std::size_t>(store.pageCount()) * 256;
    return std::min<std::size_t>(table.storedRowCount, bound);
}

void scanTable(const PageStore& store, const TableDef& table, const std::function<void(Row&)>& onRow) {
    scanTableWhile(store, table, [&](Row& row) {
        onRow(row);
        return true;
    });
}

namespace {

// The rows of `pages` in order until `onRow` returns false; false then.
bool scanPages(const PageStore& store, const TableDef& table, std::span<const std::uint32_t> pages, ReadBudget& budget,
               const std::function<bool(Row&)>& onRow) {
    Page page{};
    Page moved{};
    Row row;
    for (std::uint32_t number : pages) {
        store.read(number, page);
        // The map may still list pages the table gave up; they belong to someone else now.
        if (page[0] != kPageData || getU32(page, 4) != table.page)
            continue;
        const unsigned count = rowCount(page);
        for (unsigned r = 0; r < count; ++r) {
            RowSlot slot = rowSlot(page, r);
            if (slot.deleted)
                continue;
            ByteSpan bytes = slot.bytes;
            for (int hop = 0; slot.overflow; ++hop) {
                if (hop == kMaxOverflowHops)
                    throwCorrupt("цепочка перенесённых строк зациклена");
                const RowPointer to = RowPointer::from(getU32(slot.bytes, 0));
                store.read(to.page, moved);
                if (moved[0] != kPageData)
                    throwCorrupt("перенесённая строка ведёт не на страницу данных");
                slot = rowSlot(moved, to.row);
                bytes = slot.bytes;
            }
            budget.take(bytes.size());
            decodeRow(table, bytes, store, budget, row);
            if (!onRow(row))
                return false;
        }
    }
    return true;
}

}  // namespace

void scanTableWhile(const PageStore& store, const TableDef& table, const std::function<bool(Row&)>& onRow) {
    const std::vector<std::uint32_t> pages = dataPagesOf(store, table);
    ReadBudget budget(store.byteSize());
    scanPages(store, table, pages, budget, onRow);
}

TablePages::TablePages(const PageStore& store, TableDef table)
    : store_(&store), table_(std::move(table)), pages_(dataPagesOf(store, table_)), budget_(store.byteSize()) {}

void TablePages::scan(std::size_t first, std::size_t last, const std::function<void(Row&)>& onRow) const {
    last = std::min(last, pages_.size());
    if (first >= last)
        return;
    ReadBudget budget(budget_);
    scanPages(*store_, table_, std::span(pages_).subspan(first, last - first), budget, [&](Row& row) {
        onRow(row);
        return true;
    });
}

}  // namespace jet
