#pragma once
// Rows ordered by a whole-number key, as the index opening and the master-detail groups
// order them: stably, and in time linear in the rows for the keys a catalogue holds.

#include <cstdint>
#include <utility>
#include <vector>

namespace db {

using KeyedRow = std::pair<std::int64_t, int>;  // a key and its row

// `keyed` ascending by key; rows of one key keep their order. Already in order costs one look.
void orderByKey(std::vector<KeyedRow>& keyed);

}  // namespace db
