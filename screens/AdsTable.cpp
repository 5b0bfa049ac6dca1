#include "AdsTable.h"

#include "data/ContactCard.h"
#include "data/DataModule.h"
#include "schema/CatalogueSchema.h"

namespace screens {

namespace {

using namespace schema;

// The banner stands in a 50-high layout aligned to the bottom of the 48-high band.
const TableBrowser::Look look{
    .objectName = QStringLiteral("Form3"),
    .caption = QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Все объявления нашего города")),
    .client = {984, 606},
    .bands = {.topHeight = 57,
              .buttonAt = {15, 12},
              .pictureAt = {9, 4},
              .searchLabelName = QStringLiteral("Label2"),
              .searchLabel = {176, 22, 57, 15},
              .bottomHeight = 48,
              .banner = {468, 50},
              .bannerVertical = Qt::AlignBottom},
    .searchBox = {232, 18, 731, 24},
    .panelWidth = 414,
    .details =
        {
            {QStringLiteral("Label1"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Категория:")),
             {16, 15},
             QStringLiteral("DBText1"),
             ob::category,
             {16, 31, 185, 17}},
            {QStringLiteral("Label3"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Тема:")),
             {216, 15},
             QStringLiteral("DBText2"),
             ob::subject,
             {216, 31, 169, 17}},
            {QStringLiteral("Label4"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Контактное лицо:")),
             {16, 64},
             QStringLiteral("DBText3"),
             ob::contact,
             {16, 80, 185, 17}},
            {QStringLiteral("Label5"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Адрес:")),
             {216, 64},
             QStringLiteral("DBText4"),
             ob::address,
             {216, 80, 177, 17}},
            {QStringLiteral("Label6"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Телефон:")),
             {16, 112},
             QStringLiteral("DBText5"),
             ob::phone,
             {16, 128, 185, 17}},
            {QStringLiteral("Label7"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Дата размещения:")),
             {216, 112},
             QStringLiteral("DBText6"),
             ob::date,
             {216, 128, 65, 17}},
            {QStringLiteral("Label8"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Текст объявления:")),
             {16, 160},
             QStringLiteral("DBText7"),
             ob::description,
             {16, 171, 377, 118},
             true},
        },
    .catalogue = &data::CatalogueTables::ads,
    .takeAway =
        [](const db::DataSource* source) {
            data::AdContact ad{.subject = currentText(source, ob::subject),
                               .contactPerson = currentText(source, ob::contact),
                               .phone = currentText(source, ob::phone),
                               .address = currentText(source, ob::address)};
            return TakeAway{data::vCard(ad), ad.subject};
        },
};

}  // namespace

AdsTable::AdsTable() : TableBrowser(look) {}

}  // namespace screens
