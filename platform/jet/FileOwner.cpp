#include "FileOwner.h"

#include "Error.h"

#ifdef _WIN32

namespace jet {

// Access rights on Windows follow the folder; the read-only flag is all a file has of its own.
void takeModeAndOwner(const std::filesystem::path& file, const std::filesystem::path& like) {
    std::error_code ec;
    const auto perms = std::filesystem::status(like, ec).permissions();
    if (!ec)
        std::filesystem::permissions(file, perms, ec);
}

}  // namespace jet

#else

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

namespace jet {

void takeModeAndOwner(const std::filesystem::path& file, const std::filesystem::path& like) {
    struct stat old {};
    if (::stat(like.c_str(), &old) != 0)
        return;  // nothing to keep
    // Owner first: a change of owner clears the set-user and set-group bits the mode then restores.
    if (::chown(file.c_str(), old.st_uid, old.st_gid) != 0)
        (void)::chown(file.c_str(), static_cast<uid_t>(-1), old.st_gid);
    if (::chmod(file.c_str(), old.st_mode & 07777) != 0)
        throw Error("Не удалось дать новому файлу права «" + std::string(like.c_str()) +
                    "»: " + std::generic_category().message(errno));
}

}  // namespace jet

#endif
