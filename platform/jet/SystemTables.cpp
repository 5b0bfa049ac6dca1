#include "SystemTables.h"

#include "Bytes.h"
#include "Text.h"

namespace jet {
namespace {

constexpr std::int64_t kRootId = 0x0F000000;
constexpr std::int64_t kTablesId = 0x0F000001;
constexpr std::int64_t kDatabasesId = 0x0F000002;
constexpr std::int64_t kRelationshipsId = 0x0F000003;
constexpr std::int64_t kDatabaseObjectId = 0x10000000;
constexpr std::int64_t kSystemFlag = static_cast<std::int32_t>(0x80000000u);
constexpr std::int64_t kTypeTable = 1;
constexpr std::int64_t kTypeDatabase = 2;
constexpr std::int64_t kTypeContainer = 3;
constexpr std::int64_t kFullAccess = 0xFFFFF;
// The owner Jet records for objects made without a workgroup of their own.
const Bytes kDefaultOwner{0xA6, 0x33};

Column col(const char* name, ColumnType type, std::uint16_t size = 0) {
    Column c;
    c.name = name;
    c.type = type;
    c.size = size;
    return c;
}

// System columns carry one more flag bit than user columns; the owner and SID columns another.
TableLayout systemLayout(const char* name, const std::vector<Column>& columns) {
    TableLayout l = layoutTable(name, columns, kTableSystem, 0x10);
    for (auto& d : l.columns)
        if (d.column.name == "Owner" || d.column.name == "SID")
            d.flags |= 0x20;
    return l;
}

Row objectRow(std::int64_t id, std::int64_t parent, const std::string& name, std::int64_t type, std::int64_t flags,
              DateTime created, Value properties = {}) {
    Row r(17);
    r[0] = id;
    r[1] = parent;
    r[2] = name;
    r[3] = type;
    r[4] = created;
    r[5] = created;
    r[6] = kDefaultOwner;
    r[7] = flags;
    r[14] = std::move(properties);
    return r;
}

}  // namespace

Bytes databaseProperties() {
    // "MR2\0", a chunk of property names, then a chunk of values for the object itself.
    Bytes out{'M', 'R', '2', 0};
    const Bytes name = utf16Bytes(u"AccessVersion");
    Bytes names;
    appendU16(names, static_cast<std::uint16_t>(name.size()));
    appendBytes(names, name);
    appendU32(out, static_cast<std::uint32_t>(6 + names.size()));
    appendU16(out, 0x0080);
    appendBytes(out, names);

    const Bytes version = utf16Bytes(u"08.50");
    Bytes values;
    appendU32(values, 6);  // block header: its length, an empty name
    appendU16(values, 0);
    appendU16(values, static_cast<std::uint16_t>(8 + version.size()));
    appendU8(values, 0);   // ddl flag
    appendU8(values, 10);  // text
    appendU16(values, 0);  // name number
    appendU16(values, static_cast<std::uint16_t>(version.size()));
    appendBytes(values, version);
    appendU32(out, static_cast<std::uint32_t>(6 + values.size()));
    appendU16(out, 0x0000);
    appendBytes(out, values);
    return out;
}

SystemTables systemTables(const std::vector<UserTable>& tables, DateTime created) {
    using T = ColumnType;
    SystemTables s;
    s.objects =
        systemLayout("MSysObjects",
                     {col("Id", T::Long), col("ParentId", T::Long), col("Name", T::Text, 510), col("Type", T::Integer),
                      col("DateCreate", T::DateTime), col("DateUpdate", T::DateTime), col("Owner", T::Binary, 510),
                      col("Flags", T::Long), col("Database", T::Memo), col("Connect", T::Memo),
                      col("ForeignName", T::Text, 510), col("RmtInfoShort", T::Binary, 510), col("RmtInfoLong", T::Ole),
                      col("Lv", T::Ole), col("LvProp", T::Ole), col("LvModule", T::Ole), col("LvExtra", T::Ole)});
    s.aces = systemLayout("MSysACEs", {col("ObjectId", T::Long), col("SID", T::Binary, 510), col("ACM", T::Long),
                                       col("FInheritable", T::Boolean)});
    s.queries =
        systemLayout("MSysQueries", {col("ObjectId", T::Long), col("Attribute", T::Byte), col("Order", T::Binary, 510),
                                     col("Name1", T::Text, 510), col("Name2", T::Text, 510), col("Expression", T::Memo),
                                     col("Flag", T::Integer), col("LvExtra", T::Long)});
    s.relationships = systemLayout(
        "MSysRelationships", {col("szRelationship", T::Text, 510), col("grbit", T::Long), col("ccolumn", T::Long),
                              col("icolumn", T::Long), col("szObject", T::Text, 510), col("szColumn", T::Text, 510),
                              col("szReferencedObject", T::Text, 510), col("szReferencedColumn", T::Text, 510)});

    auto& o = s.objectRows;
    o.push_back(objectRow(kTablesId, kRootId, "Tables", kTypeContainer, kSystemFlag, created));
    o.push_back(objectRow(kDatabasesId, kRootId, "Databases", kTypeContainer, kSystemFlag, created));
    o.push_back(objectRow(kRelationshipsId, kRootId, "Relationships", kTypeContainer, kSystemFlag, created));
    o.push_back(objectRow(kDatabaseObjectId, kDatabasesId, "MSysDb", kTypeDatabase, kSystemFlag, created,
                          databaseProperties()));
    o.push_back(objectRow(std::int64_t{2}, kTablesId, "MSysObjects", kTypeTable, kSystemFlag, created));
    o.push_back(objectRow(kAcesPage, kTablesId, "MSysACEs", kTypeTable, kSystemFlag, created));
    o.push_back(objectRow(kQueriesPage, kTablesId, "MSysQueries", kTypeTable, kSystemFlag, created));
    o.push_back(objectRow(kRelationshipsPage, kTablesId, "MSysRelationships", kTypeTable, kSystemFlag, created));
    for (const auto& t : tables)
        o.push_back(objectRow(t.tdefPage, kTablesId, t.name, kTypeTable, 0, created));

    // Full rights on every object for the default owner; containers pass theirs on.
    for (const Row& r : o) {
        const std::int64_t id = std::get<std::int64_t>(r[0]);
        const bool container = std::get<std::int64_t>(r[3]) == kTypeContainer;
        s.aceRows.push_back(Row{id, kDefaultOwner, kFullAccess, container});
    }
    return s;
}

}  // namespace jet
