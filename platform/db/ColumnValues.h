#pragma once
// One field's values for every row of a snapshot, packed by what the column holds:
// text in one UTF-8 buffer with an end offset a row, whole numbers, flags and money in
// one array of integers, real numbers and dates in one array of doubles, anything else
// as plain values. A table of a few hundred thousand rows then costs about its text
// and eight bytes a number, not a heap block a text and a variant a cell.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Value.h"

namespace db {

class ColumnValues {
public:
    explicit ColumnValues(jet::ColumnType type = jet::ColumnType::Text);

    void reserve(size_t rows);
    // Takes the value's content. Throws db::Error when one column's text passes 4 GiB.
    void append(jet::Value&& value);
    // Takes every value of `next`, a column of the same field, after this one's rows.
    // Throws db::Error when the text together passes 4 GiB.
    void append(ColumnValues&& next);
    // Gives back what growing left unused.
    void shrink();

    int size() const { return int(null_.size()); }
    bool isNull(int row) const { return null_[size_t(row)]; }
    jet::Value value(int row) const;

    // Whether the values are kept as UTF-8 text; text() reads them without a copy.
    bool holdsText() const { return store_ == Store::Text; }
    // Numbers, money and yes/no kept as integers: a non-null row's is what compare() orders by.
    bool holdsIntegers() const { return store_ == Store::Integer; }
    std::int64_t storedInteger(int row) const { return narrowed_ ? narrow_[size_t(row)] : integers_[size_t(row)]; }
    std::string_view text(int row) const;
    // The row's whole number, when the column keeps whole numbers and the row is not null.
    std::optional<std::int64_t> integer(int row) const;
    // -1, 0, 1 by value, for two rows that are not null of a column that is not text.
    int compare(int a, int b) const;

    // Row i of the result is row order[i] of this one.
    ColumnValues permuted(const std::vector<int>& order) const;

private:
    enum class Store : std::uint8_t { Text, Integer, Real, Values };
    static Store storeFor(jet::ColumnType type);
    // Falls back to plain values for a value the column's type does not promise.
    void toValues();
    size_t textSize() const;
    void appendText(std::string_view s);
    void joinPieces();
    double number(int row) const;

    jet::ColumnType type_;
    Store store_;
    std::vector<bool> null_;
    std::string text_;
    // Text appended since the last shrink(), in pieces after text_: growing one buffer by
    // doubling would hold up to three times the text at once, and six tables are read together.
    std::vector<std::string> pieces_;
    std::vector<std::uint32_t> end_;  // row r's text is text_[r ? end_[r - 1] : 0, end_[r]), pieces_ following text_
    // Once shrunk, where each run of blockRows rows holds under 64 KiB of text: the run's start
    // once, and each row's end from it in 16 bits, half the room of end_.
    static constexpr int blockShift = 7, blockRows = 1 << blockShift;
    std::vector<std::uint32_t> blockStart_;
    std::vector<std::uint16_t> shortEnd_;
    bool compact_ = false;
    void compactEnds();
    void expandEnds();
    std::vector<std::int64_t> integers_;
    // Integers that all fit in 32 bits are kept in half the room, as they come and once shrunk:
    // codes and links are most of a large table's numbers.
    std::vector<std::int32_t> narrow_;
    bool narrowed_ = false;
    void widen();
    std::vector<double> reals_;
    std::vector<jet::Value> values_;
};

}  // namespace db
