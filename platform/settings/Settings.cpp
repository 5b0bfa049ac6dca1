#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#ifndef VESTOGRAD_DATABASE_PASSWORD
#error "the settings defaults must come from the build"
#endif

namespace settings {

namespace {

enum class OnFault { Throw, KeepDefault };

const QLatin1String kKeys[] = {QLatin1String("DatabasePassword"),
                               QLatin1String("UpdateServerUrl"),
                               QLatin1String("WebsiteUrl"),
                               QLatin1String("AdDeskPhone"),
                               QLatin1String("IdleReturnSeconds"),
                               QLatin1String("OnScreenKeyboard"),
                               QLatin1String("Kiosk"),
                               QLatin1String("KioskScale"),
                               QLatin1String("UpdateIntervalMinutes")};

[[noreturn]] void fail(const QString& message) { throw SettingsError(message.toStdString()); }

bool isText(const QVariant& v) {
    // An unquoted comma makes a list, '@Rect(...)' and the like other types.
    const int type = v.metaType().id();
    return type == QMetaType::QString || type == QMetaType::QByteArray;
}

bool isWebAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// An address as it may be shown: without a password it might carry.
QString shown(const QString& address) { return QUrl(address).toDisplayString(QUrl::RemovePassword); }

Settings readSettings(const QString& directory, OnFault onFault, const Settings::Report& report) {
    Settings s = Settings::defaults();
    const QString path = QDir(directory).filePath(QStringLiteral("vestograd.ini"));
    const QString file = QDir::toNativeSeparators(path);
    if (!QFile::exists(path))
        return s;
    // QSettings takes an unreadable file for an empty one.
    if (QFile f(path); !f.open(QIODevice::ReadOnly)) {
        if (onFault == OnFault::Throw)
            fail(QStringLiteral("не удалось прочитать файл настроек %1: %2").arg(file, f.errorString()));
        report(QStringLiteral("%1: файл настроек не читается (%2); все настройки взяты по умолчанию")
                   .arg(file, f.errorString()));
        return s;
    }
    const QSettings ini(path, QSettings::IniFormat);
    const auto problem = [&](const QString& key, const QString& what) {
        report(QStringLiteral("%1: %2 %3").arg(file, key, what));
    };

    auto read = [&](QLatin1String key, QString& into) {
        const QVariant v = ini.value(key);
        if (!v.isValid())
            return false;
        // A list's text would be empty, and an empty password writes a catalogue without one.
        if (isText(v)) {
            into = v.toString();
            return true;
        }
        if (onFault == OnFault::Throw)
            fail(QStringLiteral("в файле настроек %1 значение %2 не читается как текст; "
                                "значение с запятой запишите в двойных кавычках")
                     .arg(file, key));
        problem(key, QStringLiteral("— не текст (значение с запятой запишите в двойных кавычках); "
                                    "взято значение по умолчанию"));
        return false;
    };
    // The board fetches and opens these; anything else would fail at every use.
    auto readAddress = [&](QLatin1String key, QString& into) {
        QString text;
        if (!read(key, text))
            return;
        if (isWebAddress(text)) {
            into = text;
            return;
        }
        problem(key, QStringLiteral("— не адрес http или https; взят адрес по умолчанию %1").arg(shown(into)));
    };
    read(QLatin1String("DatabasePassword"), s.DatabasePassword);
    readAddress(QLatin1String("UpdateServerUrl"), s.UpdateServerUrl);
    readAddress(QLatin1String("WebsiteUrl"), s.WebsiteUrl);
    read(QLatin1String("AdDeskPhone"), s.AdDeskPhone);

    // The board's own: the operator tools have no use for them, so a bad value never stops them.
    const auto boardValue = [&](QLatin1String key, QString& text) {
        const QVariant v = ini.value(key);
        text = isText(v) ? v.toString() : QString();
        return v.isValid();
    };
    const auto given = [](QLatin1String key, const QString& text) {
        return text.isNull() ? QString(key) : QStringLiteral("%1=%2").arg(key, text);
    };
    QString text;
    if (const QLatin1String key("IdleReturnSeconds"); boardValue(key, text)) {
        bool ok = false;
        const int seconds = text.toInt(&ok);
        s.IdleReturnSeconds = ok && seconds > 0 ? seconds : 0;
        if (!ok || seconds < 0)
            problem(given(key, text), QStringLiteral("— не целое число секунд больше 0; "
                                                     "взято 0: возврат на главный экран выключен"));
    }
    if (const QLatin1String key("UpdateIntervalMinutes"); boardValue(key, text)) {
        bool ok = false;
        const int minutes = text.toInt(&ok);
        s.UpdateIntervalMinutes = ok && minutes > 0 ? minutes : 0;
        if (!ok || minutes < 0)
            problem(given(key, text), QStringLiteral("— не целое число минут от 0; "
                                                     "взято 0: каталог обновляется раз за запуск"));
    }
    if (const QLatin1String key("OnScreenKeyboard"); boardValue(key, text)) {
        const QString flag = text.trimmed().toLower();
        s.OnScreenKeyboard = flag == QLatin1String("1") || flag == QLatin1String("true");
        if (!s.OnScreenKeyboard && flag != QLatin1String("0") && flag != QLatin1String("false"))
            problem(given(key, text), QStringLiteral("— нужно 0 или 1; взято 0: экранной клавиатуры нет"));
    }

    if (const QLatin1String key("Kiosk"); boardValue(key, text)) {
        const QString flag = text.trimmed().toLower();
        s.Kiosk = flag == QLatin1String("1") || flag == QLatin1String("true");
        if (!s.Kiosk && flag != QLatin1String("0") && flag != QLatin1String("false"))
            problem(given(key, text), QStringLiteral("— нужно 0 или 1; взято 0: обычные окна"));
    }
    if (const QLatin1String key("KioskScale"); boardValue(key, text)) {
        bool ok = false;
        // The C locale's point, whatever the terminal's language.
        const double scale = text.trimmed().toDouble(&ok);
        s.KioskScale = ok && scale >= 0.25 && scale <= 8 ? scale : 0;
        if (!s.KioskScale && !(ok && scale == 0))
            problem(given(key, text), QStringLiteral("— нужно число от 0.25 до 8; взято 0: по размеру экрана"));
    }
    // A misspelt key or one outside [General] would otherwise be ignored without a word; its value
    // is never shown, as it may be a password.
    for (const QString& key : ini.allKeys()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            problem(QStringLiteral("«%1»").arg(key), key.contains(QLatin1Char('/'))
                                                         ? QStringLiteral("не в разделе [General]; не используется")
                                                         : QStringLiteral("— неизвестная настройка; не используется"));
    }
    return s;
}

}  // namespace

Settings Settings::defaults() {
    return {QStringLiteral(VESTOGRAD_DATABASE_PASSWORD), QStringLiteral(VESTOGRAD_UPDATE_SERVER_URL),
            QStringLiteral(VESTOGRAD_WEBSITE_URL), QStringLiteral(VESTOGRAD_AD_DESK_PHONE)};
}

Settings Settings::read(const QString& directory) {
    return readSettings(directory, OnFault::Throw, [](const QString&) {});
}

Settings Settings::load(const QString& directory) {
    return load(directory, [](const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); });
}

Settings Settings::load(const QString& directory, const Report& report) {
    return readSettings(directory, OnFault::KeepDefault, report);
}

}  // namespace settings
