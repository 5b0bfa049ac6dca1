#include "Unit3.h"

namespace screens {

// The banner stands in a 50-high layout aligned to the bottom of the 48-high band.
TForm3::TForm3()
    : TableBrowser({QStringLiteral("Form3"), QStringLiteral("Все объявления нашего города"), QPointF(15, 12),
                    QPoint(9, 4), QRect(176, 22, 57, 15), 48, QRect((984 - 468) / 2, 48 - 50, 468, 50)}) {}

}  // namespace screens
