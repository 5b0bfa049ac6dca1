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
                               QLatin1String("SearchYoAsYe"),
                               QLatin1String("CategoryTiles"),
                               QLatin1String("UpdateIntervalMinutes")};

const QLatin1String kCategoriesGroup("Categories");

// Each category tile's key and the stems a city's activity texts use for it, in the tiles' order.
const struct {
    const char* key;
    const char* words;
} kCategories[] = {
    {"Cinemas", "кино,театр,концерт,филармони,цирк"},
    {"Restaurants", "ресторан,кафе,бар,саун,столов,пиццер,банкет"},
    {"Shopping", "торгов,магазин,гипермаркет,супермаркет,универмаг"},
    {"Museums", "музе,галере,выставк"},
    {"Libraries", "библиотек,архив"},
    {"Hospitals", "больниц,санатори,поликлиник,клиник,медицин,аптек"},
    {"Education", "образован,школ,обучени,курсы,карьер,колледж,университет"},
    {"Hairdressers", "парикмахер,салон красоты,маникюр,космет"},
    {"Sports", "спортив,спорткомплекс,фитнес,секци,кружк,бассейн,тренаж"},
    {"Construction", "строител,строймат,отделоч,ремонт квартир"},
    {"Services", "услуг"},
    {"Transport", "транспорт,перевоз,такси,автобус,грузо"},
    {"Manufacturing", "производств,завод,оборудовани,фабрик"},
    {"Government", "администраци,государствен,муниципальн,налогов,пенсионн"},
};

QStringList words(const QString& text) {
    QStringList out;
    for (const QString& w : text.split(QLatin1Char(',')))
        if (const QString t = w.trimmed(); !t.isEmpty())
            out.append(t);
    return out;
}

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
    const auto flag = [&](QLatin1String key, bool& into, const QString& offMeans) {
        if (!boardValue(key, text))
            return;
        const QString f = text.trimmed().toLower();
        if (f == QLatin1String("1") || f == QLatin1String("true"))
            into = true;
        else if (f == QLatin1String("0") || f == QLatin1String("false"))
            into = false;
        else
            problem(given(key, text), QStringLiteral("— нужно 0 или 1; взято %1").arg(offMeans));
    };
    flag(QLatin1String("SearchYoAsYe"), s.SearchYoAsYe, QStringLiteral("1: ё и е при поиске — одна буква"));
    flag(QLatin1String("CategoryTiles"), s.CategoryTiles, QStringLiteral("0: плитки категорий ничего не ищут"));

    // An unquoted comma makes a list, which is just what a tile's words are.
    const QStringList& categories = Settings::categoryKeys();
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const QString key = kCategoriesGroup + QLatin1Char('/') + categories[i];
        const QVariant v = ini.value(key);
        if (!v.isValid())
            continue;
        const QStringList list =
            words(v.metaType().id() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString());
        if (list.isEmpty())
            problem(QStringLiteral("«%1»").arg(key),
                    QStringLiteral("— нет ни одного слова; взяты слова по умолчанию: %1")
                        .arg(s.CategoryWords[i].join(QStringLiteral(", "))));
        else
            s.CategoryWords[i] = list;
    }

    // A misspelt key or one outside [General] would otherwise be ignored without a word; its value
    // is never shown, as it may be a password.
    for (const QString& key : ini.allKeys()) {
        if (key.startsWith(kCategoriesGroup + QLatin1Char('/'))) {
            if (!categories.contains(key.mid(kCategoriesGroup.size() + 1)))
                problem(QStringLiteral("«%1»").arg(key),
                        QStringLiteral("— неизвестная категория (известны %1); не используется")
                            .arg(categories.join(QStringLiteral(", "))));
            continue;
        }
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            problem(QStringLiteral("«%1»").arg(key), key.contains(QLatin1Char('/'))
                                                         ? QStringLiteral("не в разделе [General]; не используется")
                                                         : QStringLiteral("— неизвестная настройка; не используется"));
    }
    return s;
}

}  // namespace

Settings Settings::defaults() {
    Settings s;
    s.DatabasePassword = QStringLiteral(VESTOGRAD_DATABASE_PASSWORD);
    s.UpdateServerUrl = QStringLiteral(VESTOGRAD_UPDATE_SERVER_URL);
    s.WebsiteUrl = QStringLiteral(VESTOGRAD_WEBSITE_URL);
    s.AdDeskPhone = QStringLiteral(VESTOGRAD_AD_DESK_PHONE);
    for (const auto& c : kCategories)
        s.CategoryWords.append(words(QString::fromUtf8(c.words)));
    return s;
}

const QStringList& Settings::categoryKeys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const auto& c : kCategories)
            k.append(QLatin1String(c.key));
        return k;
    }();
    return keys;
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
