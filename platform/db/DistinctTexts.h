#pragma once
// The distinct texts among a column's rows, numbered as first seen: what a fold or an
// ordering works on once a text instead of once a row.

#include <cstdint>
#include <string_view>
#include <vector>

namespace db {

// A few cycles for a name's bytes: what the tables of distinct texts and words hash by.
std::uint32_t textHash(std::string_view bytes);

class DistinctTexts {
public:
    explicit DistinctTexts(size_t rows);
    // The text's number: a new one, size() before the call, when not seen before. The text
    // must outlive this object.
    std::uint32_t add(std::string_view text);
    size_t size() const { return texts_.size(); }
    const std::vector<std::string_view>& texts() const { return texts_; }

private:
    void grow();

    // Open addressing: a slot holds a text's hash and its number + 1, 0 when empty. Flat and
    // without a node a text, it looks a text up in about one cache miss.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t number = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::string_view> texts_;
};

}  // namespace db
