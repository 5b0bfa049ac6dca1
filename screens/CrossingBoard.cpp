#include "CrossingBoard.h"

#include "data/ContactCard.h"
#include "data/DataModule.h"
#include "schema/CatalogueSchema.h"

namespace screens {

namespace {

using namespace schema;

const TableBrowser::Look look{
    .objectName = QStringLiteral("Form17"),
    .caption = QStringLiteral("Book-crossing & Thing-crossing"),
    .client = {984, 606},
    .bands = {.topHeight = 57,
              .buttonAt = {16, 12},
              .pictureAt = {8, 4},
              .searchLabelName = QStringLiteral("Label2"),
              .searchLabel = {174, 22, 50, 15},
              .bottomHeight = 50,
              .banner = {984, 50}},
    .searchBox = {235, 16, 720, 24},
    .panelWidth = 414,
    .details =
        {
            {QStringLiteral("Label1"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Наименование:")),
             {16, 16},
             QStringLiteral("DBText1"),
             crossing::name,
             {16, 32, 385, 17}},
            {QStringLiteral("Label3"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Адрес:")),
             {16, 64},
             QStringLiteral("DBText2"),
             crossing::address,
             {16, 80, 185, 17}},
            {QStringLiteral("Label4"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Телефон:")),
             {216, 64},
             QStringLiteral("DBText3"),
             crossing::phone,
             {216, 80, 185, 17}},
            {QStringLiteral("Label5"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Электронный ящик или сайт:")),
             {16, 112},
             QStringLiteral("DBText4"),
             crossing::email,
             {16, 128, 185, 17}},
            {QStringLiteral("Label6"),
             QStringLiteral(QT_TRANSLATE_NOOP("screens::TableBrowser", "Описание:")),
             {16, 160},
             QStringLiteral("DBText5"),
             crossing::description,
             {16, 176, 377, 89},
             true},
        },
    .catalogue = &data::CatalogueTables::crossingOffers,
    .takeAway =
        [](const db::DataSource* source) {
            data::CrossingContact offer{.name = currentText(source, crossing::name),
                                        .phone = currentText(source, crossing::phone),
                                        .mailOrSite = currentText(source, crossing::email)};
            return TakeAway{data::vCard(offer), offer.name};
        },
};

}  // namespace

CrossingBoard::CrossingBoard() : TableBrowser(look) {}

}  // namespace screens
