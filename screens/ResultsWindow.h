#pragma once
// The one search results window, shown over the calling screen.

#include "Screen.h"

namespace db {
class DbGrid;
}

namespace screens {

class ResultsWindow : public Screen {
    Q_OBJECT
public:
    ResultsWindow();

    // The results grid; each caller binds it to its query's data source before showResults().
    db::DbGrid* DBGrid1 = nullptr;

    // Starts on the organisation search's rows; every caller rebinds it.
    void bindData(data::DataModule& dataModule, ResultsWindow& results) override;

    // Shows the window without blocking, or brings it to the front where it stands,
    // with the keyboard focus in the grid.
    void showResults();
    bool FormKeyPress(int key);
};

}  // namespace screens
