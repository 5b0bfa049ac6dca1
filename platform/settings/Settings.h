#pragma once
// The board's settings: build defaults, overridden by vestograd.ini in the
// working directory ([General] section), read with QSettings' INI rules. The
// board and the operator tools read the file through this one reader, so a
// catalogue the tools write opens with the password the board reads. The
// password is never shown or logged.
//
// Every key stands once, in the table keys() gives: its field, default, rule and
// description. The reader, the unknown-key check and the launcher's commented file
// come from it; a test holds the manual and the README to it.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <stdexcept>
#include <variant>

namespace settings {

// vestograd.ini cannot be read, or holds a setting that is not one text.
// The message names the file and the key, never the value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each field is the key of its name; its default, rule and meaning are in keys().
struct Settings {
    // The defaults.
    Settings();

    QString DatabasePassword;
    QString UpdateServerUrl;
    QString CatalogueKey;
    QString BoardName;
    QString WebsiteUrl;
    QString AdDeskPhone;
    int IdleReturnSeconds{};
    int UpdateIntervalMinutes{};
    int MaxCatalogueMegabytes{};
    int UpdateTimeoutMinutes{};
    bool OnScreenKeyboard{};
    bool Kiosk{};
    double KioskScale{};
    bool SearchYoAsYe{};
    bool CategoryTiles{};
    bool TakeAway{};
    QStringList Languages;  // "ru" first, then any other a visitor may pick
    bool Speech{};
    double SpeechVolume{};
    double SpeechRate{};
    bool LowVision{};
    // The words of each category tile, in the tiles' order ([Categories] of the file, one key a
    // tile as categoryKeys() names them): an organisation whose activity contains any of them is found.
    QList<QStringList> CategoryWords;
    // The [Categories] keys, in the tiles' order.
    static const QStringList& categoryKeys();

    bool operator==(const Settings&) const = default;

    // One line for the operator's log.
    using Report = std::function<void(const QString& line)>;

    static Settings defaults();
    // Reads `directory`/vestograd.ini when it exists; absent keys keep their
    // defaults. Throws SettingsError. The board's own settings and addresses it
    // cannot use fall back as load() says, silently.
    static Settings read(const QString& directory);
    // As read(), and each line load() gives about the file itself (an unknown key, a key before
    // any section or given twice, a value that is not UTF-8) goes to `report`.
    static Settings read(const QString& directory, const Report& report);
    // As read(), but what cannot be read, and a value the board cannot use, keeps its
    // default; each gives one line on standard error (or to `report`) naming the key and
    // what is used instead, never a password. An address must be http or https.
    static Settings load(const QString& directory);
    static Settings load(const QString& directory, const Report& report);
};

// What a key's value must be. A value outside its rule keeps the default; the default
// written out is always taken.
enum class Rule {
    Text,         // one text (a value with an unquoted comma is a list, not a text)
    Address,      // an http or https address with a host
    Flag,         // 0 or 1; false and true too, in any case
    WholeAbove0,  // a whole number above 0
    WholeFrom0,   // a whole number from 0
    Range,        // a number from min to max, with a point
    Languages,    // a list of the board's languages (ru, en), separated by commas, ru among them
};

// One key of [General].
struct Key {
    const char* name;
    Rule rule;
    // The field it is read into; its type goes with the rule.
    std::variant<QString Settings::*, bool Settings::*, int Settings::*, double Settings::*, QStringList Settings::*>
        field;
    // The default as the file spells it (UTF-8); a text's is the build's.
    const char* byDefault;
    // The operator's one line about it, in the launcher's file and the README.
    const char* description;
    // The board's words for what the default does, in the line about a value it does not take
    // ("взято 0: обычные окна"); the board's own keys only.
    const char* fallback = "";
    // Rule::WholeAbove0 and WholeFrom0: the unit, in the board's words ("секунд").
    const char* unit = "";
    // Rule::Range: the bounds, both taken.
    double min = 0;
    double max = 0;
    // Its default is never written out (the launcher's file is readable by anyone).
    bool secret = false;
};

// Every key of [General], in the order the reader names their faults.
std::span<const Key> keys();

// The vestograd.ini the launcher writes on a first start: every key commented out, with its
// description and its default, the password's left out; then each tile's words.
QString commentedFile();

}  // namespace settings
