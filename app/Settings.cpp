#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace app {

Settings Settings::defaults() {
    return {QStringLiteral(VESTOGRAD_DATABASE_PASSWORD), QStringLiteral(VESTOGRAD_UPDATE_SERVER_URL),
            QStringLiteral(VESTOGRAD_WEBSITE_URL), QStringLiteral(VESTOGRAD_AD_DESK_PHONE)};
}

Settings Settings::load(const QString& directory) {
    Settings s = defaults();
    const QString path = QDir(directory).filePath(QStringLiteral("vestograd.ini"));
    if (!QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    auto read = [&](const char* key, QString& into) {
        const QVariant v = ini.value(QLatin1String(key));
        if (v.isValid())
            into = v.toString();
    };
    read("DatabasePassword", s.DatabasePassword);
    read("UpdateServerUrl", s.UpdateServerUrl);
    read("WebsiteUrl", s.WebsiteUrl);
    read("AdDeskPhone", s.AdDeskPhone);
    return s;
}

}  // namespace app
