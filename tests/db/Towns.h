#pragma once
// A small catalogue of our own for the data layer's tests: towns with a detail
// table of streets, written by our writer and opened through db::Connection.

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/jet/Writer.h"
#include "tests/Catalogue.h"

namespace towns {

using fixture::date;
using fixture::money;
using fixture::none;
using fixture::text;
using fixture::whole;

inline jet::TableData townTable() {
    jet::TableData t{"Города",
                     {{"Код", jet::ColumnType::Long, 4},
                      {"Город", jet::ColumnType::Text, 80},
                      {"Край", jet::ColumnType::Text, 120},
                      {"Основан", jet::ColumnType::DateTime, 8},
                      {"Бюджет", jet::ColumnType::Currency, 8}},
                     {}};
    t.rows = {
        {whole(1), text("Братск"), text("Иркутская область"), date(1955, 12, 12), money(1234.5)},
        {whole(2), text("Ангарск"), text("Иркутская область"), date(1951, 5, 30, 9, 5, 7), money(99)},
        {whole(3), text("ёлкино"), text("<b>Красноярский</b> край"), none(), none()},
        {whole(4), text("Абакан"), text("Хакасия"), date(1931, 4, 30), money(0.5)},
        {whole(5), text("Енисейск"), text("Красноярский край"), date(1619, 1, 1), money(7)},
    };
    return t;
}

inline jet::TableData streetTable() {
    jet::TableData t{
        "Улицы",
        {{"Код", jet::ColumnType::Long, 4}, {"Город", jet::ColumnType::Long, 4}, {"Улица", jet::ColumnType::Text, 60}},
        {}};
    t.rows = {{whole(1), whole(1), text("Ленина")},
              {whole(2), whole(2), text("Карла Маркса")},
              {whole(3), whole(1), text("Мира")},
              {whole(4), whole(4), text("Щетинкина")}};
    return t;
}

// The towns' field list: the code hidden, name and region shown with widths, the rest by default.
inline db::FieldList townFields() {
    return {db::FieldDef{QStringLiteral("Код"), false, 0, Qt::AlignLeft, true, db::FieldKind::Integer},
            db::FieldDef{QStringLiteral("Город"), true, 20, Qt::AlignLeft, true, db::FieldKind::Text},
            db::FieldDef{QStringLiteral("Край"), true, 40, Qt::AlignHCenter, false, db::FieldKind::Text},
            db::FieldDef{QStringLiteral("Основан"), true, 0, Qt::AlignLeft, false, db::FieldKind::DateTime},
            db::FieldDef{QStringLiteral("Бюджет"), true, 0, Qt::AlignRight, false, db::FieldKind::Currency}};
}

// A file with the given tables (by default both), its connection, and a data set and
// source over each of the two, open when the file has its table.
struct Towns {
    QTemporaryDir dir;
    db::Connection connection;
    db::TableDataSet towns{&connection, QStringLiteral("Города")};
    db::TableDataSet streets{&connection, QStringLiteral("Улицы")};
    db::DataSource townSource{QStringLiteral("TownSource"), &towns};
    db::DataSource streetSource{QStringLiteral("StreetSource"), &streets};

    explicit Towns(std::vector<jet::TableData> tables = {townTable(), streetTable()}) {
        const QString file = dir.filePath(QStringLiteral("towns.mdb"));
        jet::writeDatabase(std::filesystem::path(file.toStdU16String()), tables, jet::WriteOptions{"1234"});
        connection.setDatabase(file, QStringLiteral("1234"));
        towns.setFieldList(townFields());
        towns.setIndexFieldName(QStringLiteral("Код"));
        streets.setMaster(&towns, QStringLiteral("Код"), QStringLiteral("Город"));
        connection.open();
        for (const auto& table : tables) {
            if (table.name == "Города")
                towns.open();
            if (table.name == "Улицы")
                streets.open();
        }
    }
};

}  // namespace towns
