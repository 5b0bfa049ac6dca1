// Text rows in collation order, however many pieces the work is split into: the
// same order as a stable sort by QCollator::compare, ties kept as given.

#include <gtest/gtest.h>

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <random>

#include "platform/db/TextOrder.h"

namespace {

// Names built from a few syllables, so that many collate equal but for case, with Ё beside Е,
// Latin letters, digits, punctuation and empty texts among them.
db::ColumnValues names(int count) {
    const std::vector<std::string> parts{"ёл", "Ел", "ка", "КА", "Ap", "ap", "1", "10", "-", " ", "«", "я", "Я", ""};
    std::mt19937 random(7);
    db::ColumnValues column(jet::ColumnType::Text);
    for (int r = 0; r < count; ++r) {
        std::string name;
        for (int k = int(random() % 4); k >= 0; --k)
            name += parts[random() % parts.size()];
        column.append(name);
    }
    return column;
}

QString textOf(const db::ColumnValues& column, int row) {
    const std::string_view t = column.text(row);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

struct Case {
    const char* name;
    int rows;
    int parts;
    bool reversed;  // rows given last first: ties must keep that order, not the row numbers'
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class TextOrderTest : public testing::TestWithParam<Case> {};

TEST_P(TextOrderTest, sameAsAStableSortByTheCollator) {
    const Case& c = GetParam();
    const QLocale locale(QLocale::Russian, QLocale::Russia);
    const db::ColumnValues column = names(c.rows);
    std::vector<int> given(size_t(c.rows));
    std::iota(given.begin(), given.end(), 0);
    if (c.reversed)
        std::reverse(given.begin(), given.end());

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> expected = given;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return collator.compare(textOf(column, a), textOf(column, b)) < 0; });

    // Only the run between the first and last row is ordered; the rows around it stay.
    std::vector<int> rows{-1};
    rows.insert(rows.end(), given.begin(), given.end());
    rows.push_back(-2);
    db::orderText(column, rows.begin() + 1, rows.end() - 1, locale, c.parts);
    expected.insert(expected.begin(), -1);
    expected.push_back(-2);
    EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(Pieces, TextOrderTest,
                         testing::Values(Case{"none", 0, 0, false}, Case{"one_row", 1, 3, false},
                                         Case{"one_piece", 3000, 1, false}, Case{"two_pieces", 3000, 2, true},
                                         Case{"three_uneven_pieces", 3001, 3, false},
                                         Case{"more_pieces_than_rows", 5, 8, true},
                                         Case{"as_the_machine_chooses", 40000, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
