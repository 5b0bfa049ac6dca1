#pragma once
// The one search results window, shown over the calling screen.

#include "Screen.h"

namespace db {
class DbGrid;
}

namespace screens {

class TForm10 : public Screen {
    Q_OBJECT
public:
    TForm10();

    // The results grid; each caller binds it to its query's data source before showResults().
    db::DbGrid* DBGrid1 = nullptr;

    // Shows the window without blocking, or brings it to the front where it stands.
    void showResults();
    bool FormKeyPress(int key);
};

}  // namespace screens
