#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#ifndef VESTOGRAD_DATABASE_PASSWORD
#error "the settings defaults must come from the build"
#endif

namespace settings {

namespace {

enum class OnFault { Throw, KeepDefault };

[[noreturn]] void fail(const QString& message) { throw SettingsError(message.toStdString()); }

Settings readSettings(const QString& directory, OnFault onFault) {
    Settings s = Settings::defaults();
    const QString path = QDir(directory).filePath(QStringLiteral("vestograd.ini"));
    if (!QFile::exists(path))
        return s;
    // QSettings takes an unreadable file for an empty one.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        if (onFault == OnFault::Throw)
            fail(QStringLiteral("не удалось прочитать файл настроек %1: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString()));
        return s;
    }
    const QSettings ini(path, QSettings::IniFormat);
    auto read = [&](const char* key, QString& into) {
        const QVariant v = ini.value(QLatin1String(key));
        if (!v.isValid())
            return;
        // An unquoted comma makes a list, '@Rect(...)' and the like other types; their
        // text would be empty, and an empty password writes a catalogue without one.
        const int type = v.metaType().id();
        if (type == QMetaType::QString || type == QMetaType::QByteArray)
            into = v.toString();
        else if (onFault == OnFault::Throw)
            fail(QStringLiteral("в файле настроек %1 значение %2 не читается как текст; "
                                "значение с запятой запишите в двойных кавычках")
                     .arg(QDir::toNativeSeparators(path), QLatin1String(key)));
    };
    read("DatabasePassword", s.DatabasePassword);
    read("UpdateServerUrl", s.UpdateServerUrl);
    read("WebsiteUrl", s.WebsiteUrl);
    read("AdDeskPhone", s.AdDeskPhone);
    // The operator tools have no use for it, so a bad value never stops them.
    if (const QVariant v = ini.value(QStringLiteral("IdleReturnSeconds"));
        v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray) {
        bool ok = false;
        const int seconds = v.toString().toInt(&ok);
        s.IdleReturnSeconds = ok && seconds > 0 ? seconds : 0;
    }
    // Likewise: anything but 0 or 1 (or false and true) leaves the keyboard off.
    if (const QVariant v = ini.value(QStringLiteral("OnScreenKeyboard"));
        v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray) {
        const QString flag = v.toString().trimmed().toLower();
        s.OnScreenKeyboard = flag == QLatin1String("1") || flag == QLatin1String("true");
    }
    if (const QVariant v = ini.value(QStringLiteral("Kiosk"));
        v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray) {
        const QString flag = v.toString().trimmed().toLower();
        s.Kiosk = flag == QLatin1String("1") || flag == QLatin1String("true");
    }
    if (const QVariant v = ini.value(QStringLiteral("KioskScale"));
        v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray) {
        bool ok = false;
        // The C locale's point, whatever the terminal's language.
        const double scale = v.toString().trimmed().toDouble(&ok);
        s.KioskScale = ok && scale >= 0.25 && scale <= 8 ? scale : 0;
    }
    return s;
}

}  // namespace

Settings Settings::defaults() {
    return {QStringLiteral(VESTOGRAD_DATABASE_PASSWORD), QStringLiteral(VESTOGRAD_UPDATE_SERVER_URL),
            QStringLiteral(VESTOGRAD_WEBSITE_URL), QStringLiteral(VESTOGRAD_AD_DESK_PHONE)};
}

Settings Settings::read(const QString& directory) { return readSettings(directory, OnFault::Throw); }

Settings Settings::load(const QString& directory) { return readSettings(directory, OnFault::KeepDefault); }

}  // namespace settings
