#pragma once
// Which file a path names at a moment: device, inode, size and modification time.
// The board replaces its catalogue only by a rename, which gives a new inode, and a
// file rewritten by hand gets a new modification time, so an equal identity means
// the rows read from the file are still what it holds.

#include <QString>
#include <cstdint>
#include <optional>

namespace db {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Empty when the file cannot be looked at.
std::optional<FileIdentity> identityOf(const QString& file);

}  // namespace db
