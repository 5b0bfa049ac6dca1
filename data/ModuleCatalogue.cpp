#include "CatalogueRefresh.h"
#include "DataModuleUnit.h"
#include "db/Connection.h"

namespace data {

CatalogueHandle catalogueOf(TDataModule1& module) {
    return {[&module] { module.ADOConnection1->close(); }, [&module] { module.reopen(); },
            [&module] { return module.ADOConnection1->isOpen(); }};
}

}  // namespace data
