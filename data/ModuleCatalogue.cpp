#include <QStringList>
#include <QVariant>
#include <vector>

#include "CatalogueRefresh.h"
#include "DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

namespace data {

namespace {

std::vector<db::QueryDataSet*> queriesOf(DataModule& module) {
    std::vector<db::QueryDataSet*> queries;
    const CatalogueTables& t = module.tables;
    for (const CatalogueTable* table :
         {&t.ads, &t.organisations, &t.services, &t.crossingOffers, &t.hundredFriends, &t.busRoutes})
        if (table->query)
            queries.push_back(table->query);
    return queries;
}

// Each query runs its last search again over the rows now open.
void searchAgain(const std::vector<db::QueryDataSet*>& queries) {
    for (db::QueryDataSet* query : queries) {
        try {
            data::searchAgain(*query);
        } catch (...) {
            // The new catalogue cannot answer it: the window stays closed, as before.
        }
    }
}

}  // namespace

CatalogueHandle catalogueOf(DataModule& module) {
    // Open only when the tables are too: after a reopen that failed part way, a later
    // refresh that finds the computer offline opens the rest instead of leaving them closed.
    // The module keeps each table's filter and ordering through the swap; a query that has
    // searched runs its last search again over the new rows, so an open results window keeps
    // what it shows instead of going empty.
    return {[&module] { return module.isOpen(); },
            [&module](std::function<void(std::exception_ptr)> done) {
                // The swap closes the queries; a search may also have run while the new file was read.
                module.reopenInBackground([&module, done = std::move(done)](std::exception_ptr error) {
                    if (!error) {
                        std::vector<db::QueryDataSet*> searched;
                        for (db::QueryDataSet* query : queriesOf(module))
                            if (query->property(lastSearchProperty).isValid())
                                searched.push_back(query);
                        searchAgain(searched);
                    }
                    done(error);
                });
            },
            [&module] { return module.readAhead(); }};
}

}  // namespace data
