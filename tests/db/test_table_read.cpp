// A table read in ranges of its pages at once gives the rows a scan of the whole table
// gives, in the same order, however many ranges it is cut in: one, a few, or more than it
// has pages.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "platform/db/Error.h"
#include "platform/db/Snapshot.h"
#include "platform/db/TableRead.h"
#include "platform/jet/Database.h"
#include "platform/jet/Writer.h"

namespace {

// Some hundred pages of rows: Cyrillic and Latin text, nulls, empty texts, memos kept
// in the row and on pages of their own, whole numbers and money.
jet::TableData table() {
    jet::TableData t;
    t.name = "Организации";
    t.columns = {{.name = "Код", .type = jet::ColumnType::Long, .size = 4},
                 {.name = "Имя", .type = jet::ColumnType::Text, .size = 510},
                 {.name = "Описание", .type = jet::ColumnType::Memo},
                 {.name = "Цена", .type = jet::ColumnType::Currency, .size = 8}};
    for (int r = 0; r < 6000; ++r) {
        jet::Value name = r % 11 == 0  ? jet::Value{}
                          : r % 7 == 0 ? jet::Value(std::string())
                                       : jet::Value((r % 2 ? "Ёлочка " : "Shop ") + std::to_string(r));
        std::string memo;
        for (int k = r % 3 == 0 ? 1500 : r % 40; k > 0; --k)
            memo += r % 2 ? "ж" : "a";
        t.rows.push_back(
            {std::int64_t(r * 7 % 6000), name, r % 5 == 0 ? jet::Value{} : jet::Value(memo), jet::Currency{r * 100}});
    }
    return t;
}

class TableReadTest : public testing::TestWithParam<size_t> {};

TEST_P(TableReadTest, givesTheRowsOfAScanInItsOrder) {
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("t.mdb")).toStdString();
    const jet::TableData written = table();
    jet::writeDatabase(file, {written});
    const jet::Database db = jet::Database::open(file);
    const jet::TableData scanned = db.readTable(written.name);
    const auto snapshot =
        db::readSnapshot(db, QString::fromStdString(written.name), {}, QString::fromStdString(file), GetParam());
    ASSERT_EQ(snapshot->rows, int(scanned.rows.size()));
    ASSERT_EQ(scanned.rows.size(), written.rows.size());
    for (int r = 0; r < snapshot->rows; ++r)
        for (size_t c = 0; c < written.columns.size(); ++c)
            ASSERT_EQ(snapshot->columns[c].value(r), scanned.rows[size_t(r)][c]) << "row " << r << ", column " << c;
}

INSTANTIATE_TEST_SUITE_P(Ranges, TableReadTest, testing::Values(size_t(1), size_t(3), size_t(8), size_t(1000)));

TEST(TableRead, aFieldTheTableLacksFailsNamingIt) {
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("t.mdb")).toStdString();
    jet::writeDatabase(file, {table()});
    const jet::Database db = jet::Database::open(file);
    try {
        db::readSnapshot(db, QStringLiteral("Организации"), {db::FieldDef{QStringLiteral("Нет")}},
                         QString::fromStdString(file), 4);
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("«Нет»"), std::string::npos) << e.what();
    }
}

}  // namespace
