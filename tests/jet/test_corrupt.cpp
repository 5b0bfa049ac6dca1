// Damaged and hostile files end in a clear jet::Error: no crash, no hang, no
// allocation out of proportion to the file.

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/jet/Bytes.h"
#include "platform/jet/Catalog.h"
#include "platform/jet/DataPage.h"
#include "platform/jet/Database.h"
#include "platform/jet/PageStore.h"
#include "platform/jet/TableDef.h"
#include "platform/jet/Writer.h"

namespace {

using jet::ColumnType;
using jet::Row;
using jet::Value;
using Image = std::vector<std::uint8_t>;

// A small file of our writer's: table "T" (n long, t text, m memo) with a few rows.
Image sampleFile() {
    jet::TableData t;
    t.name = "T";
    jet::Column n, text, memo;
    n.name = "n", n.type = ColumnType::Long;
    text.name = "t", text.type = ColumnType::Text, text.size = 100;
    memo.name = "m", memo.type = ColumnType::Memo;
    t.columns = {n, text, memo};
    std::string longMemo;
    for (int i = 0; i < 3000; ++i)
        longMemo += "memo ";
    for (int i = 0; i < 20; ++i)
        t.rows.push_back(Row{std::int64_t{i}, std::string("row ") + std::to_string(i), longMemo});
    jettest::TempDir dir;
    jet::writeDatabase(dir / "s.mdb", {t});
    return jettest::readBytes(dir / "s.mdb");
}

// Opens and reads every table, as the board does.
void readAll(const Image& image) {
    const jet::Database db = jet::Database::openMemory(image);
    for (const auto& name : db.tableNames())
        (void)db.readTable(name);
}

std::string failureOf(const Image& image) {
    try {
        readAll(image);
    } catch (const jet::Error& e) {
        return e.what();
    }
    return "no error";
}

struct Layout {
    std::uint32_t tdef = 0;
    std::uint32_t firstDataPage = 0;
};

Layout layoutOf(const Image& image) {
    const auto store = jet::PageStore::fromBytes(image);
    Layout l;
    for (const auto& e : jet::readCatalog(*store))
        if (e.name == "T")
            l.tdef = e.tablePage();
    for (std::uint32_t p = 1; p < store->pageCount(); ++p) {
        jet::Page page{};
        store->read(p, page);
        if (page[0] == jet::kPageData && jet::getU32(page, 4) == l.tdef) {
            l.firstDataPage = p;
            break;
        }
    }
    return l;
}

std::uint8_t* pageAt(Image& image, std::uint32_t page) {
    return image.data() + static_cast<std::size_t>(page) * jet::kPageSize;
}

// Start of row `row` on a data page.
std::size_t rowStart(Image& image, std::uint32_t page, unsigned row) {
    return jet::getU16(jet::ByteSpan(pageAt(image, page), jet::kPageSize), 14 + 2 * row) & jet::kRowOffsetMask;
}

// Where the variable offset of `slot` sits in row 0 of a data page (3 columns: a one-byte null mask).
std::size_t varOffsetAt(unsigned slot) { return jet::kPageSize - 1 - 4 - 2 * slot; }
// Offset of the memo header (slot 1) of row 0, within the page.
std::size_t memoHeaderAt(Image& image, std::uint32_t page) {
    const jet::ByteSpan p(pageAt(image, page), jet::kPageSize);
    return rowStart(image, page, 0) + jet::getU16(p, varOffsetAt(1));
}

TEST(Corrupt, SampleReadsWhole) { EXPECT_NO_THROW(readAll(sampleFile())); }

TEST(Corrupt, EveryTruncationFailsCleanly) {
    const Image whole = sampleFile();
    for (std::size_t size = 0; size < whole.size(); size += jet::kPageSize / 2) {
        const Image part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(readAll(part), jet::Error) << size;
    }
}

TEST(Corrupt, TableDefinitionChainThatLoops) {
    Image image = sampleFile();
    const Layout l = layoutOf(image);
    jet::putU32(pageAt(image, l.tdef) + 4, l.tdef);
    EXPECT_NE(failureOf(image).find("зациклена"), std::string::npos) << failureOf(image);
}

TEST(Corrupt, LongValueChainThatLoops) {
    Image image = sampleFile();
    const Layout l = layoutOf(image);
    // The memo header of row 0 names the first link; point that link at itself.
    const std::uint32_t link =
        jet::getU32(jet::ByteSpan(image), static_cast<std::size_t>(l.firstDataPage) * jet::kPageSize +
                                              memoHeaderAt(image, l.firstDataPage) + 4);
    const auto target = jet::RowPointer::from(link);
    const std::size_t linkAt = rowStart(image, target.page, target.row);
    jet::putU32(pageAt(image, target.page) + linkAt, link);
    EXPECT_NE(failureOf(image).find("зациклена"), std::string::npos) << failureOf(image);
}

TEST(Corrupt, MovedRowsThatPointAtEachOther) {
    Image image = sampleFile();
    const Layout l = layoutOf(image);
    std::uint8_t* p = pageAt(image, l.firstDataPage);
    const auto start0 = static_cast<std::uint16_t>(rowStart(image, l.firstDataPage, 0));
    jet::putU16(p + 14, start0 | jet::kRowOverflow);
    jet::putU32(p + start0, (l.firstDataPage << 8) | 0u);
    EXPECT_NE(failureOf(image).find("зациклена"), std::string::npos) << failureOf(image);
}

TEST(Corrupt, CellsSharingOneLongValueCannotMultiplyTheFile) {
    // Row 0 has a 60 KB memo; the 300 others, a one-letter memo inline. Then
    // every row's header is made to name row 0's chain: 18 MB out of a small file.
    jet::TableData t;
    t.name = "T";
    jet::Column memo;
    memo.name = "m", memo.type = ColumnType::Memo;
    t.columns = {memo};
    t.rows.push_back(Row{std::string(60000, 'z')});
    for (int i = 0; i < 300; ++i)
        t.rows.push_back(Row{std::string("x")});
    jettest::TempDir dir;
    jet::writeDatabase(dir / "s.mdb", {t});
    Image image = jettest::readBytes(dir / "s.mdb");
    const Layout l = layoutOf(image);

    std::vector<std::uint8_t*> headers;
    for (std::uint32_t p = l.firstDataPage; p < image.size() / jet::kPageSize; ++p) {
        const jet::ByteSpan page(pageAt(image, p), jet::kPageSize);
        if (page[0] != jet::kPageData || jet::getU32(page, 4) != l.tdef)
            continue;
        for (unsigned r = 0; r < jet::rowCount(page); ++r) {
            const jet::ByteSpan row = jet::rowSlot(page, r).bytes;
            // One column: a one-byte mask, the count, then the offset of slot 0.
            const std::size_t at = jet::getU16(row, row.size() - 1 - 4);
            headers.push_back(pageAt(image, p) + (row.data() - page.data()) + at);
        }
    }
    ASSERT_EQ(headers.size(), 301u);
    for (auto* h : headers)
        std::copy(headers[0], headers[0] + 8, h);
    EXPECT_NE(failureOf(image).find("больше, чем сам файл"), std::string::npos) << failureOf(image);
}

TEST(Corrupt, LengthsAndCountsBeyondTheFile) {
    struct Case {
        const char* name;
        const char* says;
        void (*damage)(Image&, const Layout&);
    };
    const Case cases[] = {
        {"memo longer than the file", "больше самого файла",
         [](Image& image, const Layout& l) {
             jet::putU32(pageAt(image, l.firstDataPage) + memoHeaderAt(image, l.firstDataPage), 0x3FFFFFFF);
         }},
        {"row count past the offset table", "смещения строк",
         [](Image& image, const Layout& l) { jet::putU16(pageAt(image, l.firstDataPage) + 12, 2000); }},
        {"row offset outside the page", "смещения строк",
         [](Image& image, const Layout& l) { jet::putU16(pageAt(image, l.firstDataPage) + 14 + 2, 0x1FFF); }},
        {"column count past the definition", "повреждено",
         [](Image& image, const Layout& l) { jet::putU16(pageAt(image, l.tdef) + 45, 0xFFFF); }},
        {"index count past the definition", "число индексов",
         [](Image& image, const Layout& l) { jet::putU32(pageAt(image, l.tdef) + 51, 0x7FFFFFFF); }},
        {"usage map past the end", "за концом файла",
         [](Image& image, const Layout& l) { jet::putU32(pageAt(image, l.tdef) + 55, 0xFFFFFF00); }},
        {"unknown column type", "неизвестного типа",
         [](Image& image, const Layout& l) { pageAt(image, l.tdef)[63] = 0x33; }},
        {"variable offsets out of order", "смещения переменных",
         [](Image& image, const Layout& l) {
             const std::size_t at = rowStart(image, l.firstDataPage, 0);
             jet::putU16(pageAt(image, l.firstDataPage) + varOffsetAt(0),
                         static_cast<std::uint16_t>(jet::kPageSize - at + 10));
         }},
        {"catalogue definition is not one", "не определение таблицы",
         [](Image& image, const Layout&) { pageAt(image, 2)[0] = 0x01; }},
    };
    const Image good = sampleFile();
    const Layout l = layoutOf(good);
    for (const auto& c : cases) {
        Image image = good;
        c.damage(image, l);
        const std::string message = failureOf(image);
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
}

}  // namespace
