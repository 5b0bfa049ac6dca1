#include "CatalogueRefresh.h"
#include "DataModule.h"
#include "platform/db/Connection.h"

namespace data {

CatalogueHandle catalogueOf(DataModule& module) {
    // Open only when the tables are too: after a reopen that failed part way, a later
    // refresh that finds the computer offline opens the rest instead of leaving them closed.
    // The module keeps each table's filter and ordering through the swap, and each query
    // that has searched runs its last search again over the new rows, so an open results
    // window keeps what it shows instead of going empty.
    return {[&module] { return module.isOpen(); },
            [&module](std::function<void(std::exception_ptr)> done) {
                // The swap closes the queries; a search may also have run while the new file was read.
                module.reopenInBackground([&module, done = std::move(done)](std::exception_ptr error) {
                    if (!error)
                        module.searchAgain();
                    done(error);
                });
            },
            [&module] { return module.readAhead(); }};
}

}  // namespace data
