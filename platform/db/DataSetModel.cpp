#include "DataSetModel.h"

#include "DataSet.h"
#include "DataSource.h"

namespace db {

DataSetModel::DataSetModel(DataSource* source, QObject* parent)
    : QAbstractTableModel(parent), source_(source), dataSet_(source ? source->dataSet() : nullptr) {
    if (source_) {
        connect(source_, &DataSource::rowsAboutToChange, this, &DataSetModel::beginChange);
        connect(source_, &DataSource::rowsChanged, this, &DataSetModel::endChange);
        connect(source_, &DataSource::currentRowChanged, this, &DataSetModel::markCurrent);
        connect(source_, &QObject::destroyed, this, [this] {
            beginChange();
            dataSet_ = nullptr;
            endChange();
        });
    }
    if (dataSet_)
        connect(dataSet_, &QObject::destroyed, this, [this] {
            beginChange();
            dataSet_ = nullptr;
            endChange();
        });
    pickColumns();
    rows_ = dataSet_ ? dataSet_->rowCount() : 0;
    marked_ = dataSet_ ? dataSet_->currentRow() : -1;
}

void DataSetModel::setOnlyField(const QString& field) {
    beginResetModel();
    only_ = field;
    pickColumns();
    endResetModel();
}

void DataSetModel::beginChange() {
    if (resetting_)
        return;
    resetting_ = true;
    beginResetModel();
}

void DataSetModel::endChange() {
    if (!resetting_)
        beginResetModel();
    pickColumns();
    rows_ = dataSet_ ? dataSet_->rowCount() : 0;
    marked_ = dataSet_ ? dataSet_->currentRow() : -1;
    resetting_ = false;
    endResetModel();
}

void DataSetModel::pickColumns() {
    columns_.clear();
    if (!dataSet_)
        return;
    const auto& fields = dataSet_->fields();
    for (int i = 0; i < fields.size(); ++i)
        if (only_.isEmpty() ? fields[i].def.visible : fields[i].def.name == only_)
            columns_.append(i);
}

void DataSetModel::markCurrent(int row) {
    if (resetting_ || row == marked_)
        return;
    const int old = marked_;
    marked_ = row;
    if (old >= 0 && old < rows_)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rows_)
        emit headerDataChanged(Qt::Vertical, row, row);
}

int DataSetModel::fieldOfColumn(int column) const {
    return column >= 0 && column < columns_.size() ? columns_[column] : -1;
}

QString DataSetModel::fieldName(int column) const {
    const int f = fieldOfColumn(column);
    return f >= 0 && dataSet_ ? dataSet_->fields()[f].def.name : QString();
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !dataSet_ || index.row() >= rows_ || index.column() >= columns_.size())
        return {};
    const int field = columns_[index.column()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return dataSet_->displayText(index.row(), field);
        case Qt::TextAlignmentRole:
            return int(dataSet_->fields()[field].def.alignment | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columns_.size())
            return {};
        if (role == Qt::DisplayRole)
            return fieldName(section);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    if (section < 0 || section >= rows_)
        return {};
    if (role == Qt::DisplayRole)
        return section == marked_ ? currentRowMarker() : QString();
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QString DataSetModel::currentRowMarker() { return QStringLiteral("▶"); }

}  // namespace db
