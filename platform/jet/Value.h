#pragma once
// Column types and cell values of a Jet 4 table, shared by the reader and the writer.

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace jet {

// Type codes as stored in the table definition.
enum class ColumnType : std::uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03,   // 16-bit
    Long = 0x04,      // 32-bit
    Currency = 0x05,  // 64-bit, scaled by 10^4
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
    RepId = 0x0F,
    Numeric = 0x10,
};

// The lower-case name used by the canonical dump ("text", "long", ...).
const char* typeName(ColumnType type);

// Exact money: the stored 64-bit integer, 1 unit = 1/10000.
struct Currency {
    std::int64_t scaled = 0;
    bool operator==(const Currency&) const = default;
};

// Days since 1899-12-30, fraction = time of day, as stored.
struct DateTime {
    double days = 0;
    bool operator==(const DateTime&) const = default;
};

// Numeric (decimal) as stored: 96-bit magnitude, sign, scale.
struct Numeric {
    bool negative = false;
    std::uint8_t precision = 0;
    std::uint8_t scale = 0;
    std::array<std::uint32_t, 3> magnitude{};  // little-endian words
    bool operator==(const Numeric&) const = default;
};

struct Guid {
    std::array<std::uint8_t, 16> bytes{};
    bool operator==(const Guid&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

// Text and memo are UTF-8 in memory. Binary and OLE are raw bytes.
// Integer types are widened; the column's type says what was stored.
using Value = std::variant<std::monostate,  // null
                           bool, std::int64_t, float, double, Currency, DateTime, std::string, Bytes, Guid, Numeric>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

struct Column {
    std::string name;
    ColumnType type = ColumnType::Text;
    // Stored size in bytes (text: two bytes a character); 0 for memo/ole.
    std::uint16_t size = 0;
    bool autoIncrement = false;
    bool fixedLength = false;
    // Filled by the reader; ignored by the writer.
    std::uint16_t number = 0;
    // Numeric columns; the writer takes precision 0 for 18.
    std::uint8_t precision = 0;
    std::uint8_t scale = 0;
};

using Row = std::vector<Value>;  // one value a column, in column order

struct TableData {
    std::string name;
    std::vector<Column> columns;
    std::vector<Row> rows;
};

}  // namespace jet
