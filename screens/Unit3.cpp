#include "Unit3.h"

namespace screens {

namespace {

// The banner stands in a 50-high layout aligned to the bottom of the 48-high band.
const TableBrowser::Look look{
    .objectName = QStringLiteral("Form3"),
    .caption = QStringLiteral("Все объявления нашего города"),
    .client = {984, 606},
    .bands = {.topHeight = 57,
              .buttonAt = {15, 12},
              .pictureAt = {9, 4},
              .searchLabelName = QStringLiteral("Label2"),
              .searchLabel = {176, 22, 57, 15},
              .bottomHeight = 48,
              .banner = {468, 50},
              .bannerVertical = Qt::AlignBottom},
};

}  // namespace

TForm3::TForm3() : TableBrowser(look) {}

}  // namespace screens
