#pragma once
// Reading every live row of a table: the pages its usage map lists, skipping
// pages of other tables and deleted rows, following rows that moved.

#include <functional>

#include "PageStore.h"
#include "TableDef.h"
#include "Value.h"

namespace jet {

// Calls `onRow` with each row decoded (the Row is reused between calls).
void scanTable(const PageStore& store, const TableDef& table, const std::function<void(Row&)>& onRow);
// The same until `onRow` returns false: no row after it is read.
void scanTableWhile(const PageStore& store, const TableDef& table, const std::function<bool(Row&)>& onRow);

// How many rows a table might hold at most, for reserving: the stored count,
// capped by what its pages can carry.
std::size_t rowCapacityHint(const PageStore& store, const TableDef& table);

}  // namespace jet
