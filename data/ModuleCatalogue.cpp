#include <QMap>
#include <array>
#include <memory>

#include "CatalogueRefresh.h"
#include "DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace data {

namespace {

// What the visitor last made of a table: the live filter and the ordering.
struct TableView {
    QString filterField;
    QString filterText;
    QString order;
};

}  // namespace

CatalogueHandle catalogueOf(DataModule& module) {
    const auto tables = [&module] {
        return std::array<db::TableDataSet*, 6>{module.organisations,  module.ads,
                                                module.busRoutes,      module.services,
                                                module.crossingOffers, module.hundredFriends};
    };
    // Open only when the tables are too: after a reopen that failed part way, a later
    // refresh that finds the computer offline opens the rest instead of leaving them closed.
    auto isOpen = [&module, tables] {
        if (!module.connection->isOpen())
            return false;
        for (const db::TableDataSet* set : tables())
            if (!set->isOpen())
                return false;
        return true;
    };
    // A table keeps its filter and ordering through the refresh, as the search boxes and the
    // clicked titles still show them; a table already closed keeps what it had when it was open.
    auto views = std::make_shared<QMap<db::TableDataSet*, TableView>>();
    auto close = [&module, tables, views] {
        for (db::TableDataSet* set : tables())
            if (set->isOpen())
                views->insert(set, {set->filterField(), set->filterText(), set->order()});
        module.connection->close();
    };
    auto reopen = [&module, views] {
        module.reopen();
        for (auto it = views->cbegin(); it != views->cend(); ++it) {
            if (!it->order.isEmpty())
                ColumnSort(*it.key(), it->order);
            if (!it->filterField.isEmpty())
                QuickFilter(*it.key(), it->filterField, it->filterText);
        }
        views->clear();
    };
    return {close, reopen, isOpen};
}

}  // namespace data
