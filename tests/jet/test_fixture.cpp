// Our reader against the real Access files: every table, column and row as the
// reference reader's dump beside each file says (row order aside).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Json.h"
#include "platform/jet/Database.h"
#include "platform/jet/Format.h"

namespace {

using jsontest::Json;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string real(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// One cell in a form both sides can be brought to.
std::string canonical(const jet::Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return real(f); }
        std::string operator()(double d) const { return real(d); }
        std::string operator()(jet::Currency c) const { return "'" + jet::formatCurrency(c); }
        std::string operator()(jet::DateTime d) const { return "'" + jet::formatDateTime(d); }
        std::string operator()(const std::string& s) const { return "'" + s; }
        std::string operator()(const jet::Bytes& b) const { return "'" + jet::base64(b); }
        std::string operator()(const jet::Guid& g) const { return "'" + jet::formatGuid(g); }
        std::string operator()(const jet::Numeric& n) const { return "'" + jet::formatNumeric(n); }
    };
    return std::visit(Visitor{}, v);
}

std::string canonical(const Json& j, const std::string& type) {
    switch (j.kind) {
        case Json::Kind::Null:
            return "null";
        case Json::Kind::Bool:
            return j.boolean ? "true" : "false";
        case Json::Kind::String:
            return "'" + j.text;
        case Json::Kind::Number:
            if (type == "single" || type == "double")
                return real(std::stod(j.text));
            return j.text;
        default:
            return "?";
    }
}

std::string joinRow(const std::vector<std::string>& cells) {
    std::string out;
    for (const auto& c : cells)
        out += c + " | ";
    return out;
}

class Fixture : public ::testing::TestWithParam<const char*> {};

TEST_P(Fixture, ReadsAsTheReferenceReaderDoes) {
    const std::string base = std::string(JET_FIXTURES) + "/" + GetParam();
    const Json expected = jsontest::parse(readText(base + ".expected.json"));
    const std::string password = std::string(GetParam()).rfind("password", 0) == 0 ? "password" : "";
    const jet::Database db = jet::Database::open(base + ".mdb", password);

    std::vector<std::string> wantNames;
    for (const Json& t : expected["tables"].items)
        wantNames.push_back(t["name"].text);
    ASSERT_EQ(db.tableNames(), wantNames);

    for (const Json& t : expected["tables"].items) {
        SCOPED_TRACE(t["name"].text);
        const jet::TableData got = db.readTable(t["name"].text);
        const auto& columns = t["columns"].items;
        ASSERT_EQ(got.columns.size(), columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(got.columns[i].name, columns[i]["name"].text);
            EXPECT_EQ(jet::typeName(got.columns[i].type), columns[i]["type"].text) << columns[i]["name"].text;
            EXPECT_EQ(std::to_string(got.columns[i].size), columns[i]["size"].text) << columns[i]["name"].text;
        }

        std::vector<std::string> want;
        for (const Json& row : t["rows"].items) {
            std::vector<std::string> cells;
            for (std::size_t i = 0; i < row.items.size(); ++i)
                cells.push_back(canonical(row.items[i], columns[i]["type"].text));
            want.push_back(joinRow(cells));
        }
        std::vector<std::string> have;
        for (const jet::Row& row : got.rows) {
            std::vector<std::string> cells;
            for (const jet::Value& v : row)
                cells.push_back(canonical(v));
            have.push_back(joinRow(cells));
        }
        std::sort(want.begin(), want.end());
        std::sort(have.begin(), have.end());
        EXPECT_EQ(have, want);
    }
}

INSTANTIATE_TEST_SUITE_P(AccessFiles, Fixture,
                         ::testing::Values("types-V2000", "password-V2000", "no-password-V2000", "delTestV2000",
                                           "overflowTestV2000", "delColTestV2000", "fixedTextTestV2000", "test2V2000",
                                           "compIndexTestV2000"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
