#include "Database.h"

#include "Bytes.h"
#include "Catalog.h"
#include "HeaderPage.h"
#include "PageStore.h"
#include "TableDef.h"
#include "TableScan.h"

namespace jet {

struct Database::Impl {
    std::string label;  // the file as messages name it
    std::unique_ptr<PageStore> store;
    std::vector<CatalogEntry> tables;  // user tables, catalogue order
    bool hasPassword = false;

    const CatalogEntry& find(const std::string& table) const {
        for (const auto& t : tables)
            if (t.name == table)
                return t;
        throw Error("В файле «" + label + "» нет таблицы «" + table + "»");
    }

    static std::unique_ptr<Impl> create(std::unique_ptr<PageStore> store, const std::string& password,
                                        std::string label);

    TableDef definition(const CatalogEntry& t) const {
        try {
            return readTableDef(*store, t.tablePage());
        } catch (const Corrupt& e) {
            throw Error("Определение таблицы «" + t.name + "» в файле «" + label + "» повреждено: " + e.what());
        }
    }
};

std::unique_ptr<Database::Impl> Database::Impl::create(std::unique_ptr<PageStore> store, const std::string& password,
                                                       std::string label) {
    auto impl = std::make_unique<Impl>();
    impl->label = std::move(label);
    const std::string& name = impl->label;
    Header header;
    try {
        Page page0{};
        if (store->pageCount() == 0)
            throw UnsupportedFormat("это не файл базы данных Access");
        store->readRaw(0, page0);
        header = decodeHeader(page0);
    } catch (const UnsupportedFormat& e) {
        throw UnsupportedFormat("Файл «" + name + "» не открыт: " + e.what());
    }
    if (!passwordAccepts(header, password))
        throw WrongPassword("Файл «" + name + "» не открыт: пароль базы данных не подходит");
    impl->hasPassword = !header.password.empty();
    store->setEncodingKey(header.encodingKey);
    impl->store = std::move(store);
    try {
        for (auto& e : readCatalog(*impl->store))
            if (e.isUserTable())
                impl->tables.push_back(std::move(e));
    } catch (const Corrupt& e) {
        throw Error("Системный каталог файла «" + name + "» повреждён: " + e.what());
    }
    return impl;
}

Database::Database(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

Database Database::open(const std::filesystem::path& file, const std::string& password) {
    const std::string label = reinterpret_cast<const char*>(file.u8string().c_str());
    std::unique_ptr<PageStore> store;
    try {
        store = PageStore::openFile(file);
    } catch (const Error& e) {
        throw Error("Файл «" + label + "» не открыт: " + e.what());
    }
    return Database(Impl::create(std::move(store), password, label));
}

Database Database::openMemory(std::vector<std::uint8_t> bytes, const std::string& password, const std::string& label) {
    return Database(Impl::create(PageStore::fromBytes(std::move(bytes)), password, label));
}

bool Database::hasPassword() const { return impl_->hasPassword; }

std::vector<std::string> Database::tableNames() const {
    std::vector<std::string> names;
    names.reserve(impl_->tables.size());
    for (const auto& t : impl_->tables)
        names.push_back(t.name);
    return names;
}

std::vector<Column> Database::columns(const std::string& table) const {
    const TableDef def = impl_->definition(impl_->find(table));
    std::vector<Column> out;
    out.reserve(def.columns.size());
    for (const auto& c : def.columns)
        out.push_back(c.column);
    return out;
}

TableData Database::readTable(const std::string& table) const {
    const CatalogEntry& entry = impl_->find(table);
    const TableDef def = impl_->definition(entry);
    TableData data;
    data.name = entry.name;
    data.columns.reserve(def.columns.size());
    for (const auto& c : def.columns)
        data.columns.push_back(c.column);
    try {
        data.rows.reserve(rowCapacityHint(*impl_->store, def));
        jet::scanTable(*impl_->store, def, [&](Row& row) { data.rows.push_back(std::move(row)); });
    } catch (const Corrupt& e) {
        throw Error("Таблица «" + entry.name + "» в файле «" + impl_->label + "» не читается: " + e.what());
    }
    data.rows.shrink_to_fit();
    return data;
}

void Database::scanTable(const std::string& table, const std::function<void(Row&)>& onRow) const {
    scanTableWhile(table, [&](Row& row) {
        onRow(row);
        return true;
    });
}

void Database::scanTableWhile(const std::string& table, const std::function<bool(Row&)>& onRow) const {
    const CatalogEntry& entry = impl_->find(table);
    const TableDef def = impl_->definition(entry);
    try {
        jet::scanTableWhile(*impl_->store, def, onRow);
    } catch (const Corrupt& e) {
        throw Error("Таблица «" + entry.name + "» в файле «" + impl_->label + "» не читается: " + e.what());
    }
}

std::shared_ptr<const TablePages> Database::tablePages(const std::string& table) const {
    const CatalogEntry& entry = impl_->find(table);
    try {
        auto pages = std::make_shared<TablePages>(*impl_->store, impl_->definition(entry));
        pages->name = entry.name;
        return pages;
    } catch (const Corrupt& e) {
        throw Error("Таблица «" + entry.name + "» в файле «" + impl_->label + "» не читается: " + e.what());
    }
}

void Database::scanPages(const TablePages& pages, std::size_t first, std::size_t last,
                         const std::function<void(Row&)>& onRow) const {
    try {
        pages.scan(first, last, onRow);
    } catch (const Corrupt& e) {
        throw Error("Таблица «" + pages.name + "» в файле «" + impl_->label + "» не читается: " + e.what());
    }
}

std::size_t Database::rowCountHint(const std::string& table) const {
    return rowCapacityHint(*impl_->store, impl_->definition(impl_->find(table)));
}

}  // namespace jet
