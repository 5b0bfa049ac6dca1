#pragma once
// Enter in a search box: the search, its rows in the results window, the box emptied.

#include <QString>

class QLineEdit;

namespace db {
class DataSource;
class QueryDataSet;
}  // namespace db

namespace screens {

class ResultsWindow;

struct SearchTarget {
    db::QueryDataSet* query = nullptr;
    QString table;
    QString field;
    db::DataSource* source = nullptr;  // the query's, for the results grid
};

// Searches with the box's text, binds and shows the results window, then empties the box
// (which lifts a live filter driven by the same box). A failed search throws before the
// results window or the box is touched, so the default handler shows it and both stay as they were.
void searchIntoResults(const SearchTarget& target, QLineEdit& box, ResultsWindow& results);

}  // namespace screens
