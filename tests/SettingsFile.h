#pragma once
// The vestograd.ini a test's board or tools read: `content` byte for byte, as an operator's
// editor leaves it, in the working directory `directory` (made when missing). Returns its path;
// throws when it cannot be written.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#ifdef QT_CORE_LIB
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#endif

namespace fixture {

inline std::filesystem::path writeSettings(const std::filesystem::path& directory, std::string_view content) {
    std::filesystem::create_directories(directory);
    const auto file = directory / "vestograd.ini";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file;
}

#ifdef QT_CORE_LIB
inline QString writeSettings(const QString& directory, const QByteArray& content) {
    writeSettings(std::filesystem::path(QFile::encodeName(directory).toStdString()),
                  std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
    return QDir(directory).filePath(QStringLiteral("vestograd.ini"));
}
#endif

}  // namespace fixture
