#include <gtest/gtest.h>

#include "tools/CsvCell.h"
#include "tools/JsonValue.h"

namespace fbase {
namespace {

using jet::ColumnType;

jet::Column column(ColumnType type, std::uint16_t size = 0) {
    jet::Column c{"c", type, size};
    if (type == ColumnType::Numeric) {
        c.precision = 10;
        c.scale = 2;
    }
    return c;
}

std::string json(const jet::Value& v) {
    std::string out;
    appendJsonValue(out, v);
    return out;
}

struct CellCase {
    const char* name;
    ColumnType type;
    std::uint16_t size;
    std::string text;
    bool quoted;
    // The canonical JSON of the value, or "!" and a part of the error message.
    std::string expected;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class ParseCell : public testing::TestWithParam<CellCase> {};

TEST_P(ParseCell, ValueOrError) {
    const auto& c = GetParam();
    if (c.expected.rfind("!", 0) == 0) {
        try {
            const auto v = parseCell(column(c.type, c.size), c.text, c.quoted);
            FAIL() << "accepted as " << json(v);
        } catch (const CellError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected.substr(1)), std::string::npos) << e.what();
        }
        return;
    }
    const jet::Value v = parseCell(column(c.type, c.size), c.text, c.quoted);
    EXPECT_EQ(json(v), c.expected);
    // What fbase-dump prints for it reads back as the same value.
    bool quoted = false;
    const std::string csv = csvCell(v, quoted);
    EXPECT_EQ(parseCell(column(c.type, c.size), csv, quoted), v) << csv;
}

const CellCase kCells[] = {
    {"null_unquoted_empty", ColumnType::Text, 510, "", false, "null"},
    {"empty_text_quoted", ColumnType::Text, 510, "", true, "\"\""},
    {"text_kept_verbatim", ColumnType::Text, 510, " Д'Артаньян, \"мушкетёр\"\n", true,
     "\" Д'Артаньян, \\\"мушкетёр\\\"\\n\""},
    {"text_at_limit_counts_characters", ColumnType::Text, 10, "Ёлкин", false, "\"Ёлкин\""},
    {"text_over_limit", ColumnType::Text, 10, "Ёлкины", false, "!длиннее 5 знаков (6)"},
    {"astral_counts_two", ColumnType::Text, 4, "a😀", false, "!длиннее 2 знаков (3)"},
    {"memo_unlimited", ColumnType::Memo, 0, std::string(70000, 'x'), false, "\"" + std::string(70000, 'x') + "\""},
    {"long_negative", ColumnType::Long, 4, "-2147483648", false, "-2147483648"},
    {"long_spaces_trimmed", ColumnType::Long, 4, " 42 ", false, "42"},
    {"long_overflow", ColumnType::Long, 4, "2147483648", false, "!вне допустимых пределов"},
    {"long_decimal", ColumnType::Long, 4, "1.5", false, "!не целое"},
    {"long_quoted_empty", ColumnType::Long, 4, "", true, "!пустой текст в кавычках"},
    {"integer_range", ColumnType::Integer, 2, "-32769", false, "!вне допустимых"},
    {"byte_range", ColumnType::Byte, 1, "256", false, "!вне допустимых"},
    {"boolean_word", ColumnType::Boolean, 0, "True", false, "true"},
    {"boolean_digit", ColumnType::Boolean, 0, "0", false, "false"},
    {"boolean_bad", ColumnType::Boolean, 0, "да", false, "!логическое"},
    {"currency_fraction_padded", ColumnType::Currency, 8, "1500.5", false, "\"1500.5000\""},
    {"currency_whole", ColumnType::Currency, 8, "250", false, "\"250.0000\""},
    {"currency_small_negative", ColumnType::Currency, 8, "-0.0001", false, "\"-0.0001\""},
    {"currency_max", ColumnType::Currency, 8, "922337203685477.5807", false, "\"922337203685477.5807\""},
    {"currency_min", ColumnType::Currency, 8, "-922337203685477.5808", false, "\"-922337203685477.5808\""},
    {"currency_overflow", ColumnType::Currency, 8, "922337203685477.5808", false, "!денежная сумма"},
    {"currency_five_decimals", ColumnType::Currency, 8, "1.23456", false, "!не больше четырёх"},
    {"currency_comma", ColumnType::Currency, 8, "12,50", true, "!с точкой"},
    {"double_exponent", ColumnType::Double, 8, "1.5e3", false, "1500"},
    {"double_shortest", ColumnType::Double, 8, "0.1", false, "0.1"},
    {"double_nan", ColumnType::Double, 8, "nan", false, "!не число"},
    {"single_widened_like_js", ColumnType::Single, 4, "0.1", false, "0.10000000149011612"},
    {"single_overflow", ColumnType::Single, 4, "1e39", false, "!не число"},
    {"date_only", ColumnType::DateTime, 8, "2024-02-29", false, "\"2024-02-29T00:00:00\""},
    {"date_minutes", ColumnType::DateTime, 8, "2024-01-05 07:30", false, "\"2024-01-05T07:30:00\""},
    {"date_seconds", ColumnType::DateTime, 8, "1999-12-31 23:59:59", false, "\"1999-12-31T23:59:59\""},
    {"date_before_epoch", ColumnType::DateTime, 8, "1899-12-29 06:00", false, "\"1899-12-29T06:00:00\""},
    {"date_old", ColumnType::DateTime, 8, "1812-09-07", false, "\"1812-09-07T00:00:00\""},
    {"date_not_leap", ColumnType::DateTime, 8, "2023-02-29", false, "!не дата"},
    {"date_one_digit_hour", ColumnType::DateTime, 8, "2024-01-05 7:30", false, "!не дата"},
    {"date_hour_24", ColumnType::DateTime, 8, "2024-01-05 24:00", false, "!не дата"},
    {"date_dotted", ColumnType::DateTime, 8, "05.01.2024", false, "!ГГГГ-ММ-ДД"},
    {"repid", ColumnType::RepId, 16, "{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", false,
     "\"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}\""},
    {"numeric", ColumnType::Numeric, 17, "-123.4", false, "\"-123.40\""},
    {"numeric_small", ColumnType::Numeric, 17, "0.05", false, "\"0.05\""},
    {"numeric_scale", ColumnType::Numeric, 17, "1.234", false, "!десятичное"},
    {"numeric_precision", ColumnType::Numeric, 17, "123456789", false, "!десятичное"},
    {"binary_base64", ColumnType::Binary, 8, "AAEC/w==", false, "\"AAEC/w==\""},
    {"binary_too_long", ColumnType::Binary, 2, "AAEC", false, "!длиннее 2 байт"},
    {"ole_empty_quoted", ColumnType::Ole, 0, "", true, "\"\""},
    {"binary_bad_base64", ColumnType::Binary, 8, "AAE", false, "!base64"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseCell, testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeNumbers, JetDayCountAndRounding) {
    // The stored numbers Access uses: day 0 is 1899-12-30, the fraction the time of day.
    EXPECT_EQ(parseDateTime("1899-12-30")->days, 0.0);
    EXPECT_EQ(parseDateTime("1900-01-01")->days, 2.0);
    EXPECT_EQ(parseDateTime("2000-01-01 12:00")->days, 36526.5);
    EXPECT_EQ(parseDateTime("1899-12-29 06:00")->days, -1.25);
    EXPECT_EQ(json(jet::DateTime{-0.5}), "\"1899-12-30T12:00:00\"");
    // Half a second before midnight rounds into the next day.
    EXPECT_EQ(json(jet::DateTime{36526.0 - 0.4 / 86400}), "\"2000-01-01T00:00:00\"");
    EXPECT_EQ(json(jet::DateTime{std::numeric_limits<double>::infinity()}), "null");
    bool quoted = false;
    EXPECT_EQ(csvCell(jet::DateTime{36526.0}, quoted), "2000-01-01");
    EXPECT_EQ(csvCell(jet::DateTime{36526.75}, quoted), "2000-01-01 18:00:00");
}

TEST(JsonText, ControlCharactersEscaped) {
    std::string out;
    appendJsonString(out, std::string("a\x01\t\\b", 5));
    EXPECT_EQ(out, "\"a\\u0001\\t\\\\b\"");
}

TEST(Base64, AllPaddings) {
    for (const jet::Bytes& bytes :
         {jet::Bytes{}, jet::Bytes{1}, jet::Bytes{1, 2}, jet::Bytes{1, 2, 3}, jet::Bytes{255, 254, 253, 0}}) {
        EXPECT_EQ(fromBase64(toBase64(bytes)), bytes);
    }
    EXPECT_EQ(toBase64({'M', 'a'}), "TWE=");
    EXPECT_FALSE(fromBase64("TW=E"));
}

}  // namespace
}  // namespace fbase
