#pragma once
// Where the tools take the database password from.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/settings/Settings.h"

namespace fbase {

// A password file that is missing or unreadable, or a vestograd.ini that the
// settings reader refuses.
using settings::SettingsError;

// The first line of `passwordFile` if given; else DatabasePassword from
// `workingDir`/vestograd.ini, read as the board reads it; else the build
// default. Throws SettingsError. `warn` hears each line the board would give about
// vestograd.ini itself (an unknown key, a key before any section or given twice, a value not in UTF-8).
std::string databasePassword(const std::optional<std::filesystem::path>& passwordFile,
                             const std::filesystem::path& workingDir,
                             const std::function<void(const std::string& line)>& warn = {});

// Where databasePassword() takes it from, for messages; never the password itself.
std::string databasePasswordSource(const std::optional<std::filesystem::path>& passwordFile,
                                   const std::filesystem::path& workingDir);

// The build default of DatabasePassword.
std::string defaultDatabasePassword();

}  // namespace fbase
