// libFuzzer target over the Jet 4 reader: open a file image from memory, list
// its tables, read every one. Anything but a jet::Error is a finding.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/jet/Database.h"

namespace {
// Larger inputs add nothing the seeds do not reach (the largest, with a reference usage map, is 2 MB).
constexpr std::size_t kMaxInput = 4 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return -1;
    try {
        const jet::Database db = jet::Database::openMemory(std::vector<std::uint8_t>(data, data + size));
        for (const auto& name : db.tableNames()) {
            (void)db.columns(name);
            (void)db.readTable(name);
        }
    } catch (const jet::Error&) {
        // A clear refusal is the expected outcome for damaged input.
    }
    return 0;
}
