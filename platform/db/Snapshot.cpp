#include "Snapshot.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "Error.h"
#include "TextOrder.h"

namespace db {

bool fits(FieldKind kind, jet::ColumnType type) {
    using T = jet::ColumnType;
    switch (kind) {
        case FieldKind::Any:
            return true;
        case FieldKind::Text:
            return type == T::Text || type == T::Memo;
        case FieldKind::Integer:
            return type == T::Byte || type == T::Integer || type == T::Long;
        case FieldKind::Currency:
            return type == T::Currency;
        case FieldKind::DateTime:
            return type == T::DateTime;
    }
    return false;
}

namespace {

QString u(const std::string& s) { return QString::fromStdString(s); }

int defaultWidth(const jet::Column& column) {
    switch (column.type) {
        case jet::ColumnType::Text:
            return std::max(1, column.size / 2);
        case jet::ColumnType::DateTime:
            return 18;
        case jet::ColumnType::Boolean:
            return 5;
        default:
            return 10;
    }
}

QString kindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return QStringLiteral("текст");
        case FieldKind::Integer:
            return QStringLiteral("целое число");
        case FieldKind::Currency:
            return QStringLiteral("денежная сумма");
        case FieldKind::DateTime:
            return QStringLiteral("дата и время");
        case FieldKind::Any:
            break;
    }
    return QStringLiteral("любое значение");
}

}  // namespace

SnapshotBuilder::SnapshotBuilder(const QString& table, const std::vector<jet::Column>& columns, const FieldList& list,
                                 const QString& file)
    : s_(std::make_shared<Snapshot>()) {
    s_->table = table;
    for (const auto& c : columns)
        names_.push_back(u(c.name));
    FieldList defs = list;
    if (defs.isEmpty())
        for (const QString& name : names_)
            defs.append(FieldDef{name});
    for (const FieldDef& def : defs) {
        const int column = columnIndex(def.name);
        if (column < 0)
            throw Error(
                QStringLiteral("В таблице «%1» файла «%2» нет столбца «%3».").arg(table, file, def.name).toStdString());
        const jet::Column& c = columns[size_t(column)];
        if (!fits(def.kind, c.type))
            throw Error(QStringLiteral("Столбец «%3» таблицы «%1» файла «%2» хранит тип %4, а нужен тип «%5».")
                            .arg(table, file, def.name, QString::fromLatin1(jet::typeName(c.type)), kindName(def.kind))
                            .toStdString());
        Field f;
        f.def = def;
        f.type = c.type;
        f.column = column;
        f.displayWidth = def.displayWidth > 0 ? def.displayWidth : defaultWidth(c);
        s_->fields.append(f);
    }
    for (const Field& f : s_->fields)
        s_->columns.emplace_back(f.type);
}

int SnapshotBuilder::columnIndex(const QString& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return int(i);
    return -1;
}

void SnapshotBuilder::reserve(size_t rows) {
    for (auto& col : s_->columns)
        col.reserve(rows);
}

void SnapshotBuilder::add(jet::Row& row) {
    for (int f = 0; f < s_->fields.size(); ++f) {
        const size_t c = size_t(s_->fields[f].column);
        s_->columns[size_t(f)].append(c < row.size() ? std::move(row[c]) : jet::Value{});
    }
    ++s_->rows;
}

std::shared_ptr<Snapshot> SnapshotBuilder::finish() {
    // Text grows as it comes, past its need; a search keeps few of the rows it reserved for.
    for (auto& col : s_->columns)
        col.shrink();
    s_->folded_.resize(size_t(s_->fields.size()));
    return std::move(s_);
}

std::shared_ptr<Snapshot> Snapshot::build(jet::TableData data, const FieldList& list, const QString& file) {
    SnapshotBuilder builder(u(data.name), data.columns, list, file);
    builder.reserve(data.rows.size());
    for (auto& row : data.rows) {
        builder.add(row);
        jet::Row().swap(row);  // the row's memory goes as soon as it is taken apart
    }
    return builder.finish();
}

const FoldedText& Snapshot::folded(int field) const {
    auto& slot = folded_[size_t(field)];
    if (slot)
        return *slot;
    auto f = std::make_unique<FoldedText>();
    const ColumnValues& col = columns[size_t(field)];
    const int rows = col.size();
    f->start.reserve(size_t(rows) + 1);
    f->null.reserve(size_t(rows));
    const QLocale locale;
    for (int r = 0; r < rows; ++r) {
        f->start.push_back(f->text.size());
        f->null.push_back(col.isNull(r) ? 1 : 0);
        // Matching a field that is not text matches its display form.
        if (!col.isNull(r))
            f->text += displayText(col, r, locale).toCaseFolded();
        f->text += QChar(FoldedText::separator);
    }
    f->start.push_back(f->text.size());
    f->text.squeeze();
    slot = std::move(f);
    return *slot;
}

std::vector<int> matchingRows(const FoldedText& column, const QString& needle, const std::vector<int>* candidates) {
    std::vector<int> out;
    const int rows = int(column.null.size());
    auto matches = [&](int r) { return !column.null[size_t(r)] && column.row(r).contains(needle); };
    if (candidates) {
        for (int r : *candidates)
            if (matches(r))
                out.push_back(r);
        return out;
    }
    if (needle.isEmpty() || needle.contains(QChar(FoldedText::separator))) {
        for (int r = 0; r < rows; ++r)
            if (matches(r))
                out.push_back(r);
        return out;
    }
    // One pass over the whole column: the separator keeps a match inside one row.
    const QStringView all(column.text);
    qsizetype pos = 0;
    auto rowStart = column.start.begin();
    while (true) {
        const qsizetype at = all.indexOf(needle, pos);
        if (at < 0)
            break;
        rowStart = std::upper_bound(rowStart, column.start.end(), at) - 1;
        const int r = int(rowStart - column.start.begin());
        out.push_back(r);
        pos = column.start[size_t(r) + 1];
    }
    return out;
}

void sortRows(const Snapshot& snapshot, int field, std::vector<int>& rows) {
    const ColumnValues& col = snapshot.columns[size_t(field)];
    auto isNull = [&](int r) { return col.isNull(r); };
    // Nulls first, in the order they came.
    const auto firstValue = std::stable_partition(rows.begin(), rows.end(), isNull);
    if (col.holdsText()) {
        orderText(col, firstValue, rows.end(), QLocale());
        return;
    }
    std::stable_sort(firstValue, rows.end(), [&](int a, int b) { return col.compare(a, b) < 0; });
}

namespace {

QDateTime toDateTime(const jet::DateTime& d) {
    // Days since 1899-12-30; the fraction is the time of day, also before that date.
    const double whole = std::trunc(d.days);
    qint64 seconds = std::llround(std::fabs(d.days - whole) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds = 0;
    }
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

QString longTimeFormat(const QLocale& locale) {
    // The board shows times without a zone, as the regional long time does.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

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
                const QDateTime t = toDateTime(x);
                QString text = locale.toString(t.date(), QLocale::ShortFormat);
                if (t.time() != QTime(0, 0))
                    text += QLatin1Char(' ') + locale.toString(t.time(), longTimeFormat(locale));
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

}  // namespace db
