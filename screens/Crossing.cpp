#include "Crossing.h"

namespace screens {

namespace {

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
};

}  // namespace

TForm17::TForm17() : TableBrowser(look) {}

}  // namespace screens
