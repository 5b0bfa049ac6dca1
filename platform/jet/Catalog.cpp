#include "Catalog.h"

#include "TableDef.h"
#include "TableScan.h"

namespace jet {

std::vector<CatalogEntry> readCatalog(const PageStore& store) {
    TableDef def = readTableDef(store, kCatalogPage);
    // Only the columns the catalogue is read for; the rest (properties, ACEs) stay unread.
    static constexpr const char* kWanted[] = {"Id", "ParentId", "Name", "Type", "Flags"};
    std::vector<ColumnDef> kept;
    for (const char* name : kWanted) {
        bool found = false;
        for (const auto& c : def.columns) {
            if (c.column.name == name) {
                kept.push_back(c);
                found = true;
                break;
            }
        }
        if (!found)
            throwCorrupt(std::string("в системном каталоге нет столбца ") + name);
    }
    def.columns = std::move(kept);

    const auto whole = [](const Value& v) -> std::int64_t {
        const auto* i = std::get_if<std::int64_t>(&v);
        return i ? *i : 0;
    };
    std::vector<CatalogEntry> entries;
    scanTable(store, def, [&](Row& row) {
        CatalogEntry e;
        e.id = whole(row[0]);
        e.parentId = whole(row[1]);
        if (auto* s = std::get_if<std::string>(&row[2]))
            e.name = std::move(*s);
        e.type = whole(row[3]);
        e.flags = static_cast<std::uint32_t>(whole(row[4]));
        entries.push_back(std::move(e));
    });
    return entries;
}

}  // namespace jet
