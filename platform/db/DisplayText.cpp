#include "DisplayText.h"

#include <QDate>
#include <cstdint>

#include "platform/jet/Calendar.h"

namespace db {

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Money as the locale writes it, from the stored whole number of ten-thousandths: every digit
// of the largest amounts stays, and a half of the last shown decimal rounds away from zero.
QString currencyText(std::int64_t scaled, const QLocale& locale) {
    // The locale's pattern, symbol and decimals are read off the one unit it formats; the
    // amount's own digits then take that unit's place.
    int decimals = 0;
    QString unit = locale.toString(1.0, 'f', 0);
    const QString sample = locale.toCurrencyString(1.0);
    for (int d = 1; d <= 4; ++d) {
        const QString withDecimals = locale.toString(1.0, 'f', d);
        if (sample.contains(withDecimals)) {
            decimals = d;
            unit = withDecimals;
        }
    }
    std::uint64_t step = 1;
    for (int d = decimals; d < 4; ++d)
        step *= 10;
    std::uint64_t fraction = 1;
    for (int d = 0; d < decimals; ++d)
        fraction *= 10;
    const std::uint64_t magnitude = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    const std::uint64_t rounded = magnitude / step + (magnitude % step >= step / 2 && step > 1 ? 1 : 0);
    QString number = locale.toString(qulonglong(rounded / fraction));
    if (decimals > 0) {
        QString digits = locale.toString(qulonglong(rounded % fraction));
        digits.remove(locale.groupSeparator());
        const QString zero = locale.zeroDigit();
        while (digits.size() < decimals * zero.size())
            digits.prepend(zero);
        number += locale.decimalPoint() + digits;
    }
    // An amount that rounds to nothing is shown without a sign.
    const bool negative = scaled < 0 && rounded != 0;
    QString text = negative ? locale.toCurrencyString(-1.0) : sample;
    const qsizetype at = text.indexOf(unit);
    if (at < 0)
        return (negative ? locale.negativeSign() : QString()) + number;
    return text.replace(at, unit.size(), number);
}

}  // namespace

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

QString displayText(const jet::Value& value, const QLocale& locale) {
    return std::visit(
        [&](const auto& x) -> QString {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<X, std::string>)
                return QString::fromStdString(x);
            else if constexpr (std::is_same_v<X, bool>)
                return x ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<X, std::int64_t>)
                return QString::number(x);
            else if constexpr (std::is_same_v<X, float> || std::is_same_v<X, double>)
                return locale.toString(double(x), 'g', std::is_same_v<X, float> ? 7 : 15);
            else if constexpr (std::is_same_v<X, jet::Currency>)
                return currencyText(x.scaled, locale);
            else if constexpr (std::is_same_v<X, jet::DateTime>) {
                const auto t = jet::toCivil(x);
                if (!t)  // no date Access could have stored: the number itself, visibly
                    return locale.toString(x.days, 'g', 15);
                QString text = locale.toString(QDate(t->year, t->month, t->day), QLocale::ShortFormat);
                const QTime time(t->hour, t->minute, t->second);
                if (time != QTime(0, 0))
                    text += QLatin1Char(' ') + longTime(time, locale);
                return text;
            } else
                return {};
        },
        value);
}

QString displayText(const ColumnValues& column, int row, const QLocale& locale) {
    if (column.holdsText()) {
        const std::string_view text = column.text(row);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    return displayText(column.value(row), locale);
}

QString cellText(const jet::Value& value, const QLocale& locale) {
    if (const auto* x = std::get_if<jet::DateTime>(&value))
        if (const auto t = jet::toCivil(*x))
            return locale.toString(QDate(t->year, t->month, t->day), QLocale::ShortFormat);
    return displayText(value, locale);
}

}  // namespace db
