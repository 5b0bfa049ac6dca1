#pragma once
// The system objects the Jet engine expects in every database: the containers,
// the database object, and the tables MSysObjects, MSysACEs, MSysQueries and
// MSysRelationships, with their columns as Access defines them.

#include <cstdint>
#include <string>
#include <vector>

#include "TableWriter.h"
#include "Value.h"

namespace jet {

inline constexpr std::uint32_t kAcesPage = 3;
inline constexpr std::uint32_t kQueriesPage = 4;
inline constexpr std::uint32_t kRelationshipsPage = 5;

struct UserTable {
    std::string name;
    std::uint32_t tdefPage = 0;
};

struct SystemTables {
    TableLayout objects, aces, queries, relationships;
    std::vector<Row> objectRows, aceRows;
};

// The system tables' layouts and rows for a database holding `tables`, created at `created`.
SystemTables systemTables(const std::vector<UserTable>& tables, DateTime created);

// Property blob of the database object: AccessVersion 08.50 (the Access 2000 format).
Bytes databaseProperties();

}  // namespace jet
