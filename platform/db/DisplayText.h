#pragma once
// How a value reads on the board under a locale: in a grid, in a text control,
// in the date and time line, and what a filter of a field that is not text matches.

#include <QLocale>
#include <QString>
#include <QTime>

#include "ColumnValues.h"
#include "platform/jet/Value.h"

namespace db {

// The value as a visitor reads it: text as stored, dates in the short date format with
// the long time only when not midnight, money in the currency format, null empty.
QString displayText(const jet::Value& value, const QLocale& locale);
QString displayText(const ColumnValues& column, int row, const QLocale& locale);
// What a grid cell shows: a date and time as its date alone, so a narrow column keeps the
// year; anything else as displayText.
QString cellText(const jet::Value& value, const QLocale& locale);

// The locale's long time format as its regional settings write it, without the
// time zone: hour as the locale has it, two-digit minutes and seconds, the
// morning/afternoon marker where the locale uses a 12-hour clock.
QString longTime(const QTime& time, const QLocale& locale);

}  // namespace db
