#pragma once
// A table read into a snapshot with its pages cut in ranges read at once, each on a thread
// of its own, and joined in the file's order: the rows a scan of the whole table gives.

#include <QString>
#include <cstddef>
#include <memory>

#include "Field.h"

namespace jet {
class Database;
}

namespace db {

struct Snapshot;

// The rows of `table` with the fields of `list` (every column when empty), in the file's
// order, its pages in `ranges` ranges (0: as many as the machine's threads, no more than a
// range a thousand pages). Throws db::Error as SnapshotBuilder and Connection::scan do.
std::shared_ptr<Snapshot> readSnapshot(const jet::Database& database, const QString& table, const FieldList& list,
                                       const QString& file, std::size_t ranges = 0);

}  // namespace db
