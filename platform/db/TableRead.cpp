#include "TableRead.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "Snapshot.h"
#include "platform/jet/Database.h"
#include "platform/jet/TableScan.h"
#include "platform/work/Work.h"

namespace db {

namespace {

// Pages (4 KiB each) a range reads at least: fewer cost more to hand to a thread than to read
// here, and the catalogue's six tables are read at once, so smaller ranges would crowd the machine.
constexpr std::size_t pagesPerRange = 1024;

}  // namespace

std::shared_ptr<Snapshot> readSnapshot(const jet::Database& database, const QString& table, const FieldList& list,
                                       const QString& file, std::size_t wanted) {
    try {
        const std::string name = table.toStdString();
        const std::vector<jet::Column> columns = database.columns(name);
        const std::shared_ptr<const jet::TablePages> pages = database.tablePages(name);
        const std::size_t hint = database.rowCountHint(name);
        // Never more ranges than pages: a range of no page would be a thread for nothing.
        const std::size_t count =
            std::clamp<std::size_t>(wanted ? wanted : pages->size() / pagesPerRange, 1,
                                    wanted ? std::max<std::size_t>(pages->size(), 1) : work::cores());
        auto first = [&](std::size_t range) { return pages->size() * range / count; };
        std::vector<std::optional<SnapshotBuilder>> ranges(count);
        // Checked once, here, so that a wrong field list fails as before, before any page is read.
        ranges[0].emplace(table, columns, list, file);
        work::pieces(count, [&](std::size_t range) {
            if (!ranges[range])
                ranges[range].emplace(table, columns, list, file);
            SnapshotBuilder& builder = *ranges[range];
            if (pages->size() > 0)
                builder.reserve(hint * (first(range + 1) - first(range)) / pages->size());
            database.scanPages(*pages, first(range), first(range + 1), [&](jet::Row& row) { builder.add(row); });
        });
        if (count == 1)
            return ranges[0]->finish();
        // Joined into columns sized once, the columns at once: what each range read of a column
        // goes as soon as that column has taken it.
        std::size_t rows = 0;
        std::vector<SnapshotBuilder*> parts;
        for (auto& range : ranges) {
            rows += range->rowCount();
            parts.push_back(&*range);
        }
        SnapshotBuilder whole(table, columns, list, file);
        whole.reserve(rows);
        whole.appendJoined(parts);
        ranges.clear();
        return whole.finish();
    } catch (const jet::Error& e) {
        throw Error(e.what());
    }
}

}  // namespace db
