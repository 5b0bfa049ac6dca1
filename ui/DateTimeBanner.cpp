#include "DateTimeBanner.h"

#include <QCoreApplication>

#include "platform/db/DisplayText.h"

namespace ui {

const QStringList WeekdayNames = {QString(),
                                  QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Воскресенье")),
                                  QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Понедельник")),
                                  QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Вторник")),
                                  QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Среда")),
                                  QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Четверг")),
                                  QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Пятница")),
                                  QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Суббота"))};

const QStringList MonthNames = {QString(),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Январь")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Февраль")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Март")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Апрель")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Май")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Июнь")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Июль")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Август")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Сентябрь")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Октябрь")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Ноябрь")),
                                QString::fromUtf8(QT_TRANSLATE_NOOP("ui::DateTimeBanner", "Декабрь"))};

namespace {

Clock& clockRef() {
    static Clock clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

QString translated(const QString& name) {
    return QCoreApplication::translate("ui::DateTimeBanner", name.toUtf8().constData());
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QString weekdayName(int day) { return translated(WeekdayNames.value(day)); }
QString monthName(int month) { return translated(MonthNames.value(month)); }

QDateTime now() { return clockRef()(); }
void setClock(Clock clock) { clockRef() = std::move(clock); }

QString DateTimeBanner(const QDateTime& moment, const QLocale& locale) {
    const QDate date = moment.date();
    // QDate counts Monday as 1; the table starts on Sunday.
    const int weekday = date.dayOfWeek() % 7 + 1;
    const int month = date.toString(QStringLiteral("MM")).toInt();
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    return QStringLiteral(" ") + weekdayName(weekday) + QStringLiteral(" | ") + monthName(month) +
           QStringLiteral(", ") + twoDigits(date.day()) + QStringLiteral(" |") + QStringLiteral(" ") +
           QCoreApplication::translate("ui::DateTimeBanner", "%1 год").arg(year) + QStringLiteral(" |") +
           QStringLiteral(" ") + db::longTime(moment.time(), locale) + QStringLiteral(" ");
}

QString DateTimeBanner() { return DateTimeBanner(now(), QLocale::system()); }

}  // namespace ui
