#include "DistinctTexts.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace db {

namespace {

// Eight bytes at a time, multiplied and folded: a few cycles for a name.
std::uint32_t hashOf(std::string_view text) {
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = k ^ text.size();
    const char* p = text.data();
    size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * k;
        h ^= h >> 29;
    }
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * k;
    h ^= h >> 32;
    h *= 0xBF58476D1CE4E5B9ull;
    return std::uint32_t(h >> 32);
}

}  // namespace

std::uint32_t textHash(std::string_view bytes) { return hashOf(bytes); }

DistinctTexts::DistinctTexts(size_t rows)
    : slots_(std::bit_ceil(std::max<size_t>(std::min<size_t>(rows, 4096), 8) * 2)) {}

std::uint32_t DistinctTexts::add(std::string_view text) {
    return slots_.find(
        hashOf(text), std::uint32_t(texts_.size()), [&](std::uint32_t n) { return texts_[n] == text; },
        [&] { texts_.push_back(text); });
}

void NumberedSlots::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.number == 0)
            continue;
        size_t i = slot.hash & mask;
        while (slots_[i].number != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

}  // namespace db
