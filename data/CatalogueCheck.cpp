#include "CatalogueCheck.h"

#include <set>

#include "DataModule.h"
#include "platform/db/Error.h"
#include "platform/jet/Database.h"
#include "platform/jet/Text.h"
#include "schema/CatalogueSchema.h"

namespace data {

void checkCatalogue(const std::filesystem::path& file, const std::string& password) {
    const auto fail = [](const std::string& why) { throw db::Error("Новый файл каталога не годится: " + why); };
    try {
        const jet::Database database = jet::Database::open(file, password);
        // Names compare as the engine compares them: without regard to case.
        std::set<std::u16string> tables;
        for (const std::string& t : database.tableNames())
            tables.insert(jet::foldedName(t));
        for (const jet::TableData& wanted : schema::catalogueSchema()) {
            if (!tables.count(jet::foldedName(wanted.name)))
                fail("нет таблицы «" + wanted.name + "»");
            std::set<std::u16string> columns;
            for (const jet::Column& c : database.columns(wanted.name))
                columns.insert(jet::foldedName(c.name));
            for (const jet::Column& c : wanted.columns)
                if (!columns.count(jet::foldedName(c.name)))
                    fail("в таблице «" + wanted.name + "» нет поля «" + c.name + "»");
        }
        // Every row read as the board reads its catalogue: a column of another type or a
        // damaged page is found here, before the file replaces the one that works.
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
