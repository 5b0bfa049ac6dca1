#include "DataModule.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Snapshot.h"
#include "schema/CatalogueSchema.h"

namespace data {

namespace {

using db::FieldDef;
using db::FieldKind;
using db::FieldList;

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment centred = Qt::AlignHCenter;
constexpr Qt::Alignment right = Qt::AlignRight;

FieldDef hidden(const char* name, int width = 0, Qt::Alignment a = left, FieldKind kind = FieldKind::Text,
                bool readOnly = false) {
    return FieldDef{n(name), false, width, a, readOnly, kind};
}
FieldDef shown(const char* name, int width = 0, Qt::Alignment a = left, FieldKind kind = FieldKind::Text,
               bool readOnly = false) {
    return FieldDef{n(name), true, width, a, readOnly, kind};
}
FieldDef key(const char* name, bool readOnly) { return hidden(name, 0, left, FieldKind::Integer, readOnly); }

FieldList bookNameFields() {
    using namespace schema::ob;
    return {key(code, false),
            shown(category, 20),
            shown(subject, 35),
            hidden(contact, 20),
            hidden(address, 25),
            hidden(phone, 15),
            shown(date, 10, centred, FieldKind::DateTime),
            hidden(description, 41)};
}

FieldList findQueryFields() {
    using namespace schema::ob;
    return {key(code, true),
            shown(category, 15),
            shown(subject, 20),
            shown(contact, 20),
            shown(address, 25),
            shown(phone, 15),
            shown(date, 0, left, FieldKind::DateTime),
            shown(description, 41)};
}

FieldList telFields() {
    using namespace schema::org;
    return {key(code, false),
            hidden(phone, 26, centred),
            shown(name, 80, left, FieldKind::Text, true),
            hidden(centre, 16, centred),
            hidden(street, 16, right),
            hidden(house, 6, centred),
            hidden(website, 20, centred),
            hidden(email, 20, centred),
            hidden(activity, 62),
            hidden(remarks)};
}

FieldList findQuery2Fields() {
    using namespace schema::org;
    return {key(code, true),          shown(phone, 16, centred),   shown(name, 20),           shown(street, 20, right),
            shown(house, 5, centred), shown(website, 20, centred), shown(email, 20, centred), shown(activity, 53)};
}

FieldList servicePriceFields() {
    using namespace schema::servicePrice;
    return {key(code, true),  hidden(orgCode, 0, left, FieldKind::Integer), shown(service, 45),
            shown(goods, 40), shown(price, 0, left, FieldKind::Currency),   shown(remarks, 50)};
}

FieldList bookCrossingFields() {
    using namespace schema::crossing;
    return {key(code, false),  shown(name, 40),   hidden(address, 20),
            hidden(phone, 16), hidden(email, 20), hidden(description)};
}

FieldList friendsFields() {
    using namespace schema::friends;
    return {key(code, false), shown(toYou, 40), shown(fromMe, 40),
            shown(phone, 20), shown(email, 20), shown(skype, 20)};
}

FieldList routesFields() {
    using namespace schema::routes;
    return {key(code, true), shown(name, 20, centred), shown(ges, 20), shown(padun, 20), shown(schedule, 15, centred)};
}

}  // namespace

DataModule::DataModule(const Options& options, QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule1"));

    connection = new db::Connection(this);
    connection->setObjectName(QStringLiteral("ADOConnection1"));
    connection->setDatabase(options.databaseFile, options.password);

    auto table = [this](const char* objectName, const char* tableName, FieldList fields) {
        auto* set = new db::TableDataSet(connection, n(tableName), this);
        set->setObjectName(QLatin1String(objectName));
        set->setFieldList(std::move(fields));
        return set;
    };
    auto query = [this](const char* objectName, const char* tableName, FieldList fields) {
        auto* set = new db::QueryDataSet(connection, n(tableName), this);
        set->setObjectName(QLatin1String(objectName));
        set->setFieldList(std::move(fields));
        return set;
    };
    ads = table("BookName", schema::ob::table, bookNameFields());
    adSearch = query("FindQuery", schema::ob::table, findQueryFields());
    organisations = table("ADOTableTel", schema::org::table, telFields());
    organisations->setIndexFieldName(n(schema::org::code));
    organisationSearch = query("FindQuery2", schema::org::table, findQuery2Fields());
    services = table("ADOTableServicePrice", schema::servicePrice::table, servicePriceFields());
    services->setIndexFieldName(n(schema::servicePrice::orgCode));
    crossingOffers = table("ADOTableBookCrossing", schema::crossing::table, bookCrossingFields());
    hundredFriends = table("ADOTable100friends", schema::friends::table, friendsFields());
    crossingSearch = query("ADOQueryBook", schema::crossing::table, {});
    busRoutes = table("MUPATP", schema::routes::table, routesFields());

    adsSource = new db::DataSource(QStringLiteral("DataSource1"), ads, this);
    adSearchSource = new db::DataSource(QStringLiteral("FindSource"), adSearch, this);
    organisationsSource = new db::DataSource(QStringLiteral("DataSourceTel"), organisations, this);
    organisationSearchSource = new db::DataSource(QStringLiteral("FindSource2"), organisationSearch, this);
    servicesSource = new db::DataSource(QStringLiteral("DataSourceServicePrice"), services, this);
    crossingOffersSource = new db::DataSource(QStringLiteral("DataSourceBookCrossing"), crossingOffers, this);
    hundredFriendsSource = new db::DataSource(QStringLiteral("DataSource100friends"), hundredFriends, this);
    crossingSearchSource = new db::DataSource(QStringLiteral("DataSourceQueryBook"), crossingSearch, this);
    busRoutesSource = new db::DataSource(QStringLiteral("DataSourceMUPATP"), busRoutes, this);

    services->setMaster(organisations, n(schema::org::code), n(schema::servicePrice::orgCode));

    connection->open();
    for (db::TableDataSet* set : {ads, organisations, services, crossingOffers, hundredFriends, busRoutes})
        set->open();
}

DataModule::~DataModule() {
    // Every control bound here sees its data set close before anything is released.
    if (connection)
        connection->close();
}

void DataModule::reopen() {
    connection->close();
    connection->open();
    for (db::TableDataSet* set : {organisations, ads, busRoutes, services, crossingOffers, hundredFriends})
        set->open();
}

void checkOpensAsCatalogue(const QString& file, const QString& password) {
    db::Connection connection;
    connection.setDatabase(file, password);
    connection.open();
    const std::pair<const char*, std::vector<FieldList>> tables[] = {
        {schema::ob::table, {bookNameFields(), findQueryFields()}},
        {schema::org::table, {telFields(), findQuery2Fields()}},
        {schema::servicePrice::table, {servicePriceFields()}},
        {schema::crossing::table, {bookCrossingFields()}},
        {schema::friends::table, {friendsFields()}},
        {schema::routes::table, {routesFields()}},
    };
    for (const auto& [table, lists] : tables)
        connection.scanTable(
            n(table), false,
            [&, table = table, lists = &lists](const std::vector<jet::Column>& columns, size_t) {
                for (const FieldList& fields : *lists)
                    db::SnapshotBuilder(n(table), columns, fields, file);
            },
            [](jet::Row&) {});
}

void QuickFilter(db::TableDataSet& dataSet, const QString& field, const QString& text) {
    if (text.isEmpty()) {
        dataSet.clearFilter();
        return;
    }
    // Setting a filter replaces the last one in one step: grids and the detail are told once a
    // keystroke. A failure leaves the data set unfiltered.
    try {
        dataSet.setFilter(field, text);
    } catch (...) {
        dataSet.clearFilter();
        throw;
    }
}

void CatalogueSearch(db::QueryDataSet& query, const QString& table, const QString& field, const QString& text) {
    query.search(table, field, text);
}

void ColumnSort(db::TableDataSet& dataSet, const QString& field) noexcept {
    try {
        dataSet.setOrder(field);
    } catch (...) {
        // A column that cannot be ordered keeps the order it had, without a word.
    }
}

}  // namespace data
