#pragma once
// A data set's view as a read-only table model: one column a visible field, one row a
// row of the view. A new filter, ordering or snapshot is announced with one reset.

#include <QAbstractTableModel>
#include <QPointer>

namespace db {

class DataSet;
class DataSource;

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSource* source, QObject* parent = nullptr);

    // One column, this field, whether grids show it or not ("" = the visible fields).
    void setOnlyField(const QString& field);

    DataSource* source() const { return source_; }
    DataSet* dataSet() const { return dataSet_; }
    // The data set's field index behind a model column, -1 when none.
    int fieldOfColumn(int column) const;
    QString fieldName(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The marker the row indicator shows beside the current row.
    static QString currentRowMarker();

private:
    void beginChange();
    void endChange();
    void pickColumns();
    void markCurrent(int row);

    QPointer<DataSource> source_;
    QPointer<DataSet> dataSet_;
    QString only_;
    QVector<int> columns_;
    int rows_ = 0;
    int marked_ = -1;
    bool resetting_ = false;
};

}  // namespace db
