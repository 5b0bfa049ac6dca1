#include "Writer.h"

#include <chrono>

#include "HeaderPage.h"
#include "PageSink.h"
#include "ReplacingFile.h"
#include "SystemTables.h"
#include "TableWriter.h"
#include "Text.h"
#include "UsageMap.h"

namespace jet {
namespace {

DateTime now() {
    using namespace std::chrono;
    const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
    return DateTime{25569.0 + seconds / 86400.0};
}

// Page 1: the global map of free pages (none inside the file; Access marks the
// pages past its end as free), then a second, empty map row as Access keeps.
void writeGlobalMap(PageSink& sink) {
    std::uint32_t total = sink.count();
    std::vector<std::uint32_t> mapPages;
    std::vector<std::uint8_t> row;
    if (total <= kInlineMapBytes * 8) {
        row.assign(kMapRowSize, 0);
        row[0] = kMapInline;
        for (std::uint32_t p = total; p < kInlineMapBytes * 8; ++p)
            row[5 + p / 8] |= static_cast<std::uint8_t>(1u << (p % 8));
    } else {
        // The map pages are pages of the file too, so count them before drawing the map.
        std::size_t windows = 0;
        while (windows * kPagesPerMapPage < static_cast<std::size_t>(total) + windows)
            ++windows;
        for (std::size_t w = 0; w < windows; ++w)
            mapPages.push_back(sink.allocate());
        total = sink.count();
        row = referenceMapRow(mapPages);
        for (std::size_t w = 0; w < windows; ++w) {
            Page page{};
            page[0] = kPageUsageMap;
            page[1] = 0x01;
            const std::uint64_t first = w * kPagesPerMapPage;
            for (std::uint64_t bit = 0; bit < kPagesPerMapPage; ++bit)
                if (first + bit >= total)
                    page[4 + bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
            sink.write(mapPages[w], page);
        }
    }
    PageBuilder page(1);
    page.add(row);
    page.add(inlineMapRow({}));
    sink.write(1, page.take());
}

}  // namespace

bool writeDatabase(const std::filesystem::path& file, const std::vector<TableData>& tables,
                   const WriteOptions& options) {
    Header header;
    header.encodingKey = options.encodingKey;
    try {
        header.password = utf8ToUtf16(options.password);
    } catch (const Error&) {
        throw Error("Пароль базы данных не в кодировке UTF-8");
    }
    header.created = (options.created ? *options.created : now()).days;
    const auto headerPage = encodeHeader(header);  // checks the password before anything is written

    // Every definition is checked before the first page is written.
    std::vector<TableLayout> layouts;
    std::vector<std::u16string> names;
    for (const auto& t : tables) {
        layouts.push_back(layoutTable(t.name, t.columns, kTableUser));
        const std::u16string key = foldedName(t.name);
        if (key.rfind(u"msys", 0) == 0)
            throw Error("Имя таблицы «" + t.name + "» зарезервировано для системных таблиц");
        for (const auto& n : names)
            if (n == key)
                throw Error("Таблица «" + t.name + "» повторяется");
        names.push_back(key);
    }

    // Told of the end only once the temporary file is gone or in place.
    struct Announce {
        const WriteOptions& options;
        ~Announce() {
            if (options.onTemporary)
                options.onTemporary({});
        }
    } announce{options};
    ReplacingFile out(file, options.onTemporary);
    PageSink sink(out, options.encodingKey);
    for (std::uint32_t p = 0; p <= kRelationshipsPage; ++p)
        sink.allocate();
    MapRows maps(sink);

    std::vector<UserTable> written;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (options.onTable)
            options.onTable(tables[i].name, i, tables.size());
        const std::uint32_t tdef = sink.allocate();
        writeTable(sink, maps, layouts[i], tables[i].rows, tdef);
        written.push_back({tables[i].name, tdef});
    }
    const SystemTables sys = systemTables(written, DateTime{header.created});
    writeTable(sink, maps, sys.aces, sys.aceRows, kAcesPage);
    writeTable(sink, maps, sys.queries, {}, kQueriesPage);
    writeTable(sink, maps, sys.relationships, {}, kRelationshipsPage);
    writeTable(sink, maps, sys.objects, sys.objectRows, 2);
    maps.flush();
    writeGlobalMap(sink);
    out.writeAt(0, headerPage);
    out.close();
    if (options.beforeReplacing && !options.beforeReplacing(out.temporary()))
        return false;
    out.commit();
    return true;
}

}  // namespace jet
