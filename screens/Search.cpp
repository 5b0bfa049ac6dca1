#include "Search.h"

#include <QLineEdit>

#include "ResultsWindow.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"

namespace screens {

void searchIntoResults(const SearchTarget& target, QLineEdit& box, ResultsWindow& results) {
    data::CatalogueSearch(*target.query, target.table, target.field, box.text());
    results.show(target.source);
    box.clear();
}

}  // namespace screens
