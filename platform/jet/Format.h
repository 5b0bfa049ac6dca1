#pragma once
// The canonical text forms of values (the dump's JSON forms): currency with
// four decimals, date-time to the second, GUID in braces, numeric as a decimal.

#include <string>

#include "Value.h"

namespace jet {

std::string formatCurrency(Currency v);       // "-12.3400"
std::string formatDateTime(DateTime v);       // "1974-09-21T00:00:00", rounded to the second
std::string formatGuid(const Guid& v);        // "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"
std::string formatNumeric(const Numeric& v);  // "-1.50" with the column's scale
std::string base64(const Bytes& v);

}  // namespace jet
