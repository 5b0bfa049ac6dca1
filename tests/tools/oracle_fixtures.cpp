// Writes Jet files with our writer for the oracle comparison: every column
// type, nulls, empty text, Cyrillic, text that switches between compressed
// and uncompressed runs, memo and OLE values over several pages, tables over
// many pages, a password. Beside each NAME.mdb it writes NAME.expected.json,
// the canonical dump of what was written, and NAME.password when it has one.
//
//   oracle_fixtures OUTDIR

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>

#include "platform/jet/Writer.h"
#include "tools/CsvCell.h"
#include "tools/JsonValue.h"

namespace {

using jet::ColumnType;

jet::Column col(const char* name, ColumnType type, std::uint16_t size = 0) {
    jet::Column c{name, type, size};
    c.fixedLength =
        type != ColumnType::Text && type != ColumnType::Memo && type != ColumnType::Ole && type != ColumnType::Binary;
    return c;
}

jet::DateTime date(const char* text) { return *fbase::parseDateTime(text); }

std::string repeat(std::string_view s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

jet::Bytes bytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    jet::Bytes b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(gen());
    return b;
}

jet::Numeric numeric(const char* text, std::uint8_t precision, std::uint8_t scale) {
    return *fbase::parseNumeric(text, precision, scale);
}

jet::Guid guid(const char* text) { return *fbase::parseGuid(text); }

// Every type, and a null of each.
jet::TableData typesTable() {
    jet::TableData t;
    t.name = "Типы";
    t.columns = {col("Логическое", ColumnType::Boolean, 1),
                 col("Байт", ColumnType::Byte, 1),
                 col("Целое", ColumnType::Integer, 2),
                 col("Длинное", ColumnType::Long, 4),
                 col("Деньги", ColumnType::Currency, 8),
                 col("Одинарное", ColumnType::Single, 4),
                 col("Двойное", ColumnType::Double, 8),
                 col("Дата", ColumnType::DateTime, 8),
                 col("Двоичное", ColumnType::Binary, 16),
                 col("Текст", ColumnType::Text, 200),
                 col("OLE", ColumnType::Ole),
                 col("Мемо", ColumnType::Memo),
                 col("Репликация", ColumnType::RepId, 16),
                 col("Десятичное", ColumnType::Numeric, 17)};
    t.columns.back().precision = 18;
    t.columns.back().scale = 4;
    const auto n = [](const char* s) { return numeric(s, 18, 4); };
    using L = std::numeric_limits<std::int32_t>;
    t.rows = {
        {true, std::int64_t{0}, std::int64_t{-32768}, std::int64_t{L::min()}, jet::Currency{INT64_MIN}, 0.1f, 0.1,
         date("1899-12-30"), jet::Bytes{}, std::string(""), jet::Bytes{1, 2, 3}, std::string(""),
         guid("{00000000-0000-0000-0000-000000000000}"), n("0")},
        {false, std::int64_t{255}, std::int64_t{32767}, std::int64_t{L::max()}, jet::Currency{INT64_MAX},
         -3.4028235e38f, 1e300, date("9999-12-31 23:59:59"), bytes(16, 1), std::string("Ёлка"), bytes(300, 2),
         std::string("короткое мемо"), guid("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"), n("-12345678901234.5678")},
        {true, std::int64_t{7}, std::int64_t{-1}, std::int64_t{0}, jet::Currency{-1}, 1.5e-30f, -5e-324,
         date("1900-01-01 00:00:01"), jet::Bytes{0, 0, 0}, std::string("Д'Артаньян, \"мушкетёр\"\r\nи друзья"),
         jet::Bytes{}, std::string("line one\nline two"), guid("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"), n("0.0001")},
        {false, std::int64_t{128}, std::int64_t{1000}, std::int64_t{-1}, jet::Currency{15005000}, 123.25f, 123456.789,
         date("2024-02-29 12:34:56"), bytes(5, 3), repeat("Я", 100), bytes(5000, 4), repeat("Щ", 3000),
         guid("{12345678-9ABC-DEF0-1234-56789ABCDEF0}"), n("99999999999999.9999")},
        {false, std::int64_t{1}, std::int64_t{2}, std::int64_t{3}, jet::Currency{0}, -0.0f, 2.5, date("1812-09-07"),
         bytes(1, 5), std::string(" пробелы по краям "), jet::Bytes{255}, std::string("x"),
         guid("{DEADBEEF-0000-1111-2222-333344445555}"), n("-0.5")},
    };
    // The null row: a boolean is never null in Jet, it stays false.
    jet::Row nulls(t.columns.size());
    nulls[0] = false;
    t.rows.push_back(std::move(nulls));
    return t;
}

// Texts that switch between one-byte (compressed) and two-byte runs.
jet::TableData runsTable() {
    jet::TableData t;
    t.name = "Runs";
    t.columns = {col("Id", ColumnType::Long, 4), col("Text", ColumnType::Text, 510), col("Memo", ColumnType::Memo)};
    const std::vector<std::string> texts = {
        "plain ascii only",
        "только кириллица",
        "abc Жёлтый def Ы g 12 Ъ",
        "Ж a Ж a Ж a Ж a Ж a",
        "café crème ñ ü ß",  // Latin-1: one byte each, still compressible
        "emoji 😀 between ascii and Ё",
        "a",
        "Я",
        repeat("ab Юя ", 42),
        "tab\tand\nnew line",
    };
    std::int64_t id = 0;
    for (const auto& s : texts)
        t.rows.push_back({++id, s, repeat(s + " | ", 40)});
    return t;
}

// Memo and OLE values from inline sizes to many pages.
jet::TableData longValuesTable() {
    jet::TableData t;
    t.name = "LongValues";
    t.columns = {col("Id", ColumnType::Long, 4), col("Memo", ColumnType::Memo), col("OLE", ColumnType::Ole)};
    const std::size_t sizes[] = {0, 1, 60, 64, 1000, 2000, 3990, 4100, 8200, 20000, 70000};
    std::int64_t id = 0;
    for (std::size_t n : sizes) {
        ++id;
        t.rows.push_back({id, repeat("Ж", n), bytes(n, static_cast<unsigned>(n))});
        t.rows.push_back({id + 100, repeat("w", n), bytes(n * 2, static_cast<unsigned>(n + 7))});
        t.rows.push_back({id + 200, repeat("Mixed Смешанный ", n / 16 + 1), jet::Value{}});
    }
    return t;
}

// Enough rows for many data pages, in two tables written one after the other.
std::vector<jet::TableData> manyTables() {
    std::mt19937 gen(42);
    const char* words[] = {"Братск", "ГЭС",    "Падун",     "улица",   "Мира", "Ленина", "магазин",
                           "кафе",   "ремонт", "Energetik", "service", "2024", "№",      "«Тайга»"};
    auto phrase = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            if (i)
                s += ' ';
            s += words[gen() % 14];
        }
        return s;
    };
    jet::TableData a{
        "Много",
        {col("Код", ColumnType::Long, 4), col("Название", ColumnType::Text, 510), col("Цена", ColumnType::Currency, 8),
         col("Когда", ColumnType::DateTime, 8), col("Доля", ColumnType::Double, 8)},
        {}};
    a.columns[0].autoIncrement = true;
    for (std::int64_t i = 1; i <= 20000; ++i)
        a.rows.push_back({i, i % 97 == 0 ? jet::Value{} : jet::Value{phrase(1 + static_cast<int>(gen() % 12))},
                          jet::Currency{static_cast<std::int64_t>(gen() % 100000000)},
                          jet::DateTime{40000 + static_cast<double>(gen() % 5000) + (gen() % 86400) / 86400.0},
                          static_cast<double>(gen()) / 7.0});
    jet::TableData b{"Second", {col("N", ColumnType::Integer, 2), col("Note", ColumnType::Memo)}, {}};
    for (std::int64_t i = 0; i < 3000; ++i)
        b.rows.push_back({i % 30000, phrase(static_cast<int>(gen() % 40))});
    return {a, b};
}

jet::TableData emptyTable() {
    auto t = typesTable();
    t.name = "Пустая";
    t.rows.clear();
    return t;
}

void writeExpected(const std::filesystem::path& file, const std::vector<jet::TableData>& tables) {
    std::string out = "{\"tables\": [";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto& t = tables[i];
        out += i ? ",\n{\"name\": " : "\n{\"name\": ";
        fbase::appendJsonString(out, t.name);
        out += ", \"columns\": [";
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            out += c ? ", {\"name\": " : "{\"name\": ";
            fbase::appendJsonString(out, t.columns[c].name);
            out += ", \"type\": \"" + std::string(jet::typeName(t.columns[c].type)) + "\"}";
        }
        out += "], \"rows\": [";
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            out += r ? ",\n[" : "\n[";
            for (std::size_t c = 0; c < t.rows[r].size(); ++c) {
                if (c)
                    out += ", ";
                fbase::appendJsonValue(out, t.rows[r][c]);
            }
            out += "]";
        }
        out += "]}";
    }
    out += "]}\n";
    std::ofstream(file, std::ios::binary) << out;
}

bool write(const std::filesystem::path& dir, const std::string& name, const std::vector<jet::TableData>& tables,
           const std::string& password = {}, std::uint32_t encodingKey = 0) {
    try {
        jet::WriteOptions options;
        options.password = password;
        options.encodingKey = encodingKey;
        jet::writeDatabase(dir / (name + ".mdb"), tables, options);
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return false;
    }
    writeExpected(dir / (name + ".expected.json"), tables);
    if (!password.empty())
        std::ofstream(dir / (name + ".password"), std::ios::binary) << password << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: oracle_fixtures OUTDIR\n";
        return 1;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = true;
    ok &= write(dir, "types", {typesTable(), emptyTable()});
    ok &= write(dir, "runs", {runsTable()});
    ok &= write(dir, "long-values", {longValuesTable()});
    ok &= write(dir, "many", manyTables());
    ok &= write(dir, "password", {runsTable(), typesTable()}, "Тайна-2024");
    ok &= write(dir, "password-ascii", {longValuesTable()}, "12345678");
    ok &= write(dir, "no-tables", {});
    // Pages RC4-encoded, as Access's "encode database" leaves them.
    ok &= write(dir, "encoded", {runsTable(), longValuesTable()}, "Тайна-2024", 0x5A17C0DE);
    return ok ? 0 : 1;
}
