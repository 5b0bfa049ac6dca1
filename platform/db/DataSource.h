#pragma once
// The named link through which controls show a data set and follow its current row.

#include <QObject>

namespace db {

class DataSet;

class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, DataSet* dataSet, QObject* parent = nullptr);
    DataSet* dataSet() const { return dataSet_; }

signals:
    // Relayed from the data set.
    void rowsAboutToChange();
    void rowsChanged();
    void currentRowChanged(int row);

private:
    DataSet* dataSet_;
};

}  // namespace db
