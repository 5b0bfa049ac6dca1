#include "DataSet.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>

#include "Connection.h"
#include "DisplayText.h"
#include "Error.h"
#include "KeyOrder.h"
#include "Snapshot.h"
#include "TableRead.h"

namespace db {

namespace {

const QVector<Field> noFields;

[[noreturn]] void fail(const QString& message) { throw Error(message.toStdString()); }

}  // namespace

// ---- DataSet

DataSet::DataSet(Connection* connection, const QString& tableName, QObject* parent)
    : QObject(parent), connection_(connection), tableName_(tableName) {
    if (connection_)
        connect(connection_, &Connection::closing, this, &DataSet::close);
}

DataSet::~DataSet() = default;

void DataSet::setFieldList(FieldList fields) { fieldList_ = std::move(fields); }

bool DataSet::isOpen() const { return snapshot_ != nullptr; }

void DataSet::close() {
    if (!snapshot_)
        return;
    emit rowsAboutToChange();
    dropState();
    snapshot_.reset();
    view_.clear();
    current_ = -1;
    emit rowsChanged();
    emit currentRowChanged(-1);
    emit closed();
}

const QVector<Field>& DataSet::fields() const { return snapshot_ ? snapshot_->fields : noFields; }

int DataSet::fieldIndex(const QString& name) const {
    const auto& f = fields();
    for (int i = 0; i < f.size(); ++i)
        if (f[i].def.name == name)
            return i;
    return -1;
}

int DataSet::rowCount() const { return int(view_.size()); }

bool DataSet::inView(int row, int field) const {
    return snapshot_ && row >= 0 && row < view_.size() && field >= 0 && field < snapshot_->fields.size();
}

jet::Value DataSet::value(int row, int field) const {
    if (!inView(row, field))
        return {};
    return snapshot_->columns[size_t(field)].value(view_[row]);
}

QString DataSet::displayText(int row, int field) const {
    if (!inView(row, field))
        return {};
    return db::displayText(snapshot_->columns[size_t(field)], view_[row], QLocale());
}

int DataSet::currentRow() const { return current_; }

void DataSet::setCurrentRow(int row) {
    if (row < 0 || row >= view_.size() || row == current_)
        return;
    current_ = row;
    emit currentRowChanged(current_);
}

void DataSet::setSnapshot(std::shared_ptr<const Snapshot> snapshot) {
    // Controls hear of the change before either the rows or the view they index are replaced.
    emit rowsAboutToChange();
    snapshot_ = std::move(snapshot);
    view_ = snapshot_ ? selectRows() : QVector<int>();
    current_ = view_.isEmpty() ? -1 : 0;
    emit rowsChanged();
    emit currentRowChanged(current_);
    emit opened();
}

const Snapshot* DataSet::snapshot() const { return snapshot_.get(); }

void DataSet::rebuildView() { setView(snapshot_ ? selectRows() : QVector<int>()); }

void DataSet::setView(QVector<int> view) {
    emit rowsAboutToChange();
    view_ = std::move(view);
    current_ = view_.isEmpty() ? -1 : 0;
    emit rowsChanged();
    emit currentRowChanged(current_);
}

void DataSet::adoptSnapshot(std::shared_ptr<const Snapshot> snapshot) {
    snapshot_ = std::move(snapshot);
    view_.clear();
    current_ = -1;
}

QVector<int> DataSet::selectRows() const {
    QVector<int> rows(snapshot_ ? snapshot_->rows : 0);
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

// ---- TableDataSet

void TableDataSet::setIndexFieldName(const QString& field) { indexField_ = field; }

TableDataSet::Prepared TableDataSet::prepare(const jet::Database& database, const QString& file, const QString& table,
                                             const FieldList& fields, const QString& indexField, const View& view) {
    std::shared_ptr<Snapshot> snap = readSnapshot(database, table, fields, file);
    auto find = [&](const QString& name) {
        for (int i = 0; i < snap->fields.size(); ++i)
            if (snap->fields[i].def.name == name)
                return i;
        return -1;
    };
    if (!indexField.isEmpty()) {
        const int f = find(indexField);
        if (f < 0)
            fail(QCoreApplication::translate("db::Error", "В таблице «%1» файла «%2» нет поля «%3» для упорядочения.")
                     .arg(table, file, indexField));
        // The opening order becomes the snapshot's own order. A detail ordered by its own link
        // shows one key's rows at a time, which the groups keep in the file's order, as a stable
        // sort by that key would: laying its rows out again would change nothing it shows.
        if (view.detailField != indexField) {
            std::vector<int> perm(size_t(snap->rows));
            std::iota(perm.begin(), perm.end(), 0);
            sortRows(*snap, f, perm);
            if (!std::is_sorted(perm.begin(), perm.end()))
                snap->reorder(std::move(perm), view.fileOrder);
        }
    }
    Prepared prepared;
    prepared.snapshot = snap;
    // A field that cannot be ordered or matched is left to the thread that opens, which reports it as ever.
    if (const int f = view.order.isEmpty() ? -1 : find(view.order); f >= 0) {
        prepared.orderRows.resize(size_t(snap->rows));
        std::iota(prepared.orderRows.begin(), prepared.orderRows.end(), 0);
        sortRows(*snap, f, prepared.orderRows);
        prepared.order = view.order;
    }
    if (const int f = view.filterField.isEmpty() ? -1 : find(view.filterField); f >= 0) {
        const FoldedText& folded = snap->folded(f, view.rule);
        if (!view.filterText.isEmpty()) {
            prepared.matches = matchingRows(folded, matchForm(view.filterText, view.rule));
            prepared.filterField = view.filterField;
            prepared.filterText = view.filterText;
            prepared.rule = view.rule;
        }
    }
    for (const QString& field : view.foldFields)
        if (const int f = find(field); f >= 0)
            snap->folded(f, view.rule);
    if (const int f = view.detailField.isEmpty() ? -1 : find(view.detailField); f >= 0) {
        prepared.groups = groupsOf(*snap, f, prepared.orderRows);
        prepared.detailField = view.detailField;
    }
    if (view.detailField.isEmpty())
        prepared.rows =
            unlinkedRows(snap->rows, prepared.filterField.isEmpty() ? nullptr : &prepared.matches, prepared.orderRows);
    return prepared;
}

void TableDataSet::open() {
    if (isOpen())
        return;
    if (!connection())
        fail(QCoreApplication::translate("db::Error", "Таблица «%1» не связана с базой данных.").arg(tableName()));
    open(prepare(connection()->database(), connection()->file(), tableName(), fieldList(), indexField_, View{}));
}

void TableDataSet::open(Prepared prepared) {
    if (isOpen())
        return;
    // The view is built by setSnapshot; groups need the snapshot in place first.
    groups_.clear();
    adoptSnapshot(std::move(prepared.snapshot));
    if (!prepared.order.isEmpty()) {
        orderRows_ = std::move(prepared.orderRows);
        order_ = prepared.order;
    }
    if (!prepared.detailField.isEmpty() && prepared.detailField == detailField())
        groups_ = std::move(prepared.groups);
    else
        buildGroups();
    if (!prepared.filterField.isEmpty())
        if (const int f = fieldIndex(prepared.filterField); f >= 0)
            installFilter(f, prepared.filterField, prepared.filterText, prepared.rule, std::move(prepared.matches));
    // Worked out for this filter and ordering; a master chooses its rows here.
    const bool ahead =
        prepared.rows && !master_ && filtered_ == !prepared.filterField.isEmpty() && order_ == prepared.order;
    if (ahead)
        setView(std::move(*prepared.rows));
    else
        rebuildView();
    emit opened();
}

void TableDataSet::requireOpen() const {
    if (!isOpen())
        fail(QCoreApplication::translate("db::Error", "Таблица «%1» закрыта.").arg(tableName()));
}

int TableDataSet::requireField(const QString& field) const {
    requireOpen();
    const int f = fieldIndex(field);
    if (f < 0)
        fail(QCoreApplication::translate("db::Error", "В таблице «%1» нет поля «%2».").arg(tableName(), field));
    return f;
}

void TableDataSet::setFilter(const QString& field, const QString& text) {
    const int f = requireField(field);
    const MatchRule rule = connection() ? connection()->matchRule() : MatchRule{};
    const QString needle = matchForm(text, rule);
    const FoldedText& column = snapshot()->folded(f, rule);
    // A longer text can only match rows that the shorter one matched, under the same rule.
    const bool narrow = cacheField_ == f && cacheRule_.yoAsYe == rule.yoAsYe && needle.contains(cacheNeedle_);
    if (!narrow)
        cachePlaces_ = {};
    std::vector<int> rows = matchingRows(column, needle, narrow ? &cacheMatches_ : nullptr, &cachePlaces_);
    MatchPlaces places = std::move(cachePlaces_);
    installFilter(f, field, text, rule, std::move(rows));
    cachePlaces_ = std::move(places);
    rebuildView();
}

void TableDataSet::installFilter(int f, const QString& field, const QString& text, MatchRule rule,
                                 std::vector<int> rows) {
    cacheField_ = f;
    cacheRule_ = rule;
    cacheNeedle_ = matchForm(text, rule);
    cachePlaces_ = {};
    cacheMatches_ = rows;
    matches_ = std::move(rows);
    filtered_ = true;
    filterField_ = field;
    filterText_ = text;
}

bool TableDataSet::anyRowMatches(const QString& field, const QString& text) const {
    const int f = requireField(field);
    const MatchRule rule = connection() ? connection()->matchRule() : MatchRule{};
    return !matchingRows(snapshot()->folded(f, rule), matchForm(text, rule)).empty();
}

void TableDataSet::clearFilter() {
    filtered_ = false;
    filterField_.clear();
    filterText_.clear();
    matches_.clear();
    if (isOpen())
        rebuildView();
}

bool TableDataSet::filtered() const { return filtered_; }

void TableDataSet::setOrder(const QString& field) {
    const int f = requireField(field);
    if (field == order_)
        return;
    std::vector<int> rows(size_t(snapshot()->rows));
    std::iota(rows.begin(), rows.end(), 0);
    sortRows(*snapshot(), f, rows);
    orderRows_ = std::move(rows);
    order_ = field;
    buildGroups();
    rebuildView();
}

QString TableDataSet::order() const { return order_; }

void TableDataSet::setMaster(DataSet* master, const QString& masterField, const QString& detailField) {
    if (master_)
        disconnect(master_, nullptr, this, nullptr);
    master_ = master;
    masterField_ = masterField;
    detailField_ = detailField;
    if (master_) {
        connect(master_, &DataSet::currentRowChanged, this, [this] {
            if (isOpen())
                rebuildView();
        });
    }
    buildGroups();
    if (isOpen())
        rebuildView();
}

void TableDataSet::buildGroups() {
    groups_.clear();
    if (!master_ || !isOpen())
        return;
    const int f = fieldIndex(detailField_);
    if (f < 0)
        return;
    groups_ = groupsOf(*snapshot(), f, orderRows_);
}

TableDataSet::Groups TableDataSet::groupsOf(const Snapshot& snapshot, int field, const std::vector<int>& orderRows) {
    Groups groups;
    const ColumnValues& column = snapshot.columns[size_t(field)];
    auto keyed = [&](int r) { return column.integer(r).has_value(); };
    std::vector<int> rows;
    if (orderRows.empty()) {
        for (int r = 0; r < snapshot.rows; ++r)
            if (keyed(r))
                rows.push_back(r);
    } else {
        std::ranges::copy_if(orderRows, std::back_inserter(rows), keyed);
    }
    // Stable: within a key the rows keep the current ordering.
    const auto key = [&](int r) { return *column.integer(r); };
    orderRowsByKey(rows.begin(), rows.end(), key);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::int64_t k = key(rows[i]);
        if (i == 0 || k != groups.keys.back()) {
            groups.keys.push_back(k);
            groups.begin.push_back(int(i));
        }
    }
    groups.begin.push_back(int(rows.size()));
    groups.keys.shrink_to_fit();
    groups.begin.shrink_to_fit();
    // A table its key orders, as the services are by their organisation, needs no list of its rows.
    const bool consecutive = std::ranges::adjacent_find(rows, [](int a, int b) { return b != a + 1; }) == rows.end();
    if (consecutive && !rows.empty())
        groups.first = rows.front();
    else
        groups.rows = std::move(rows);
    return groups;
}

QVector<int> TableDataSet::unlinkedRows(int rows, const std::vector<int>* matches, const std::vector<int>& orderRows) {
    if (matches && orderRows.empty())
        return QVector<int>(matches->begin(), matches->end());
    QVector<int> out;
    if (!matches) {
        if (orderRows.empty()) {
            out.resize(rows);
            std::iota(out.begin(), out.end(), 0);
            return out;
        }
        return QVector<int>(orderRows.begin(), orderRows.end());
    }
    std::vector<char> keep(size_t(rows), 0);
    for (int r : *matches)
        keep[size_t(r)] = 1;
    out.reserve(qsizetype(matches->size()));
    for (int r : orderRows)
        if (keep[size_t(r)])
            out.push_back(r);
    return out;
}

QVector<int> TableDataSet::selectRows() const {
    const Snapshot* s = snapshot();
    if (!master_)
        return unlinkedRows(s->rows, filtered_ ? &matches_ : nullptr, orderRows_);
    // The master's current row's group, in the group's order, filtered.
    QVector<int> out;
    const DataSet* m = master_;
    if (!m->isOpen() || m->currentRow() < 0)
        return out;
    const jet::Value masterKey = m->value(m->currentRow(), m->fieldIndex(masterField_));
    const auto* key = std::get_if<std::int64_t>(&masterKey);
    if (!key)
        return out;
    const auto it = std::ranges::lower_bound(groups_.keys, *key);
    if (it == groups_.keys.end() || *it != *key)
        return out;
    const size_t g = size_t(it - groups_.keys.begin());
    for (int i = groups_.begin[g]; i < groups_.begin[g + 1]; ++i) {
        const int r = groups_.row(i);
        if (!filtered_ || std::ranges::binary_search(matches_, r))
            out.push_back(r);
    }
    return out;
}

void TableDataSet::dropState() {
    filtered_ = false;
    filterField_.clear();
    filterText_.clear();
    matches_.clear();
    cacheField_ = -1;
    cacheNeedle_.clear();
    cachePlaces_ = {};
    cacheMatches_.clear();
    order_.clear();
    orderRows_.clear();
    groups_.clear();
}

// ---- QueryDataSet

void QueryDataSet::setRowsFrom(TableDataSet* table) { rowsFrom_ = table; }

std::shared_ptr<Snapshot> QueryDataSet::searchInMemory(const QString& table, const QString& field,
                                                       const QStringList& needles, MatchRule rule) const {
    if (!rowsFrom_ || !rowsFrom_->isOpen() || rowsFrom_->tableName() != table || !connection()->unchanged())
        return nullptr;
    const Snapshot& from = *rowsFrom_->snapshot();
    int column = -1;
    for (size_t c = 0; c < from.fileColumns.size(); ++c)
        if (QString::fromStdString(from.fileColumns[c].name) == field)
            column = int(c);
    int held = -1;
    for (int f = 0; f < from.fields.size(); ++f)
        if (column >= 0 && from.fields[f].column == column)
            held = f;
    if (held < 0)
        return nullptr;  // the file read names what is missing
    const FoldedText& text = from.folded(held, rule);
    std::vector<int> rows;
    for (const QString& needle : needles) {
        std::vector<int> found = matchingRows(text, needle), both;
        std::ranges::set_union(rows, found, std::back_inserter(both));
        rows = std::move(both);
    }
    // A search keeps the file's order; the table may hold its rows in another.
    if (!from.fileRow.empty())
        std::ranges::sort(rows, {}, [&](int r) { return from.fileRow[size_t(r)]; });
    return subset(from, fieldList(), rows, connection()->file());
}

void QueryDataSet::search(const QString& table, const QString& field, const QString& text) {
    searchAny(table, field, QStringList{text});
}

void QueryDataSet::searchAny(const QString& table, const QString& field, const QStringList& texts) {
    if (!connection())
        fail(QCoreApplication::translate("db::Error", "Запрос к таблице «%1» не связан с базой данных.").arg(table));
    // Everything is read and matched before anything is replaced: a search that fails leaves
    // the rows of the last one where they were.
    const MatchRule rule = connection()->matchRule();
    QStringList needles;
    for (const QString& text : texts)
        needles.append(matchForm(text, rule));
    if (std::shared_ptr<Snapshot> found = searchInMemory(table, field, needles, rule)) {
        setSnapshot(std::move(found));
        return;
    }
    std::optional<SnapshotBuilder> builder;
    int column = -1;
    connection()->scanTable(
        table, true,
        [&](const std::vector<jet::Column>& columns, size_t) {
            builder.emplace(table, columns, fieldList(), connection()->file());
            column = builder->columnIndex(field);
            if (column < 0)
                fail(QCoreApplication::translate("db::Error", "В таблице «%1» файла «%2» нет столбца «%3».")
                         .arg(table, connection()->file(), field));
        },
        [&](jet::Row& row) {
            if (size_t(column) >= row.size())
                return;
            const jet::Value& v = row[size_t(column)];
            if (jet::isNull(v))
                return;
            const auto* s = std::get_if<std::string>(&v);
            const QString haystack = matchForm(s ? QString::fromStdString(*s) : db::displayText(v, QLocale()), rule);
            for (const QString& needle : needles)
                if (haystack.contains(needle)) {
                    builder->add(row);
                    return;
                }
        });
    setSnapshot(builder->finish());
}

}  // namespace db
