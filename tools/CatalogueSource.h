#pragma once
// Reading the catalogue's source CSV files into tables for the writer.

#include <filesystem>
#include <functional>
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

// What a source file gave besides its rows.
struct SourceFileInfo {
    std::vector<std::size_t> fieldOf;  // per column: its 1-based field in the header, 0 when absent
    std::vector<std::size_t> lines;    // per row read: the line it starts on
};

enum class HeaderColumns {
    Any,    // the header names any of the columns
    Every,  // it names every column but an autoincrement one
};

// Appends the rows of CSV `data` to `table` (whose columns are set). The header
// names columns in any order; absent columns stay null, except an
// autoincrement column, whose missing numbers continue after the highest given.
// `label` names the file in messages. Throws SourceError.
void readTableCsv(jet::TableData& table, std::string_view data, const std::string& label,
                  HeaderColumns rule = HeaderColumns::Any, SourceFileInfo* info = nullptr);

struct CatalogueSources {
    std::vector<jet::TableData> tables;  // in catalogue order
    std::vector<std::filesystem::path> files;
    std::vector<SourceFileInfo> info;
    std::vector<std::string> warnings;      // doubtful rows that are still built
    std::vector<std::string> warningKinds;  // per warning, what it warns of: a display caps each kind
};

// The whole catalogue from dir/<table>.csv, each header naming every column.
// Refuses a missing table file (an empty table is a file holding its header
// alone) and a CSV file that belongs to no table: every such problem of the
// folder is one line of the message. `onFile` hears of each file before it is read.
CatalogueSources readCatalogue(
    const std::filesystem::path& dir,
    const std::function<void(const std::filesystem::path&, std::size_t index, std::size_t count)>& onFile = {});
// Only the tables.
std::vector<jet::TableData> readCatalogueSources(const std::filesystem::path& dir);

// The file name that holds `table`, as a path (the names are UTF-8).
std::filesystem::path tableFileName(const std::string& table);

}  // namespace fbase
