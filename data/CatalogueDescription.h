#pragma once
// The six catalogue tables, each described once: how the module names, opens, filters
// and searches it. The module, its reopening and the check of a new file all read this.

#include <span>

#include "DataModule.h"
#include "platform/db/Field.h"

namespace data {

struct SearchDescription {
    const char* objectName = nullptr;  // null: the table is not searched
    const char* sourceName = nullptr;
    db::FieldList (*fields)() = nullptr;  // null: every column of the table
    const char* field = nullptr;          // searched unless the caller names another
};

struct TableDescription {
    CatalogueTable CatalogueTables::*handle;
    const char* objectName;
    const char* sourceName;
    const char* table;  // in the file
    db::FieldList (*fields)();
    const char* indexField;   // the ordering it opens with; null: the table's own
    const char* filterField;  // null: no live filter
    SearchDescription search;
};

// In the order the tables open when the module is created.
std::span<const TableDescription> catalogueDescription();
// The same tables in the order they open again after a refresh, as places in catalogueDescription().
std::span<const size_t> reopenOrder();

}  // namespace data
