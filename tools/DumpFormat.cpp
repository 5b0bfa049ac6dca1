#include "DumpFormat.h"

#include <string>

#include "Csv.h"
#include "CsvCell.h"
#include "JsonValue.h"

namespace fbase {

namespace {

// Row by row as the file gives them: holding a table whole only to free it again costs more
// than writing it.
void appendTable(std::string& buf, const jet::Database& db, const std::string& name, std::ostream& out) {
    buf += "  {\"name\": ";
    appendJsonString(buf, name);
    buf += ",\n   \"columns\": [";
    const auto columns = db.columns(name);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto& col = columns[c];
        buf += c ? ",\n    " : "\n    ";
        buf += "{\"name\": ";
        appendJsonString(buf, col.name);
        buf += ", \"type\": \"";
        buf += jet::typeName(col.type);
        buf += "\", \"size\": " + std::to_string(col.size) + "}";
    }
    buf += "],\n   \"rows\": [";
    bool first = true;
    db.scanTable(name, [&](jet::Row& row) {
        buf += first ? "\n    [" : ",\n    [";
        first = false;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c)
                buf += ", ";
            appendJsonValue(buf, row[c]);
        }
        buf += "]";
        if (buf.size() >= (1u << 20)) {
            out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
            buf.clear();
        }
    });
    buf += "]}";
}

}  // namespace

void writeJsonDump(const jet::Database& db, std::ostream& out) {
    std::string buf = "{\"tables\": [";
    const auto names = db.tableNames();
    for (std::size_t t = 0; t < names.size(); ++t) {
        buf += t ? ",\n" : "\n";
        appendTable(buf, db, names[t], out);
    }
    buf += "\n]}\n";
    out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
}

void writeCsvTable(const jet::TableData& table, std::ostream& out) {
    std::string buf;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (c)
            buf.push_back(',');
        // Quoted only when it must be, so the header reads as plain names.
        const std::string& name = table.columns[c].name;
        appendCsvField(buf, name, name.find_first_of(",\"\r\n") != std::string::npos);
    }
    buf += kCsvLineEnd;
    for (const auto& row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c)
                buf.push_back(',');
            bool quoted = false;
            const std::string text = csvCell(row[c], quoted);
            appendCsvField(buf, text, quoted);
        }
        buf += kCsvLineEnd;
        if (buf.size() >= (1u << 20)) {
            out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
            buf.clear();
        }
    }
    out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
}

}  // namespace fbase
