#pragma once
// The DatabasePassword setting as the tools see it. vestograd.ini is read by a
// small parser of our own (the tools have no Qt); its rules are the board's:
// a [General] section, key=value, whitespace around both trimmed, whole-line
// ';' or '#' comments, optional double quotes around the value, the last
// repeat of a key wins.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fbase {

// The value of `key` in `section`, or nullopt. Section and key names match exactly.
std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key);

// A settings or password file that exists but cannot be read.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first line of `passwordFile` if given; else DatabasePassword from
// `workingDir`/vestograd.ini; else the build default. Throws SettingsError.
std::string databasePassword(const std::optional<std::filesystem::path>& passwordFile,
                             const std::filesystem::path& workingDir);

// The build default of DatabasePassword.
std::string defaultDatabasePassword();

// Path as UTF-8 for messages.
std::string displayPath(const std::filesystem::path& p);

}  // namespace fbase
