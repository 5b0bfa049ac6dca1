#include "DateTimeBanner.h"

namespace ui {

const QStringList WeekdayNames = {QString(),
                                  QStringLiteral("Воскресенье"),
                                  QStringLiteral("Понедельник"),
                                  QStringLiteral("Вторник"),
                                  QStringLiteral("Среда"),
                                  QStringLiteral("Четверг"),
                                  QStringLiteral("Пятница"),
                                  QStringLiteral("Суббота")};

const QStringList MonthNames = {QString(),
                                QStringLiteral("Январь"),
                                QStringLiteral("Февраль"),
                                QStringLiteral("Март"),
                                QStringLiteral("Апрель"),
                                QStringLiteral("Май"),
                                QStringLiteral("Июнь"),
                                QStringLiteral("Июль"),
                                QStringLiteral("Август"),
                                QStringLiteral("Сентябрь"),
                                QStringLiteral("Октябрь"),
                                QStringLiteral("Ноябрь"),
                                QStringLiteral("Декабрь")};

namespace {

Clock& clockRef() {
    static Clock clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QDateTime now() { return clockRef()(); }
void setClock(Clock clock) { clockRef() = std::move(clock); }

QString longTime(const QTime& time, const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    const bool twelveHour = format.contains(QLatin1Char('A'), Qt::CaseInsensitive);
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == QLatin1Char('\'')) {
            // Quoted literal text; two quotes stand for one quote.
            qsizetype j = i + 1;
            if (j < format.size() && format[j] == QLatin1Char('\'')) {
                out += QLatin1Char('\'');
                i = j + 1;
                continue;
            }
            while (j < format.size()) {
                if (format[j] == QLatin1Char('\'')) {
                    if (j + 1 < format.size() && format[j + 1] == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += format[j++];
            }
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
            int hour = time.hour();
            if (twelveHour && c == QLatin1Char('h')) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += run >= 2 ? twoDigits(hour) : QString::number(hour);
        } else if (c == QLatin1Char('m')) {
            out += twoDigits(time.minute());
        } else if (c == QLatin1Char('s')) {
            out += twoDigits(time.second());
        } else if (c == QLatin1Char('z')) {
            out += QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            out += time.hour() < 12 ? locale.amText() : locale.pmText();
            if (i + run < format.size() && (format[i + run] == QLatin1Char('P') || format[i + run] == QLatin1Char('p')))
                ++run;  // "AP" is one marker
        } else if (c == QLatin1Char('t')) {
            // The time zone is not part of the line: drop it with the spaces around it.
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            while (i + run < format.size() && format[i + run] == QLatin1Char(' '))
                ++run;
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out.trimmed();
}

QString DateTimeBanner(const QDateTime& moment, const QLocale& locale) {
    const QDate date = moment.date();
    // QDate counts Monday as 1; the table starts on Sunday.
    const int weekday = date.dayOfWeek() % 7 + 1;
    const int month = date.toString(QStringLiteral("MM")).toInt();
    return QStringLiteral(" ") + WeekdayNames.at(weekday) + QStringLiteral(" | ") + MonthNames.at(month) +
           QStringLiteral(", ") + twoDigits(date.day()) + QStringLiteral(" |") + QStringLiteral(" ") +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + QStringLiteral(" год |") +
           QStringLiteral(" ") + longTime(moment.time(), locale) + QStringLiteral(" ");
}

QString DateTimeBanner() { return DateTimeBanner(now(), QLocale::system()); }

}  // namespace ui
