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
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw SourceError(displayPath(file) + " — это папка, а не файл CSV");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in)
        content << in.rdbuf();
    if (!in || in.bad())
        throw SourceError("не удалось прочитать файл " + displayPath(file));
    return std::move(content).str();
}

// File names compared as an operator sees them, whatever the letter case of
// Latin and Cyrillic letters (the source reader stays free of Qt).
std::u8string folded(const std::filesystem::path& name) {
    const std::u8string in = name.u8string();
    std::u8string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char8_t>(c + 32);
        } else if ((c == 0xD0 || c == 0xD1) && i + 1 < in.size()) {
            // Cyrillic U+0400..U+047F: two bytes; capitals fold to the small letters.
            unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3Fu);
            if (cp >= 0x410 && cp <= 0x42F)
                cp += 0x20;
            else if (cp >= 0x400 && cp <= 0x40F)
                cp += 0x50;
            out += static_cast<char8_t>(0xC0 | (cp >> 6));
            out += static_cast<char8_t>(0x80 | (cp & 0x3F));
            ++i;
        } else {
            out += static_cast<char8_t>(c);
        }
    }
    return out;
}

// A file an operator may have meant as the table's: the same name but for the
// letter case, or with another extension, or none, or one added after ".csv".
bool looksLike(const std::filesystem::path& name, const std::string& table) {
    const std::u8string n = folded(name), t = folded(tableFileName(table).stem()), csv = t + u8".csv";
    if (n == csv)
        return name != tableFileName(table);
    return n == t || folded(name.stem()) == t || n.rfind(csv + u8".", 0) == 0;
}

// A service is shown only under its organisation: one that names none is built
// but never seen, which is worth a word and not a refusal.
void checkServiceOwners(CatalogueSources& sources) {
    const auto tableAt = [&](const char* name) {
        std::size_t i = 0;
        while (sources.tables[i].name != name)
            ++i;
        return i;
    };
    const auto columnAt = [](const jet::TableData& t, const char* name) {
        std::size_t c = 0;
        while (t.columns[c].name != name)
            ++c;
        return c;
    };
    const std::size_t orgs = tableAt(schema::org::table), services = tableAt(schema::servicePrice::table);
    const auto& org = sources.tables[orgs];
    const std::size_t orgCode = columnAt(org, schema::org::code);
    std::set<std::int64_t> codes;
    for (const auto& row : org.rows)
        if (const auto* v = std::get_if<std::int64_t>(&row[orgCode]))
            codes.insert(*v);
    const auto& table = sources.tables[services];
    const std::size_t owner = columnAt(table, schema::servicePrice::orgCode);
    const std::string label = displayPath(sources.files[services]);
    const std::string column =
        ", столбец " + std::to_string(sources.info[services].fieldOf[owner]) + " «" + table.columns[owner].name + "»";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto* v = std::get_if<std::int64_t>(&table.rows[r][owner]);
        if (v && codes.count(*v))
            continue;
        sources.warningKinds.push_back(v ? "unknown organisation" : "no organisation");
        sources.warnings.push_back(
            where(label, sources.info[services].lines[r]) + column + ": " +
            (v ? "организации с кодом " + std::to_string(*v) + " нет в " + displayPath(tableFileName(org.name))
               : "код организации не указан") +
            " — услугу не покажет ни один экран");
    }
}

}  // namespace

std::filesystem::path tableFileName(const std::string& table) {
    const std::string name = table + ".csv";
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

void readTableCsv(jet::TableData& table, std::string_view data, const std::string& label, HeaderColumns rule,
                  SourceFileInfo* info) {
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
        if (!reader.next(header)) {
            if (rule == HeaderColumns::Every)
                throw SourceError(label + ": файл пуст; у пустой таблицы в файле одна строка — заголовок");
            return;
        }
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
    if (rule == HeaderColumns::Every) {
        std::string missing;
        std::size_t count = 0;
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            if (fieldOf[c] == 0 && !table.columns[c].autoIncrement) {
                missing += std::string(count++ ? ", " : "") + "«" + table.columns[c].name + "»";
            }
        // A column left out would be empty on every board without a word.
        if (count)
            throw SourceError(where(label, header.line) + ": в заголовке нет " +
                              (count == 1 ? "столбца " : "столбцов ") + missing);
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
    if (info) {
        info->fieldOf = std::move(fieldOf);
        info->lines = std::move(lines);
    }
}

CatalogueSources readCatalogue(
    const std::filesystem::path& dir,
    const std::function<void(const std::filesystem::path&, std::size_t, std::size_t)>& onFile) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        throw SourceError("папка с исходными данными " + displayPath(dir) + " не найдена");
    CatalogueSources sources;
    sources.tables = schema::catalogueSchema();

    std::vector<std::filesystem::path> present;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        present.push_back(it->path().filename());
    if (ec)
        throw SourceError("не удалось прочитать папку " + displayPath(dir) + ": " + ec.message());
    std::sort(present.begin(), present.end());

    // Every problem of the folder at once: a misnamed file is usually also a missing one.
    std::vector<std::string> problems;
    std::set<std::filesystem::path> explained;
    for (const auto& name : present) {
        if (folded(name.extension()) != u8".csv")
            continue;
        bool known = false;
        for (const auto& t : sources.tables)
            known = known || name == tableFileName(t.name);
        if (known)
            continue;
        std::string problem = displayPath(dir / name) + " не относится ни к одной таблице";
        for (const auto& t : sources.tables)
            if (looksLike(name, t.name)) {
                problem += "; таблица " + t.name + " читается из файла " + displayPath(tableFileName(t.name)) +
                           " (регистр букв и расширение имеют значение)";
                explained.insert(tableFileName(t.name));
            }
        problems.push_back(problem);
    }
    for (const auto& t : sources.tables) {
        const auto name = tableFileName(t.name);
        if (std::find(present.begin(), present.end(), name) != present.end() || explained.count(name))
            continue;
        std::string problem = "нет файла " + displayPath(dir / name) + " для таблицы " + t.name;
        std::string lookalikes;
        for (const auto& p : present)
            if (looksLike(p, t.name))
                lookalikes += (lookalikes.empty() ? "" : ", ") + displayPath(p);
        if (!lookalikes.empty())
            problem += "; есть " + lookalikes + " — переименуйте в " + displayPath(name);
        else
            problem += " (у пустой таблицы в файле одна строка — заголовок)";
        problems.push_back(problem);
    }
    if (!problems.empty()) {
        std::string message;
        for (const auto& p : problems)
            message += (message.empty() ? "" : "\n") + p;
        throw SourceError(message);
    }

    for (std::size_t i = 0; i < sources.tables.size(); ++i) {
        auto& table = sources.tables[i];
        const auto file = dir / tableFileName(table.name);
        if (onFile)
            onFile(file, i, sources.tables.size());
        SourceFileInfo info;
        readTableCsv(table, readFile(file), displayPath(file), HeaderColumns::Every, &info);
        sources.files.push_back(file);
        sources.info.push_back(std::move(info));
    }
    checkServiceOwners(sources);
    return sources;
}

std::vector<jet::TableData> readCatalogueSources(const std::filesystem::path& dir) { return readCatalogue(dir).tables; }

}  // namespace fbase
