#pragma once
// What fbase-dump prints: the canonical JSON dump and one table as CSV.

#include <ostream>

#include "platform/jet/Database.h"

namespace fbase {

// {"tables": [{"name", "columns": [{"name", "type", "size"}], "rows": [[...]]}]}
// for every user table in catalogue order, one row a line. Tables are read one
// at a time, so memory holds only the largest.
void writeJsonDump(const jet::Database& db, std::ostream& out);

// Header of column names, then the rows in the form fbase-build reads.
void writeCsvTable(const jet::TableData& table, std::ostream& out);

}  // namespace fbase
