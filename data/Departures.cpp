#include "Departures.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace data {

namespace {

QString shown(QTime time) { return time.toString(QStringLiteral("H:mm")); }

bool runsOn(RouteDays days, const QDate& date) {
    const bool weekend = date.dayOfWeek() >= Qt::Saturday;
    switch (days) {
        case RouteDays::Weekdays:
            return !weekend;
        case RouteDays::Weekends:
            return weekend;
        case RouteDays::Any:
            break;
    }
    return true;
}

// Said beside the time on a day the route does not run; it never hides a departure.
QString daysNote(RouteDays days, const QDate& date) {
    if (runsOn(days, date))
        return {};
    return days == RouteDays::Weekdays ? QCoreApplication::translate("Departures", "(маршрут ходит по будням)")
                                       : QCoreApplication::translate("Departures", "(маршрут ходит по выходным)");
}

}  // namespace

QList<QTime> departureTimes(const QString& stopText) {
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2})[:.](\\d{2})$"));
    QList<QTime> times;
    for (const QString& token : stopText.split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = time.match(token);
        if (!m.hasMatch())
            continue;
        const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
        if (t.isValid())
            times.append(t);
    }
    // Two stops of one minute are one departure to a visitor.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

RouteDays routeDays(const QString& schedule) {
    if (schedule.contains(QStringLiteral("по будням"), Qt::CaseInsensitive))
        return RouteDays::Weekdays;
    if (schedule.contains(QStringLiteral("по выходным"), Qt::CaseInsensitive))
        return RouteDays::Weekends;
    return RouteDays::Any;
}

NextDepartures nextDepartures(const QString& stopText, const QString& schedule, const QDateTime& now) {
    const QList<QTime> times = departureTimes(stopText);
    if (times.isEmpty())
        return {};
    const RouteDays days = routeDays(schedule);
    // Whole minutes: a bus of this minute has gone, one of the next minute is a minute away.
    const int minuteNow = now.time().hour() * 60 + now.time().minute();
    const auto next = std::find_if(times.begin(), times.end(),
                                   [minuteNow](QTime t) { return t.hour() * 60 + t.minute() > minuteNow; });
    if (next == times.end())
        return {QCoreApplication::translate("Departures", "Сегодня рейсов больше нет; первый завтра в %1")
                    .arg(shown(times.first())),
                daysNote(days, now.date().addDays(1))};
    const int wait = next->hour() * 60 + next->minute() - minuteNow;
    QString line =
        QCoreApplication::translate("Departures", "Ближайший: %1 (через %2 мин)").arg(shown(*next)).arg(wait);
    if (next + 1 != times.end())
        line += QCoreApplication::translate("Departures", ", затем %1").arg(shown(*(next + 1)));
    return {line, daysNote(days, now.date())};
}

QString nextDeparturesLine(const QString& stopText, const QString& schedule, const QDateTime& now) {
    const NextDepartures next = nextDepartures(stopText, schedule, now);
    return next.daysNote.isEmpty() ? next.line : next.line + QLatin1Char(' ') + next.daysNote;
}

}  // namespace data
