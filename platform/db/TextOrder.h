#pragma once
// Ordering text rows by the locale's collation, letter case ignored.

#include <QLocale>
#include <cstdint>
#include <vector>

#include "ColumnValues.h"

namespace db {

// Where each text stands in the collation order: texts that collate equal share a rank, a
// lower rank sorts first. Sorting rows by rank, stably, is sorting them by the collator.
struct TextRanks {
    QLocale locale;
    std::vector<std::uint32_t> rank;  // a row of the column; a null's is 0 and means nothing
    std::uint32_t count = 0;          // ranks run from 0 to count - 1
};

// The ranks of every row of `column` under `locale`'s collation without regard to case. Each
// distinct text is keyed once; a long column is keyed and sorted in `parts` pieces at once,
// each on a thread of its own, and the pieces merged; 0 takes as many as pay off on this machine.
TextRanks rankTexts(const ColumnValues& column, const QLocale& locale, int parts = 0);

// [first, last) reordered ascending by rank; rows of one rank keep their order.
void orderByRank(const TextRanks& ranks, std::vector<int>::iterator first, std::vector<int>::iterator last);

// [first, last), rows of `column` that are not null, reordered ascending by their text under
// `locale`'s collation without regard to case; rows that collate equal keep their order.
// `parts` as for rankTexts.
void orderText(const ColumnValues& column, std::vector<int>::iterator first, std::vector<int>::iterator last,
               const QLocale& locale, int parts = 0);

}  // namespace db
