#pragma once
// The ads table.

#include "TableBrowser.h"

namespace screens {

class TForm3 : public TableBrowser {
    Q_OBJECT
public:
    TForm3();
};

}  // namespace screens
