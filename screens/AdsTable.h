#pragma once
// The ads table.

#include "TableBrowser.h"

namespace screens {

class AdsTable : public TableBrowser {
    Q_OBJECT
public:
    AdsTable();
};

}  // namespace screens
