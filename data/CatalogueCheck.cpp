#include "CatalogueCheck.h"

#include "DataModule.h"
#include "platform/db/Error.h"
#include "platform/jet/Database.h"
#include "schema/CatalogueRule.h"

namespace data {

void checkCatalogue(const std::filesystem::path& file, const std::string& password,
                    const std::function<void(const QString& file)>& readRows) {
    const auto fail = [](const std::string& why) { throw db::Error("Новый файл каталога не годится: " + why); };
    try {
        const jet::Database database = jet::Database::open(file, password);
        if (const auto problem = schema::catalogueProblem(database, password))
            fail(*problem);
        // Every row read as the board reads its catalogue: a column of another type or a
        // damaged page is found here, before the file replaces the one that works.
        if (readRows)
            readRows(QString::fromStdU16String(file.u16string()));
        else
            checkOpensAsCatalogue(QString::fromStdU16String(file.u16string()), QString::fromStdString(password));
    } catch (const db::Error&) {
        throw;
    } catch (const jet::WrongPassword&) {
        fail("другой пароль базы данных");
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

}  // namespace data
