#include <gtest/gtest.h>

#include <algorithm>

#include "TempDir.h"
#include "platform/settings/Settings.h"
#include "tests/SettingsFile.h"
#include "tests/StandardError.h"
#include "tools/CommandLine.h"
#include "tools/Password.h"

namespace fbase {
namespace {

struct IniCase {
    const char* name;
    std::string ini;
    std::optional<std::string> expected;  // nullopt: the build default
};
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

QString qpath(const std::filesystem::path& p) { return QString::fromStdString(displayPath(p)); }

// One file as an operator writes it, read by the board and by the tools.
class IniValue : public testing::TestWithParam<IniCase> {};

TEST_P(IniValue, DatabasePassword) {
    test::TempDir dir;
    fixture::writeSettings(dir.path(), GetParam().ini);
    const std::string expected = GetParam().expected.value_or(VESTOGRAD_DATABASE_PASSWORD);
    EXPECT_EQ(settings::Settings::load(qpath(dir.path())).DatabasePassword.toStdString(), expected);
    EXPECT_EQ(databasePassword(std::nullopt, dir.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniValue,
    testing::Values(
        IniCase{"plain", "[General]\nDatabasePassword=12345678\n", "12345678"},
        IniCase{"spaces_crlf_bom", "\xEF\xBB\xBF [General] \r\n  DatabasePassword =  8765 4321 \r\n", "8765 4321"},
        IniCase{"quoted_keeps_inner_spaces", "[General]\nDatabasePassword=\" 1 2 \"\n", " 1 2 "},
        IniCase{"comments", "[General]\n;DatabasePassword=1\n# DatabasePassword=2\nDatabasePassword=3\n", "3"},
        IniCase{"semicolon_starts_a_comment", "[General]\nDatabasePassword=ab;cd\n", "ab"},
        IniCase{"quoted_keeps_semicolon", "[General]\nDatabasePassword=\"ab;cd\"\n", "ab;cd"},
        IniCase{"other_section", "[Other]\nDatabasePassword=1\n", std::nullopt},
        IniCase{"before_any_section_is_general", "DatabasePassword=1\n[Other]\nWebsiteUrl=x\n", "1"},
        IniCase{"section_ends_at_next", "[General]\nDatabasePassword=1\n[Net]\nDatabasePassword=2\n", "1"},
        IniCase{"last_repeat_wins", "[General]\nDatabasePassword=1\nDatabasePassword=2\n", "2"},
        IniCase{"key_case_matters", "[General]\ndatabasepassword=1\n", std::nullopt},
        IniCase{"empty_value", "[General]\nDatabasePassword=\n", ""},
        IniCase{"no_final_newline", "[General]\nDatabasePassword=x", "x"},
        IniCase{"quoted_keeps_comma", "[General]\nDatabasePassword=\"a, b\"\n", "a, b"},
        IniCase{"quoted_escapes_quotes", "[General]\nDatabasePassword=\" ;x, \\\"y\\\" \"\n", " ;x, \"y\" "},
        IniCase{"backslash_escapes", "[General]\nDatabasePassword=a\\tb\\\\c\n", "a\tb\\c"},
        IniCase{"hash_inside_a_value", "[General]\nDatabasePassword=a#b\n", "a#b"},
        IniCase{"utf8", "[General]\nDatabasePassword=Тайна\n", "Тайна"},
        IniCase{"lower_case_section_is_general", "[general]\nDatabasePassword=1\n", "1"},
        IniCase{"old_mac_line_ends", "[General]\rDatabasePassword=a\r[Net]\rDatabasePassword=2\r", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

// QSettings reads these as a list or another type, whose text would be empty: the tools
// refuse them naming the key and never the value; the board keeps the build default.
struct NotTextCase {
    const char* name;
    std::string ini;
    std::string secret;  // a piece of the value that no message may show
};
void PrintTo(const NotTextCase& c, std::ostream* os) { *os << c.name; }

class IniNotText : public testing::TestWithParam<NotTextCase> {};

TEST_P(IniNotText, RefusedByTheToolsDefaultForTheBoard) {
    test::TempDir dir;
    fixture::writeSettings(dir.path(), GetParam().ini + "WebsiteUrl=https://x/\n");
    const auto board = settings::Settings::load(qpath(dir.path()));
    EXPECT_EQ(board.DatabasePassword, settings::Settings::defaults().DatabasePassword);
    EXPECT_EQ(board.WebsiteUrl, QStringLiteral("https://x/"));
    try {
        databasePassword(std::nullopt, dir.path());
        FAIL();
    } catch (const SettingsError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("DatabasePassword"), std::string::npos) << message;
        EXPECT_NE(message.find("vestograd.ini"), std::string::npos) << message;
        EXPECT_EQ(message.find(GetParam().secret), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniNotText,
    testing::Values(NotTextCase{"comma", "[General]\nDatabasePassword=secret,42\n", "secret"},
                    NotTextCase{"quoted_then_comma", "[General]\nDatabasePassword=\"a;secret\",b\n", "secret"},
                    NotTextCase{"rect", "[General]\nDatabasePassword=@Rect(11 22 33 44)\n", "11 22"}),
    [](const auto& info) { return std::string(info.param.name); });

// The keyboard switch: 1 (or true) turns it on, anything else leaves it off, and neither
// the board nor the tools, which read the same file, fail over it.
struct SwitchCase {
    const char* name;
    std::string ini;
    bool on;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class IniSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(IniSwitch, OnScreenKeyboard) {
    test::TempDir dir;
    fixture::writeSettings(dir.path(), "[General]\nWebsiteUrl=https://x/\n" + GetParam().ini);
    EXPECT_FALSE(settings::Settings::defaults().OnScreenKeyboard);
    const auto board = settings::Settings::load(qpath(dir.path()));
    EXPECT_EQ(board.OnScreenKeyboard, GetParam().on);
    EXPECT_EQ(board.WebsiteUrl, QStringLiteral("https://x/"));
    EXPECT_EQ(settings::Settings::read(qpath(dir.path())).OnScreenKeyboard, GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniSwitch,
                         testing::Values(SwitchCase{"absent", "", false},
                                         SwitchCase{"one", "OnScreenKeyboard=1\n", true},
                                         SwitchCase{"zero", "OnScreenKeyboard=0\n", false},
                                         SwitchCase{"word_spaced", "OnScreenKeyboard = True \n", true},
                                         SwitchCase{"quoted", "OnScreenKeyboard=\"1\"\n", true},
                                         SwitchCase{"false_word", "OnScreenKeyboard=false\n", false},
                                         SwitchCase{"empty", "OnScreenKeyboard=\n", false},
                                         SwitchCase{"two", "OnScreenKeyboard=2\n", false},
                                         SwitchCase{"yes", "OnScreenKeyboard=yes\n", false},
                                         SwitchCase{"list", "OnScreenKeyboard=1,1\n", false},
                                         SwitchCase{"other_section", "[Board]\nOnScreenKeyboard=1\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DatabasePassword, FileThenIniThenBuildDefault) {
    test::TempDir dir;
    EXPECT_EQ(databasePassword(std::nullopt, dir.path()), VESTOGRAD_DATABASE_PASSWORD);

    fixture::writeSettings(dir.path(), "[General]\nDatabasePassword=fromini\n");
    EXPECT_EQ(databasePassword(std::nullopt, dir.path()), "fromini");

    // The first line only, without its line end; the file wins over the ini.
    const auto file = dir.write("pw", "секрет 1\r\nsecond line\n");
    EXPECT_EQ(databasePassword(file, dir.path()), "секрет 1");
    EXPECT_EQ(databasePassword(dir.write("empty", ""), dir.path()), "");
}

// The board's own settings and addresses are no business of the tools: a file with mistakes in
// them still gives its password, and the tools' output stays free of the board's complaints.
TEST(DatabasePassword, TheBoardsMistakesNeitherStopNorTroubleTheTools) {
    test::TempDir dir;
    fixture::writeSettings(
        dir.path(),
        "[General]\nOnScreenKeyboard=yes\nIdleReturnSeconds=-5\nUpdateServerUrl=ftp://x/\nWebsiteUrl=\n"
        "Typo=1\n[Board]\nAdDeskPhone=1\n[General]\nDatabasePassword=fromini\n");
    std::string password;
    EXPECT_EQ(fixture::standardErrorOf([&] { password = databasePassword(std::nullopt, dir.path()); }), "");
    EXPECT_EQ(password, "fromini");
    // The board, reading the same file, names each of them once.
    const std::string board = fixture::standardErrorOf([&] { (void)settings::Settings::load(qpath(dir.path())); });
    for (const char* key : {"OnScreenKeyboard=yes", "IdleReturnSeconds=-5", "UpdateServerUrl", "WebsiteUrl", "«Typo»",
                            "«Board/AdDeskPhone»"})
        EXPECT_NE(board.find(key), std::string::npos) << key << "\n" << board;
    EXPECT_EQ(std::count(board.begin(), board.end(), '\n'), 6) << board;
    EXPECT_EQ(board.find("fromini"), std::string::npos) << board;
}

// What QSettings passes over is named by the board, and the same lines reach the tools.
TEST(DatabasePassword, TheBoardAndTheToolsNameTheSameMistakesOfTheFile) {
    test::TempDir dir;
    const auto ini = fixture::writeSettings(dir.path(),
                                            "Kiosk=0\n[General]\nTypo=1\nAdDeskPhone=\xF2\xE5\xEB\r\n"
                                            "DatabasePassword=a\n[General]\nDatabasePassword=b\n");
    QStringList board;
    const auto s = settings::Settings::load(qpath(dir.path()), [&](const QString& l) { board << l; });
    EXPECT_EQ(s.DatabasePassword, QStringLiteral("b"));
    const std::string file = displayPath(ini);
    const QStringList expected{
        QString::fromStdString(file + ", строка 1: «Kiosk» стоит до заголовка раздела и читается как в [General]; "
                                      "запишите [General] над ним"),
        QString::fromStdString(file +
                               ", строка 4: значение «AdDeskPhone» не в кодировке UTF-8; сохраните файл в UTF-8"),
        QString::fromStdString(file + ", строка 7: «DatabasePassword» уже задан в строке 5; взято последнее значение"),
        QString::fromStdString(file + ": «Typo» — неизвестная настройка; не используется"),
    };
    EXPECT_EQ(board, expected);
    QStringList tools;
    EXPECT_EQ(
        databasePassword(std::nullopt, dir.path(), [&](const std::string& l) { tools << QString::fromStdString(l); }),
        "b");
    EXPECT_EQ(tools, expected);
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
