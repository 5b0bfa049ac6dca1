#pragma once
// Reading a Jet 4 file: read-only and shared; nothing is written or locked.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Error.h"
#include "Value.h"

namespace jet {

class TablePages;

class Database {
public:
    // Throws UnsupportedFormat, WrongPassword or Error. An empty password
    // opens a file without one; a file without a password opens whatever is given.
    static Database open(const std::filesystem::path& file, const std::string& password = {});
    // The same from a copy of the file in memory; `label` names it in messages.
    static Database openMemory(std::vector<std::uint8_t> bytes, const std::string& password = {},
                               const std::string& label = "данные в памяти");

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Whether the file has a database password; an empty password opens one that has none.
    bool hasPassword() const;

    // User tables, exactly as stored, in catalogue order.
    std::vector<std::string> tableNames() const;
    // Columns in column-number order. Throws Error if there is no such table.
    std::vector<Column> columns(const std::string& table) const;
    // The whole table: columns and every live row. Throws Error if there is no such table.
    TableData readTable(const std::string& table) const;
    // The same one row at a time, in file order, without holding the table: `onRow` gets
    // each live row (the Row is reused between calls; move values out of it to keep them).
    // Throws Error if there is no such table or it cannot be read.
    void scanTable(const std::string& table, const std::function<void(Row&)>& onRow) const;
    // The same until `onRow` returns false.
    void scanTableWhile(const std::string& table, const std::function<bool(Row&)>& onRow) const;
    // The table's data pages, to read in ranges on several threads at once with scanPages();
    // it reads through this database, which must outlive it. Throws Error as scanTable does.
    std::shared_ptr<const TablePages> tablePages(const std::string& table) const;
    // The rows on pages [first, last) of `pages`, as scanTable gives them, its errors named as
    // scanTable names them. Safe from several threads at once.
    void scanPages(const TablePages& pages, std::size_t first, std::size_t last,
                   const std::function<void(Row&)>& onRow) const;
    // How many rows the table holds as the file records it, capped by what its pages can
    // carry: for reserving, never trusted as the count. Throws Error if there is no such table.
    std::size_t rowCountHint(const std::string& table) const;

private:
    struct Impl;
    explicit Database(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> impl_;
};

}  // namespace jet
