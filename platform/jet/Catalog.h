#pragma once
// The system catalogue MSysObjects, whose definition is always on page 2: one
// row per object (tables, system tables, containers, queries, relationships).

#include <cstdint>
#include <string>
#include <vector>

#include "PageStore.h"

namespace jet {

inline constexpr std::uint32_t kCatalogPage = 2;
inline constexpr std::int64_t kObjectTable = 1;
inline constexpr std::uint32_t kObjectSystemFlags = 0x80000000u | 0x00000002u;

struct CatalogEntry {
    std::int64_t id = 0;
    std::int64_t parentId = 0;
    std::string name;
    std::int64_t type = 0;
    std::uint32_t flags = 0;
    std::uint32_t tablePage() const { return static_cast<std::uint32_t>(id) & 0x00FFFFFFu; }
    bool isUserTable() const { return (type & 0x7F) == kObjectTable && (flags & kObjectSystemFlags) == 0; }
};

// Every row of MSysObjects, in the order the table's pages hold them.
std::vector<CatalogEntry> readCatalog(const PageStore& store);

}  // namespace jet
