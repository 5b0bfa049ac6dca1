#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#ifndef VESTOGRAD_DATABASE_PASSWORD
#error "the settings defaults must come from the build"
#endif

namespace settings {

namespace {

enum class OnFault { Throw, KeepDefault };

// The board's words in it (fallback, unit) are Russian, as its messages are; the descriptions English,
// as the manual is.
constexpr Key kKeys[] = {
    {.name = "DatabasePassword",
     .rule = Rule::Text,
     .field = &Settings::DatabasePassword,
     .byDefault = VESTOGRAD_DATABASE_PASSWORD,
     .description = "The catalogue's database password, as fbase-build wrote it; the one the board is built with "
                    "is never written out. Set it only when the catalogues have another.",
     .secret = true},
    {.name = "UpdateServerUrl",
     .rule = Rule::Address,
     .field = &Settings::UpdateServerUrl,
     .byDefault = VESTOGRAD_UPDATE_SERVER_URL,
     .description = "The catalogue on the update server (an http or https address)."},
    {.name = "CatalogueKey",
     .rule = Rule::Text,
     .field = &Settings::CatalogueKey,
     .byDefault = "",
     .description = "The operator's public key, minisign's key line (as fbase-build --new-key prints it): the board "
                    "installs only a catalogue that it signed, with the signature beside it on the server "
                    "(URL.minisig). Empty: unsigned catalogues are installed."},
    {.name = "BoardName",
     .rule = Rule::Text,
     .field = &Settings::BoardName,
     .byDefault = "",
     .description = "The board's name in its requests to the update server (User-Agent and X-Vestograd-Board), "
                    "for fbase-fleet: Latin letters, digits, '-', '_' and '.', at most 64. Empty: the host name."},
    {.name = "WebsiteUrl",
     .rule = Rule::Address,
     .field = &Settings::WebsiteUrl,
     .byDefault = VESTOGRAD_WEBSITE_URL,
     .description = "What the site button opens (an http or https address)."},
    {.name = "AdDeskPhone",
     .rule = Rule::Text,
     .field = &Settings::AdDeskPhone,
     .byDefault = VESTOGRAD_AD_DESK_PHONE,
     .description = "The ads desk's telephone number."},
    {.name = "IdleReturnSeconds",
     .rule = Rule::WholeAbove0,
     .field = &Settings::IdleReturnSeconds,
     .byDefault = "0",
     .description = "Seconds without input before the board returns to its main screen; 0: never.",
     .fallback = "возврат на главный экран выключен",
     .unit = "секунд"},
    {.name = "UpdateIntervalMinutes",
     .rule = Rule::WholeFrom0,
     .field = &Settings::UpdateIntervalMinutes,
     .byDefault = "0",
     .description = "Minutes from one completed catalogue refresh to the next; 0: once a run.",
     .fallback = "каталог обновляется раз за запуск",
     .unit = "минут"},
    {.name = "MaxCatalogueMegabytes",
     .rule = Rule::WholeAbove0,
     .field = &Settings::MaxCatalogueMegabytes,
     .byDefault = "1024",
     .description = "The largest catalogue a refresh takes, in megabytes: a larger body is stopped at once.",
     .fallback = "каталог не больше 1024 МБ",
     .unit = "мегабайт"},
    {.name = "UpdateTimeoutMinutes",
     .rule = Rule::WholeAbove0,
     .field = &Settings::UpdateTimeoutMinutes,
     .byDefault = "15",
     .description = "Minutes a catalogue refresh may take before it is stopped and counts as failed.",
     .fallback = "обновление останавливается через 15 минут",
     .unit = "минут"},
    {.name = "OnScreenKeyboard",
     .rule = Rule::Flag,
     .field = &Settings::OnScreenKeyboard,
     .byDefault = "0",
     .description = "1: touching a search box brings up an on-screen keyboard; 0: none.",
     .fallback = "экранной клавиатуры нет"},
    {.name = "Kiosk",
     .rule = Rule::Flag,
     .field = &Settings::Kiosk,
     .byDefault = "0",
     .description = "1: kiosk mode, full screen with no way out for a visitor (see man vestograd); 0: windows.",
     .fallback = "обычные окна"},
    {.name = "KioskScale",
     .rule = Rule::Range,
     .field = &Settings::KioskScale,
     .byDefault = "0",
     .description = "In kiosk mode, the screens' scale, from 0.25 to 8; 0: the largest that fits the screen.",
     .fallback = "по размеру экрана",
     .min = 0.25,
     .max = 8},
    {.name = "SearchYoAsYe",
     .rule = Rule::Flag,
     .field = &Settings::SearchYoAsYe,
     .byDefault = "1",
     .description = "1: typing е also finds ё and typing ё finds е; 0: they are two letters.",
     .fallback = "ё и е при поиске — одна буква"},
    {.name = "CategoryTiles",
     .rule = Rule::Flag,
     .field = &Settings::CategoryTiles,
     .byDefault = "0",
     .description = "1: each category tile of the main screen finds the organisations whose activity holds one of "
                    "its words (section [Categories]); 0: the tiles do nothing.",
     .fallback = "плитки категорий ничего не ищут"},
    {.name = "TakeAway",
     .rule = Rule::Flag,
     .field = &Settings::TakeAway,
     .byDefault = "0",
     .description = "1: each details panel has a \"Взять с собой\" button that shows its card or the route's next "
                    "departures as a QR code for the visitor's phone; 0: none.",
     .fallback = "кнопки «Взять с собой» нет"},
    {.name = "Languages",
     .rule = Rule::Languages,
     .field = &Settings::Languages,
     .byDefault = "ru",
     .description = "The languages a visitor may switch the board to, separated by commas: ru and en; with en the "
                    "main screen shows a RU | EN switch, and the idle return brings back Russian.",
     .fallback = "только русский"},
    {.name = "Speech",
     .rule = Rule::Flag,
     .field = &Settings::Speech,
     .byDefault = "0",
     .description = "1: the board speaks Russian through speech-dispatcher: each screen's name, the chosen row, "
                    "each search's outcome, and a \"Озвучить\" button on each details panel; 0: silent, and the "
                    "speech engine is never loaded.",
     .fallback = "речи нет"},
    {.name = "SpeechVolume",
     .rule = Rule::Range,
     .field = &Settings::SpeechVolume,
     .byDefault = "100",
     .description = "The voice's volume, from 0 to 100, as a share of the system's.",
     .fallback = "полная громкость",
     .min = 0,
     .max = 100},
    {.name = "SpeechRate",
     .rule = Rule::Range,
     .field = &Settings::SpeechRate,
     .byDefault = "0",
     .description = "The voice's rate, from -1 (slowest) to 1 (fastest); 0: the engine's own.",
     .fallback = "обычная скорость",
     .min = -1,
     .max = 1},
    {.name = "LowVision",
     .rule = Rule::Flag,
     .field = &Settings::LowVision,
     .byDefault = "0",
     .description = "1: the main screen has the \"Версия для слабовидящих\" button: high contrast, a large card "
                    "for a tapped row, a loupe under a held finger; 0: no button.",
     .fallback = "кнопки «Версия для слабовидящих» нет"},
};

// A key's field has the type its rule reads, and a board key says what its default does.
constexpr bool fitsRule(const Key& k) {
    switch (k.rule) {
        case Rule::Text:
        case Rule::Address:
            return std::holds_alternative<QString Settings::*>(k.field);
        case Rule::Flag:
            return std::holds_alternative<bool Settings::*>(k.field) && *k.fallback;
        case Rule::WholeAbove0:
        case Rule::WholeFrom0:
            return std::holds_alternative<int Settings::*>(k.field) && *k.fallback && *k.unit;
        case Rule::Range:
            return std::holds_alternative<double Settings::*>(k.field) && *k.fallback && k.min < k.max;
        case Rule::Languages:
            return std::holds_alternative<QStringList Settings::*>(k.field) && *k.fallback;
    }
    return false;
}
static_assert(std::ranges::all_of(kKeys, fitsRule), "a key does not fit its rule");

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

// Takes `text` into a board key's field when its rule allows it; false leaves the field as it is.
bool take(const Key& key, const QString& text, Settings& s) {
    const QString byDefault = QString::fromUtf8(key.byDefault);
    switch (key.rule) {
        case Rule::Flag: {
            const QString f = text.trimmed().toLower();
            const bool on = f == QLatin1String("1") || f == QLatin1String("true");
            if (!on && f != QLatin1String("0") && f != QLatin1String("false"))
                return false;
            s.*std::get<bool Settings::*>(key.field) = on;
            return true;
        }
        case Rule::WholeAbove0:
        case Rule::WholeFrom0: {
            bool ok = false;
            const int n = text.toInt(&ok);
            const int d = byDefault.toInt();
            if (!ok || !(n > 0 || (n == 0 && key.rule == Rule::WholeFrom0) || n == d))
                return false;
            s.*std::get<int Settings::*>(key.field) = n;
            return true;
        }
        case Rule::Range: {
            bool ok = false;
            // The C locale's point, whatever the terminal's language.
            const double n = text.trimmed().toDouble(&ok);
            const double d = byDefault.toDouble();
            if (!ok || !((n >= key.min && n <= key.max) || n == d))
                return false;
            s.*std::get<double Settings::*>(key.field) = n == d ? d : n;  // -0 is 0
            return true;
        }
        case Rule::Languages: {
            static const QStringList known = {QStringLiteral("ru"), QStringLiteral("en")};
            QStringList picked;
            for (const QString& word : text.split(QLatin1Char(','))) {
                const QString language = word.trimmed().toLower();
                if (!known.contains(language))
                    return false;
                if (!picked.contains(language))
                    picked.append(language);
            }
            // Russian is the board's own, which the idle return comes back to.
            if (!picked.contains(known[0]))
                return false;
            picked.move(picked.indexOf(known[0]), 0);
            s.*std::get<QStringList Settings::*>(key.field) = picked;
            return true;
        }
        case Rule::Text:
        case Rule::Address:
            break;
    }
    return false;
}

// What a board key's value must be, in the line that names a value outside it.
QString ruleText(const Key& key) {
    switch (key.rule) {
        case Rule::Flag:
            return QStringLiteral("нужно 0 или 1");
        case Rule::WholeAbove0:
            return QStringLiteral("не целое число %1 больше 0").arg(QString::fromUtf8(key.unit));
        case Rule::WholeFrom0:
            return QStringLiteral("не целое число %1 от 0").arg(QString::fromUtf8(key.unit));
        case Rule::Range:
            return QStringLiteral("нужно число от %1 до %2").arg(QString::number(key.min), QString::number(key.max));
        case Rule::Languages:
            return QStringLiteral("нужен список из ru и en через запятую, с ru");
        case Rule::Text:
        case Rule::Address:
            break;
    }
    return {};
}

// What QSettings passes over without a word, line by line as an editor numbers them: a key
// before any section (read as [General]), a key given again in its section (the last is taken)
// and a value that is not UTF-8 (never shown: it may be a password). `onBadText` hears of the last.
void checkLines(const QByteArray& bytes, const QString& file, const Settings::Report& report,
                const std::function<void(const QString& key)>& onBadText) {
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text.replace("\r\n", "\n").replace('\r', '\n');
    QString section;
    bool inSection = false;
    QHash<QString, int> seen;  // section/key -> line
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            section = QString::fromUtf8(line.mid(1, line.indexOf(']') - 1)).trimmed().toLower();
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString key = QString::fromUtf8(line.left(eq)).trimmed();
        const QString decoded = utf8.decode(line.mid(eq + 1));
        const QString at = QStringLiteral("%1, строка %2: ").arg(file).arg(number);
        if (utf8.hasError()) {
            report(at + QStringLiteral("значение «%1» не в кодировке UTF-8; сохраните файл в UTF-8").arg(key));
            onBadText(inSection && section != QLatin1String("general") ? section + u'/' + key : key);
        }
        if (!inSection)
            report(at + QStringLiteral("«%1» стоит до заголовка раздела и читается как в [General]; "
                                       "запишите [General] над ним")
                            .arg(key));
        const QString full = (inSection ? section : QStringLiteral("general")) + u'/' + key;
        if (const auto it = seen.constFind(full); it != seen.cend())
            report(at + QStringLiteral("«%1» уже задан в строке %2; взято последнее значение").arg(key).arg(*it));
        seen[full] = number;
        (void)decoded;
    }
}

// `valuesToo`: also the values of keys that the board cannot use, which only the board takes.
Settings readSettings(const QString& directory, OnFault onFault, const Settings::Report& report,
                      bool valuesToo = true) {
    Settings s;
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
    } else {
        checkLines(f.readAll(), file, report, [&](const QString& key) {
            // A password decoded wrongly would write a catalogue no board opens.
            if (onFault == OnFault::Throw && key == QLatin1String("DatabasePassword"))
                fail(QStringLiteral("в файле настроек %1 значение DatabasePassword не в кодировке UTF-8").arg(file));
        });
    }
    const QSettings ini(path, QSettings::IniFormat);
    const auto problem = [&](const QString& key, const QString& what) {
        report(QStringLiteral("%1: %2 %3").arg(file, key, what));
    };
    const auto valueProblem = [&](const QString& key, const QString& what) {
        if (valuesToo)
            problem(key, what);
    };

    for (const Key& key : kKeys) {
        const QString name = QLatin1String(key.name);
        const QVariant v = ini.value(name);
        if (!v.isValid())
            continue;
        if (const auto* field = std::get_if<QString Settings::*>(&key.field)) {
            // A list's text would be empty, and an empty password writes a catalogue without one.
            if (!isText(v)) {
                if (onFault == OnFault::Throw)
                    fail(QStringLiteral("в файле настроек %1 значение %2 не читается как текст; "
                                        "значение с запятой запишите в двойных кавычках")
                             .arg(file, name));
                problem(name, QStringLiteral("— не текст (значение с запятой запишите в двойных кавычках); "
                                             "взято значение по умолчанию"));
                continue;
            }
            const QString text = v.toString();
            // The board fetches and opens these; anything else would fail at every use.
            if (key.rule == Rule::Address && !isWebAddress(text)) {
                valueProblem(
                    name,
                    QStringLiteral("— не адрес http или https; взят адрес по умолчанию %1").arg(shown(s.**field)));
                continue;
            }
            s.** field = text;
            continue;
        }
        // The board's own: the operator tools have no use for them, so a bad value never stops them. It is
        // named with its text, as neither is secret.
        // A list of languages comes as the list an unquoted comma makes.
        const bool list = key.rule == Rule::Languages && v.metaType().id() == QMetaType::QStringList;
        const QString text = list ? v.toStringList().join(u',') : isText(v) ? v.toString() : QString();
        if (!take(key, text, s))
            valueProblem(text.isNull() ? name : QStringLiteral("%1=%2").arg(name, text),
                         QStringLiteral("— %1; взято %2: %3")
                             .arg(ruleText(key), QString::fromUtf8(key.byDefault), QString::fromUtf8(key.fallback)));
    }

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
            valueProblem(QStringLiteral("«%1»").arg(key),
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
        if (std::ranges::none_of(kKeys, [&](const Key& k) { return key == QLatin1String(k.name); }))
            problem(QStringLiteral("«%1»").arg(key), key.contains(QLatin1Char('/'))
                                                         ? QStringLiteral("не в разделе [General]; не используется")
                                                         : QStringLiteral("— неизвестная настройка; не используется"));
    }
    return s;
}

// A value as Qt's INI reader takes it back.
QString iniValue(const QString& value) {
    static const QRegularExpression quoted(QStringLiteral(R"([;,"\\]|^[ \t]|[ \t]$)"));
    if (!value.contains(quoted))
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// `text` as comment lines of at most 80 columns.
QString comment(const QString& text) {
    QString out;
    QString line = QStringLiteral(";");
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (line.size() > 1 && line.size() + 1 + word.size() > 80) {
            out += line + QLatin1Char('\n');
            line = QStringLiteral(";");
        }
        line += QLatin1Char(' ') + word;
    }
    return out + line + QLatin1Char('\n');
}

}  // namespace

Settings::Settings() {
    for (const Key& key : kKeys) {
        const QString byDefault = QString::fromUtf8(key.byDefault);
        if (const auto* field = std::get_if<QString Settings::*>(&key.field))
            this->** field = byDefault;
        else if (!take(key, byDefault, *this))
            qFatal("the default of %s is outside its rule", key.name);
    }
    for (const auto& c : kCategories)
        CategoryWords.append(words(QString::fromUtf8(c.words)));
}

Settings Settings::defaults() { return Settings(); }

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

Settings Settings::read(const QString& directory, const Report& report) {
    // The board's own values are no business of the tools; the lines about the file itself are.
    return readSettings(directory, OnFault::Throw, report, false);
}

Settings Settings::load(const QString& directory) {
    return load(directory, [](const QString& line) { std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData()); });
}

Settings Settings::load(const QString& directory, const Report& report) {
    return readSettings(directory, OnFault::KeepDefault, report);
}

std::span<const Key> keys() { return kKeys; }

QString commentedFile() {
    QString out = comment(QStringLiteral(
        "Settings of the Vestograd board, see man vestograd. Each key below is commented out and shows the value "
        "the board uses without it: remove the ';' to change one. A value holding ';', ',' or leading spaces goes "
        "in double quotes."));
    out += QStringLiteral("[General]\n");
    for (const Key& key : kKeys)
        out += comment(QString::fromUtf8(key.description)) +
               QStringLiteral(";%1=%2\n")
                   .arg(QLatin1String(key.name), key.secret ? QString() : iniValue(QString::fromUtf8(key.byDefault)));
    out += QStringLiteral("[Categories]\n") +
           comment(QStringLiteral("Each tile's words, separated by commas; a word is found anywhere in the activity."));
    const Settings d;
    for (qsizetype i = 0; i < d.CategoryWords.size(); ++i)
        out +=
            QStringLiteral(";%1=%2\n").arg(Settings::categoryKeys()[i], d.CategoryWords[i].join(QStringLiteral(", ")));
    return out;
}

}  // namespace settings
