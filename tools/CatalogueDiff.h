#pragma once
// What publishing a newly built catalogue would change on the boards.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CatalogueSource.h"
#include "platform/jet/Database.h"

namespace fbase {

// One row that publishing changes, for --list.
struct RowChange {
    enum Kind { Removed, Added, Changed } kind = Changed;
    std::optional<std::int64_t> key;  // Код, when the row has one
    std::size_t column = 0;           // of the built table; Changed only
    jet::Row before, after;           // the whole rows, in the built table's column order
};

struct TableChange {
    std::string table;
    std::size_t before = 0, after = 0;  // rows
    std::size_t added = 0, removed = 0, changed = 0;
    bool byKey = false;           // rows matched by Код; else by their whole content
    std::vector<RowChange> rows;  // by Код, what goes before what comes; a changed row once per changed column

    // A table that would lose more than half of its published rows, as the rows are
    // matched: more likely a cut or renumbered source than an intended clean-up, even
    // when as many rows come in their place.
    bool losesMostRows() const { return removed * 2 > before; }
};

// Per table of `built`, against the same table in `published` (absent there:
// every row added). Rows are matched by Код when the source gives it, since
// numbers given by the source are stable; otherwise the numbers are handed
// out afresh on every build and rows are matched by the rest of their cells.
// Columns are matched by name. Throws jet::Error when `published` cannot be read.
std::vector<TableChange> compareCatalogues(const CatalogueSources& built, const jet::Database& published);

}  // namespace fbase
