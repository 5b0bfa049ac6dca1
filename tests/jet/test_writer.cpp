// Files our writer makes, read back through our reader.

#include <gtest/gtest.h>

#include <algorithm>

#include "TestFiles.h"
#include "platform/jet/Catalog.h"
#include "platform/jet/DataPage.h"
#include "platform/jet/Database.h"
#include "platform/jet/PageStore.h"
#include "platform/jet/TableDef.h"
#include "platform/jet/UsageMap.h"
#include "platform/jet/Writer.h"

namespace {

using jet::Column;
using jet::ColumnType;
using jet::Row;
using jet::TableData;
using jet::Value;
using jettest::TempDir;

Column col(const std::string& name, ColumnType type, std::uint16_t size = 0, bool autoIncrement = false) {
    Column c;
    c.name = name;
    c.type = type;
    c.size = size;
    c.autoIncrement = autoIncrement;
    return c;
}

TableData table(const std::string& name, std::vector<Column> columns, std::vector<Row> rows = {}) {
    return TableData{name, std::move(columns), std::move(rows)};
}

std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

jet::Bytes pattern(std::size_t n) {
    jet::Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    return b;
}

// Writes `tables` and reads every one of them back.
std::vector<TableData> roundTrip(const std::vector<TableData>& tables, const jet::WriteOptions& options = {}) {
    TempDir dir;
    const auto file = dir / "out.mdb";
    jet::writeDatabase(file, tables, options);
    const jet::Database db = jet::Database::open(file, options.password);
    std::vector<TableData> back;
    for (const auto& name : db.tableNames())
        back.push_back(db.readTable(name));
    return back;
}

TEST(Writer, EveryTypeAndNullReadsBack) {
    const std::vector<Column> columns{col("text", ColumnType::Text, 100),    col("memo", ColumnType::Memo),
                                      col("byte", ColumnType::Byte),         col("integer", ColumnType::Integer),
                                      col("long", ColumnType::Long),         col("single", ColumnType::Single),
                                      col("double", ColumnType::Double),     col("currency", ColumnType::Currency),
                                      col("datetime", ColumnType::DateTime), col("boolean", ColumnType::Boolean),
                                      col("binary", ColumnType::Binary, 20), col("ole", ColumnType::Ole),
                                      col("repid", ColumnType::RepId),       col("numeric", ColumnType::Numeric)};
    Column numeric = columns.back();
    const Row full{std::string("Ёлка"),
                   std::string("Примечание"),
                   std::int64_t{255},
                   std::int64_t{-32768},
                   std::int64_t{2147483647},
                   0.25f,
                   -1.0e300,
                   jet::Currency{-9223372036854775807LL},
                   jet::DateTime{-1.25},
                   true,
                   jet::Bytes{0, 1, 2, 0xFF},
                   pattern(10),
                   jet::Guid{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                   jet::Numeric{true, 18, 0, {123456789, 0, 0}}};
    Row empty(columns.size());
    const auto back = roundTrip({table("T", columns, {full, empty})});
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].rows.size(), 2u);
    EXPECT_EQ(back[0].rows[0], full);
    Row expectEmpty(columns.size());
    expectEmpty[9] = false;  // a boolean is never null: it lives in the null mask
    EXPECT_EQ(back[0].rows[1], expectEmpty);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(back[0].columns[i].name, columns[i].name);
        EXPECT_EQ(back[0].columns[i].type, columns[i].type);
        EXPECT_EQ(back[0].columns[i].number, i);
    }
    EXPECT_EQ(back[0].columns[0].size, 100);
    EXPECT_EQ(back[0].columns[13].precision, 18);
}

TEST(Writer, TextForms) {
    const std::vector<std::string> texts{
        "",                                     // empty, not null
        "plain ascii",                          // compressed
        repeat("Д", 255),                       // the longest Cyrillic text(255)
        "Дом 5/1 (ТЦ «Европа»), 2-й этаж abc",  // runs switching between one and two bytes
        "\xF0\x9F\x98\x80 smile",               // a surrogate pair
        "Ѐ\u0100x",                             // characters that forbid compression
        "\uFEFF4",                              // a leading U+FEFF, whose plain form reads as compressed
        "\uFEFFДом abcdef",
    };
    std::vector<Row> rows;
    for (const auto& t : texts)
        rows.push_back(Row{t});
    rows.push_back(Row{Value{}});
    const auto back = roundTrip({table("T", {col("t", ColumnType::Text, 510)}, rows)});
    EXPECT_EQ(back[0].rows, rows);
}

TEST(Writer, MemoAndOleInlineOnOnePageAndOverManyPages) {
    std::vector<Row> rows{
        Row{std::string("short"), pattern(30)},                 // inline
        Row{repeat("abc ", 700), pattern(3000)},                // one long-value page each
        Row{repeat("Длинный текст. ", 2000), pattern(100000)},  // chains over many pages
        Row{repeat("x", 1024), pattern(4076)},                  // the compression and page limits exactly
        Row{repeat("x", 1025), pattern(4077)},
        Row{std::string(), jet::Bytes{}},
    };
    const auto back = roundTrip({table("T", {col("m", ColumnType::Memo), col("o", ColumnType::Ole)}, rows)});
    ASSERT_EQ(back[0].rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(back[0].rows[i], rows[i]) << "row " << i;
}

TEST(Writer, NamesAsStoredInCatalogueOrder) {
    const std::vector<std::string> names{"100Друзей", "МУПАТП", "А/ст Падун", "org", "ServicePrice"};
    std::vector<TableData> tables;
    for (const auto& n : names)
        tables.push_back(table(n,
                               {col("Код", ColumnType::Long, 0, true), col("Центр/База/Рынок", ColumnType::Text, 510)},
                               {Row{Value{}, n}}));
    TempDir dir;
    jet::writeDatabase(dir / "c.mdb", tables);
    const jet::Database db = jet::Database::open(dir / "c.mdb");
    EXPECT_EQ(db.tableNames(), names);
    const auto cols = db.columns("А/ст Падун");
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[1].name, "Центр/База/Рынок");
    EXPECT_TRUE(cols[0].autoIncrement);
    EXPECT_EQ(db.readTable("МУПАТП").rows.at(0).at(1), Value(std::string("МУПАТП")));
    EXPECT_THROW(db.readTable("мупатп"), jet::Error);
}

TEST(Writer, WideTableDefinitionContinuesOnFurtherPages) {
    // 255 columns with long names take some 40 KB of definition: ten pages.
    std::vector<Column> columns;
    Row row;
    for (int i = 0; i < 255; ++i) {
        columns.push_back(col("Столбец с длинным именем номер " + std::to_string(i),
                              i % 2 ? ColumnType::Long : ColumnType::Text, 20));
        row.push_back(i % 2 ? Value(std::int64_t{i}) : Value(std::to_string(i)));
    }
    const auto back = roundTrip({table("Широкая", columns, {row, row})});
    ASSERT_EQ(back[0].columns.size(), columns.size());
    EXPECT_EQ(back[0].columns.back().name, columns.back().name);
    EXPECT_EQ(back[0].rows, (std::vector<Row>{row, row}));
}

TEST(Writer, AutoIncrementNumbersTheRowsWithoutOne) {
    const std::vector<Row> rows{Row{Value{}}, Row{std::int64_t{10}}, Row{Value{}}, Row{std::int64_t{5}}, Row{Value{}}};
    const auto back = roundTrip({table("T", {col("Код", ColumnType::Long, 0, true)}, rows)});
    std::vector<std::int64_t> ids;
    for (const auto& r : back[0].rows)
        ids.push_back(std::get<std::int64_t>(r[0]));
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 10, 11, 5, 12}));
}

TEST(Writer, AScanStopsWhereItsReaderSays) {
    TempDir dir;
    const auto file = dir / "out.mdb";
    std::vector<Row> rows;
    for (int i = 1; i <= 5; ++i)
        rows.push_back(Row{std::int64_t{i}});
    jet::writeDatabase(file,
                       {table("T", {col("Код", ColumnType::Long)}, rows), table("E", {col("Код", ColumnType::Long)})});
    const jet::Database db = jet::Database::open(file);
    for (const std::size_t stopAt : {std::size_t(1), std::size_t(3), std::size_t(5), std::size_t(9)}) {
        std::vector<std::int64_t> seen;
        db.scanTableWhile("T", [&](Row& row) {
            seen.push_back(std::get<std::int64_t>(row[0]));
            return seen.size() < stopAt;
        });
        EXPECT_EQ(seen.size(), std::min<std::size_t>(stopAt, 5)) << stopAt;
    }
    bool any = false;
    db.scanTableWhile("E", [&](Row&) { return !(any = true); });
    EXPECT_FALSE(any);
}

Row bigRow(int i) { return Row{std::int64_t{i}, repeat("Ж", 250) + std::to_string(10000 + i % 90000)}; }

TEST(Writer, ThreeHundredThousandRowsOfLongCyrillicText) {
    // Some 43 000 data pages: far past what an inline usage map reaches.
    constexpr int kRows = 300000;
    TempDir dir;
    const auto file = dir / "big.mdb";
    {
        std::vector<Row> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            rows.push_back(bigRow(i));
        jet::writeDatabase(
            file, {table("big", {col("n", ColumnType::Long), col("t", ColumnType::Text, 510)}, std::move(rows))});
    }
    const jet::Database db = jet::Database::open(file);
    const TableData back = db.readTable("big");
    ASSERT_EQ(back.rows.size(), static_cast<std::size_t>(kRows));
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(back.rows[static_cast<std::size_t>(i)], bigRow(i)) << i;

    const auto store = jet::PageStore::openFile(file);
    std::uint32_t page = 0;
    for (const auto& e : jet::readCatalog(*store))
        if (e.name == "big")
            page = e.tablePage();
    const jet::TableDef def = jet::readTableDef(*store, page);
    jet::Page mapPage{};
    const auto mapRow = jet::fetchRow(*store, def.usedPages, mapPage);
    EXPECT_EQ(mapRow[0], jet::kMapReference);
    EXPECT_GT(jet::mapPages(mapRow, *store).size(), 40000u);
}

TEST(Writer, PasswordAndEncodedPages) {
    jet::WriteOptions options;
    options.password = "20100101";
    options.encodingKey = 0x5A17C3E9;
    const std::vector<Row> rows{Row{std::string("секретная строка"), repeat("memo ", 3000)}};
    TempDir dir;
    const auto file = dir / "p.mdb";
    jet::writeDatabase(file, {table("T", {col("t", ColumnType::Text, 510), col("m", ColumnType::Memo)}, rows)},
                       options);

    EXPECT_THROW((void)jet::Database::open(file), jet::WrongPassword);
    EXPECT_THROW((void)jet::Database::open(file, "20100102"), jet::WrongPassword);
    const jet::Database db = jet::Database::open(file, "20100101");
    EXPECT_EQ(db.readTable("T").rows, rows);

    // Nothing readable in the bytes: not the password, the text or the memo.
    const auto bytes = jettest::readBytes(file);
    const std::string raw(bytes.begin(), bytes.end());
    for (const std::string& s : {std::string("2\x00"
                                             "0\x00"
                                             "1\x00"
                                             "0\x00",
                                             8),
                                 std::string("memo memo"), std::string("\x41\x04\x35\x04\x3a\x04")})
        EXPECT_EQ(raw.find(s), std::string::npos);
}

TEST(Writer, FailureLeavesTheTargetAsItWas) {
    TempDir dir;
    const auto file = dir / "fbase.mdb";
    jet::writeDatabase(file, {table("old", {col("t", ColumnType::Text, 20)}, {Row{std::string("old")}})});
    const auto before = jettest::readBytes(file);

    // The bad value comes last, after pages have been written.
    std::vector<Row> rows(5000, Row{repeat("новое", 40)});
    rows.push_back(Row{repeat("x", 256)});
    EXPECT_THROW(jet::writeDatabase(file, {table("new", {col("t", ColumnType::Text, 510)}, rows)}), jet::Error);
    EXPECT_EQ(jettest::readBytes(file), before);
    std::vector<std::filesystem::path> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::filesystem::path>{"fbase.mdb"});

    rows.pop_back();
    jet::writeDatabase(file, {table("new", {col("t", ColumnType::Text, 510)}, rows)});
    EXPECT_EQ(jet::Database::open(file).tableNames(), std::vector<std::string>{"new"});
}

std::string failure(const std::vector<TableData>& tables) {
    TempDir dir;
    try {
        jet::writeDatabase(dir / "x.mdb", tables);
    } catch (const jet::Error& e) {
        EXPECT_FALSE(std::filesystem::exists(dir / "x.mdb"));
        return e.what();
    }
    return "no error";
}

TEST(Writer, RefusesWhatAccessCouldNotHold) {
    const auto text = [](std::uint16_t size) { return col("t", ColumnType::Text, size); };
    struct Case {
        std::vector<TableData> tables;
        const char* says;
    };
    const std::vector<Case> cases{
        {{table("T", {text(20)}, {Row{std::string("12345678901")}})}, "длиннее 10"},
        {{table("T", {text(20)}, {Row{std::int64_t{1}}})}, "не подходит"},
        {{table("T", {text(20)}, {Row{std::string("\uFEFFĀ")}})}, "U+FEFF"},
        {{table("T", {text(20)}, {Row{}})}, "значений 0"},
        {{table("T", {col("b", ColumnType::Byte)}, {Row{std::int64_t{300}}})}, "вне диапазона"},
        {{table("T", {text(20)}), table("t", {text(20)})}, "повторяется"},
        {{table("T", {text(20), text(20)})}, "повторяется"},
        {{table("MSysFoo", {text(20)})}, "зарезервировано"},
        {{table("a.b", {text(20)})}, "недопустимый"},
        {{table("T", {})}, "нет столбцов"},
        {{table("T", {text(600)})}, "размер"},
        {{table("T", {col("c", ColumnType::Text, 510, true)})}, "счётчиком"},
        {{table("T", {col("n", ColumnType::Numeric)}, {Row{jet::Numeric{false, 18, 2, {150, 0, 0}}}})},
         "после запятой"},
        {{table("T",
                {text(510), col("u", ColumnType::Text, 510), col("v", ColumnType::Text, 510),
                 col("w", ColumnType::Text, 510), col("x", ColumnType::Text, 510), col("y", ColumnType::Text, 510),
                 col("z", ColumnType::Text, 510), col("q", ColumnType::Text, 510), col("r", ColumnType::Text, 510)},
                {Row(9, Value(repeat("Я", 255)))})},
         "4060"},
    };
    for (const auto& c : cases) {
        const std::string message = failure(c.tables);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    EXPECT_NE(failure({table("Услуги", {text(20)}, {Row{std::string("ok")}, Row{std::int64_t{2}}})})
                  .find("«Услуги», строка 2, столбец «t»"),
              std::string::npos);
}

}  // namespace
