#pragma once
// Ordering text rows by the locale's collation, letter case ignored.

#include <QLocale>
#include <vector>

#include "ColumnValues.h"

namespace db {

// [first, last), rows of `column` that are not null, reordered ascending by their text under
// `locale`'s collation without regard to case; rows that collate equal keep their order.
// A long run is keyed and sorted in `parts` pieces at once, each on a thread of its own, and
// the pieces merged; 0 takes as many as pay off on this machine.
void orderText(const ColumnValues& column, std::vector<int>::iterator first, std::vector<int>::iterator last,
               const QLocale& locale, int parts = 0);

}  // namespace db
