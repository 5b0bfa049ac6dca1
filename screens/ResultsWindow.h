#pragma once
// The one search results window, shown over the calling screen.

#include <functional>

#include "Screen.h"

namespace db {
class DataSource;
class DbGrid;
}  // namespace db

namespace screens {

class ResultsWindow : public Screen {
    Q_OBJECT
public:
    ResultsWindow();

    // Shows the rows of `source` in the grid, and the window without blocking, or brings it to
    // the front where it stands, with the keyboard focus in the grid; `notice` goes in the
    // grid's empty area.
    void showResults(db::DataSource* source, const QString& notice = QString());
    // As above, the notice said again in the visitor's language whenever it changes.
    void showResults(db::DataSource* source, std::function<QString()> notice);

protected:
    // Starts on the organisation search's rows.
    void bind(data::DataModule& dataModule) override;
    void retranslate() override;

private:
    // Esc closes the window whichever control has the focus; other keys go on to it.
    bool closeOnEscape(int key);

    db::DbGrid* resultsGrid_ = nullptr;  // each search shows its query's data source in it
    std::function<QString()> notice_;
};

}  // namespace screens
