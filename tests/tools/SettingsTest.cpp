#include <gtest/gtest.h>

#include "Settings.h"
#include "TempDir.h"

namespace fbase {
namespace {

struct IniCase {
    const char* name;
    std::string ini;
    std::optional<std::string> expected;
};
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }


class IniValue : public testing::TestWithParam<IniCase> {};

TEST_P(IniValue, DatabasePassword) {
    EXPECT_EQ(iniValue(GetParam().ini, "General", "DatabasePassword"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniValue,
    testing::Values(
        IniCase{"plain", "[General]\nDatabasePassword=12345678\n", "12345678"},
        IniCase{"spaces_crlf_bom", "\xEF\xBB\xBF [General] \r\n  DatabasePassword =  8765 4321 \r\n", "8765 4321"},
        IniCase{"quoted_keeps_inner_spaces", "[General]\nDatabasePassword=\" 1 2 \"\n", " 1 2 "},
        IniCase{"comments", "[General]\n;DatabasePassword=1\n# DatabasePassword=2\nDatabasePassword=3\n", "3"},
        IniCase{"value_keeps_semicolon", "[General]\nDatabasePassword=ab;cd\n", "ab;cd"},
        IniCase{"other_section", "[Other]\nDatabasePassword=1\n", std::nullopt},
        IniCase{"before_any_section_is_general", "DatabasePassword=1\n[Other]\nWebsiteUrl=x\n", "1"},
        IniCase{"section_ends_at_next", "[General]\nDatabasePassword=1\n[Net]\nDatabasePassword=2\n", "1"},
        IniCase{"last_repeat_wins", "[General]\nDatabasePassword=1\nDatabasePassword=2\n", "2"},
        IniCase{"key_case_matters", "[General]\ndatabasepassword=1\n", std::nullopt},
        IniCase{"empty_value", "[General]\nDatabasePassword=\n", ""},
        IniCase{"no_final_newline", "[General]\nDatabasePassword=x", "x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatabasePassword, FileThenIniThenBuildDefault) {
    test::TempDir dir;
    EXPECT_EQ(databasePassword(std::nullopt, dir.path()), VESTOGRAD_DATABASE_PASSWORD);

    dir.write("vestograd.ini", "[General]\nDatabasePassword=fromini\n");
    EXPECT_EQ(databasePassword(std::nullopt, dir.path()), "fromini");

    // The first line only, without its line end; the file wins over the ini.
    const auto file = dir.write("pw", "секрет 1\r\nsecond line\n");
    EXPECT_EQ(databasePassword(file, dir.path()), "секрет 1");
    EXPECT_EQ(databasePassword(dir.write("empty", ""), dir.path()), "");
}

TEST(DatabasePassword, MissingPasswordFileIsAnError) {
    test::TempDir dir;
    try {
        databasePassword(dir.path() / "nope", dir.path());
        FAIL();
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("nope"), std::string::npos);
    }
}

}  // namespace
}  // namespace fbase
