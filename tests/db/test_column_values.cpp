// A packed column gives back every value it was given, of every column type, in
// any row order, also when a value is not of the kind its column's type promises.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

#include "platform/db/ColumnValues.h"

namespace {

using jet::ColumnType;
using jet::Value;

struct Case {
    const char* name;
    ColumnType type;
    std::vector<Value> values;
};

std::string s(const char* text) { return text; }

const std::vector<Case> cases{
    {"text", ColumnType::Text, {s("Братск"), Value{}, s(""), s("Ёлки, 100%"), Value{}, std::string("a\0b", 3)}},
    {"memo beyond sixteen bits", ColumnType::Memo, {std::string(70000, 'x'), s("короткая"), Value{}}},
    {"text led by a null", ColumnType::Text, {Value{}, Value{}, s("после пустых")}},
    {"flags", ColumnType::Boolean, {true, false, Value{}, true}},
    {"bytes", ColumnType::Byte, {std::int64_t{0}, std::int64_t{255}, Value{}}},
    {"whole numbers",
     ColumnType::Long,
     {std::int64_t{-2147483647 - 1}, std::int64_t{2147483647}, Value{}, std::int64_t{0}}},
    {"money at both ends",
     ColumnType::Currency,
     {jet::Currency{std::numeric_limits<std::int64_t>::min()}, jet::Currency{std::numeric_limits<std::int64_t>::max()},
      Value{}, jet::Currency{12345}}},
    {"single", ColumnType::Single, {1.1f, -0.0f, Value{}, std::numeric_limits<float>::max()}},
    {"double", ColumnType::Double, {0.1, -1e308, Value{}}},
    {"dates before and after 1899", ColumnType::DateTime, {jet::DateTime{-1.25}, jet::DateTime{40603.5}, Value{}}},
    {"binary", ColumnType::Binary, {jet::Bytes{0, 1, 2}, Value{}, jet::Bytes{}}},
    {"guid", ColumnType::RepId, {jet::Guid{{1, 2, 3}}, Value{}}},
    {"numeric", ColumnType::Numeric, {jet::Numeric{true, 18, 2, {5, 0, 0}}, Value{}}},
    // Values the reader does not give for these types still come back as given.
    {"text column holding a number", ColumnType::Text, {s("до"), Value{}, std::int64_t{7}, s("после")}},
    {"whole-number column holding a flag", ColumnType::Long, {std::int64_t{3}, true, Value{}}},
    {"money column holding a whole number", ColumnType::Currency, {jet::Currency{10000}, std::int64_t{1}}},
    {"date column holding a double", ColumnType::DateTime, {jet::DateTime{1}, 2.0}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ColumnValuesTest : public testing::TestWithParam<Case> {};

TEST_P(ColumnValuesTest, givesBackEveryValueInAnyOrder) {
    const Case& c = GetParam();
    db::ColumnValues column(c.type);
    column.reserve(2);  // fewer than come: growing past the reserve keeps every value
    for (Value v : c.values)
        column.append(std::move(v));
    column.shrink();
    ASSERT_EQ(column.size(), int(c.values.size()));
    for (int r = 0; r < column.size(); ++r) {
        EXPECT_EQ(column.value(r), c.values[size_t(r)]) << "row " << r;
        EXPECT_EQ(column.isNull(r), jet::isNull(c.values[size_t(r)])) << "row " << r;
        if (column.holdsText() && !column.isNull(r)) {
            EXPECT_EQ(column.text(r), std::get<std::string>(c.values[size_t(r)])) << "row " << r;
        }
        const auto* whole = std::get_if<std::int64_t>(&c.values[size_t(r)]);
        const std::optional<std::int64_t> kept = column.integer(r);
        EXPECT_EQ(kept.has_value(), whole != nullptr) << "row " << r;
        if (kept && whole) {
            EXPECT_EQ(*kept, *whole) << "row " << r;
        }
    }
    std::vector<int> order(c.values.size());
    std::iota(order.rbegin(), order.rend(), 0);
    const db::ColumnValues reversed = column.permuted(order);
    ASSERT_EQ(reversed.size(), column.size());
    for (int r = 0; r < reversed.size(); ++r)
        EXPECT_EQ(reversed.value(r), c.values[size_t(order[size_t(r)])]) << "row " << r;
}

// A long order is copied in pieces on several threads: each row still lands where the order puts it.
TEST_P(ColumnValuesTest, givesBackEveryValueOfALongShuffledOrder) {
    const Case& c = GetParam();
    if (c.values.empty())
        GTEST_SKIP();
    size_t bytes = 0;  // a cycle's text: the long memo is not repeated past a few hundred megabytes
    for (const Value& v : c.values)
        if (const auto* t = std::get_if<std::string>(&v))
            bytes += t->size();
    const size_t rows = std::min<size_t>(200000, c.values.size() * ((size_t(256) << 20) / std::max<size_t>(bytes, 1)));
    db::ColumnValues column(c.type);
    for (size_t r = 0; r < rows; ++r)
        column.append(Value(c.values[r % c.values.size()]));
    column.shrink();
    std::vector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    order.resize(rows - 3);  // a search keeps fewer rows than it had
    const db::ColumnValues shuffled = column.permuted(order);
    ASSERT_EQ(size_t(shuffled.size()), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const Value& expected = c.values[size_t(order[i]) % c.values.size()];
        ASSERT_EQ(shuffled.value(int(i)), expected) << "row " << i;
        ASSERT_EQ(shuffled.isNull(int(i)), jet::isNull(expected)) << "row " << i;
    }
}

// Cut in three at every two places, each part a column of its own, some packed, and the parts
// joined in order: the same values, also where one part fell back to plain values, and after
// one more value once packed.
TEST_P(ColumnValuesTest, joinedFromPartsGivesBackEveryValue) {
    const Case& c = GetParam();
    const size_t n = c.values.size();
    for (size_t a = 0; a <= n; ++a)
        for (size_t b = a; b <= n; ++b) {
            db::ColumnValues whole(c.type);
            for (const auto& [from, to] : {std::pair{size_t(0), a}, std::pair{a, b}, std::pair{b, n}}) {
                db::ColumnValues part(c.type);
                for (size_t r = from; r < to; ++r)
                    part.append(Value(c.values[r]));
                if ((from + to) % 2 == 0)
                    part.shrink();  // a part already packed is taken as well
                whole.append(std::move(part));
            }
            ASSERT_EQ(whole.size(), int(n)) << "cut at " << a << ", " << b;
            for (int r = 0; r < whole.size(); ++r)
                EXPECT_EQ(whole.value(r), c.values[size_t(r)]) << "cut at " << a << ", " << b << ", row " << r;
            whole.shrink();
            for (int r = 0; r < whole.size(); ++r)
                EXPECT_EQ(whole.value(r), c.values[size_t(r)]) << "shrunk, cut at " << a << ", " << b << ", row " << r;
            if (n == 0)
                continue;
            // A value after the packing keeps the rows before it.
            whole.append(Value(c.values[0]));
            ASSERT_EQ(whole.size(), int(n) + 1);
            for (int r = 0; r < whole.size(); ++r)
                EXPECT_EQ(whole.value(r), c.values[size_t(r) % n])
                    << "grown, cut at " << a << ", " << b << ", row " << r;
        }
}

// Text of a few megabytes, with rows of every length up to longer than the buffers it grows
// in and nulls and empty texts among them, reads back the same while it is being built, once
// shrunk, after a value of another kind turns the column into plain values, and reordered.
TEST(ColumnValuesText, keepsEveryRowAcrossGrowth) {
    std::vector<Value> values;
    for (int r = 0; values.size() < 6000; ++r) {
        const size_t length = r == 500 || r == 501 ? size_t(3) << 20 : size_t(r * 7919 % 1500);
        if (r % 13 == 0)
            values.emplace_back();
        else
            values.emplace_back(std::string(length, char('a' + r % 26)) + std::to_string(r));
        if (r % 17 == 0)
            values.emplace_back(std::string());
    }
    auto expectAll = [&](const db::ColumnValues& column, const char* when) {
        ASSERT_EQ(column.size(), int(values.size())) << when;
        for (int r = 0; r < column.size(); ++r) {
            ASSERT_EQ(column.value(r), values[size_t(r)]) << when << ", row " << r;
            if (!column.isNull(r) && column.holdsText()) {
                ASSERT_EQ(column.text(r), std::get<std::string>(values[size_t(r)])) << when << ", row " << r;
            }
        }
    };
    db::ColumnValues column(ColumnType::Text);
    for (Value v : values)
        column.append(std::move(v));
    expectAll(column, "being built");
    db::ColumnValues plain = column;
    column.shrink();
    expectAll(column, "shrunk");
    plain.append(std::int64_t{5});
    values.emplace_back(std::int64_t{5});
    EXPECT_FALSE(plain.holdsText());
    expectAll(plain, "as plain values");
    values.pop_back();
    std::vector<int> order(values.size());
    std::iota(order.rbegin(), order.rend(), 0);
    const db::ColumnValues reversed = column.permuted(order);
    std::reverse(values.begin(), values.end());
    expectAll(reversed, "reversed");
}

INSTANTIATE_TEST_SUITE_P(Types, ColumnValuesTest, testing::ValuesIn(cases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

}  // namespace
