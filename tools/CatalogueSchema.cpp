#include "CatalogueSchema.h"

namespace fbase {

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
        {"Ob",
         {counter("Код"), text("Категория"), text("Тема"), text("Контактное лицо"), text("Адрес"), text("Телефон"),
          dateTime("Дата"), text("Описание")},
         {}},
        {"org",
         {counter("Код"), text("Телефон"), text("Организация"), text("Центр/База/Рынок"), text("Улица"), text("Дом"),
          text("Официальный сайт"), text("Электронная почта"), text("Деятельность"), text("Дополнительно", 50)},
         {}},
        {"ServicePrice",
         {counter("Код"), whole("Связное"), text("Услуга"), text("Товар"), money("Стоимость"),
          text("Дополнительно")},
         {}},
        {"BookThingCrossing",
         {whole("Код"), text("Наименование"), text("Адрес"), text("Телефон"), text("Электронный ящик"),
          text("Характеристика")},
         {}},
        {"100Друзей",
         {whole("Код"), text("Тымне"), text("Ятебе"), text("Телефон"), text("Электронный ящик"), text("Skype")},
         {}},
        {"МУПАТП",
         {counter("Код"), text("НазваниеМаршрута"), text("ГЭС"), text("А/ст Падун"), text("График работы")},
         {}},
    };
}

}  // namespace

const std::vector<jet::TableData>& catalogueSchema() {
    static const std::vector<jet::TableData> schema = makeSchema();
    return schema;
}

}  // namespace fbase
