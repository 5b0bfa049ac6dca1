#pragma once
// Reading every live row of a table: the pages its usage map lists, skipping
// pages of other tables and deleted rows, following rows that moved.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PageStore.h"
#include "TableDef.h"
#include "Value.h"

namespace jet {

// Calls `onRow` with each row decoded (the Row is reused between calls).
void scanTable(const PageStore& store, const TableDef& table, const std::function<void(Row&)>& onRow);
// The same until `onRow` returns false: no row after it is read.
void scanTableWhile(const PageStore& store, const TableDef& table, const std::function<bool(Row&)>& onRow);

// A table's data pages, in the order a scan reads them, to be read in ranges at once: the
// rows of ranges [0, a), [a, b), ... one after the other are the rows of scanTable, in its
// order. Every range draws on one budget, the file's size, as one scan does.
class TablePages {
public:
    // Reads through `store`, which must outlive it.
    TablePages(const PageStore& store, TableDef table);
    TablePages(const TablePages&) = delete;
    TablePages& operator=(const TablePages&) = delete;
    std::string name;  // the table's, for messages
    std::size_t size() const { return pages_.size(); }
    // Calls `onRow` with each row decoded on pages [first, last). Safe from several threads at once.
    void scan(std::size_t first, std::size_t last, const std::function<void(Row&)>& onRow) const;

private:
    const PageStore* store_;
    TableDef table_;
    std::vector<std::uint32_t> pages_;
    mutable std::atomic<std::uint64_t> budget_;
};

// How many rows a table might hold at most, for reserving: the stored count,
// capped by what its pages can carry.
std::size_t rowCapacityHint(const PageStore& store, const TableDef& table);

}  // namespace jet
