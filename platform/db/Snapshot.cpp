#include "Snapshot.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "Error.h"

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

std::shared_ptr<Snapshot> Snapshot::build(jet::TableData data, const FieldList& list, const QString& file) {
    auto s = std::make_shared<Snapshot>();
    s->table = u(data.name);
    FieldList defs = list;
    if (defs.isEmpty())
        for (const auto& c : data.columns)
            defs.append(FieldDef{u(c.name)});
    for (const FieldDef& def : defs) {
        int column = -1;
        for (size_t i = 0; i < data.columns.size(); ++i)
            if (u(data.columns[i].name) == def.name)
                column = int(i);
        if (column < 0)
            throw Error(QStringLiteral("В таблице «%1» файла «%2» нет столбца «%3».")
                            .arg(s->table, file, def.name)
                            .toStdString());
        const jet::Column& c = data.columns[size_t(column)];
        if (!fits(def.kind, c.type))
            throw Error(QStringLiteral("Столбец «%3» таблицы «%1» файла «%2» хранит тип %4, а нужен тип «%5».")
                            .arg(s->table, file, def.name, QString::fromLatin1(jet::typeName(c.type)),
                                 kindName(def.kind))
                            .toStdString());
        Field f;
        f.def = def;
        f.type = c.type;
        f.column = column;
        f.displayWidth = def.displayWidth > 0 ? def.displayWidth : defaultWidth(c);
        s->fields.append(f);
    }
    s->rows = int(data.rows.size());
    s->columns.resize(size_t(s->fields.size()));
    for (auto& col : s->columns)
        col.reserve(data.rows.size());
    for (auto& row : data.rows) {
        for (int f = 0; f < s->fields.size(); ++f) {
            const size_t c = size_t(s->fields[f].column);
            s->columns[size_t(f)].push_back(c < row.size() ? std::move(row[c]) : jet::Value{});
        }
        jet::Row().swap(row);  // the row's memory goes as soon as it is taken apart
    }
    s->folded_.resize(size_t(s->fields.size()));
    return s;
}

const FoldedText& Snapshot::folded(int field) const {
    auto& slot = folded_[size_t(field)];
    if (slot)
        return *slot;
    auto f = std::make_unique<FoldedText>();
    const auto& col = columns[size_t(field)];
    f->start.reserve(col.size() + 1);
    f->null.reserve(col.size());
    for (const jet::Value& v : col) {
        f->start.push_back(f->text.size());
        if (const auto* s = std::get_if<std::string>(&v)) {
            f->text += QString::fromStdString(*s).toCaseFolded();
            f->null.push_back(0);
        } else if (jet::isNull(v)) {
            f->null.push_back(1);
        } else {
            // Matching a field that is not text matches its display form.
            f->text += displayText(v, QLocale()).toCaseFolded();
            f->null.push_back(0);
        }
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

namespace {

// -1, 0, 1 for values of one column that are not text.
int compareValues(const jet::Value& a, const jet::Value& b) {
    auto number = [](const jet::Value& v) -> double {
        return std::visit(
            [](const auto& x) -> double {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, bool>)
                    return x ? 1 : 0;
                else if constexpr (std::is_same_v<X, std::int64_t> || std::is_same_v<X, float> ||
                                   std::is_same_v<X, double>)
                    return double(x);
                else if constexpr (std::is_same_v<X, jet::Currency>)
                    return double(x.scaled) / 10000.0;
                else if constexpr (std::is_same_v<X, jet::DateTime>)
                    return x.days;
                else
                    return 0;
            },
            v);
    };
    if (const auto* x = std::get_if<std::int64_t>(&a))
        if (const auto* y = std::get_if<std::int64_t>(&b))
            return *x < *y ? -1 : *x > *y ? 1 : 0;
    if (const auto* x = std::get_if<jet::Currency>(&a))
        if (const auto* y = std::get_if<jet::Currency>(&b))
            return x->scaled < y->scaled ? -1 : x->scaled > y->scaled ? 1 : 0;
    const double x = number(a), y = number(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

void sortRows(const Snapshot& snapshot, int field, std::vector<int>& rows) {
    const auto& col = snapshot.columns[size_t(field)];
    auto isNull = [&](int r) { return jet::isNull(col[size_t(r)]); };
    // Nulls first, in the order they came.
    const auto firstValue = std::stable_partition(rows.begin(), rows.end(), isNull);
    const jet::ColumnType type = snapshot.fields[field].type;
    if (type == jet::ColumnType::Text || type == jet::ColumnType::Memo) {
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // One sort key a row, made once, compared many times.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(firstValue == rows.end() ? 0 : rows.end() - firstValue));
        std::vector<int> order;
        for (auto it = firstValue; it != rows.end(); ++it) {
            const auto* s = std::get_if<std::string>(&col[size_t(*it)]);
            keys.push_back(collator.sortKey(s ? QString::fromStdString(*s) : QString()));
            order.push_back(int(order.size()));
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        std::vector<int> sorted;
        sorted.reserve(order.size());
        for (int i : order)
            sorted.push_back(*(firstValue + i));
        std::copy(sorted.begin(), sorted.end(), firstValue);
        return;
    }
    std::stable_sort(firstValue, rows.end(),
                     [&](int a, int b) { return compareValues(col[size_t(a)], col[size_t(b)]) < 0; });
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
                return locale.toCurrencyString(double(x.scaled) / 10000.0);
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

}  // namespace db
