#include "DateTimeBanner.h"

#include "platform/db/DisplayText.h"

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

QString DateTimeBanner(const QDateTime& moment, const QLocale& locale) {
    const QDate date = moment.date();
    // QDate counts Monday as 1; the table starts on Sunday.
    const int weekday = date.dayOfWeek() % 7 + 1;
    const int month = date.toString(QStringLiteral("MM")).toInt();
    return QStringLiteral(" ") + WeekdayNames.at(weekday) + QStringLiteral(" | ") + MonthNames.at(month) +
           QStringLiteral(", ") + twoDigits(date.day()) + QStringLiteral(" |") + QStringLiteral(" ") +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + QStringLiteral(" год |") +
           QStringLiteral(" ") + db::longTime(moment.time(), locale) + QStringLiteral(" ");
}

QString DateTimeBanner() { return DateTimeBanner(now(), QLocale::system()); }

}  // namespace ui
