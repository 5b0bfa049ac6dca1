#pragma once
// Enter in a search box: the search, its rows in the results window, the box emptied.

#include <QString>
#include <functional>

class QLineEdit;

namespace data {
struct CatalogueTable;
}
namespace db {
class DataSet;
class DbGrid;
}  // namespace db

namespace screens {

class ResultsWindow;

// Searches the table's query with the box's text, on the table's search field or on `field`,
// binds and shows the results window, then empties the box (which lifts a live filter driven
// by the same box). A failed search throws before the results window or the box is touched,
// so the default handler shows it and both stay as they were.
void searchIntoResults(data::CatalogueTable& table, QLineEdit& box, ResultsWindow& results);
void searchIntoResults(data::CatalogueTable& table, const QString& field, QLineEdit& box, ResultsWindow& results);

// What a grid says in its empty area after a filter or a search: that nothing was found, or
// the text the rows were found for when the visitor's was taken as typed on the other layout
// (`retyped`, null when it was not); empty when the rows are what was typed for.
QString emptyAreaNotice(const db::DataSet& rows, const QString& retyped);
// The same, worked out again each time it is said (in the visitor's language of that moment).
std::function<QString()> emptyAreaNoticeOf(const db::DataSet& rows, const QString& retyped);

// The live filter of `table` with `text`, its notice in `grid`.
void filterWithNotice(data::CatalogueTable& table, const QString& text, db::DbGrid& grid);

}  // namespace screens
