#pragma once
// The book-and-thing crossing board.

#include "TableBrowser.h"

namespace screens {

class TForm17 : public TableBrowser {
    Q_OBJECT
public:
    TForm17();
};

}  // namespace screens
