#include "CatalogueRefresh.h"
#include "DataModule.h"
#include "platform/db/Connection.h"

namespace data {

CatalogueHandle catalogueOf(DataModule& module) {
    // Open only when the tables are too: after a reopen that failed part way, a later
    // refresh that finds the computer offline opens the rest instead of leaving them closed.
    // The module keeps each table's filter and ordering through the close and the reopen.
    return {[&module] { module.connection->close(); }, [&module] { module.reopen(); },
            [&module] { return module.isOpen(); },
            [&module](std::function<void(std::exception_ptr)> done) { module.reopenInBackground(std::move(done)); }};
}

}  // namespace data
