// Rows ordered by a whole-number key come out as a stable sort puts them, for every spread of
// keys a table may hold: in order already, backwards, all one key, negative, and far apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/db/KeyOrder.h"

namespace {

struct Case {
    const char* name;
    size_t rows;
    std::int64_t least, most;  // keys drawn from [least, most]
    enum { Random, Ascending, Descending } shape;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KeyOrderTest : public testing::TestWithParam<Case> {};

TEST_P(KeyOrderTest, sameAsAStableSort) {
    const Case& c = GetParam();
    std::mt19937_64 random(5);
    std::uniform_int_distribution<std::int64_t> key(c.least, c.most);
    std::vector<db::KeyedRow> keyed;
    for (size_t r = 0; r < c.rows; ++r)
        keyed.emplace_back(key(random), int(r));
    const auto byKey = [](const db::KeyedRow& a, const db::KeyedRow& b) { return a.first < b.first; };
    if (c.shape == Case::Ascending)
        std::stable_sort(keyed.begin(), keyed.end(), byKey);
    if (c.shape == Case::Descending)
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return byKey(b, a); });
    std::vector<db::KeyedRow> expected = keyed;
    std::stable_sort(expected.begin(), expected.end(), byKey);
    db::orderByKey(keyed);
    EXPECT_EQ(keyed, expected);
}

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(Keys, KeyOrderTest,
                         testing::Values(Case{"none", 0, 0, 0, Case::Random}, Case{"few_rows", 100, 0, 9, Case::Random},
                                         Case{"codes_with_many_rows_each", 50000, 1, 3000, Case::Random},
                                         Case{"codes_in_order_already", 50000, 1, 3000, Case::Ascending},
                                         Case{"codes_backwards", 50000, 1, 3000, Case::Descending},
                                         Case{"one_key", 20000, 42, 42, Case::Random},
                                         Case{"negative_and_positive", 30000, -5000000, 5000000, Case::Random},
                                         Case{"the_whole_range", 30000, least, most, Case::Random},
                                         Case{"near_the_top", 30000, most - 100, most, Case::Random}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
