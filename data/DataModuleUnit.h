#pragma once
// The data module: the one owner of the catalogue connection, data sets and data sources.

#include <QObject>

namespace data {

class TDataModule1 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule1(QObject* parent = nullptr) : QObject(parent) {
        setObjectName(QStringLiteral("DataModule1"));
    }
};

}  // namespace data
