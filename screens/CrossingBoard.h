#pragma once
// The book-and-thing crossing board.

#include "TableBrowser.h"

namespace screens {

class CrossingBoard : public TableBrowser {
    Q_OBJECT
public:
    CrossingBoard();
};

}  // namespace screens
