#include "FileIdentity.h"

#ifdef _WIN32

#include <filesystem>

namespace db {

std::optional<FileIdentity> identityOf(const QString& file) {
    // Without an inode the rename is seen only through size and time; good enough for a
    // copy that the board wrote beside the old one moments before.
    std::error_code error;
    const std::filesystem::path path(file.toStdU16String());
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return FileIdentity{
        0, 0, std::int64_t(size),
        std::int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count())};
}

}  // namespace db

#else

#include <sys/stat.h>

#include <QFile>

namespace db {

std::optional<FileIdentity> identityOf(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                        std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace db

#endif
