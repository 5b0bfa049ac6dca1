// Distinct texts are numbered as first seen, however many there are and however alike:
// texts that differ only past eight bytes, in a last byte, or by a zero byte stay apart.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "platform/db/DistinctTexts.h"

namespace {

TEST(DistinctTexts, numbersEachTextOnceInTheOrderFirstSeen) {
    std::vector<std::string> pool{"", std::string(1, '\0'), std::string(2, '\0'), "a", std::string("a\0", 2)};
    for (int i = 0; i < 30000; ++i)
        pool.push_back("Организация «Ангара» " + std::to_string(i));
    for (int i = 0; i < 300; ++i)
        pool.push_back(std::string(size_t(i), 'x'));
    std::mt19937 random(9);
    std::vector<std::string> rows;
    for (int i = 0; i < 200000; ++i)
        rows.push_back(pool[random() % pool.size()]);

    db::DistinctTexts distinct(rows.size());
    std::map<std::string, std::uint32_t> model;
    for (const std::string& row : rows) {
        const auto expected = model.try_emplace(row, std::uint32_t(model.size())).first->second;
        ASSERT_EQ(distinct.add(row), expected) << testing::PrintToString(row);
    }
    ASSERT_EQ(distinct.size(), model.size());
    for (const auto& [text, number] : model)
        EXPECT_EQ(distinct.texts()[number], text);
}

}  // namespace
