#include "FileSync.h"

#include "Error.h"

#ifdef _WIN32

#include <windows.h>

namespace jet {

namespace {

bool flushed(const std::filesystem::path& file) {
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool ok = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    return ok;
}

}  // namespace

void syncDirectory(const std::filesystem::path&) noexcept {}

}  // namespace jet

#else

#include <fcntl.h>
#include <unistd.h>

namespace jet {

namespace {

bool flushed(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

}  // namespace

void syncDirectory(const std::filesystem::path& directory) noexcept {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace jet

#endif

namespace jet {

namespace {

std::string u8(const std::filesystem::path& p) { return reinterpret_cast<const char*>(p.u8string().c_str()); }

}  // namespace

void syncFile(const std::filesystem::path& file) {
    if (!flushed(file))
        throw Error("Не удалось записать на диск файл «" + u8(file) + "»");
}

}  // namespace jet
