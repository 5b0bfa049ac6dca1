#pragma once
// The six tables of the catalogue: their names, their columns' names, types and
// sizes. Every layer that names a table or column takes the name from here.

#include <vector>

#include "platform/jet/Value.h"

namespace schema {

// Where the board keeps the catalogue, relative to its working directory.
inline constexpr char catalogueFile[] = "data/fbase.mdb";

namespace ob {
inline constexpr char table[] = "Ob";
inline constexpr char code[] = "Код";
inline constexpr char category[] = "Категория";
inline constexpr char subject[] = "Тема";
inline constexpr char contact[] = "Контактное лицо";
inline constexpr char address[] = "Адрес";
inline constexpr char phone[] = "Телефон";
inline constexpr char date[] = "Дата";
inline constexpr char description[] = "Описание";
}  // namespace ob

namespace org {
inline constexpr char table[] = "org";
inline constexpr char code[] = "Код";
inline constexpr char phone[] = "Телефон";
inline constexpr char name[] = "Организация";
inline constexpr char centre[] = "Центр/База/Рынок";
inline constexpr char street[] = "Улица";
inline constexpr char house[] = "Дом";
inline constexpr char website[] = "Официальный сайт";
inline constexpr char email[] = "Электронная почта";
inline constexpr char activity[] = "Деятельность";
inline constexpr char remarks[] = "Дополнительно";
}  // namespace org

namespace servicePrice {
inline constexpr char table[] = "ServicePrice";
inline constexpr char code[] = "Код";
inline constexpr char orgCode[] = "Связное";
inline constexpr char service[] = "Услуга";
inline constexpr char goods[] = "Товар";
inline constexpr char price[] = "Стоимость";
inline constexpr char remarks[] = "Дополнительно";
}  // namespace servicePrice

namespace crossing {
inline constexpr char table[] = "BookThingCrossing";
inline constexpr char code[] = "Код";
inline constexpr char name[] = "Наименование";
inline constexpr char address[] = "Адрес";
inline constexpr char phone[] = "Телефон";
inline constexpr char email[] = "Электронный ящик";
inline constexpr char description[] = "Характеристика";
}  // namespace crossing

namespace friends {
inline constexpr char table[] = "100Друзей";
inline constexpr char code[] = "Код";
inline constexpr char toYou[] = "Тымне";
inline constexpr char fromMe[] = "Ятебе";
inline constexpr char phone[] = "Телефон";
inline constexpr char email[] = "Электронный ящик";
inline constexpr char skype[] = "Skype";
}  // namespace friends

namespace routes {
inline constexpr char table[] = "МУПАТП";
inline constexpr char code[] = "Код";
inline constexpr char name[] = "НазваниеМаршрута";
inline constexpr char ges[] = "ГЭС";
inline constexpr char padun[] = "А/ст Падун";
inline constexpr char schedule[] = "График работы";
}  // namespace routes

// Tables in file order, with columns and no rows.
const std::vector<jet::TableData>& catalogueSchema();

}  // namespace schema
