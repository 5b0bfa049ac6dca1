#pragma once
// Where the tools take the database password from.

#include <filesystem>
#include <optional>
#include <string>

#include "settings/Settings.h"

namespace fbase {

// A settings or password file that exists but cannot be read.
using settings::SettingsError;

// The first line of `passwordFile` if given; else DatabasePassword from
// `workingDir`/vestograd.ini, read as the board reads it; else the build
// default. Throws SettingsError.
std::string databasePassword(const std::optional<std::filesystem::path>& passwordFile,
                             const std::filesystem::path& workingDir);

// The build default of DatabasePassword.
std::string defaultDatabasePassword();

}  // namespace fbase
