#include "CatalogueRefresh.h"
#include "DataModuleUnit.h"
#include "db/Connection.h"
#include "db/DataSet.h"

namespace data {

CatalogueHandle catalogueOf(TDataModule1& module) {
    // Open only when the tables are too: after a reopen that failed part way, a later
    // refresh that finds the computer offline opens the rest instead of leaving them closed.
    auto isOpen = [&module] {
        if (!module.ADOConnection1->isOpen())
            return false;
        for (const db::TableDataSet* set : {module.ADOTableTel, module.BookName, module.MUPATP,
                                            module.ADOTableServicePrice, module.ADOTableBookCrossing,
                                            module.ADOTable100friends})
            if (!set->isOpen())
                return false;
        return true;
    };
    return {[&module] { module.ADOConnection1->close(); }, [&module] { module.reopen(); }, isOpen};
}

}  // namespace data
