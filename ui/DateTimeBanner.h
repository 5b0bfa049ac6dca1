#pragma once
// The date and time line along the bottom of every full-size screen.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

// Indexed 1..7 with Sunday first; index 0 is unused.
extern const QStringList WeekdayNames;
// Indexed 1..12; index 0 is unused.
extern const QStringList MonthNames;

// A name of those tables in the visitor's language.
QString weekdayName(int day);
QString monthName(int month);

using Clock = std::function<QDateTime()>;

// The clock every banner reads; tests replace it.
QDateTime now();
void setClock(Clock clock);

// " Вторник | Март, 01 | 2011 год | 9:05:07 ", the time in db::longTime's form.
QString DateTimeBanner(const QDateTime& moment, const QLocale& locale);
// The line for now() under the system locale.
QString DateTimeBanner();

}  // namespace ui
