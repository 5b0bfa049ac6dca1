#include "DataModuleUnit.h"

namespace data {

// Until the data layer lands the module holds nothing.
TDataModule1::TDataModule1(const Options& options, QObject* parent) : QObject(parent) {
    (void)options;
    setObjectName(QStringLiteral("DataModule1"));
}

TDataModule1::~TDataModule1() = default;

void TDataModule1::reopen() {}

}  // namespace data
