#pragma once
// Read-only data sets over one table of a connection. A data set holds an
// immutable snapshot of its rows and a view over it: row numbers after filter,
// master link and ordering, and a current row within that view.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Field.h"
#include "TextMatch.h"

namespace jet {
class Database;
}

namespace db {

class Connection;
struct Snapshot;
class QueryDataSet;

class DataSet : public QObject {
    Q_OBJECT
public:
    DataSet(Connection* connection, const QString& tableName, QObject* parent = nullptr);
    ~DataSet() override;

    Connection* connection() const { return connection_; }
    QString tableName() const { return tableName_; }
    void setFieldList(FieldList fields);
    const FieldList& fieldList() const { return fieldList_; }

    bool isOpen() const;
    void close();
    // The rows shown, for holding past a close.
    std::shared_ptr<const Snapshot> sharedSnapshot() const { return snapshot_; }

    // Fields in field-list order (every column when there is no list). Empty while closed.
    const QVector<Field>& fields() const;
    int fieldIndex(const QString& name) const;  // -1 when absent

    // Rows of the view; 0 while closed.
    int rowCount() const;
    // A copy of the cell; null outside the view.
    jet::Value value(int row, int field) const;
    // The value as a visitor reads it: dates in the short date format with the
    // long time only when not midnight, money in the currency format, null empty.
    // Formats follow the default locale (QLocale()), which is the system's.
    QString displayText(int row, int field) const;

    // Index within the view, -1 when there is none.
    int currentRow() const;
    // Ignored when `row` is outside the view.
    void setCurrentRow(int row);

signals:
    void opened();
    void closed();
    // The view is about to be rebuilt; rowsChanged follows.
    void rowsAboutToChange();
    // The view was rebuilt (open, close, filter, ordering, master move): one signal, never per row.
    void rowsChanged();
    void currentRowChanged(int row);

protected:
    // Replaces the snapshot and rebuilds the view in one change; the current row goes to the first row.
    void setSnapshot(std::shared_ptr<const Snapshot> snapshot);
    const Snapshot* snapshot() const;
    // Recomputes the view from the snapshot; subclasses choose the rows.
    void rebuildView();
    // The same with the view already chosen, as rebuildView would choose it now.
    void setView(QVector<int> view);
    // Takes the snapshot without a view nor a word to the controls: a rebuildView or setView follows.
    void adoptSnapshot(std::shared_ptr<const Snapshot> snapshot);
    virtual QVector<int> selectRows() const;
    // Called by close() before the view is emptied.
    virtual void dropState() {}

private:
    friend class QueryDataSet;  // a search may answer from a table's rows
    bool inView(int row, int field) const;

    Connection* connection_;
    QString tableName_;
    FieldList fieldList_;
    std::shared_ptr<const Snapshot> snapshot_;
    QVector<Field> fields_;
    QVector<int> view_;
    int current_ = -1;
};

// A whole table read into the snapshot at open, with a live filter, an ordering
// by one field and an optional master link. Closing drops the filter and the
// ordering, so a table opened again shows all its rows in its opening order.
class TableDataSet : public DataSet {
    Q_OBJECT
public:
    using DataSet::DataSet;

    // The ordering taken when opened ("" = the table's own order).
    void setIndexFieldName(const QString& field);
    // Throws db::Error naming the table or column.
    void open();

    // The detail rows by key, in the current ordering within a key; flat, as a map of a node
    // and a vector a key costs several times the rows.
    struct Groups {
        std::vector<std::int64_t> keys;  // ascending
        std::vector<int> begin;          // rows of keys[i] are row(begin[i]) to row(begin[i + 1] - 1)
        std::vector<int> rows;  // empty: the rows run from `first` one by one, as when the key orders the table
        int first = 0;
        int row(int i) const { return rows.empty() ? first + i : rows[size_t(i)]; }
        void clear() { *this = Groups{}; }
    };
    // How a table is to be shown once opened, for prepare() to work out ahead.
    struct View {
        QString order;
        QString filterField;
        QString filterText;
        MatchRule rule;
        QString detailField;     // the master link's, when the table has one
        QStringList foldFields;  // folded under `rule` as well, so a first keystroke or search need not wait
        // Each row's place in the file is kept when the opening order moves it, for a search that
        // answers from these rows in the file's order; a table nothing searches goes without.
        bool fileOrder = true;
    };
    // What open() reads, made apart from any data set, so on any thread over a database
    // opened apart. With a view, its ordering, the filter's matches (or the folded text of
    // its field) and the detail groups are made too, so that opening costs the thread that opens little.
    // Throws db::Error naming the table or column.
    struct Prepared {
        std::shared_ptr<Snapshot> snapshot;
        QString order;
        std::vector<int> orderRows;
        QString filterField, filterText;  // set when `matches` are the filter's
        MatchRule rule;
        std::vector<int> matches;
        QString detailField;  // set when `groups` are made
        Groups groups;
        // The rows shown, worked out ahead for a table without a master: the board's thread
        // then only takes them.
        std::optional<QVector<int>> rows;
    };
    static Prepared prepare(const jet::Database& database, const QString& file, const QString& table,
                            const FieldList& fields, const QString& indexField, const View& view);
    // The master link's detail field, or "" without a master.
    QString detailField() const { return master_ ? detailField_ : QString(); }
    // Opens on what prepare() made, with its ordering, filter and groups; the controls hear of it once.
    void open(Prepared prepared);
    QString indexFieldName() const { return indexField_; }

    // Rows whose field contains `text` under the connection's match rule (letter case not told
    // apart; ё as е unless the rule says otherwise); a null never matches.
    // An empty text matches every row whose field is not null. The current row goes to the first row.
    // Throws db::Error for an unknown field or a closed data set.
    void setFilter(const QString& field, const QString& text);
    void clearFilter();
    // Whether a filter of `text` on the field would keep any row of the table; the view stays.
    bool anyRowMatches(const QString& field, const QString& text) const;
    bool filtered() const;
    // The field and the text as given to the filter in force; empty when unfiltered.
    QString filterField() const { return filterField_; }
    QString filterText() const { return filterText_; }

    // Ascending, stable, nulls first; text by the system locale's collation ignoring case,
    // numbers, dates and money by value. Ties keep the opening order. The current row goes to
    // the first row; ordering again by the same field changes nothing.
    // Throws db::Error for an unknown field or a closed data set.
    void setOrder(const QString& field);
    QString order() const;

    // Holds only the rows whose `detailField` equals `masterField` of the master's current row.
    void setMaster(DataSet* master, const QString& masterField, const QString& detailField);

protected:
    QVector<int> selectRows() const override;
    void dropState() override;

private:
    void requireOpen() const;
    int requireField(const QString& field) const;
    void buildGroups();
    static Groups groupsOf(const Snapshot& snapshot, int field, const std::vector<int>& orderRows);
    // The rows shown of a table without a master: those of `matches` when filtered, in the order of
    // `orderRows` when ordered.
    static QVector<int> unlinkedRows(int rows, const std::vector<int>* matches, const std::vector<int>& orderRows);
    void installFilter(int f, const QString& field, const QString& text, MatchRule rule, std::vector<int> rows);

    QString indexField_;
    // filter
    bool filtered_ = false;
    QString filterField_;
    QString filterText_;
    std::vector<int> matches_;  // snapshot rows, ascending
    int cacheField_ = -1;       // the last match, kept to narrow the next one when the text grows
    MatchRule cacheRule_;
    QString cacheNeedle_;
    std::vector<int> cacheMatches_;
    MatchPlaces cachePlaces_;  // where the forms of cacheMatches_ first hold cacheNeedle_
    // ordering
    QString order_;
    std::vector<int> orderRows_;  // empty: the opening order
    // master link
    QPointer<DataSet> master_;
    QString masterField_;
    QString detailField_;
    Groups groups_;
};

// Rows of one search, read afresh from the file each time; closed until the first search.
class QueryDataSet : public DataSet {
    Q_OBJECT
public:
    using DataSet::DataSet;

    // Reads `table` from the file and keeps, in file order, the rows whose `field` contains
    // `text` as TableDataSet::setFilter matches; they replace the rows of the last search in
    // one step. The text is a value, never parsed.
    // Throws db::Error; on failure the data set keeps the rows it had, or stays closed.
    // While the file is the one the connection opened, the rows come from `rowsFrom`
    // (set by setRowsFrom) instead: the same rows, without reading the file again.
    void search(const QString& table, const QString& field, const QString& text);
    // As search(), keeping the rows whose field contains any of `texts`; none: no rows.
    void searchAny(const QString& table, const QString& field, const QStringList& texts);

    // The table data set over the same table whose rows a search may answer from.
    void setRowsFrom(TableDataSet* table);

private:
    std::shared_ptr<Snapshot> searchInMemory(const QString& table, const QString& field, const QStringList& needles,
                                             MatchRule rule) const;

    QPointer<TableDataSet> rowsFrom_;
};

}  // namespace db
