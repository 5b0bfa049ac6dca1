#pragma once
#include <QPixmap>
#include <QString>

namespace screens {

// A picture of the screen definitions, by name ("directory", "back").
inline QPixmap picture(const char* name) {
    return QPixmap(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(name)));
}

}  // namespace screens
