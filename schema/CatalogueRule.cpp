#include "CatalogueRule.h"

#include <set>

#include "CatalogueSchema.h"
#include "platform/jet/Text.h"

namespace schema {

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

std::optional<std::string> catalogueProblem(const jet::Database& database, const std::string& password) {
    // A file without a password opens with any; the board's catalogue must not lose its own.
    if (!password.empty() && !database.hasPassword())
        return "файл без пароля базы данных";
    std::set<std::u16string> tables;
    std::string organisations;
    for (const std::string& t : database.tableNames()) {
        tables.insert(jet::foldedName(t));
        if (jet::foldedName(t) == jet::foldedName(org::table))
            organisations = t;
    }
    for (const jet::TableData& wanted : catalogueSchema()) {
        if (!tables.count(jet::foldedName(wanted.name)))
            return "нет таблицы «" + wanted.name + "»";
        std::set<std::u16string> columns;
        for (const jet::Column& c : database.columns(wanted.name))
            columns.insert(jet::foldedName(c.name));
        for (const jet::Column& c : wanted.columns)
            if (!columns.count(jet::foldedName(c.name)))
                return "в таблице «" + wanted.name + "» нет поля «" + c.name + "»";
    }
    // Without organisations every directory on the board is empty: a half-built catalogue.
    if (!hasRows(database, organisations))
        return "в таблице «" + std::string(org::table) + "» нет ни одной строки";
    return std::nullopt;
}

}  // namespace schema
