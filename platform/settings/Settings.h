#pragma once
// The board's settings: build defaults, overridden by vestograd.ini in the
// working directory ([General] section), read with QSettings' INI rules. The
// board and the operator tools read the file through this one reader, so a
// catalogue the tools write opens with the password the board reads. The
// password is never shown or logged.

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace settings {

// vestograd.ini cannot be read, or holds a setting that is not one text.
// The message names the file and the key, never the value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Settings {
    QString DatabasePassword;
    QString UpdateServerUrl;
    QString WebsiteUrl;
    QString AdDeskPhone;
    // Seconds without input after which the board goes back to its main screen; 0 never.
    // Anything but a whole number above 0 is 0: a typo leaves the board as it was.
    int IdleReturnSeconds = 0;
    // Minutes from one completed catalogue refresh to the next (plus a random tenth at most);
    // 0, the default: once a run. Anything but a whole number from 0 is 0.
    int UpdateIntervalMinutes = 0;
    // 1: the search boxes bring up an on-screen keyboard (touch terminals); 0, the default: none.
    bool OnScreenKeyboard = false;
    // 1: a full-screen terminal that a visitor cannot close; 0, the default: ordinary windows.
    bool Kiosk = false;
    // The kiosk's scale of every screen; 0, the default: the largest at which the biggest fits.
    // Anything but a number from 0.25 to 8 is 0.
    double KioskScale = 0;
    // 1, the default: the live filters and the searches take ё and е as one letter; 0: as two.
    bool SearchYoAsYe = true;
    // 1: each category tile of the main screen searches the organisations by its words;
    // 0, the default: the tiles only glow.
    bool CategoryTiles = false;
    // The words of each category tile, in the tiles' order ([Categories] of the file, one key a
    // tile as categoryKeys() names them): an organisation whose activity contains any of them is found.
    QList<QStringList> CategoryWords;
    // The [Categories] keys, in the tiles' order.
    static const QStringList& categoryKeys();

    // One line for the operator's log.
    using Report = std::function<void(const QString& line)>;

    static Settings defaults();
    // Reads `directory`/vestograd.ini when it exists; absent keys keep their
    // defaults. Throws SettingsError. The board's own settings and addresses it
    // cannot use fall back as load() says, silently.
    static Settings read(const QString& directory);
    // As read(), but what cannot be read, and a value the board cannot use, keeps its
    // default; each gives one line on standard error (or to `report`) naming the key and
    // what is used instead, never a password. An address must be http or https.
    static Settings load(const QString& directory);
    static Settings load(const QString& directory, const Report& report);
};

}  // namespace settings
