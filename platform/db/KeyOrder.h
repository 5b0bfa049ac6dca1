#pragma once
// Rows ordered by a whole-number key, as the index opening and the master-detail groups
// order them: stably, and in time linear in the rows for the keys a catalogue holds.

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace db {

namespace detail {

// One stable pass a digit, least significant first, over `items` by digit(item, shift), for
// shifts from `from` below `to`. The count table stays in the first-level cache.
template <class T, class Digit>
void radixPasses(std::vector<T>& items, int from, int to, Digit digit) {
    constexpr int bits = 11;
    std::vector<T> other(items.size());
    for (int shift = from; shift < to; shift += bits) {
        std::array<size_t, (size_t(1) << bits) + 1> next{};
        for (const T& x : items)
            ++next[digit(x, shift, bits) + 1];
        for (size_t d = 1; d < next.size(); ++d)
            next[d] += next[d - 1];
        for (const T& x : items)
            other[next[digit(x, shift, bits)]++] = x;
        items.swap(other);
    }
}

inline int bitsFor(std::uint64_t span) { return span == 0 ? 0 : 64 - __builtin_clzll(span); }

}  // namespace detail

// [first, last), rows, reordered by key(row) ascending; rows of one key keep their order. Already
// in order costs one look. Keys no farther apart than the rows are counted; others of a span under
// 2^32 are sorted packed with their row in 8 bytes, about four times the row list beside it.
template <class Key>
void orderRowsByKey(std::vector<int>::iterator first, std::vector<int>::iterator last, Key key) {
    const size_t n = size_t(last - first);
    if (n < 2)
        return;
    std::int64_t least = key(*first), most = least, before = least;
    bool sorted = true;
    for (auto it = first + 1; it != last; ++it) {
        const std::int64_t k = key(*it);
        sorted = sorted && k >= before;
        before = k;
        least = std::min(least, k);
        most = std::max(most, k);
    }
    if (sorted)
        return;
    if (n < 4096) {
        std::stable_sort(first, last, [&](int a, int b) { return key(a) < key(b); });
        return;
    }
    const std::uint64_t span = std::uint64_t(most) - std::uint64_t(least);
    if (span < n) {
        // Keys no farther apart than there are rows, as links to codes are: one count a key, and
        // nothing beside the rows but their new order.
        std::vector<std::uint32_t> next(size_t(span) + 2, 0);
        for (auto it = first; it != last; ++it)
            ++next[size_t(std::uint64_t(key(*it)) - std::uint64_t(least)) + 1];
        for (size_t k = 1; k < next.size(); ++k)
            next[k] += next[k - 1];
        std::vector<int> out(n);
        for (auto it = first; it != last; ++it)
            out[next[size_t(std::uint64_t(key(*it)) - std::uint64_t(least))]++] = *it;
        std::copy(out.begin(), out.end(), first);
        return;
    }
    const int bits = detail::bitsFor(span);
    if (bits <= 32) {
        std::vector<std::uint64_t> packed;
        packed.reserve(n);
        for (auto it = first; it != last; ++it)
            packed.push_back(((std::uint64_t(key(*it)) - std::uint64_t(least)) << 32) | std::uint32_t(*it));
        detail::radixPasses(packed, 32, 32 + bits, [](std::uint64_t x, int shift, int width) {
            return size_t((x >> shift) & ((std::uint64_t(1) << width) - 1));
        });
        std::transform(packed.begin(), packed.end(), first, [](std::uint64_t x) { return int(std::uint32_t(x)); });
        return;
    }
    std::vector<std::pair<std::uint64_t, int>> keyed;
    keyed.reserve(n);
    for (auto it = first; it != last; ++it)
        keyed.emplace_back(std::uint64_t(key(*it)) - std::uint64_t(least), *it);
    detail::radixPasses(keyed, 0, bits, [](const std::pair<std::uint64_t, int>& x, int shift, int width) {
        return size_t((x.first >> shift) & ((std::uint64_t(1) << width) - 1));
    });
    std::transform(keyed.begin(), keyed.end(), first, [](const auto& x) { return x.second; });
}

}  // namespace db
