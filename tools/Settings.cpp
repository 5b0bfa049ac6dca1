#include "Settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#ifndef VESTOGRAD_DATABASE_PASSWORD
#error "VESTOGRAD_DATABASE_PASSWORD must come from the build"
#endif

namespace fbase {

namespace {

std::string_view trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// nullopt when the file does not exist; throws when it exists but cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, const char* what) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw SettingsError(std::string("не удалось прочитать ") + what + " " + displayPath(file) + ": " +
                                ec.message());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    if (!in || in.bad())
        throw SettingsError(std::string("не удалось прочитать ") + what + " " + displayPath(file));
    return std::move(content).str();
}

}  // namespace

std::string displayPath(const std::filesystem::path& p) {
    const auto u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::optional<std::string> found;
    // As QSettings reads it: keys before any section header belong to [General].
    bool inSection = section == "General";
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            inSection = line.back() == ']' && trim(line.substr(1, line.size() - 2)) == section;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inSection || eq == std::string_view::npos || trim(line.substr(0, eq)) != key) continue;
        std::string_view value = trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        found = std::string(value);
    }
    return found;
}

std::string defaultDatabasePassword() { return VESTOGRAD_DATABASE_PASSWORD; }

std::string databasePassword(const std::optional<std::filesystem::path>& passwordFile,
                             const std::filesystem::path& workingDir) {
    if (passwordFile) {
        auto content = readWholeFile(*passwordFile, "файл пароля");
        if (!content) throw SettingsError("файл пароля " + displayPath(*passwordFile) + " не найден");
        std::string line = content->substr(0, content->find('\n'));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    if (auto ini = readWholeFile(workingDir / "vestograd.ini", "файл настроек"))
        if (auto value = iniValue(*ini, "General", "DatabasePassword")) return *value;
    return defaultDatabasePassword();
}

}  // namespace fbase
