#pragma once
// The canonical text forms of values (the dump's JSON forms): currency with
// four decimals, date-time to the second, GUID in braces, numeric as a decimal,
// binary in base64, floating point as the shortest text that reads back.

#include <optional>
#include <string>
#include <string_view>

#include "Value.h"

namespace jet {

std::string formatCurrency(Currency v);  // "-12.3400"
// "1974-09-21T00:00:00", rounded to the second; "invalid" outside the years toCivil knows.
std::string formatDateTime(DateTime v);
std::string formatGuid(const Guid& v);        // "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"
std::string formatNumeric(const Numeric& v);  // "-1.50" with the column's scale
std::string base64(const Bytes& v);
// Padded standard base64 as base64() writes it, nothing around it; nullopt when it is not.
std::optional<Bytes> fromBase64(std::string_view text);
// Shortest text that reads back as the same number; "0" also for -0 (as JSON readers print it).
std::string formatDouble(double v);
std::string formatSingle(float v);

}  // namespace jet
