#pragma once
// Pages of the file being written: numbers handed out in order, each page
// encoded (for an encoded database) and written at its place.

#include <cstdint>

#include "PageStore.h"
#include "Rc4.h"
#include "ReplacingFile.h"

namespace jet {

class PageSink {
public:
    PageSink(ReplacingFile& file, std::uint32_t encodingKey) : file_(file), key_(encodingKey) {}

    std::uint32_t allocate() {
        if (next_ == kMaxPages)
            throw Error("Файл базы данных получается больше 2 ГБ");
        return next_++;
    }
    std::uint32_t count() const { return next_; }

    void write(std::uint32_t number, Page page) {
        if (number != 0 && key_ != 0)
            rc4Page(key_, number, page);
        file_.writeAt(static_cast<std::uint64_t>(number) * kPageSize, page);
    }

private:
    static constexpr std::uint32_t kMaxPages = 0x80000000u / kPageSize;  // Jet 4 files stop at 2 GB
    ReplacingFile& file_;
    std::uint32_t key_;
    std::uint32_t next_ = 0;
};

}  // namespace jet
