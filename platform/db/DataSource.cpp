#include "DataSource.h"

#include "DataSet.h"

namespace db {

DataSource::DataSource(const QString& name, DataSet* dataSet, QObject* parent) : QObject(parent), dataSet_(dataSet) {
    setObjectName(name);
    connect(dataSet_, &DataSet::rowsAboutToChange, this, &DataSource::rowsAboutToChange);
    connect(dataSet_, &DataSet::rowsChanged, this, &DataSource::rowsChanged);
    connect(dataSet_, &DataSet::currentRowChanged, this, &DataSource::currentRowChanged);
}

}  // namespace db
