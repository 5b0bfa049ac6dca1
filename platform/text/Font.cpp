#include "Font.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QtEndian>

namespace typeface {

namespace {

const QString& family() {
    static const QString tahoma = QStringLiteral("Tahoma");
    return tahoma;
}

// Wine's tahomabd.ttf carries the regular outlines at the bold advances, and says it is
// bold, so Qt draws it as it stands and bold reads as regular. Told the face is semibold
// and not bold, Qt picks it for a bold request all the same and emboldens its outlines,
// which leaves the advances alone. Empty when the data is not a font we can mend.
QByteArray emboldenable(QByteArray ttf) {
    const auto size = static_cast<quint64>(ttf.size());
    if (size < 12)
        return {};
    const quint16 tables = qFromBigEndian<quint16>(ttf.constData() + 4);
    if (12 + 16 * quint64(tables) > size)
        return {};
    bool os2Mended = false;
    for (quint16 i = 0; i < tables; ++i) {
        const char* record = ttf.constData() + 12 + 16 * i;
        const QByteArrayView tag(record, 4);
        const quint64 offset = qFromBigEndian<quint32>(record + 8);
        const quint64 length = qFromBigEndian<quint32>(record + 12);
        if (offset + length > size)
            return {};
        char* table = ttf.data() + offset;
        if (tag == "OS/2" && length >= 64) {
            qToBigEndian<quint16>(600, table + 4);  // usWeightClass
            quint16 selection = qFromBigEndian<quint16>(table + 62);
            selection = (selection & ~quint16(0x20)) | 0x40;  // not BOLD, REGULAR
            qToBigEndian<quint16>(selection, table + 62);
            os2Mended = true;
        } else if (tag == "head" && length >= 46) {
            qToBigEndian<quint16>(qFromBigEndian<quint16>(table + 44) & ~quint16(1), table + 44);  // macStyle
        }
    }
    return os2Mended ? ttf : QByteArray();
}

void addWineFace(const QString& path, bool bold) {
    if (bold) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray mended = emboldenable(file.readAll());
            if (!mended.isEmpty() && QFontDatabase::addApplicationFontFromData(mended) >= 0)
                return;
        }
    }
    QFontDatabase::addApplicationFont(path);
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
        struct Face {
            const char* path;
            bool bold;
        };
        const Face candidates[] = {{"/usr/share/wine/fonts/tahoma.ttf", false},
                                   {"/usr/share/wine/fonts/tahomabd.ttf", true},
                                   {"/usr/share/fonts/truetype/wine/tahoma.ttf", false},
                                   {"/usr/share/fonts/truetype/wine/tahomabd.ttf", true}};
        for (const Face& face : candidates)
            if (QFile::exists(QLatin1String(face.path)))
                addWineFace(QLatin1String(face.path), face.bold);
    }
    if (!QFontDatabase::families().contains(family()))
        QFont::insertSubstitutions(
            family(), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    QApplication::setFont(board(11));
}

}  // namespace typeface
