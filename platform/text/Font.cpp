#include "Font.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace typeface {

namespace {

const QString& family() {
    static const QString tahoma = QStringLiteral("Tahoma");
    return tahoma;
}

}  // namespace

QFont board(int pixelSize, bool bold) {
    QFont font(family());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setUp() {
    if (!QFontDatabase::families().contains(family())) {
        const char* const candidates[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
                                          "/usr/share/fonts/truetype/wine/tahoma.ttf",
                                          "/usr/share/fonts/truetype/wine/tahomabd.ttf"};
        for (const char* path : candidates)
            if (QFile::exists(QLatin1String(path)))
                QFontDatabase::addApplicationFont(QLatin1String(path));
    }
    if (!QFontDatabase::families().contains(family()))
        QFont::insertSubstitutions(
            family(), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    QApplication::setFont(board(11));
}

}  // namespace typeface
