#include "Search.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "ResultsWindow.h"
#include "data/DataModule.h"
#include "platform/db/Controls.h"
#include "platform/db/DataSet.h"

namespace screens {

void searchIntoResults(data::CatalogueTable& table, QLineEdit& box, ResultsWindow& results) {
    searchIntoResults(table, table.searchField, box, results);
}

void searchIntoResults(data::CatalogueTable& table, const QString& field, QLineEdit& box, ResultsWindow& results) {
    const QString retyped = data::CatalogueSearch(table, field, box.text());
    results.showResults(table.querySource, emptyAreaNoticeOf(*table.query, retyped), &box);
    box.clear();
}

QString emptyAreaNotice(const db::DataSet& rows, const QString& retyped) {
    if (rows.rowCount() == 0)
        return QCoreApplication::translate("screens::Search", "Ничего не найдено");
    if (!retyped.isNull())
        return QCoreApplication::translate("screens::Search", "Показаны результаты для «%1»").arg(retyped);
    return {};
}

std::function<QString()> emptyAreaNoticeOf(const db::DataSet& rows, const QString& retyped) {
    return [&rows, retyped] { return emptyAreaNotice(rows, retyped); };
}

void filterWithNotice(data::CatalogueTable& table, const QString& text, db::DbGrid& grid) {
    const QString retyped = data::QuickFilter(table, text);
    // An empty box shows every row: whatever the table holds, nothing was looked for.
    grid.setEmptyAreaText(text.isEmpty() ? QString() : emptyAreaNotice(*table.dataSet, retyped));
}

}  // namespace screens
