#pragma once
// fbase-fleet's verdict on each board and the three forms it is given in: a table for a person,
// JSON for a script, and node_exporter's textfile format for Prometheus.

#include <cstdint>
#include <string>
#include <vector>

#include "FleetLog.h"

namespace fleet {

struct Row {
    Board board;
    bool current = false;  // holds the published catalogue; false also when none is named
    bool silent = false;   // nothing for three intervals
    bool behind = false;   // an older catalogue an hour after the publish
};

struct Verdict {
    std::vector<Row> rows;         // by name
    bool judgedCatalogue = false;  // --published was given
    bool allWell() const;
};

// `intervalMinutes`: the boards' UpdateIntervalMinutes.
Verdict judge(const Fleet& fleet, const Published* published, std::int64_t now, int intervalMinutes);

std::string table(const Verdict& v, std::int64_t now);
std::string json(const Verdict& v);
std::string prometheus(const Verdict& v);

// Written whole beside itself and renamed over `file`, so a collector never reads half of it.
// Throws std::runtime_error.
void writeAtomically(const std::string& file, const std::string& text);

}  // namespace fleet
