#pragma once
// Reading the catalogue's source CSV files into tables for the writer.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Value.h"

namespace fbase {

// Bad source data: the message names the file, the line and the column.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends the rows of CSV `data` to `table` (whose columns are set). The header
// names any of the columns in any order; absent columns stay null, except an
// autoincrement column, whose missing numbers continue after the highest given.
// `label` names the file in messages. Throws SourceError.
void readTableCsv(jet::TableData& table, std::string_view data, const std::string& label);

// The whole catalogue from dir/<table>.csv; a missing file gives an empty table.
// CSV files in dir that belong to no table are listed in `ignored`.
std::vector<jet::TableData> readCatalogueSources(const std::filesystem::path& dir,
                                                 std::vector<std::filesystem::path>* ignored = nullptr);

// The file name that holds `table`, as a path (the names are UTF-8).
std::filesystem::path tableFileName(const std::string& table);

}  // namespace fbase
