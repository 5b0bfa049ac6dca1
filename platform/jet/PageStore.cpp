#include "PageStore.h"

#include <cerrno>
#include <cstring>
#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Rc4.h"

namespace jet {
namespace {

class MemoryPages final : public PageStore {
public:
    explicit MemoryPages(std::vector<std::uint8_t> bytes) : PageStore(bytes.size()), bytes_(std::move(bytes)) {}

private:
    void load(std::uint32_t number, std::uint8_t* out) const override {
        std::memcpy(out, bytes_.data() + static_cast<std::size_t>(number) * kPageSize, kPageSize);
    }
    std::vector<std::uint8_t> bytes_;
};

// Every page is read at its own offset, so the threads reading tables of one file share no
// position and wait on no lock. The file is opened for reading only and shared: on Windows
// also for delete, so that a new catalogue can be renamed over it while it is open.
class FilePages final : public PageStore {
public:
#ifdef _WIN32
    using Handle = void*;
#else
    using Handle = int;
#endif
    FilePages(Handle file, std::uint64_t size) : PageStore(size), file_(file) {}
    ~FilePages() override;

private:
    void load(std::uint32_t number, std::uint8_t* out) const override;
    Handle file_;
};

#ifdef _WIN32

FilePages::~FilePages() { CloseHandle(file_); }

void FilePages::load(std::uint32_t number, std::uint8_t* out) const {
    const std::uint64_t at = std::uint64_t(number) * kPageSize;
    OVERLAPPED where{};
    where.Offset = DWORD(at);
    where.OffsetHigh = DWORD(at >> 32);
    DWORD got = 0;
    if (!ReadFile(file_, out, DWORD(kPageSize), &got, &where) || got != kPageSize)
        throwCorrupt("файл не читается до конца");
}

#else

FilePages::~FilePages() { ::close(file_); }

void FilePages::load(std::uint32_t number, std::uint8_t* out) const {
    const off_t at = off_t(number) * off_t(kPageSize);
    std::size_t got = 0;
    while (got < kPageSize) {
        const ssize_t n = ::pread(file_, out + got, kPageSize - got, at + off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throwCorrupt("файл не читается до конца");
        got += std::size_t(n);
    }
}

#endif

}  // namespace

std::unique_ptr<PageStore> PageStore::openFile(const std::filesystem::path& file) {
#ifdef _WIN32
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw Error("файл не открывается для чтения");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size)) {
        CloseHandle(h);
        throw Error("файл не открывается для чтения");
    }
    return std::unique_ptr<PageStore>(new FilePages(h, std::uint64_t(size.QuadPart)));
#else
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Error("файл не открывается для чтения");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw Error("файл не открывается для чтения");
    }
    return std::unique_ptr<PageStore>(new FilePages(fd, std::uint64_t(st.st_size)));
#endif
}

std::unique_ptr<PageStore> PageStore::fromBytes(std::vector<std::uint8_t> bytes) {
    return std::unique_ptr<PageStore>(new MemoryPages(std::move(bytes)));
}

void PageStore::readRaw(std::uint32_t number, Page& out) const {
    if (number >= pageCount_)
        throwCorrupt("ссылка на страницу " + std::to_string(number) + " за концом файла");
    load(number, out.data());
}

void PageStore::read(std::uint32_t number, Page& out) const {
    readRaw(number, out);
    if (number != 0 && key_ != 0)
        rc4Page(key_, number, out);
}

}  // namespace jet
