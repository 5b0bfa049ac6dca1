#pragma once
// Where the tools take the database password from.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/settings/Settings.h"

namespace fbase {

// A password file that is missing or unreadable, or a vestograd.ini that the
// settings reader refuses.
using settings::SettingsError;

// The first line of `passwordFile` if given; else DatabasePassword from
// `workingDir`/vestograd.ini, read as the board reads it; else the build
// default. Throws SettingsError.
std::string databasePassword(const std::optional<std::filesystem::path>& passwordFile,
                             const std::filesystem::path& workingDir);

// Where databasePassword() takes it from, for messages; never the password itself.
std::string databasePasswordSource(const std::optional<std::filesystem::path>& passwordFile,
                                   const std::filesystem::path& workingDir);

// The build default of DatabasePassword.
std::string defaultDatabasePassword();

}  // namespace fbase
