#include "Search.h"

#include <QLineEdit>

#include "ResultsWindow.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"

namespace screens {

void searchIntoResults(const data::CatalogueTable& table, QLineEdit& box, ResultsWindow& results) {
    searchIntoResults(table, table.searchField, box, results);
}

void searchIntoResults(const data::CatalogueTable& table, const QString& field, QLineEdit& box,
                       ResultsWindow& results) {
    data::CatalogueSearch(table, field, box.text());
    results.show(table.querySource);
    box.clear();
}

}  // namespace screens
