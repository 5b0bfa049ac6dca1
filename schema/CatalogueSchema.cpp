#include "CatalogueSchema.h"

namespace schema {

namespace {

jet::Column counter(const char* name) {
    jet::Column c{name, jet::ColumnType::Long, 4};
    c.autoIncrement = true;
    c.fixedLength = true;
    return c;
}

jet::Column whole(const char* name) {
    jet::Column c{name, jet::ColumnType::Long, 4};
    c.fixedLength = true;
    return c;
}

jet::Column text(const char* name, std::uint16_t chars = 255) {
    return jet::Column{name, jet::ColumnType::Text, static_cast<std::uint16_t>(chars * 2)};
}

jet::Column dateTime(const char* name) {
    jet::Column c{name, jet::ColumnType::DateTime, 8};
    c.fixedLength = true;
    return c;
}

jet::Column money(const char* name) {
    jet::Column c{name, jet::ColumnType::Currency, 8};
    c.fixedLength = true;
    return c;
}

std::vector<jet::TableData> makeSchema() {
    return {
        {ob::table,
         {counter(ob::code), text(ob::category), text(ob::subject), text(ob::contact), text(ob::address),
          text(ob::phone), dateTime(ob::date), text(ob::description)},
         {}},
        {org::table,
         {counter(org::code), text(org::phone), text(org::name), text(org::centre), text(org::street), text(org::house),
          text(org::website), text(org::email), text(org::activity), text(org::remarks, 50)},
         {}},
        {servicePrice::table,
         {counter(servicePrice::code), whole(servicePrice::orgCode), text(servicePrice::service),
          text(servicePrice::goods), money(servicePrice::price), text(servicePrice::remarks)},
         {}},
        {crossing::table,
         {whole(crossing::code), text(crossing::name), text(crossing::address), text(crossing::phone),
          text(crossing::email), text(crossing::description)},
         {}},
        {friends::table,
         {whole(friends::code), text(friends::toYou), text(friends::fromMe), text(friends::phone), text(friends::email),
          text(friends::skype)},
         {}},
        {routes::table,
         {counter(routes::code), text(routes::name), text(routes::ges), text(routes::padun), text(routes::schedule)},
         {}},
    };
}

}  // namespace

const std::vector<jet::TableData>& catalogueSchema() {
    static const std::vector<jet::TableData> schema = makeSchema();
    return schema;
}

}  // namespace schema
