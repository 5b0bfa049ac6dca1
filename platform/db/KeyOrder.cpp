#include "KeyOrder.h"

#include <algorithm>
#include <array>

namespace db {

namespace {

constexpr int digitBits = 11;  // a count table that stays in the first-level cache
constexpr std::uint64_t digitMask = (std::uint64_t(1) << digitBits) - 1;

}  // namespace

void orderByKey(std::vector<KeyedRow>& keyed) {
    const auto byKey = [](const KeyedRow& a, const KeyedRow& b) { return a.first < b.first; };
    if (std::is_sorted(keyed.begin(), keyed.end(), byKey))
        return;
    if (keyed.size() < 4096) {
        std::stable_sort(keyed.begin(), keyed.end(), byKey);
        return;
    }
    // Least significant digit first, each pass stable: as many passes as the keys' span needs,
    // two for codes below four million.
    const auto [low, high] = std::minmax_element(keyed.begin(), keyed.end(), byKey);
    const std::uint64_t least = std::uint64_t(low->first);
    const std::uint64_t span = std::uint64_t(high->first) - least;
    std::vector<KeyedRow> other(keyed.size());
    for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += digitBits) {
        std::array<size_t, digitMask + 2> next{};
        auto digit = [&](const KeyedRow& k) { return ((std::uint64_t(k.first) - least) >> shift) & digitMask; };
        for (const KeyedRow& k : keyed)
            ++next[digit(k) + 1];
        for (size_t d = 1; d < next.size(); ++d)
            next[d] += next[d - 1];
        for (const KeyedRow& k : keyed)
            other[next[digit(k)]++] = k;
        keyed.swap(other);
    }
}

}  // namespace db
