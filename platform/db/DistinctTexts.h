#pragma once
// The distinct texts among a column's rows, numbered as first seen: what a fold or an
// ordering works on once a text instead of once a row.

#include <cstdint>
#include <string_view>
#include <vector>

namespace db {

// A few cycles for a name's bytes: what the tables of distinct texts and words hash by.
std::uint32_t textHash(std::string_view bytes);

// Things numbered as first seen, found by their hash: open addressing, a slot the thing's hash
// and its number + 1, 0 when empty. Flat and without a node a thing, it looks one up in about
// one cache miss. The owner keeps the things themselves.
class NumberedSlots {
public:
    explicit NumberedSlots(size_t count) : slots_(count) {}
    // The number of the thing with `hash` that is(number) says is the one, else the next
    // number (`count` before the call), for which add() is called first.
    template <class Is, class Add>
    std::uint32_t find(std::uint32_t hash, std::uint32_t count, Is is, Add add) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.number == 0) {
                add();
                slot = {hash, count + 1};
                if (size_t(count + 1) * 2 > slots_.size())
                    grow();
                return count;
            }
            if (slot.hash == hash && is(slot.number - 1))
                return slot.number - 1;
        }
    }

private:
    void grow();
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t number = 0;
    };
    std::vector<Slot> slots_;
};

class DistinctTexts {
public:
    explicit DistinctTexts(size_t rows);
    // The text's number: a new one, size() before the call, when not seen before. The text
    // must outlive this object.
    std::uint32_t add(std::string_view text);
    size_t size() const { return texts_.size(); }
    const std::vector<std::string_view>& texts() const { return texts_; }

private:
    NumberedSlots slots_;
    std::vector<std::string_view> texts_;
};

}  // namespace db
