#pragma once
// The next departures of a bus stop, read from its timetable text as the catalogue writes
// it ("6:10, 7:00; 7.50 8:40"), against the board's clock.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

namespace data {

// The times of a stop text, in order of the day: each H:MM or H.MM between commas, spaces or
// semicolons. Anything else in the text is no time and is passed over.
QList<QTime> departureTimes(const QString& stopText);

// Which days a route's schedule names, from its "График работы".
enum class RouteDays { Any, Weekdays, Weekends };
RouteDays routeDays(const QString& schedule);

// The line under a stop, for `now`: the next two departures with the wait for the first,
// or the first one tomorrow after the last of the day, with a note when the route does not
// run on that day. Empty when the text holds no time.
QString nextDeparturesLine(const QString& stopText, const QString& schedule, const QDateTime& now);

}  // namespace data
