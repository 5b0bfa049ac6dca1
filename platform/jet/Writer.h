#pragma once
// Writing a whole Jet 4 file from table definitions and rows.

#include <filesystem>
#include <string>
#include <vector>

#include "Error.h"
#include "Value.h"

namespace jet {

struct WriteOptions {
    std::string password;  // empty: no database password
};

// Writes to a temporary file beside `file` and renames it into place only when
// complete; on failure `file` is left as it was. Row values must match their
// column types (integer types as std::int64_t, text and memo as UTF-8).
void writeDatabase(const std::filesystem::path& file, const std::vector<TableData>& tables,
                   const WriteOptions& options = {});

}  // namespace jet
