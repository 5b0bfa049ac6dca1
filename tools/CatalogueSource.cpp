#include "CatalogueSource.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "CommandLine.h"
#include "Csv.h"
#include "CsvCell.h"
#include "Utf8.h"
#include "schema/CatalogueSchema.h"

namespace fbase {

namespace {

std::string where(const std::string& label, std::size_t line) { return label + ", строка " + std::to_string(line); }

std::string where(const std::string& label, std::size_t line, std::size_t field, const std::string& name) {
    return where(label, line) + ", столбец " + std::to_string(field) + " «" + name + "»";
}

// Missing numbers of an autoincrement column go after the highest one given,
// so they can never collide with a later explicit number.
void numberRows(jet::TableData& table, std::size_t col, const std::vector<std::size_t>& lines, std::size_t field,
                const std::string& label) {
    std::int64_t highest = 0;
    std::map<std::int64_t, std::size_t> seen;  // number -> line
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto* v = std::get_if<std::int64_t>(&table.rows[r][col]);
        if (!v)
            continue;
        const auto [it, fresh] = seen.emplace(*v, lines[r]);
        if (!fresh)
            throw SourceError(where(label, lines[r], field, table.columns[col].name) + ": номер " + std::to_string(*v) +
                              " уже есть в строке " + std::to_string(it->second));
        highest = std::max(highest, *v);
    }
    for (auto& row : table.rows) {
        if (!jet::isNull(row[col]))
            continue;
        if (highest == std::numeric_limits<std::int32_t>::max())
            throw SourceError(label + ": в столбце «" + table.columns[col].name + "» кончились номера");
        row[col] = ++highest;
    }
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in)
        content << in.rdbuf();
    if (!in || in.bad())
        throw SourceError("не удалось прочитать файл " + displayPath(file));
    return std::move(content).str();
}

}  // namespace

std::filesystem::path tableFileName(const std::string& table) {
    const std::string name = table + ".csv";
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

void readTableCsv(jet::TableData& table, std::string_view data, const std::string& label) {
    data = stripBom(data);
    if (const auto bad = firstInvalidUtf8(data)) {
        const std::string_view before = data.substr(0, *bad);
        const std::size_t lineStart = before.rfind('\n') + 1;  // npos + 1 == 0
        const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
        throw SourceError(where(label, line) + ", позиция " +
                          std::to_string(codePointsBefore(data.substr(lineStart), *bad - lineStart) + 1) +
                          ": текст не в кодировке UTF-8");
    }
    CsvReader reader(data);
    CsvRecord header;
    try {
        if (!reader.next(header))
            return;
    } catch (const CsvSyntaxError& e) {
        throw SourceError(where(label, e.line()) + ", позиция " + std::to_string(e.column()) + ": " + e.what());
    }

    // Header: which column each field fills.
    std::vector<std::size_t> target(header.fields.size());
    std::vector<std::size_t> fieldOf(table.columns.size(), 0);  // 1-based field, 0: absent
    for (std::size_t f = 0; f < header.fields.size(); ++f) {
        const std::string& name = header.fields[f].text;
        std::size_t c = 0;
        while (c < table.columns.size() && table.columns[c].name != name)
            ++c;
        if (c == table.columns.size())
            throw SourceError(where(label, header.fields[f].line, f + 1, name) + ": в таблице " + table.name +
                              " нет такого столбца");
        if (fieldOf[c] != 0)
            throw SourceError(where(label, header.fields[f].line, f + 1, name) + ": столбец уже назван в поле " +
                              std::to_string(fieldOf[c]));
        fieldOf[c] = f + 1;
        target[f] = c;
    }

    std::vector<std::size_t> lines;
    CsvRecord record;
    for (;;) {
        try {
            if (!reader.next(record))
                break;
        } catch (const CsvSyntaxError& e) {
            throw SourceError(where(label, e.line()) + ", позиция " + std::to_string(e.column()) + ": " + e.what());
        }
        const auto& fields = record.fields;
        if (fields.size() != header.fields.size())
            throw SourceError(where(label, record.line) + ": полей " + std::to_string(fields.size()) +
                              ", а в заголовке " + std::to_string(header.fields.size()));
        jet::Row row(table.columns.size());
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const jet::Column& column = table.columns[target[f]];
            try {
                row[target[f]] = parseCell(column, fields[f].text, fields[f].quoted);
            } catch (const CellError& e) {
                throw SourceError(where(label, fields[f].line, f + 1, column.name) + ": " + e.what());
            }
        }
        table.rows.push_back(std::move(row));
        lines.push_back(record.line);
    }

    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].autoIncrement)
            numberRows(table, c, lines, fieldOf[c], label);
}

std::vector<jet::TableData> readCatalogueSources(const std::filesystem::path& dir,
                                                 std::vector<std::filesystem::path>* ignored) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        throw SourceError("папка с исходными данными " + displayPath(dir) + " не найдена");
    std::vector<jet::TableData> tables = schema::catalogueSchema();
    std::set<std::filesystem::path> known;
    for (auto& table : tables) {
        const auto file = dir / tableFileName(table.name);
        known.insert(tableFileName(table.name));
        if (!std::filesystem::exists(file, ec))
            continue;
        readTableCsv(table, readFile(file), displayPath(file));
    }
    if (ignored) {
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".csv" && !known.count(entry.path().filename()))
                ignored->push_back(entry.path());
    }
    return tables;
}

}  // namespace fbase
