#pragma once
// How a keystroke's pass over a folded column is cut in pieces on several threads.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/work/Work.h"

namespace db {

// A keystroke's pass goes in pieces only where each piece has milliseconds of text to look at:
// on a loaded machine a thread can wait about as long to start, and the pass waits for its last.
constexpr size_t charsPerPiece = size_t(1) << 22;

inline size_t piecesFor(size_t work, size_t perPiece) { return std::clamp<size_t>(work / perPiece, 1, work::cores()); }

// The rows each of `count` pieces keeps from its share of `n` (keep(begin, end, out)), in order.
template <class Keep>
std::vector<int> gathered(size_t n, size_t count, Keep keep) {
    if (count <= 1) {
        std::vector<int> out;
        keep(size_t(0), n, out);
        return out;
    }
    std::vector<std::vector<int>> parts(count);
    work::pieces(count, [&](size_t p) { keep(n * p / count, n * (p + 1) / count, parts[p]); });
    size_t total = 0;
    for (const auto& part : parts)
        total += part.size();
    std::vector<int> out;
    out.reserve(total);
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace db
