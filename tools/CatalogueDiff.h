#pragma once
// What publishing a newly built catalogue would change on the boards.

#include <cstddef>
#include <string>
#include <vector>

#include "CatalogueSource.h"
#include "platform/jet/Database.h"

namespace fbase {

struct TableChange {
    std::string table;
    std::size_t before = 0, after = 0;  // rows
    std::size_t added = 0, removed = 0, changed = 0;
    bool byKey = false;  // rows matched by Код; else by their whole content

    // A table that would lose more than half of its rows: more likely a cut
    // source than an intended clean-up.
    bool losesMostRows() const { return after * 2 < before; }
};

// Per table of `built`, against the same table in `published` (absent there:
// every row added). Rows are matched by Код when the source gives it, since
// numbers given by the source are stable; otherwise the numbers are handed
// out afresh on every build and rows are matched by the rest of their cells.
// Columns are matched by name. Throws jet::Error when `published` cannot be read.
std::vector<TableChange> compareCatalogues(const CatalogueSources& built, const jet::Database& published);

}  // namespace fbase
