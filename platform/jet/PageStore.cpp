#include "PageStore.h"

#include <cstring>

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

// std::ifstream opens for reading only; on Windows it shares reading and
// writing with others, and nothing here ever locks a range.
class FilePages final : public PageStore {
public:
    FilePages(std::ifstream in, std::uint64_t size) : PageStore(size), in_(std::move(in)) {}

private:
    void load(std::uint32_t number, std::uint8_t* out) const override {
        std::lock_guard lock(mutex_);
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(number) * static_cast<std::streamoff>(kPageSize));
        in_.read(reinterpret_cast<char*>(out), kPageSize);
        if (in_.gcount() != static_cast<std::streamsize>(kPageSize))
            throwCorrupt("файл не читается до конца");
    }
    mutable std::mutex mutex_;
    mutable std::ifstream in_;
};

}  // namespace

std::unique_ptr<PageStore> PageStore::openFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::in);
    if (!in)
        throw Error("файл не открывается для чтения");
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end < 0)
        throw Error("файл не открывается для чтения");
    in.seekg(0);
    return std::unique_ptr<PageStore>(new FilePages(std::move(in), static_cast<std::uint64_t>(end)));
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
