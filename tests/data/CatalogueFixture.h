#pragma once
// Small catalogues built with our writer, as bytes a test server can send.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/jet/Writer.h"
#include "schema/CatalogueSchema.h"

struct CatalogueSpec {
    std::string organisation = "Старая организация";  // the one row of org
    std::string password = "20100101";
    std::string withoutTable;           // a table left out
    std::string withoutColumn;          // a column of org left out
    bool withoutOrganisations = false;  // org with no rows
};

inline QByteArray catalogueBytes(const CatalogueSpec& spec) {
    std::vector<jet::TableData> tables = schema::catalogueSchema();
    std::erase_if(tables, [&](const jet::TableData& t) { return t.name == spec.withoutTable; });
    for (jet::TableData& t : tables) {
        if (t.name != schema::org::table)
            continue;
        std::erase_if(t.columns, [&](const jet::Column& c) { return c.name == spec.withoutColumn; });
        jet::Row row(t.columns.size());
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            if (t.columns[i].name == schema::org::code)
                row[i] = std::int64_t(1);
            else if (t.columns[i].name == schema::org::name)
                row[i] = spec.organisation;
        }
        if (!spec.withoutOrganisations)
            t.rows.push_back(row);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("c.mdb"));
    jet::writeDatabase(std::filesystem::path(file.toStdU16String()), tables, {spec.password});
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
