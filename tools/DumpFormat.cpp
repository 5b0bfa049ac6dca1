#include "DumpFormat.h"

#include <string>

#include "Csv.h"
#include "CsvCell.h"
#include "JsonValue.h"

namespace fbase {

namespace {

void appendTable(std::string& buf, const jet::TableData& table, std::ostream& out) {
    buf += "  {\"name\": ";
    appendJsonString(buf, table.name);
    buf += ",\n   \"columns\": [";
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const auto& col = table.columns[c];
        buf += c ? ",\n    " : "\n    ";
        buf += "{\"name\": ";
        appendJsonString(buf, col.name);
        buf += ", \"type\": \"";
        buf += jet::typeName(col.type);
        buf += "\", \"size\": " + std::to_string(col.size) + "}";
    }
    buf += "],\n   \"rows\": [";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        buf += r ? ",\n    [" : "\n    [";
        const auto& row = table.rows[r];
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
    }
    buf += "]}";
}

}  // namespace

void writeJsonDump(const jet::Database& db, std::ostream& out) {
    std::string buf = "{\"tables\": [";
    const auto names = db.tableNames();
    for (std::size_t t = 0; t < names.size(); ++t) {
        buf += t ? ",\n" : "\n";
        appendTable(buf, db.readTable(names[t]), out);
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
