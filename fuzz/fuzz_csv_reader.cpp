// libFuzzer target over what fbase-build reads: the input is one source CSV file,
// offered to every catalogue table in turn. A table the source reader accepts
// goes through the writer and back through the reader and must come back as it
// was. A SourceError, or a writer's refusal, are the only other outcomes;
// anything else is a finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/jet/Database.h"
#include "platform/jet/Writer.h"
#include "schema/CatalogueSchema.h"
#include "tools/CatalogueSource.h"

namespace {

// Source files are small; longer inputs only slow the run down.
constexpr std::size_t kMaxInput = 1 << 20;

// One file a process, removed after every table: libFuzzer ends a process without running
// destructors, and files left behind would pile up in the temporary directory.
const std::filesystem::path& scratchFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_csv_reader-" + std::to_string(::getpid()) + ".mdb");
    return file;
}

struct RemovedAfterwards {
    ~RemovedAfterwards() {
        std::error_code ec;
        std::filesystem::remove(scratchFile(), ec);
    }
};

[[noreturn]] void finding(const std::string& table, const std::string& why) {
    std::fprintf(stderr, "table %s: %s\n", table.c_str(), why.c_str());
    std::abort();
}

void roundTrip(const jet::TableData& table) {
    const RemovedAfterwards removed;
    try {
        jet::writeDatabase(scratchFile(), {table});
    } catch (const jet::Error&) {
        return;  // a refusal with a message, as fbase-build prints it
    }
    jet::TableData back;
    try {
        back = jet::Database::open(scratchFile()).readTable(table.name);
    } catch (const jet::Error& e) {
        finding(table.name, std::string("the written file does not read back: ") + e.what());
    }
    if (back.rows.size() != table.rows.size())
        finding(table.name, std::to_string(table.rows.size()) + " rows written, " + std::to_string(back.rows.size()) +
                                " read back");
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        if (back.rows[r] != table.rows[r])
            finding(table.name, "row " + std::to_string(r) + " reads back changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const jet::TableData& empty : schema::catalogueSchema()) {
        jet::TableData table = empty;
        try {
            fbase::readTableCsv(table, text, "fuzz.csv");
        } catch (const fbase::SourceError&) {
            continue;  // a clear refusal is the expected outcome for bad source data
        }
        if (!table.rows.empty())
            roundTrip(table);
    }
    return 0;
}
