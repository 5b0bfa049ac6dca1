// The stored form of each fixed-size type, and the canonical text forms.

#include <gtest/gtest.h>

#include <limits>

#include "platform/jet/Codec.h"
#include "platform/jet/Format.h"

namespace {

using jet::ColumnType;
using Bytes = std::vector<std::uint8_t>;

struct FixedCase {
    const char* name;
    ColumnType type;
    jet::Value value;
    Bytes stored;
};

class FixedForm : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedForm, WritesAndReadsTheStoredBytes) {
    const FixedCase& c = GetParam();
    ASSERT_EQ(jet::codec::fixedSize(c.type), c.stored.size());
    Bytes out(c.stored.size());
    jet::codec::writeFixed(c.type, c.value, out.data());
    EXPECT_EQ(out, c.stored);
    jet::Column column;
    column.type = c.type;
    if (const auto* n = std::get_if<jet::Numeric>(&c.value))
        column.scale = n->scale, column.precision = n->precision;
    EXPECT_EQ(jet::codec::readFixed(column, c.stored), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Types, FixedForm,
    ::testing::Values(
        FixedCase{"Byte", ColumnType::Byte, std::int64_t{200}, {0xC8}},
        FixedCase{"IntegerNegative", ColumnType::Integer, std::int64_t{-2}, {0xFE, 0xFF}},
        FixedCase{"LongMin", ColumnType::Long, std::int64_t{std::numeric_limits<std::int32_t>::min()}, {0, 0, 0, 0x80}},
        FixedCase{"CurrencyNegative",
                  ColumnType::Currency,
                  jet::Currency{-35000},
                  {0x48, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        FixedCase{"Single", ColumnType::Single, 1.5f, {0x00, 0x00, 0xC0, 0x3F}},
        FixedCase{"Double", ColumnType::Double, 444.555, {0x7B, 0x14, 0xAE, 0x47, 0xE1, 0xC8, 0x7B, 0x40}},
        FixedCase{"DateTime", ColumnType::DateTime, jet::DateTime{27293.0}, {0, 0, 0, 0, 0x40, 0xA7, 0xDA, 0x40}},
        FixedCase{"RepId",
                  ColumnType::RepId,
                  jet::Guid{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // Sign byte, then the 96-bit magnitude as words, most significant first.
        FixedCase{"Numeric",
                  ColumnType::Numeric,
                  jet::Numeric{true, 10, 2, {150, 0, 1}},
                  {0x80, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Codec, RefusesValuesThatDoNotFitTheType) {
    std::uint8_t out[17] = {};
    EXPECT_THROW(jet::codec::writeFixed(ColumnType::Byte, std::int64_t{256}, out), jet::Error);
    EXPECT_THROW(jet::codec::writeFixed(ColumnType::Byte, std::int64_t{-1}, out), jet::Error);
    EXPECT_THROW(jet::codec::writeFixed(ColumnType::Integer, std::int64_t{40000}, out), jet::Error);
    EXPECT_THROW(jet::codec::writeFixed(ColumnType::Long, std::int64_t{1} << 31, out), jet::Error);
    EXPECT_THROW(jet::codec::writeFixed(ColumnType::Long, std::string("1"), out), jet::Error);
    EXPECT_THROW(jet::codec::writeFixed(ColumnType::Currency, 1.5, out), jet::Error);
}

TEST(Codec, NumericWiderThan96BitsIsCorrupt) {
    Bytes stored(17, 0);
    stored[1] = 1;
    EXPECT_THROW(jet::codec::readNumeric(stored, 28, 0), jet::Error);
}

TEST(Format, Currency) {
    EXPECT_EQ(jet::formatCurrency({35000}), "3.5000");
    EXPECT_EQ(jet::formatCurrency({-1}), "-0.0001");
    EXPECT_EQ(jet::formatCurrency({std::numeric_limits<std::int64_t>::min()}), "-922337203685477.5808");
}

TEST(Format, DateTimeCountsTheTimeForwardEvenBefore1899) {
    EXPECT_EQ(jet::formatDateTime({27293.0}), "1974-09-21T00:00:00");
    EXPECT_EQ(jet::formatDateTime({0.5}), "1899-12-30T12:00:00");
    EXPECT_EQ(jet::formatDateTime({-1.25}), "1899-12-29T06:00:00");
    EXPECT_EQ(jet::formatDateTime({36526.0 + 86399.6 / 86400.0}), "2000-01-02T00:00:00");
}

TEST(Format, GuidNumericBase64) {
    const jet::Guid g{{0xFF, 0x19, 0x96, 0x6F, 0x86, 0x8B, 0x11, 0xD0, 0xB4, 0x2D, 0x00, 0xC0, 0x4F, 0xC9, 0x64, 0xFF}};
    EXPECT_EQ(jet::formatGuid(g), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_EQ(jet::formatNumeric({true, 10, 2, {150, 0, 0}}), "-1.50");
    EXPECT_EQ(jet::formatNumeric({false, 28, 0, {0, 0, 1}}), "18446744073709551616");
    EXPECT_EQ(jet::formatNumeric({true, 5, 3, {0, 0, 0}}), "0.000");
    EXPECT_EQ(jet::base64({'M', 'a'}), "TWE=");
}

}  // namespace
