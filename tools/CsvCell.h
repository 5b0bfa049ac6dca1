#pragma once
// CSV cells: the text fbase-build reads a value from, and the text fbase-dump
// writes for it so that fbase-build reads it back. One parse/format pair per type.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/jet/Calendar.h"
#include "platform/jet/Format.h"
#include "platform/jet/Value.h"

namespace fbase {

// Why a cell does not fit its column, in Russian; the caller adds where it is.
class CellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An unquoted empty field is null, a quoted empty one empty text (and no
// value of any other type). Throws CellError.
jet::Value parseCell(const jet::Column& column, std::string_view text, bool quoted);

// The CSV form parseCell reads back; `quoted` tells whether to quote it.
std::string csvCell(const jet::Value& value, bool& quoted);

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM[:SS]", years 100 to 9999.
std::optional<jet::DateTime> parseDateTime(std::string_view text);

// A decimal point and at most four decimals; the whole range of the type.
std::optional<jet::Currency> parseCurrency(std::string_view text);
using jet::formatCurrency;  // always four decimals

std::optional<jet::Numeric> parseNumeric(std::string_view text, std::uint8_t precision, std::uint8_t scale);
using jet::formatNumeric;

std::optional<jet::Guid> parseGuid(std::string_view text);
using jet::formatGuid;  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}

inline std::string toBase64(const jet::Bytes& bytes) { return jet::base64(bytes); }
// Spaces and tabs around the text are let go.
std::optional<jet::Bytes> fromBase64(std::string_view text);

}  // namespace fbase
