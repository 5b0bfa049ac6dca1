#include "PageStore.h"

#include <cstring>

#include "Rc4.h"
#include "ReadOnlyFile.h"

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

// Pages read from the file at their own offsets.
class FilePages final : public PageStore {
public:
    explicit FilePages(std::unique_ptr<ReadOnlyFile> file) : PageStore(file->size()), file_(std::move(file)) {}

private:
    void load(std::uint32_t number, std::uint8_t* out) const override {
        if (!file_->readAt(std::uint64_t(number) * kPageSize, out, kPageSize))
            throwCorrupt("файл не читается до конца");
    }
    std::unique_ptr<ReadOnlyFile> file_;
};

}  // namespace

std::unique_ptr<PageStore> PageStore::openFile(const std::filesystem::path& file) {
    std::unique_ptr<ReadOnlyFile> opened = ReadOnlyFile::open(file);
    if (!opened)
        throw Error("файл не открывается для чтения");
    return std::unique_ptr<PageStore>(new FilePages(std::move(opened)));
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
