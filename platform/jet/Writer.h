#pragma once
// Writing a whole Jet 4 file from table definitions and rows.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "Value.h"

namespace jet {

struct WriteOptions {
    std::string password;  // UTF-8, at most 20 UTF-16 units; empty: no database password
    // Non-zero: the pages are RC4-encoded with this key, as Access's "encode database" does.
    std::uint32_t encodingKey = 0;
    // The creation date recorded in the header and the catalogue; unset: now.
    std::optional<DateTime> created{};
    // Hears of each table before it is written, for a progress display.
    std::function<void(const std::string& table, std::size_t index, std::size_t count)> onTable{};
    // Hears of the temporary file just before it exists, and of an empty path once it is gone or in place,
    // so that a signal handler can remove it.
    std::function<void(const std::filesystem::path& temporary)> onTemporary{};
    // Given the complete temporary file before it takes the target's place: false, or an
    // exception, leaves the target as it was and removes the temporary file.
    std::function<bool(const std::filesystem::path& temporary)> beforeReplacing{};
};

// Writes to a temporary file beside `file` and renames it into place only when
// complete; on failure `file` is left as it was. Row values must match their
// column types (integer types as std::int64_t, text and memo as UTF-8).
// Returns whether `file` was replaced (see beforeReplacing).
bool writeDatabase(const std::filesystem::path& file, const std::vector<TableData>& tables,
                   const WriteOptions& options = {});

}  // namespace jet
