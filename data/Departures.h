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

// A stop's next departures for `now`.
struct NextDepartures {
    // The next two with the wait for the first, or after the last of the day the first one
    // tomorrow; empty when the text holds no time.
    QString line;
    // "(маршрут ходит по будням)" when the day the line speaks of is not one the route runs on.
    QString daysNote;
};
NextDepartures nextDepartures(const QString& stopText, const QString& schedule, const QDateTime& now);
// The line with its note beside it.
QString nextDeparturesLine(const QString& stopText, const QString& schedule, const QDateTime& now);

}  // namespace data
