#include "Snapshot.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

#include "DisplayText.h"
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
    s_->fileColumns = columns;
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

const FoldedText& Snapshot::folded(int field, MatchRule rule) const {
    auto& slot = folded_[size_t(field)];
    if (slot && slot->rule.yoAsYe == rule.yoAsYe)
        return *slot;
    auto f = std::make_unique<FoldedText>();
    f->rule = rule;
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
            f->text += matchForm(displayText(col, r, locale), rule);
        f->text += QChar(FoldedText::separator);
    }
    f->start.push_back(f->text.size());
    f->text.squeeze();
    slot = std::move(f);
    return *slot;
}

std::shared_ptr<Snapshot> subset(const Snapshot& from, const FieldList& list, const std::vector<int>& rows,
                                 const QString& file) {
    SnapshotBuilder builder(from.table, from.fileColumns, list, file);
    Snapshot& s = *builder.s_;
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const auto held = std::find_if(from.fields.begin(), from.fields.end(),
                                       [&](const Field& f) { return f.column == s.fields[qsizetype(i)].column; });
        if (held == from.fields.end())
            return nullptr;
        s.columns[i] = from.columns[size_t(held - from.fields.begin())].permuted(rows);
    }
    s.rows = int(rows.size());
    return builder.finish();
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

}  // namespace db
