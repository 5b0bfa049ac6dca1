#pragma once
// Usage maps: which pages belong to a table (or are free, for the global map).
// Inline form: type 0, a start page and a bitmap within the row. Reference
// form: type 1, then pointers to type-5 pages whose bitmaps cover 32 736 pages each.

#include <cstdint>
#include <vector>

#include "Bytes.h"
#include "PageStore.h"

namespace jet {

inline constexpr std::uint8_t kMapInline = 0x00;
inline constexpr std::uint8_t kMapReference = 0x01;
inline constexpr std::size_t kInlineMapBytes = 64;  // bitmap bytes in the row Access writes
inline constexpr std::size_t kMapRowSize = 69;      // 1 type + 4 start + 64 bitmap, or 1 type + 17 pointers
inline constexpr std::size_t kPagesPerMapPage = (kPageSize - 4) * 8;
inline constexpr std::size_t kReferencePointers = (kMapRowSize - 1) / 4;

// The pages a usage map row lists, ascending. Throws Corrupt on an unknown form,
// a bad reference page or a page past the end of the file.
std::vector<std::uint32_t> mapPages(ByteSpan mapRow, const PageStore& store);

// Writing. The inline form holds pages within 512 of the first one.
bool fitsInline(const std::vector<std::uint32_t>& pages);
std::vector<std::uint8_t> inlineMapRow(const std::vector<std::uint32_t>& pages);
// A reference map row: one map page number per 32 736-page window (0 where the
// window holds none); the caller writes those pages from mapPageFor.
std::vector<std::uint8_t> referenceMapRow(const std::vector<std::uint32_t>& mapPageNumbers);
// The type-5 page for window `window` of a reference map.
Page mapPageFor(const std::vector<std::uint32_t>& pages, std::size_t window);
// How many windows a reference map needs to hold `pages`.
std::size_t referenceWindows(const std::vector<std::uint32_t>& pages);

}  // namespace jet
