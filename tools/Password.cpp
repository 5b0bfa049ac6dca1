#include "Password.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "CommandLine.h"

#include <QSettings>

namespace fbase {

namespace {

QString toQString(const std::filesystem::path& p) { return QString::fromStdString(displayPath(p)); }

// The first line, without its line end.
std::string readPasswordFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw SettingsError("не удалось прочитать файл пароля " + displayPath(file) + ": " + ec.message());
        throw SettingsError("файл пароля " + displayPath(file) + " не найден");
    }
    // A directory opens for reading on some systems and then reads as empty.
    if (std::filesystem::is_directory(file, ec))
        throw SettingsError("файл пароля " + displayPath(file) + " — это папка, а не файл");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in)
        content << in.rdbuf();
    if (!in || in.bad())
        throw SettingsError("не удалось прочитать файл пароля " + displayPath(file));
    std::string line = std::move(content).str();
    line.resize(std::min(line.size(), line.find('\n')));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

}  // namespace

std::string defaultDatabasePassword() { return settings::Settings::defaults().DatabasePassword.toStdString(); }

std::string databasePassword(const std::optional<std::filesystem::path>& passwordFile,
                             const std::filesystem::path& workingDir,
                             const std::function<void(const std::string& line)>& warn) {
    if (passwordFile)
        return readPasswordFile(*passwordFile);
    return settings::Settings::read(toQString(workingDir),
                                    [&](const QString& line) {
                                        if (warn)
                                            warn(line.toStdString());
                                    })
        .DatabasePassword.toStdString();
}

std::string databasePasswordSource(const std::optional<std::filesystem::path>& passwordFile,
                                   const std::filesystem::path& workingDir) {
    if (passwordFile)
        return "первая строка файла пароля " + displayPath(*passwordFile);
    const auto ini = workingDir / "vestograd.ini";
    std::error_code ec;
    if (std::filesystem::exists(ini, ec) &&
        QSettings(toQString(ini), QSettings::IniFormat).contains(QStringLiteral("DatabasePassword")))
        return "DatabasePassword в " + displayPath(ini);
    return "пароль, заданный при сборке программы";
}

}  // namespace fbase
