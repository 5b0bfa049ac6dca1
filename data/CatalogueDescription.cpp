#include "CatalogueDescription.h"

#include <vector>

#include "platform/text/Utf8.h"
#include "schema/CatalogueSchema.h"

namespace data {

namespace {

using db::FieldDef;
using db::FieldKind;
using db::FieldList;

constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment centred = Qt::AlignHCenter;
constexpr Qt::Alignment right = Qt::AlignRight;

FieldDef hidden(const char* name, int width = 0, Qt::Alignment a = left, FieldKind kind = FieldKind::Text,
                bool readOnly = false) {
    return FieldDef{strings::utf8(name), false, width, a, readOnly, kind};
}
FieldDef shown(const char* name, int width = 0, Qt::Alignment a = left, FieldKind kind = FieldKind::Text,
               bool readOnly = false) {
    return FieldDef{strings::utf8(name), true, width, a, readOnly, kind};
}
FieldDef key(const char* name, bool readOnly) { return hidden(name, 0, left, FieldKind::Integer, readOnly); }

FieldList adsFields() {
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

FieldList adSearchFields() {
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

FieldList organisationsFields() {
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

FieldList organisationSearchFields() {
    using namespace schema::org;
    return {key(code, true),          shown(phone, 16, centred),   shown(name, 20),           shown(street, 20, right),
            shown(house, 5, centred), shown(website, 20, centred), shown(email, 20, centred), shown(activity, 53)};
}

FieldList servicesFields() {
    using namespace schema::servicePrice;
    return {key(code, true),  hidden(orgCode, 0, left, FieldKind::Integer), shown(service, 45),
            shown(goods, 40), shown(price, 0, left, FieldKind::Currency),   shown(remarks, 50)};
}

FieldList crossingOffersFields() {
    using namespace schema::crossing;
    return {key(code, false),  shown(name, 40),   hidden(address, 20),
            hidden(phone, 16), hidden(email, 20), hidden(description)};
}

FieldList hundredFriendsFields() {
    using namespace schema::friends;
    return {key(code, false), shown(toYou, 40), shown(fromMe, 40),
            shown(phone, 20), shown(email, 20), shown(skype, 20)};
}

FieldList busRoutesFields() {
    using namespace schema::routes;
    return {key(code, true), shown(name, 20, centred), shown(ges, 20), shown(padun, 20), shown(schedule, 15, centred)};
}

using T = CatalogueTables;

// In creation order; the organisations open before their services either way.
const TableDescription description[] = {
    {.handle = &T::ads,
     .objectName = "BookName",
     .sourceName = "DataSource1",
     .table = schema::ob::table,
     .fields = adsFields,
     .indexField = nullptr,
     .filterField = schema::ob::description,
     .search = {"FindQuery", "FindSource", adSearchFields, schema::ob::description}},
    {.handle = &T::organisations,
     .objectName = "ADOTableTel",
     .sourceName = "DataSourceTel",
     .table = schema::org::table,
     .fields = organisationsFields,
     .indexField = schema::org::code,
     .filterField = schema::org::activity,
     .search = {"FindQuery2", "FindSource2", organisationSearchFields, schema::org::name}},
    {.handle = &T::services,
     .objectName = "ADOTableServicePrice",
     .sourceName = "DataSourceServicePrice",
     .table = schema::servicePrice::table,
     .fields = servicesFields,
     .indexField = schema::servicePrice::orgCode,
     .filterField = nullptr,
     .search = {}},
    {.handle = &T::crossingOffers,
     .objectName = "ADOTableBookCrossing",
     .sourceName = "DataSourceBookCrossing",
     .table = schema::crossing::table,
     .fields = crossingOffersFields,
     .indexField = nullptr,
     .filterField = schema::crossing::description,
     .search = {"ADOQueryBook", "DataSourceQueryBook", nullptr, schema::crossing::description}},
    {.handle = &T::hundredFriends,
     .objectName = "ADOTable100friends",
     .sourceName = "DataSource100friends",
     .table = schema::friends::table,
     .fields = hundredFriendsFields,
     .indexField = nullptr,
     .filterField = nullptr,
     .search = {}},
    {.handle = &T::busRoutes,
     .objectName = "MUPATP",
     .sourceName = "DataSourceMUPATP",
     .table = schema::routes::table,
     .fields = busRoutesFields,
     .indexField = nullptr,
     .filterField = nullptr,
     .search = {}},
};

// After a refresh the directory's tables come first, the organisations before their services,
// then the ads and the crossing board's.
constexpr CatalogueTable CatalogueTables::*reopening[] = {
    &T::organisations, &T::ads, &T::busRoutes, &T::services, &T::crossingOffers, &T::hundredFriends};
static_assert(std::size(reopening) == std::size(description), "every table opens again");

}  // namespace

std::span<const TableDescription> catalogueDescription() { return description; }

std::span<const size_t> reopenOrder() {
    static const std::vector<size_t> order = [] {
        std::vector<size_t> places;
        for (const auto handle : reopening)
            for (size_t i = 0; i < std::size(description); ++i)
                if (description[i].handle == handle)
                    places.push_back(i);
        return places;
    }();
    return order;
}

}  // namespace data
