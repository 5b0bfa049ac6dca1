#include "Crossing.h"

namespace screens {

TForm17::TForm17()
    : TableBrowser({QStringLiteral("Form17"), QStringLiteral("Book-crossing & Thing-crossing"), QPointF(16, 12),
                    QPoint(8, 4), QRect(174, 22, 50, 15), 50, QRect(0, 0, 984, 50)}) {}

}  // namespace screens
