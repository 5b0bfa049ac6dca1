#include "CatalogueCheck.h"

#include <set>

#include "DataModule.h"
#include "platform/db/Error.h"
#include "platform/jet/Database.h"
#include "platform/jet/Text.h"
#include "schema/CatalogueSchema.h"

namespace data {

namespace {

bool hasRows(const jet::Database& database, const std::string& table) {
    bool found = false;
    database.scanTableWhile(table, [&](jet::Row&) {
        found = true;
        return false;
    });
    return found;
}

}  // namespace

void checkCatalogue(const std::filesystem::path& file, const std::string& password,
                    const std::function<void(const QString& file)>& readRows) {
    const auto fail = [](const std::string& why) { throw db::Error("Новый файл каталога не годится: " + why); };
    try {
        const jet::Database database = jet::Database::open(file, password);
        // A file without a password opens with any; the board's catalogue must not lose its own.
        if (!password.empty() && !database.hasPassword())
            fail("файл без пароля базы данных");
        // Names compare as the engine compares them: without regard to case.
        std::set<std::u16string> tables;
        std::string organisations;
        for (const std::string& t : database.tableNames()) {
            tables.insert(jet::foldedName(t));
            if (jet::foldedName(t) == jet::foldedName(schema::org::table))
                organisations = t;
        }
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
        // Without organisations every directory on the board is empty: a half-built catalogue.
        if (!hasRows(database, organisations))
            fail("в таблице «" + std::string(schema::org::table) + "» нет ни одной строки");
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
