#pragma once
// Jet's date-time numbers and the calendar, in one place: the whole days count
// from 1899-12-30 and the fraction is the time of day, counted forward from
// midnight also before that day (-1.25 is 1899-12-29 06:00).

#include <optional>

#include "Value.h"

namespace jet {

struct CivilTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Rounded to the second. Years 0 to 9999 only: any other number (infinite,
// not a number, or beyond those years) is no date Access could have stored,
// and gives nullopt; what to show for it is the caller's choice.
std::optional<CivilTime> toCivil(DateTime value);
// The stored number of a calendar date and time of day.
DateTime fromCivil(const CivilTime& t);

}  // namespace jet
