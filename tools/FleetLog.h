#pragma once
// fbase-fleet's reading of the update server's access logs, written by the log_format of
// packaging/nginx-vestograd.conf:
//   TIME ADDRESS STATUS BYTES "URI" "RANGE" "IF-RANGE" "X-VESTOGRAD-BOARD" "USER-AGENT"
// A line without the board's header is something else asking, and is passed over; a line that
// does not read is named and skipped. Each board is known by its name.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fleet {

// What one board said of itself in its last request, and what the log says of it.
struct Board {
    std::string name, address;
    std::int64_t firstSeen = 0, lastSeen = 0;  // Unix seconds
    std::string catalogue;                     // "-": it held none
    int status = 0;                            // of the last request
    std::int64_t upSeconds = 0;
    std::string lastGood;                               // "-" before its first good refresh
    std::int64_t searches = 0, nothingFound = 0;        // over every line read
    std::int64_t searchesDay = 0, nothingFoundDay = 0;  // in the day before the report's time
    std::int64_t heldPublishedSince = -1;               // when it first said it held the published one
};

struct Published {
    std::set<std::string> names;  // its sequence and its hash's first 12 hex digits, as boards name it
    std::optional<std::uint64_t> sequence;
    std::int64_t modified = -1;  // the file's time, for when no board holds it yet
};

struct Fleet {
    std::map<std::string, Board> boards;
    std::int64_t lines = 0, others = 0, damaged = 0;
};

// What a board's catalogue is measured against: a catalogue or its .minisig. Throws
// std::runtime_error when neither reads.
Published readPublished(const std::string& file);

class Reader {
public:
    // `now`: the report's time, for the counts of the last day. `damaged` hears of each line that
    // does not read (file, line number).
    Reader(std::int64_t now, const Published* published, std::function<void(const std::string&, std::int64_t)> damaged);
    // A log, plain or gzip. Throws std::runtime_error when it cannot be read.
    void read(const std::string& file);
    // One line; `file` and `number` name it when damaged.
    void line(std::string_view text, const std::string& file, std::int64_t number);
    const Fleet& fleet() const { return fleet_; }

private:
    std::int64_t now_;
    const Published* published_;
    std::function<void(const std::string&, std::int64_t)> damaged_;
    Fleet fleet_;
};

// "2026-12-26T10:00:00+03:00" (nginx's $time_iso8601) or with "Z": Unix seconds.
std::optional<std::int64_t> parseTime(std::string_view text);
// UTC, "2026-12-26 07:00:00".
std::string formatTime(std::int64_t unixSeconds);

}  // namespace fleet
