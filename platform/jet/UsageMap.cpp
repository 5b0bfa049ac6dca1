#include "UsageMap.h"

#include "DataPage.h"

namespace jet {
namespace {

void addBits(ByteSpan bitmap, std::uint64_t first, std::uint32_t pageCount, std::vector<std::uint32_t>& out) {
    for (std::size_t byte = 0; byte < bitmap.size(); ++byte) {
        const std::uint8_t b = bitmap[byte];
        if (b == 0)
            continue;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (!(b & (1u << bit)))
                continue;
            const std::uint64_t page = first + byte * 8 + bit;
            if (page >= pageCount)
                throwCorrupt("карта страниц ссылается за конец файла");
            out.push_back(static_cast<std::uint32_t>(page));
        }
    }
}

}  // namespace

std::vector<std::uint32_t> mapPages(ByteSpan row, const PageStore& store) {
    std::vector<std::uint32_t> pages;
    switch (getU8(row, 0)) {
        case kMapInline: {
            const std::uint32_t start = getU32(row, 1);
            addBits(row.subspan(5), start, store.pageCount(), pages);
            break;
        }
        case kMapReference: {
            Page mapPage{};
            const std::size_t pointers = (row.size() - 1) / 4;
            for (std::size_t i = 0; i < pointers; ++i) {
                const std::uint32_t at = getU32(row, 1 + 4 * i);
                if (at == 0)
                    continue;
                store.read(at, mapPage);
                if (mapPage[0] != kPageUsageMap)
                    throwCorrupt("карта страниц ссылается не на страницу карты");
                addBits(ByteSpan(mapPage).subspan(4), static_cast<std::uint64_t>(i) * kPagesPerMapPage,
                        store.pageCount(), pages);
            }
            break;
        }
        default:
            throwCorrupt("неизвестный вид карты страниц");
    }
    return pages;
}

bool fitsInline(const std::vector<std::uint32_t>& pages) {
    return pages.empty() || pages.back() - pages.front() < kInlineMapBytes * 8;
}

std::vector<std::uint8_t> inlineMapRow(const std::vector<std::uint32_t>& pages) {
    std::vector<std::uint8_t> row(kMapRowSize, 0);
    row[0] = kMapInline;
    const std::uint32_t start = pages.empty() ? 0 : pages.front();
    putU32(row.data() + 1, start);
    for (std::uint32_t p : pages) {
        const std::uint32_t bit = p - start;
        row[5 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    return row;
}

std::size_t referenceWindows(const std::vector<std::uint32_t>& pages) {
    return pages.empty() ? 0 : pages.back() / kPagesPerMapPage + 1;
}

std::vector<std::uint8_t> referenceMapRow(const std::vector<std::uint32_t>& mapPageNumbers) {
    if (mapPageNumbers.size() > kReferencePointers)
        throw Error("Файл базы данных получается больше 2 ГБ");
    std::vector<std::uint8_t> row(kMapRowSize, 0);
    row[0] = kMapReference;
    for (std::size_t i = 0; i < mapPageNumbers.size(); ++i)
        putU32(row.data() + 1 + 4 * i, mapPageNumbers[i]);
    return row;
}

Page mapPageFor(const std::vector<std::uint32_t>& pages, std::size_t window) {
    Page page{};
    page[0] = kPageUsageMap;
    page[1] = 0x01;
    const std::uint64_t first = static_cast<std::uint64_t>(window) * kPagesPerMapPage;
    for (std::uint32_t p : pages) {
        if (p < first || p >= first + kPagesPerMapPage)
            continue;
        const std::uint64_t bit = p - first;
        page[4 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    return page;
}

}  // namespace jet
