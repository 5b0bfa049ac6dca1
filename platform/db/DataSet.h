#pragma once
// Read-only data sets over one table of a connection. A data set holds an
// immutable snapshot of its rows and a view over it: row numbers after filter,
// master link and ordering, and a current row within that view.

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

#include "Field.h"

namespace db {

class Connection;
class DataSource;
struct Snapshot;

class DataSet : public QObject {
    Q_OBJECT
public:
    DataSet(Connection* connection, const QString& tableName, QObject* parent = nullptr);
    ~DataSet() override;

    Connection* connection() const { return connection_; }
    QString tableName() const { return tableName_; }
    void setFieldList(FieldList fields);

    bool isOpen() const;
    void close();

    // Fields in field-list order (every column when there is no list). Empty while closed.
    const QVector<Field>& fields() const;
    int fieldIndex(const QString& name) const;  // -1 when absent

    // Rows of the view; 0 while closed.
    int rowCount() const;
    const jet::Value& value(int row, int field) const;
    // The value as a visitor reads it: dates in the short date format with the
    // long time only when not midnight, money in the currency format, null empty.
    QString displayText(int row, int field) const;

    // Index within the view, -1 when there is none.
    int currentRow() const;
    void setCurrentRow(int row);

signals:
    void opened();
    void closed();
    // The view was rebuilt (open, close, filter, ordering, master move): one signal, never per row.
    void rowsChanged();
    void currentRowChanged(int row);

protected:
    // Replaces the snapshot and rebuilds the view; the current row goes to the first row.
    void setSnapshot(std::shared_ptr<const Snapshot> snapshot);
    const Snapshot* snapshot() const;
    // Recomputes the view from the snapshot; subclasses choose the rows.
    void rebuildView();
    virtual QVector<int> selectRows() const;

private:
    Connection* connection_;
    QString tableName_;
    FieldList fieldList_;
    std::shared_ptr<const Snapshot> snapshot_;
    QVector<Field> fields_;
    QVector<int> view_;
    int current_ = -1;
};

// A whole table read into the snapshot at open, with a live filter, an ordering
// by one field and an optional master link.
class TableDataSet : public DataSet {
    Q_OBJECT
public:
    using DataSet::DataSet;

    // The ordering taken when opened ("" = the table's own order).
    void setIndexFieldName(const QString& field);
    // Throws db::Error naming the table or column.
    void open();

    // Rows whose field contains `text`, letter case not told apart; a null never matches.
    // An empty text matches every row whose field is not null. The current row goes to the first row.
    void setFilter(const QString& field, const QString& text);
    void clearFilter();
    bool filtered() const;

    // Ascending, stable, nulls first; text by the system locale's collation ignoring case,
    // numbers, dates and money by value. Throws db::Error for an unknown field.
    void setOrder(const QString& field);
    QString order() const;

    // Holds only the rows whose `detailField` equals `masterField` of the master's current row.
    void setMaster(DataSource* master, const QString& masterField, const QString& detailField);
};

// Rows of one search, read afresh from the file each time; closed until the first search.
class QueryDataSet : public DataSet {
    Q_OBJECT
public:
    using DataSet::DataSet;

    // Closes, then reads `table` from the file and keeps, in file order, the rows whose
    // `field` contains `text` as TableDataSet::setFilter matches. The text is a value, never parsed.
    // Throws db::Error; on failure the data set stays closed.
    void search(const QString& table, const QString& field, const QString& text);
};

}  // namespace db
