// fbase-fleet as a cron job or a monitor runs it: over small access logs in the format of
// packaging/nginx-vestograd.conf, plain and gzip-rotated, what it lists, flags and exits with,
// and the textfile it leaves for node_exporter.

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <regex>
#include <sstream>

#include "ToolRun.h"
#include "platform/sign/Minisign.h"

namespace {

using fbase::test::contains;
using fbase::test::Result;
using fbase::test::TempDir;

constexpr const char* kNow = "2026-12-26T12:00:00+00:00";

// One request of a board as nginx logs it; `time` is the day's "HH:MM" in UTC.
std::string line(const std::string& time, const std::string& board, const std::string& catalogue, int status = 304,
                 int searches = 0, int nothing = 0, const std::string& address = "10.0.0.7") {
    return "2026-12-26T" + time + ":00+00:00 " + address + " " + std::to_string(status) +
           " 0 \"/fbase.mdb\" \"-\" \"-\" \"name=" + board + " catalogue=" + catalogue +
           " up=7200 refreshed=2026-12-26T" + time + ":00Z searches=" + std::to_string(searches) +
           " nothing=" + std::to_string(nothing) + "\" \"vestograd/2.0.0.4 (" + board + ")\"\n";
}

// The signature of the published catalogue, sequence 20.
std::string publishedSignature() {
    const sign::SecretKey key = sign::generateSecretKey();
    return sign::signatureFile(sign::signHash(key, sign::Hash{}, "size:1 built:2026-12-26T09:00:00Z sequence:20"));
}

void writeGzip(const std::filesystem::path& file, const std::string& text) {
    gzFile out = gzopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, text.data(), unsigned(text.size())), int(text.size()));
    gzclose(out);
}

struct Case {
    const char* name;
    std::string log;      // access.log
    std::string rotated;  // access.log.1.gz, older; empty: none
    std::vector<std::string> options;
    int exit;
    std::map<std::string, std::string> states;  // each board listed, and how it ends its row
    std::string said;                           // on standard error; empty: nothing
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class FleetLog : public ::testing::TestWithParam<Case> {};

Result runFleet(const TempDir& dir, const Case& c) {
    std::vector<std::string> command{FBASE_FLEET, "--now", kNow};
    for (const std::string& o : c.options)
        command.push_back(o);
    if (!c.rotated.empty())
        command.push_back("access.log.1.gz");
    command.push_back("access.log");
    return fbase::test::run(command, dir.path());
}

TEST_P(FleetLog, ListsEachBoardAndFlagsTheSilentAndTheBehind) {
    const Case& c = GetParam();
    TempDir dir;
    dir.write("access.log", c.log);
    dir.write("fbase.mdb.minisig", publishedSignature());
    if (!c.rotated.empty())
        writeGzip(dir.path() / "access.log.1.gz", c.rotated);
    const Result r = runFleet(dir, c);
    EXPECT_EQ(r.code, c.exit) << r.out << r.err;
    std::map<std::string, std::string> rows;
    std::istringstream out(r.out);
    std::string text;
    std::getline(out, text);
    EXPECT_TRUE(contains(text, "табло") && contains(text, "состояние")) << r.out;
    while (std::getline(out, text))
        if (!text.starts_with("табло:"))
            rows[text.substr(0, text.find(' '))] = text;
    ASSERT_EQ(rows.size(), c.states.size()) << r.out;
    for (const auto& [board, state] : c.states) {
        ASSERT_TRUE(rows.count(board)) << board << "\n" << r.out;
        EXPECT_TRUE(rows[board].ends_with("  " + state)) << rows[board];
    }
    if (c.said.empty())
        EXPECT_EQ(r.err, "");
    else
        EXPECT_TRUE(contains(r.err, c.said)) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FleetLog,
    ::testing::Values(
        Case{"AllCurrent",
             line("11:40", "kiosk-a", "20") + line("11:45", "kiosk-b", "20"),
             "",
             {"--published", "fbase.mdb.minisig"},
             0,
             {{"kiosk-a", "в порядке"}, {"kiosk-b", "в порядке"}}},
        Case{"ASilentBoard",
             line("09:50", "kiosk-a", "20") + line("11:40", "kiosk-b", "20"),
             "",
             {"--published", "fbase.mdb.minisig"},
             1,
             {{"kiosk-a", "молчит"}, {"kiosk-b", "в порядке"}}},
        Case{"SilentOnlyAfterThreeOfItsIntervals",
             line("09:50", "kiosk-a", "20"),
             "",
             {"--interval", "60"},
             0,
             {{"kiosk-a", "в порядке"}}},
        Case{"ABoardBehindAnHourAfterThePublish",
             line("10:30", "kiosk-a", "20") + line("11:50", "kiosk-b", "19") + line("11:55", "kiosk-a", "20"),
             "",
             {"--published", "fbase.mdb.minisig"},
             1,
             {{"kiosk-a", "в порядке"}, {"kiosk-b", "отстаёт"}}},
        Case{"NotBehindWithinTheHour",
             line("11:20", "kiosk-a", "20") + line("11:50", "kiosk-b", "19"),
             "",
             {"--published", "fbase.mdb.minisig"},
             0,
             {{"kiosk-a", "в порядке"}, {"kiosk-b", "в порядке"}}},
        Case{"ABoardThatCameBack",
             line("11:50", "kiosk-a", "20") + line("11:55", "kiosk-b", "20"),
             line("02:00", "kiosk-b", "19") + line("02:30", "kiosk-a", "19"),
             {"--published", "fbase.mdb.minisig"},
             0,
             {{"kiosk-a", "в порядке"}, {"kiosk-b", "в порядке"}}},
        Case{"ARotatedGzipLogAlone",
             line("11:50", "kiosk-a", "20"),
             line("08:00", "kiosk-a", "20") + line("08:00", "kiosk-z", "20"),
             {},
             1,
             {{"kiosk-a", "в порядке"}, {"kiosk-z", "молчит"}}},
        Case{"ALineOfSomethingElseIsIgnored",
             line("11:50", "kiosk-a", "20") +
                 "2026-12-26T11:51:00+00:00 10.0.0.9 200 612 \"/fbase.mdb\" \"-\" \"-\" \"-\" \"curl/7.88.1\"\n",
             "",
             {},
             0,
             {{"kiosk-a", "в порядке"}}},
        Case{"LogsWithNoBoardAtAll",
             "2026-12-26T11:51:00+00:00 10.0.0.9 200 612 \"/fbase.mdb\" \"-\" \"-\" \"-\" \"curl/7.88.1\"\n",
             "",
             {},
             1,
             {},
             "нет ни одного запроса табло"},
        Case{"ADamagedLineIsNamedAndSkipped",
             line("11:50", "kiosk-a", "20") + "2026-12-26T11:51:00+00:00 10.0.0.9 2\xd0\n" +
                 line("11:52", "kiosk-b", "20").substr(0, 120) + "\n" + line("11:53", "kiosk-c", "20"),
             "",
             {},
             0,
             {{"kiosk-a", "в порядке"}, {"kiosk-c", "в порядке"}},
             "access.log, строка 2: не строка журнала vestograd, пропущена"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Fleet, TheDamagedLinesAreEachNamed) {
    TempDir dir;
    dir.write("access.log", line("11:50", "kiosk-a", "20") + "garbage\n" + line("11:51", "bad name", "20"));
    const Result r = fbase::test::run({FBASE_FLEET, "--now", kNow, "access.log"}, dir.path());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "access.log, строка 2:")) << r.err;
    EXPECT_TRUE(contains(r.err, "access.log, строка 3:")) << r.err;
}

TEST(Fleet, WhatCannotBeReadIsAnErrorOfItsOwn) {
    TempDir dir;
    dir.write("access.log", line("11:50", "kiosk-a", "20"));
    EXPECT_EQ(fbase::test::run({FBASE_FLEET, "missing.log"}, dir.path()).code, 2);
    EXPECT_EQ(fbase::test::run({FBASE_FLEET, "--published", "missing.mdb", "access.log"}, dir.path()).code, 2);
    EXPECT_EQ(fbase::test::run({FBASE_FLEET, "--interval", "0", "access.log"}, dir.path()).code, 2);
    EXPECT_EQ(fbase::test::run({FBASE_FLEET}, dir.path()).code, 2);
}

// The textfile parses back as the exposition format: each sample of a declared metric, one a
// board, with the values of the log; and it is written whole, nothing left beside it.
TEST(Fleet, ThePrometheusFileParsesBack) {
    TempDir dir;
    dir.write("fbase.mdb.minisig", publishedSignature());
    dir.write("access.log", line("09:00", "kiosk-a", "20", 200, 5, 2) + line("11:30", "kiosk-a", "20", 304, 3, 0) +
                                line("09:10", "kiosk-b", "-", 502));
    dir.write("metrics.prom", "old");
    const Result r = fbase::test::run({FBASE_FLEET, "--now", kNow, "--published", "fbase.mdb.minisig", "--prometheus",
                                       "metrics.prom", "--json", "access.log"},
                                      dir.path());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_TRUE(contains(r.out, "\"board\": \"kiosk-a\"")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"searches_per_day\": 8, \"nothing_found_per_day\": 2")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"board\": \"kiosk-b\"")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"silent\": true")) << r.out;

    std::ifstream in(dir.path() / "metrics.prom");
    const std::regex help(R"(# HELP (\w+) .+)"), type(R"(# TYPE (\w+) (gauge|counter))"),
        sample(R"re((\w+)\{board="([^"\\]*)"\} (-?\d+(\.\d+)?))re");
    std::map<std::string, std::string> types;
    std::map<std::string, std::string> values;  // "metric board" -> value
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (std::regex_match(text, m, help))
            continue;
        if (std::regex_match(text, m, type)) {
            types[m[1]] = m[2];
            continue;
        }
        ASSERT_TRUE(std::regex_match(text, m, sample)) << text;
        ASSERT_TRUE(types.count(m[1])) << "no TYPE before " << text;
        values[std::string(m[1]) + " " + std::string(m[2])] = m[3];
    }
    EXPECT_EQ(types["vestograd_searches_total"], "counter");
    EXPECT_EQ(types["vestograd_board_up"], "gauge");
    EXPECT_EQ(values["vestograd_board_last_seen_seconds kiosk-a"], "1798284600");  // 11:30 UTC
    EXPECT_EQ(values["vestograd_board_catalogue_sequence kiosk-a"], "20");
    EXPECT_FALSE(values.count("vestograd_board_catalogue_sequence kiosk-b"));
    EXPECT_EQ(values["vestograd_board_up kiosk-a"], "1");
    EXPECT_EQ(values["vestograd_board_up kiosk-b"], "0");
    EXPECT_EQ(values["vestograd_searches_total kiosk-a"], "8");
    EXPECT_EQ(values["vestograd_searches_nothing_found_total kiosk-a"], "2");
    EXPECT_EQ(values["vestograd_searches_total kiosk-b"], "0");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"access.log", "fbase.mdb.minisig", "metrics.prom"}));
}

}  // namespace
