#include "ReadOnlyFile.h"

#ifdef _WIN32

#define NOMINMAX
#include <windows.h>

namespace jet {

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::open(const std::filesystem::path& file) {
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size)) {
        CloseHandle(h);
        return nullptr;
    }
    return std::unique_ptr<ReadOnlyFile>(
        new ReadOnlyFile(reinterpret_cast<std::intptr_t>(h), std::uint64_t(size.QuadPart)));
}

ReadOnlyFile::~ReadOnlyFile() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

bool ReadOnlyFile::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) const {
    OVERLAPPED where{};
    where.Offset = DWORD(offset);
    where.OffsetHigh = DWORD(offset >> 32);
    DWORD got = 0;
    return ReadFile(reinterpret_cast<HANDLE>(handle_), out, DWORD(count), &got, &where) && got == count;
}

}  // namespace jet

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace jet {

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::open(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ReadOnlyFile>(new ReadOnlyFile(fd, std::uint64_t(st.st_size)));
}

ReadOnlyFile::~ReadOnlyFile() { ::close(int(handle_)); }

bool ReadOnlyFile::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t count) const {
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(int(handle_), out + got, count - got, off_t(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

}  // namespace jet

#endif
