#pragma once
// Writes one table: its data pages, long-value pages, usage maps and definition.

#include <cstdint>
#include <string>
#include <vector>

#include "DataPage.h"
#include "PageSink.h"
#include "TableDef.h"
#include "Value.h"

namespace jet {

// Usage-map rows of every table share pages of their own (owner 0).
class MapRows {
public:
    explicit MapRows(PageSink& sink) : sink_(sink) {}
    // A usage map row listing `pages` (inline where it reaches, reference pages otherwise).
    RowPointer add(const std::vector<std::uint32_t>& pages);
    void flush();

private:
    RowPointer addRow(const std::vector<std::uint8_t>& row);
    PageSink& sink_;
    PageBuilder builder_{0};
    std::uint32_t page_ = 0;
};

struct TableLayout {
    std::string name;
    std::uint8_t tableType = kTableUser;
    std::vector<ColumnDef> columns;  // numbers, offsets and flags settled
};

// Settles column numbers, offsets and flags for `columns` as given to the writer.
// Throws Error on sizes the format cannot hold.
TableLayout layoutTable(const std::string& name, const std::vector<Column>& columns, std::uint8_t tableType,
                        std::uint8_t extraFlags = 0);

// Writes the table with its definition on `tdefPage` (allocated by the caller).
void writeTable(PageSink& sink, MapRows& maps, const TableLayout& layout, const std::vector<Row>& rows,
                std::uint32_t tdefPage);

}  // namespace jet
