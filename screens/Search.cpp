#include "Search.h"

#include <QLineEdit>

#include "Unit10.h"
#include "data/DataModuleUnit.h"
#include "db/Controls.h"

namespace screens {

void searchIntoResults(const SearchTarget& target, QLineEdit& box, TForm10& results) {
    data::CatalogueSearch(*target.query, target.table, target.field, box.text());
    results.DBGrid1->setDataSource(target.source);
    results.showResults();
    box.clear();
}

}  // namespace screens
