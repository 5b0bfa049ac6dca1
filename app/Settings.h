#pragma once
// The board's four settings: build defaults, overridden by vestograd.ini in the
// working directory ([General] section). The password is never shown or logged.

#include <QString>

namespace app {

struct Settings {
    QString DatabasePassword;
    QString UpdateServerUrl;
    QString WebsiteUrl;
    QString AdDeskPhone;

    static Settings defaults();
    // Reads `directory`/vestograd.ini when it exists; absent keys keep their defaults.
    static Settings load(const QString& directory);
};

}  // namespace app
