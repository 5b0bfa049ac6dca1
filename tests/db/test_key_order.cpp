// Rows ordered by a whole-number key come out as a stable sort puts them, for every spread of
// keys a table may hold: in order already, backwards, all one key, negative, and far apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include <QtGlobal>

#include "platform/db/KeyOrder.h"

namespace {

struct Case {
    const char* name;
    size_t rows;
    std::int64_t least, most;  // keys drawn from [least, most]; 2^32 apart and more are sorted unpacked
    enum { Random, Ascending, Descending } shape;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KeyOrderTest : public testing::TestWithParam<Case> {};

TEST_P(KeyOrderTest, sameAsAStableSort) {
    const Case& c = GetParam();
    std::mt19937_64 random(5);
    std::uniform_int_distribution<std::int64_t> draw(c.least, c.most);
    std::vector<std::int64_t> keys(c.rows);
    for (std::int64_t& k : keys)
        k = draw(random);
    if (c.shape == Case::Ascending)
        std::sort(keys.begin(), keys.end());
    if (c.shape == Case::Descending)
        std::sort(keys.rbegin(), keys.rend());
    const auto key = [&](int r) { return keys[size_t(r)]; };
    // The rows given in another order than their numbers, around a run left as it is.
    std::vector<int> rows(c.rows);
    std::iota(rows.begin(), rows.end(), 0);
    std::shuffle(rows.begin(), rows.end(), std::mt19937(3));
    if (c.shape != Case::Random)
        std::iota(rows.begin(), rows.end(), 0);
    std::vector<int> expected = rows;
    const size_t from = std::min<size_t>(c.rows, 2), to = c.rows - std::min<size_t>(c.rows - from, 3);
    std::stable_sort(expected.begin() + qsizetype(from), expected.begin() + qsizetype(to),
                     [&](int a, int b) { return key(a) < key(b); });
    db::orderRowsByKey(rows.begin() + qsizetype(from), rows.begin() + qsizetype(to), key);
    EXPECT_EQ(rows, expected);
}

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(Keys, KeyOrderTest,
                         testing::Values(Case{"none", 0, 0, 0, Case::Random}, Case{"few_rows", 100, 0, 9, Case::Random},
                                         Case{"codes_with_many_rows_each", 50000, 1, 3000, Case::Random},
                                         Case{"codes_as_far_apart_as_rows", 50000, 7, 50006, Case::Random},
                                         Case{"codes_farther_apart_than_rows", 50000, 7, 9000000, Case::Random},
                                         Case{"codes_in_order_already", 50000, 1, 3000, Case::Ascending},
                                         Case{"codes_backwards", 50000, 1, 3000, Case::Descending},
                                         Case{"one_key", 20000, 42, 42, Case::Random},
                                         Case{"negative_and_positive", 30000, -5000000, 5000000, Case::Random},
                                         Case{"the_whole_range", 30000, least, most, Case::Random},
                                         Case{"near_the_top", 30000, most - 100, most, Case::Random}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
