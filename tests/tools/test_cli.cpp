// fbase-build and fbase-dump as an operator runs them: exit codes, messages,
// the catalogue file after a failed build, where the password comes from.

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

#include "TempDir.h"
#include "ToolRun.h"
#include "tests/SettingsFile.h"

namespace fbase {
namespace {

using test::readFile;
using test::TempDir;

using test::contains;
using test::quote;
using test::Result;

// Runs a tool in `cwd`, which is where it looks for vestograd.ini.
Result run(const char* program, std::vector<std::string> args, const std::filesystem::path& cwd) {
    args.insert(args.begin(), program);
    return test::run(args, cwd);
}

Result build(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    return run(FBASE_BUILD, args, cwd);
}
Result dump(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    return run(FBASE_DUMP, args, cwd);
}

class Cli : public testing::Test {
protected:
    Cli() {
        test::writeSources(
            dir, "src",
            {{"org",
              "Организация,Телефон,Дом,Центр/База/Рынок,Улица,Официальный сайт,Электронная почта,Деятельность,"
              "Дополнительно\r\n"
              "\"Ресторан «Д'Артаньян»\",48-22-11,45,,,,,,\r\n"
              "\"\",,\"7а\",,,,,,\r\n"},
             {"ServicePrice", "Связное,Услуга,Стоимость,Товар,Дополнительно\n1,\"Ужин, на двоих\",3600.5,,\n"},
             {"Ob",
              "Тема,Дата,Категория,Контактное лицо,Адрес,Телефон,Описание\nЛодка,2024-03-01,,,,,\n"
              "\"Гараж\nкирпичный\",2024-02-29 18:05,,,,,\n"}});
        work = dir.path() / "work";
        std::filesystem::create_directories(work);
    }
    std::string src() const { return (dir.path() / "src").string(); }
    std::string file(const char* name = "fbase.mdb") const { return (dir.path() / name).string(); }

    TempDir dir;
    std::filesystem::path work;  // the working directory, without a vestograd.ini unless a test writes one
};

TEST_F(Cli, BuildsWhatDumpPrintsAndDumpCsvBuildsTheSameAgain) {
    const auto built = build({"--out", file(), src()}, work);
    ASSERT_EQ(built.code, 0) << built.err;
    EXPECT_EQ(built.out, "");

    const auto json = dump({"--json", file()}, work);
    ASSERT_EQ(json.code, 0) << json.err;
    for (const char* table : {"Ob", "org", "ServicePrice", "BookThingCrossing", "100Друзей", "МУПАТП"})
        EXPECT_TRUE(contains(json.out, "{\"name\": \"" + std::string(table) + "\"")) << table;
    EXPECT_TRUE(contains(json.out, "[1, \"48-22-11\", \"Ресторан «Д'Артаньян»\", null, null, \"45\""));
    EXPECT_TRUE(contains(json.out, "[2, null, \"\", null, null, \"7а\""));
    EXPECT_TRUE(contains(json.out, "[1, 1, \"Ужин, на двоих\", null, \"3600.5000\", null]"));
    EXPECT_TRUE(contains(json.out, "\"Гараж\\nкирпичный\", null, null, null, \"2024-02-29T18:05:00\""));
    EXPECT_TRUE(contains(json.out, "{\"name\": \"Дополнительно\", \"type\": \"text\", \"size\": 100}"));

    // Each table as CSV is a source fbase-build takes back unchanged.
    std::filesystem::create_directories(dir.path() / "again");
    for (const char* table : {"Ob", "org", "ServicePrice", "BookThingCrossing", "100Друзей", "МУПАТП"}) {
        const auto csv = dump({file(), table}, work);
        ASSERT_EQ(csv.code, 0) << csv.err;
        dir.write("again/" + std::string(table) + ".csv", csv.out);
    }
    EXPECT_EQ(readFile(dir.path() / "again/Ob.csv"),
              "Код,Категория,Тема,Контактное лицо,Адрес,Телефон,Дата,Описание\r\n"
              "1,,\"Лодка\",,,,2024-03-01,\r\n"
              "2,,\"Гараж\nкирпичный\",,,,2024-02-29 18:05:00,\r\n");
    ASSERT_EQ(build({"--out", file("again.mdb"), (dir.path() / "again").string()}, work).code, 0);
    EXPECT_EQ(dump({"--json", file("again.mdb")}, work).out, json.out);
}

struct UsageCase {
    const char* name;
    bool isBuild;
    std::vector<std::string> args;
    int code;
    std::string errPart;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class CliUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, ExitCodeAndMessage) {
    const auto& c = GetParam();
    TempDir dir;
    test::writeSources(dir, "src");
    dir.write("notdb.mdb", "это не база данных, а просто текст, которого хватит на страницу? нет");
    dir.write("pw", "password-of-the-test\n");
    std::vector<std::string> args;
    for (auto a : c.args) {
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"$DIR", dir.path().string()}})
            if (auto at = a.find(key); at != std::string::npos)
                a.replace(at, key.size(), value);
        args.push_back(a);
    }
    const auto r = c.isBuild ? build(args, dir.path()) : dump(args, dir.path());
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_TRUE(contains(r.err, c.errPart)) << r.err;
    EXPECT_FALSE(contains(r.err + r.out, "password-of-the-test"));
    EXPECT_FALSE(contains(r.err + r.out, "secret123"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsage,
    testing::Values(
        UsageCase{"build_nothing", true, {}, 1, "не указан файл каталога (--out ФАЙЛ)"},
        UsageCase{"build_no_dir", true, {"--out", "$DIR/x.mdb"}, 1, "нужна ровно одна папка"},
        UsageCase{"build_password_argument",
                  true,
                  {"--password", "secret123", "--out", "x.mdb", "src"},
                  1,
                  "пароль в командной строке не принимается"},
        UsageCase{"build_password_inline",
                  true,
                  {"--password=secret123", "--out", "x.mdb", "src"},
                  1,
                  "пароль в командной строке не принимается"},
        UsageCase{"build_unknown_option", true, {"--fast", "--out", "x.mdb", "src"}, 1, "неизвестный параметр --fast"},
        UsageCase{"build_force_alone", true, {"--force", "--out", "x.mdb", "src"}, 1, "--force имеет смысл только"},
        UsageCase{"build_missing_dir", true, {"--out", "x.mdb", "$DIR/absent"}, 2, "absent не найдена"},
        UsageCase{"build_unwritable", true, {"--out", "$DIR/no/such/dir/x.mdb", "src"}, 2, "x.mdb не изменён"},
        // The temporary file beside it cannot be made, and the message says why.
        UsageCase{"build_into_missing_folder", true, {"--out", "$DIR/no/such/dir/x.mdb", "src"}, 2, "x.mdb.tmp"},
        UsageCase{"build_into_missing_folder_says_why",
                  true,
                  {"--out", "$DIR/no/such/dir/x.mdb", "src"},
                  2,
                  "/no/such/dir» нет"},
        UsageCase{"build_missing_password_file",
                  true,
                  {"--password-file", "nope", "--out", "x.mdb", "src"},
                  2,
                  "файл пароля nope не найден"},
        UsageCase{"build_help", true, {"--help"}, 0, ""},
        UsageCase{"dump_nothing", false, {}, 1, "нужны файл каталога и имя таблицы"},
        UsageCase{"dump_json_two_files", false, {"--json", "a.mdb", "b.mdb"}, 1, "ровно один файл"},
        UsageCase{"dump_password_argument", false, {"-p", "secret123", "--json", "a.mdb"}, 1, "не принимается"},
        UsageCase{"dump_missing_file", false, {"--json", "$DIR/absent.mdb"}, 2, "absent.mdb"},
        UsageCase{"dump_folder_json", false, {"--json", "$DIR/src"}, 2, "/src — это папка, а не файл каталога"},
        UsageCase{"dump_folder_table", false, {"$DIR/src", "org"}, 2, "/src — это папка, а не файл каталога"},
        UsageCase{"dump_password_file_is_a_folder",
                  false,
                  {"--password-file", "$DIR/src", "--json", "notdb.mdb"},
                  2,
                  "/src — это папка, а не файл"},
        UsageCase{"dump_not_a_database", false, {"--password-file", "pw", "--json", "notdb.mdb"}, 2, "notdb.mdb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cli, UnknownTableIsBadUsageAndListsTheTables) {
    ASSERT_EQ(build({"--out", file(), src()}, work).code, 0);
    const auto r = dump({file(), "Orgs"}, work);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(
        contains(r.err, "нет таблицы «Orgs»; есть: Ob, org, ServicePrice, BookThingCrossing, 100Друзей, МУПАТП"))
        << r.err;
}

TEST_F(Cli, FailedBuildNamesTheCellAndLeavesTheFileAsItWas) {
    ASSERT_EQ(build({"--out", file(), src()}, work).code, 0);
    const std::string before = readFile(file());
    const auto entriesBefore = std::distance(std::filesystem::directory_iterator(dir.path()), {});

    dir.write("src/org.csv",
              "Организация,Дополнительно,Телефон,Центр/База/Рынок,Улица,Дом,Официальный сайт,Электронная почта,"
              "Деятельность\nОк,коротко,,,,,,,\n\"Длинно\"," +
                  std::string(51, 'z') + ",,,,,,,\n");
    const auto r = build({"--out", file(), src()}, work);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(contains(r.err, "org.csv, строка 3, столбец 2 «Дополнительно»: текст длиннее 50 знаков (51)")) << r.err;
    EXPECT_TRUE(contains(r.err, "не изменён")) << r.err;
    EXPECT_EQ(readFile(file()), before);
    // No temporary file is left beside it either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), entriesBefore);
}

TEST_F(Cli, PasswordFromFileThenIniThenBuildDefault) {
    // From a file: its first line, without the line end.
    dir.write("pw", "Тайна 42\r\nignored\n");
    ASSERT_EQ(build({"--password-file", (dir.path() / "pw").string(), "--out", file(), src()}, work).code, 0);
    EXPECT_EQ(dump({"--password-file", (dir.path() / "pw").string(), "--json", file()}, work).code, 0);

    // The build default does not open it, and the message does not show any password.
    const auto wrong = dump({"--json", file()}, work);
    EXPECT_EQ(wrong.code, 2);
    EXPECT_FALSE(contains(wrong.err, "Тайна"));
    EXPECT_FALSE(contains(wrong.err, VESTOGRAD_DATABASE_PASSWORD));

    // vestograd.ini in the working directory supplies it instead.
    fixture::writeSettings(work, "; board settings\n[General]\nDatabasePassword = \"Тайна 42\"\n");
    EXPECT_EQ(dump({"--json", file()}, work).code, 0);
    std::filesystem::remove(work / "vestograd.ini");

    // Neither given: the build default is used by both tools.
    ASSERT_EQ(build({"--out", file("default.mdb"), src()}, work).code, 0);
    EXPECT_EQ(dump({"--json", file("default.mdb")}, work).code, 0);
    dir.write("default-pw", VESTOGRAD_DATABASE_PASSWORD);
    EXPECT_EQ(dump({"--password-file", (dir.path() / "default-pw").string(), "--json", file("default.mdb")}, work).code,
              0);
    EXPECT_EQ(dump({"--password-file", (dir.path() / "pw").string(), "--json", file("default.mdb")}, work).code, 2);
}

// The catalogue holds a password of up to 20 UTF-16 units, as the writer counts text.
TEST_F(Cli, PasswordsTheCatalogueCannotHoldAreRefusedWithoutShowingThem) {
    const std::string twenty =
        "секрет-секрет-сек"
        "\xF0\x9F\x98\x80"
        "!";  // 17 + 2 + 1
    dir.write("twenty", twenty + "\n");
    fixture::writeSettings(work / "ok", "DatabasePassword=\"" + twenty + "\"\n");
    ASSERT_EQ(build({"--out", file("ok.mdb"), src()}, work / "ok").code, 0);
    EXPECT_EQ(dump({"--password-file", (dir.path() / "twenty").string(), "--json", file("ok.mdb")}, work).code, 0);

    struct Case {
        const char* ini;
        const char* passwordFile;  // null: none given
        const char* says;
    };
    for (const auto& [ini, passwordFile, says] :
         {Case{"DatabasePassword=\"секрет-секрет-сек"
               "\xF0\x9F\x98\x80"
               "!!\"\n",
               nullptr, "Пароль базы данных длиннее 20 знаков"},
          Case{"DatabasePassword=секрет, 42\n", nullptr, "DatabasePassword"},
          Case{"", "секрет\xFF\n", "Пароль базы данных не в кодировке UTF-8"}}) {
        fixture::writeSettings(work, ini);
        std::vector<std::string> args{"--out", file(), src()};
        if (passwordFile)
            args.insert(args.begin(), {"--password-file", dir.write("pw", passwordFile).string()});
        const auto r = build(args, work);
        EXPECT_EQ(r.code, 2) << says;
        EXPECT_TRUE(contains(r.err, says)) << r.err;
        EXPECT_TRUE(contains(r.err, "не изменён")) << r.err;
        EXPECT_FALSE(contains(r.err, "секрет")) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file())) << says;
    }
}

// The tools name what the board names about vestograd.ini itself, line for line, and build on.
TEST_F(Cli, TheToolsNameTheSettingsFilesMistakesAsTheBoardDoes) {
    struct Case {
        const char* ini;
        std::string says;  // after "<file>"
    };
    for (const auto& [ini, says] : {
             Case{"[General]\nDatabasePasword=секрет\n",
                  ": «DatabasePasword» — неизвестная настройка; не используется"},
             Case{"DatabasePassword=" VESTOGRAD_DATABASE_PASSWORD "\n",
                  ", строка 1: «DatabasePassword» стоит до заголовка раздела и читается как в [General]; запишите "
                  "[General] над ним"},
             Case{"[General]\nDatabasePassword=секрет\n\n[general]\nDatabasePassword=" VESTOGRAD_DATABASE_PASSWORD "\n",
                  ", строка 5: «DatabasePassword» уже задан в строке 2; взято последнее значение"},
             Case{"[General]\nAdDeskPhone=\xF2\xE5\xEB\n",
                  ", строка 2: значение «AdDeskPhone» не в кодировке UTF-8; сохраните файл в UTF-8"},
         }) {
        const auto ini_ = fixture::writeSettings(work, ini);
        const std::string line = "предупреждение: " + ini_.string() + says + "\n";
        const auto built = build({"--quiet", "--out", file(), src()}, work);
        EXPECT_EQ(built.code, 0) << built.err;
        EXPECT_EQ(built.err, "fbase-build: " + line);
        const auto dumped = dump({"--json", file()}, work);
        EXPECT_EQ(dumped.code, 0) << dumped.err;
        EXPECT_EQ(dumped.err, "fbase-dump: " + line);
        EXPECT_FALSE(contains(built.err + dumped.err, "секрет"));
    }
}

TEST_F(Cli, BothToolsSayTheirVersion) {
    for (const auto& [program, name] : {std::pair{FBASE_BUILD, "fbase-build "}, std::pair{FBASE_DUMP, "fbase-dump "}}) {
        const auto r = run(program, {"--version"}, work);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out.rfind(name, 0), 0u) << r.out;
        EXPECT_TRUE(r.out.size() > std::string(name).size() + 1 && std::isdigit(r.out[std::string(name).size()]))
            << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// The build names where the password came from, never the password.
TEST_F(Cli, TheBuildSaysWhereThePasswordCameFrom) {
    dir.write("pw", "Тайна-из-файла\n");
    fixture::writeSettings(work / "ini", "[General]\nDatabasePassword=Тайна-из-ini\n");
    struct Case {
        std::vector<std::string> args;
        std::filesystem::path cwd;
        std::string says;
    };
    for (const auto& [args, cwd, says] :
         {Case{{"--password-file", file("pw")}, work, "первая строка файла пароля " + file("pw")},
          Case{{}, work / "ini", "DatabasePassword в " + (work / "ini/vestograd.ini").string()},
          Case{{}, work, "пароль, заданный при сборке программы"}}) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--out", file(), src()});
        const auto r = build(all, cwd);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "\nfbase-build: пароль базы — " + says + "\n")) << r.err;
        EXPECT_FALSE(contains(r.err, "Тайна")) << r.err;
        EXPECT_FALSE(contains(r.err, VESTOGRAD_DATABASE_PASSWORD)) << r.err;
    }
}

// --check reads and judges everything a build would and writes nothing anywhere.
TEST_F(Cli, CheckJudgesWithoutWriting) {
    ASSERT_EQ(build({"--quiet", "--out", file("published.mdb"), src()}, work).code, 0);
    const auto tree = [&] {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            files[e.path()] = e.is_regular_file() ? readFile(e.path()) : std::string();
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            if (contains(e.path().filename().string(), "fbase-build-check"))
                files[e.path()] = "";
        return files;
    };
    const auto before = tree();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    for (const auto& [name, args, code, says] : {
             Case{"sources", {"--check", src()}, 0, "fbase-build: проверка пройдена: пароль базы — "},
             Case{"against", {"--check", "--against", file("published.mdb"), src()}, 0, "проверка пройдена"},
             Case{"with an out", {"--check", "--out", file("new.mdb"), src()}, 0, "проверка пройдена"},
             Case{"a published file that does not open",
                  {"--check", "--against", file("absent.mdb"), src()},
                  2,
                  "absent.mdb"},
         }) {
        const auto r = build(args, work);
        EXPECT_EQ(r.code, code) << name << r.err;
        EXPECT_TRUE(contains(r.err, says)) << name << r.err;
        EXPECT_EQ(tree(), before) << name;
    }
    dir.write("src/org.csv", test::sourceHeaders().at("org") + "\n");
    const auto refused = build({"--check", src()}, work);
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(contains(refused.err,
                         "\nfbase-build: такой каталог не примет ни одно табло: в таблице «org» нет ни одной строки\n"))
        << refused.err;
    EXPECT_EQ(tree().size(), before.size());
    const auto losing = build({"--check", "--against", file("published.mdb"), src()}, work);
    EXPECT_EQ(losing.code, 2);
    EXPECT_TRUE(contains(losing.err, "таблица org потеряет больше половины строк")) << losing.err;
}

// fbase-dump --all writes a folder from which fbase-build makes the very same file.
TEST_F(Cli, DumpAllWritesSourcesThatBuildTheSameBytes) {
    const std::string demo = VESTOGRAD_DEMO_DIR;
    ASSERT_EQ(build({"--quiet", "--out", file(), demo}, work).code, 0);
    dir.write("again/org.csv", "stale");
    const auto r = dump({"--all", (dir.path() / "again").string(), file()}, work);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "again"), {}), 6);
    ASSERT_EQ(build({"--quiet", "--out", file("again.mdb"), (dir.path() / "again").string()}, work).code, 0);
    EXPECT_TRUE(readFile(file()) == readFile(file("again.mdb")));

    const auto both = dump({"--all", (dir.path() / "x").string(), "--json", file()}, work);
    EXPECT_EQ(both.code, 1);
    const auto into = dump({"--all", file(), file()}, work);
    EXPECT_EQ(into.code, 2);
    EXPECT_TRUE(contains(into.err, "не удалось создать")) << into.err;
}

// Replaces each $NAME in `text` with its value.
std::string expand(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values)
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

// A mistake an operator makes with a good source folder ($SRC) and working
// directory ($WORK), and everything fbase-build says about it.
struct Mistake {
    const char* name;
    std::function<void(const TempDir&, std::vector<std::string>& args)> make;
    std::string err;  // exact; $DIR is the temporary directory
};
void PrintTo(const Mistake& m, std::ostream* os) { *os << m.name; }

class OperatorMistake : public testing::TestWithParam<Mistake> {};

TEST_P(OperatorMistake, IsRefusedByNameAndLeavesTheCatalogueAsItWas) {
    const auto& m = GetParam();
    TempDir dir;
    test::writeSources(dir, "src", {{"org", test::sourceHeaders().at("org") + "\n,Аптека,,,,,,,\n"}});
    std::filesystem::create_directories(dir.path() / "work");
    const auto out = dir.path() / "fbase.mdb";
    ASSERT_EQ(build({"--quiet", "--out", out.string(), (dir.path() / "src").string()}, dir.path() / "work").code, 0);
    const std::string before = readFile(out);

    std::vector<std::string> args{"--out", out.string(), (dir.path() / "src").string()};
    m.make(dir, args);
    // Every file by name and content: the sources are left byte for byte too.
    const auto entries = [&] {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            files[e.path()] = e.is_regular_file() ? readFile(e.path()) : std::string();
        return files;
    };
    const auto entriesBefore = entries();
    const auto r = build(args, dir.path() / "work");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, expand(m.err, {{"$DIR", dir.path().string()}}));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(out), before);
    EXPECT_EQ(entries(), entriesBefore);  // no temporary file left either
}

void removeSource(const TempDir& dir, const char* table) {
    std::filesystem::remove(
        dir.path() / "src" / std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(table))) += ".csv");
}

const std::string kUnchanged = "fbase-build: каталог $DIR/fbase.mdb не изменён\n";
const std::string kEmptyTable = " (у пустой таблицы в файле одна строка — заголовок)\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, OperatorMistake,
    testing::Values(
        Mistake{"table_without_its_file", [](const TempDir& d, auto&) { removeSource(d, "org"); },
                "fbase-build: нет файла $DIR/src/org.csv для таблицы org" + kEmptyTable + kUnchanged},
        Mistake{"empty_folder",
                [](const TempDir& d, auto&) {
                    for (const auto& [table, header] : test::sourceHeaders())
                        removeSource(d, table.c_str());
                },
                "fbase-build: нет файла $DIR/src/Ob.csv для таблицы Ob" + kEmptyTable +
                    "fbase-build: нет файла $DIR/src/org.csv для таблицы org" + kEmptyTable +
                    "fbase-build: нет файла $DIR/src/ServicePrice.csv для таблицы ServicePrice" + kEmptyTable +
                    "fbase-build: нет файла $DIR/src/BookThingCrossing.csv для таблицы BookThingCrossing" +
                    kEmptyTable + "fbase-build: нет файла $DIR/src/100Друзей.csv для таблицы 100Друзей" + kEmptyTable +
                    "fbase-build: нет файла $DIR/src/МУПАТП.csv для таблицы МУПАТП" + kEmptyTable + kUnchanged},
        Mistake{"file_name_in_another_case",
                [](const TempDir& d, auto&) {
                    std::filesystem::rename(d.path() / "src/org.csv", d.path() / "src/Org.csv");
                },
                "fbase-build: $DIR/src/Org.csv не относится ни к одной таблице; таблица org читается из файла "
                "org.csv (регистр букв и расширение имеют значение)\n" +
                    kUnchanged},
        Mistake{"file_name_with_another_extension",
                [](const TempDir& d, auto&) {
                    std::filesystem::rename(d.path() / "src/org.csv", d.path() / "src/org.txt");
                },
                "fbase-build: нет файла $DIR/src/org.csv для таблицы org; есть org.txt — переименуйте в org.csv\n" +
                    kUnchanged},
        Mistake{"csv_of_no_table", [](const TempDir& d, auto&) { d.write("src/orgs.csv", "Организация\nx\n"); },
                "fbase-build: $DIR/src/orgs.csv не относится ни к одной таблице\n" + kUnchanged},
        Mistake{"header_without_a_column",
                [](const TempDir& d, auto&) {
                    d.write("src/org.csv",
                            "Телефон,Организация,Центр/База/Рынок,Улица,Официальный сайт,Электронная почта,"
                            "Деятельность,Дополнительно\n,Аптека,,,,,,\n");
                },
                "fbase-build: $DIR/src/org.csv, строка 1: в заголовке нет столбца «Дом»\n" + kUnchanged},
        Mistake{"empty_csv_file", [](const TempDir& d, auto&) { d.write("src/МУПАТП.csv", ""); },
                "fbase-build: $DIR/src/МУПАТП.csv: файл пуст; у пустой таблицы в файле одна строка — заголовок\n" +
                    kUnchanged},
        Mistake{"password_file_is_a_folder",
                [](const TempDir& d, auto& args) {
                    std::filesystem::create_directories(d.path() / "pw");
                    args.insert(args.begin(), {"--password-file", (d.path() / "pw").string()});
                },
                "fbase-build: файл пароля $DIR/pw — это папка, а не файл\n" + kUnchanged},
        Mistake{"password_file_empty",
                [](const TempDir& d, auto& args) {
                    args.insert(args.begin(), {"--password-file", d.write("pw", "").string()});
                },
                "fbase-build: пароль базы данных пуст (первая строка файла пароля $DIR/pw); каталог без пароля не "
                "собирается\n" +
                    kUnchanged},
        Mistake{"password_file_first_line_empty",
                [](const TempDir& d, auto& args) {
                    args.insert(args.begin(), {"--password-file", d.write("pw", "\r\nsecond-line\n").string()});
                },
                "fbase-build: пароль базы данных пуст (первая строка файла пароля $DIR/pw); каталог без пароля не "
                "собирается\n" +
                    kUnchanged},
        Mistake{"ini_password_empty",
                [](const TempDir& d, auto&) { fixture::writeSettings(d.path() / "work", "DatabasePassword=\n"); },
                "fbase-build: предупреждение: $DIR/work/vestograd.ini, строка 1: «DatabasePassword» стоит до "
                "заголовка раздела и читается как в [General]; запишите [General] над ним\n"
                "fbase-build: пароль базы данных пуст (DatabasePassword в $DIR/work/vestograd.ini); каталог без "
                "пароля не собирается\n" +
                    kUnchanged},
        Mistake{"ini_password_not_utf8",
                [](const TempDir& d, auto&) {
                    fixture::writeSettings(d.path() / "work", "[General]\nDatabasePassword=\xD2\xE0\xE9\xED\xE0\n");
                },
                "fbase-build: предупреждение: $DIR/work/vestograd.ini, строка 2: значение «DatabasePassword» не в "
                "кодировке UTF-8; сохраните файл в UTF-8\n"
                "fbase-build: в файле настроек $DIR/work/vestograd.ini значение DatabasePassword не в кодировке "
                "UTF-8\n" +
                    kUnchanged},
        Mistake{"ini_password_empty_quoted",
                [](const TempDir& d, auto&) {
                    fixture::writeSettings(d.path() / "work", "[General]\nDatabasePassword=\"\"\n");
                },
                "fbase-build: пароль базы данных пуст (DatabasePassword в $DIR/work/vestograd.ini); каталог без "
                "пароля не собирается\n" +
                    kUnchanged},
        Mistake{"out_names_a_folder",
                [](const TempDir& d, auto& args) {
                    std::filesystem::create_directories(d.path() / "data");
                    args[1] = (d.path() / "data").string();
                },
                "fbase-build: $DIR/data — это папка; --out называет файл каталога\n"
                "fbase-build: каталог $DIR/data не изменён\n"},
        Mistake{
            "no_organisations",
            [](const TempDir& d, auto&) { d.write("src/org.csv", test::sourceHeaders().at("org") + "\r\n"); },
            "fbase-build: такой каталог не примет ни одно табло: в таблице «org» нет ни одной строки\n" + kUnchanged},
        Mistake{"old_mac_line_ends",
                [](const TempDir& d, auto&) {
                    d.write("src/org.csv", test::sourceHeaders().at("org") + "\r,Аптека,,,,,,,\r");
                },
                "fbase-build: $DIR/src/org.csv, строка 1, позиция 109: одиночный символ CR вне кавычек: строки "
                "файла кончаются CRLF или LF, а не CR (так сохраняют старые редакторы Mac)\n" +
                    kUnchanged},
        Mistake{"out_is_a_source", [](const TempDir& d, auto& args) { args[1] = (d.path() / "src/org.csv").string(); },
                "fbase-build: --out $DIR/src/org.csv называет исходный файл $DIR/src/org.csv; каталог пишется в "
                "другой файл\nfbase-build: каталог $DIR/src/org.csv не изменён\n"},
        Mistake{"out_is_a_source_by_another_path",
                [](const TempDir& d, auto& args) { args[1] = (d.path() / "work/../src/./Ob.csv").string(); },
                "fbase-build: --out $DIR/work/../src/./Ob.csv называет исходный файл $DIR/src/Ob.csv; каталог "
                "пишется в другой файл\nfbase-build: каталог $DIR/work/../src/./Ob.csv не изменён\n"},
        Mistake{"out_is_a_symlink_to_a_source",
                [](const TempDir& d, auto& args) {
                    std::filesystem::create_symlink(d.path() / "src/МУПАТП.csv", d.path() / "link.mdb");
                    args[1] = (d.path() / "link.mdb").string();
                },
                "fbase-build: --out $DIR/link.mdb называет исходный файл $DIR/src/МУПАТП.csv; каталог пишется в "
                "другой файл\nfbase-build: каталог $DIR/link.mdb не изменён\n"},
        Mistake{"out_is_a_hard_link_to_a_source",
                [](const TempDir& d, auto& args) {
                    std::filesystem::create_hard_link(d.path() / "src/org.csv", d.path() / "hard.mdb");
                    args[1] = (d.path() / "hard.mdb").string();
                },
                "fbase-build: --out $DIR/hard.mdb называет исходный файл $DIR/src/org.csv; каталог пишется в "
                "другой файл\nfbase-build: каталог $DIR/hard.mdb не изменён\n"},
        Mistake{"out_is_the_password_file",
                [](const TempDir& d, auto& args) {
                    args[1] = d.write("pw", "секрет\n").string();
                    args.insert(args.begin(), {"--password-file", args[1]});
                },
                "fbase-build: --out $DIR/pw называет файл пароля $DIR/pw; каталог пишется в другой файл\n"
                "fbase-build: каталог $DIR/pw не изменён\n"},
        Mistake{"out_is_the_published_catalogue",
                [](const TempDir& d, auto& args) {
                    args.insert(args.begin(), {"--against", (d.path() / "fbase.mdb").string()});
                },
                "fbase-build: --out $DIR/fbase.mdb называет опубликованный каталог (--against) $DIR/fbase.mdb; "
                "каталог пишется в другой файл\n" +
                    kUnchanged},
        Mistake{"out_is_the_settings",
                [](const TempDir& d, auto& args) {
                    fixture::writeSettings(d.path() / "work", "[General]\nDatabasePassword=секрет\n");
                    args[1] = (d.path() / "work/vestograd.ini").string();
                },
                "fbase-build: --out $DIR/work/vestograd.ini называет файл настроек $DIR/work/vestograd.ini; "
                "каталог пишется в другой файл\nfbase-build: каталог $DIR/work/vestograd.ini не изменён\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the temporary file cannot be made, the system's reason is given.
TEST_F(Cli, ATemporaryFileThatCannotBeMadeSaysWhy) {
    const std::string longName = std::string(250, 'a') + ".mdb";  // the temporary name is longer still
    struct Case {
        std::string out, says;
    };
    std::vector<Case> cases{
        {file("pw") + "/x.mdb", "«" + file("pw") + "/x.mdb.tmp"},
        {file(longName.c_str()), std::generic_category().message(ENAMETOOLONG)},
    };
    if (std::filesystem::is_directory("/sys"))  // read-only even for root
        cases.push_back({"/sys/x.mdb", "«/sys/x.mdb.tmp"});
    dir.write("pw", "x\n");
    for (const auto& [out, says] : cases) {
        const auto r = build({"--out", out, src()}, work);
        EXPECT_EQ(r.code, 2) << out;
        const auto line = r.err.substr(0, r.err.find('\n'));
        EXPECT_TRUE(contains(line, says)) << line;
        // After the file's name, a reason.
        ASSERT_NE(line.rfind("»: "), std::string::npos) << line;
        EXPECT_GT(line.size(), line.rfind("»: ") + 4) << line;
    }
}

TEST_F(Cli, ReportsEachTableAndTheFileWrittenUnlessQuiet) {
    const auto r = build({"--out", file(), src()}, work);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto size = std::filesystem::file_size(file());
    EXPECT_EQ(r.err.substr(0, r.err.rfind("байт")),
              "fbase-build: Ob: 2 строки\n"
              "fbase-build: org: 2 строки\n"
              "fbase-build: ServicePrice: 1 строка\n"
              "fbase-build: BookThingCrossing: 0 строк\n"
              "fbase-build: 100Друзей: 0 строк\n"
              "fbase-build: МУПАТП: 0 строк\n"
              "fbase-build: записан " +
                  file() + ", " + std::to_string(size) + " ");
    // Not a terminal: no progress line to rewrite.
    EXPECT_FALSE(contains(r.err, "\r"));
    EXPECT_FALSE(contains(r.err, "чтение"));

    const auto quiet = build({"--quiet", "--out", file(), src()}, work);
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(Cli, ServiceOfNoOrganisationIsWarnedOfEvenWhenQuietAndStillBuilt) {
    dir.write("src/ServicePrice.csv", "Связное,Услуга,Стоимость,Товар,Дополнительно\n1,Ужин,1,,\n9,Обед,2,,\n");
    const auto r = build({"--quiet", "--out", file(), src()}, work);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "fbase-build: предупреждение: " + src() +
                         "/ServicePrice.csv, строка 3, столбец 1 «Связное»: организации с кодом 9 нет в org.csv — "
                         "услугу не покажет ни один экран\n");
    EXPECT_TRUE(contains(dump({"--json", file()}, work).out, "\"Обед\""));
}

// Warnings of one kind stop at 20 lines and count the rest; another kind has its own 20.
TEST_F(Cli, WarningsOfOneKindAreCappedAndCounted) {
    std::string services = "Связное,Услуга,Стоимость,Товар,Дополнительно\n";
    for (int i = 0; i < 25; ++i)
        services += std::to_string(100 + i) + ",Услуга,1,,\n";
    for (int i = 0; i < 3; ++i)
        services += ",Ничья,1,,\n";
    dir.write("src/ServicePrice.csv", services);
    const auto r = build({"--quiet", "--out", file(), src()}, work);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.err);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 24u) << r.err;
    EXPECT_TRUE(contains(lines[19], "строка 21, столбец 1 «Связное»: организации с кодом 119 нет")) << lines[19];
    EXPECT_TRUE(contains(lines[20], "код организации не указан")) << lines[20];
    EXPECT_TRUE(contains(lines[22], "строка 29,")) << lines[22];
    EXPECT_EQ(lines[23], "fbase-build: предупреждение: и ещё 5 таких же (всего 25)");
}

#ifndef _WIN32
// On a terminal the reading and writing show as one line rewritten in place.
TEST_F(Cli, ShowsProgressOnATerminal) {
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "script(1) is not installed";
    const auto log = dir.path() / "terminal.log";
    const std::string cmd = "cd " + quote(work.string()) + " && script -qec " +
                            quote(quote(FBASE_BUILD) + " --out " + quote(file()) + " " + quote(src())) + " " +
                            quote(log.string()) + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string seen = readFile(log);
    EXPECT_TRUE(contains(seen, "\rчтение 2/6: org.csv\x1b[K")) << seen;
    EXPECT_TRUE(contains(seen, "\rзапись 6/6: МУПАТП\x1b[K")) << seen;
    EXPECT_TRUE(contains(seen, "\r\x1b[Kfbase-build: Ob: 2 строки")) << seen;
}
#endif

// The same sources and password give the same bytes, whenever and however often they are built;
// SOURCE_DATE_EPOCH is the one date the file holds.
TEST_F(Cli, BuildsAreReproducible) {
    const std::string demo = VESTOGRAD_DEMO_DIR;
    ASSERT_EQ(build({"--quiet", "--out", file("a.mdb"), demo}, work).code, 0);
    const auto r = run("/bin/sh",
                       {"-c", "sleep 1.1 && MALLOC_PERTURB_=165 exec " + quote(FBASE_BUILD) + " --quiet --out " +
                                  quote(file("b.mdb")) + " " + quote(demo)},
                       work);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(readFile(file("a.mdb")) == readFile(file("b.mdb")));

    const auto dated = [&](const std::string& epoch, const char* name) {
        return run("/bin/sh",
                   {"-c", "SOURCE_DATE_EPOCH=" + epoch + " exec " + quote(FBASE_BUILD) + " --quiet --out " +
                              quote(file(name)) + " " + quote(demo)},
                   work);
    };
    ASSERT_EQ(dated("1700000000", "c.mdb").code, 0);
    ASSERT_EQ(dated("1700000000", "d.mdb").code, 0);
    EXPECT_TRUE(readFile(file("c.mdb")) == readFile(file("d.mdb")));
    EXPECT_FALSE(readFile(file("c.mdb")) == readFile(file("a.mdb")));
    for (const char* bad : {"soon", "-1", "1e9", "99999999999999"}) {
        const auto refused = dated(bad, "a.mdb");
        EXPECT_EQ(refused.code, 2) << bad;
        EXPECT_TRUE(contains(refused.err, std::string("SOURCE_DATE_EPOCH=") + bad + " — не число секунд"))
            << refused.err;
    }
    EXPECT_TRUE(readFile(file("a.mdb")) == readFile(file("b.mdb")));
}

// Nothing changed: nothing is written, so the file keeps its modification time and its ETag.
TEST_F(Cli, AnUnchangedBuildLeavesTheOutputAsItIs) {
    ASSERT_EQ(build({"--quiet", "--out", file(), src()}, work).code, 0);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(file(), old);
    std::filesystem::copy_file(file(), file("published.mdb"));

    const auto r = build({"--against", file("published.mdb"), "--out", file(), src()}, work);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "\nизменений нет\n")) << r.out;
    EXPECT_EQ(r.err, "fbase-build: каталог " + file() + " уже такой, файл оставлен как был\n");
    EXPECT_EQ(std::filesystem::last_write_time(file()), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);  // src, work, the two files

    // A change is written, and said.
    dir.write("src/МУПАТП.csv", test::sourceHeaders().at("МУПАТП") + "\n№ 3,,,\n");
    const auto changed = build({"--against", file("published.mdb"), "--out", file(), src()}, work);
    ASSERT_EQ(changed.code, 0) << changed.err;
    EXPECT_FALSE(contains(changed.out, "изменений нет")) << changed.out;
    EXPECT_NE(std::filesystem::last_write_time(file()), old);
}

#ifndef _WIN32
// A replaced catalogue keeps what the operator gave the file: its rights, owner and
// group, and a symlink stays a symlink with its target replaced.
TEST_F(Cli, ReplacingKeepsModeOwnerGroupAndSymlink) {
    ASSERT_EQ(build({"--quiet", "--out", file(), src()}, work).code, 0);
    const bool root = ::geteuid() == 0;
    struct Case {
        mode_t mode;
        bool giveAway;  // to nobody:nogroup, which only root may
    };
    for (const auto& [mode, giveAway] : {Case{0640, false}, Case{0604, false}, Case{0640, true}}) {
        if (giveAway && !root)
            continue;
        ASSERT_EQ(::chmod(file().c_str(), mode), 0);
        if (giveAway)
            ASSERT_EQ(::chown(file().c_str(), 65534, 65534), 0);
        struct stat before {};
        ASSERT_EQ(::stat(file().c_str(), &before), 0);
        dir.write("src/МУПАТП.csv", test::sourceHeaders().at("МУПАТП") + "\n№ " + std::to_string(mode) + ",,,\n");
        const auto r = run(
            "/bin/sh",
            {"-c", "umask 077 && exec " + quote(FBASE_BUILD) + " --quiet --out " + quote(file()) + " " + quote(src())},
            work);
        ASSERT_EQ(r.code, 0) << r.err;
        struct stat after {};
        ASSERT_EQ(::stat(file().c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino);  // a new file, not the old one rewritten
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
    }

    const auto target = dir.path() / "published" / "fbase.mdb";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(file(), target);
    std::filesystem::create_symlink(target, file("link.mdb"));
    dir.write("src/МУПАТП.csv", test::sourceHeaders().at("МУПАТП") + "\n№ 9,,,\n");
    ASSERT_EQ(build({"--quiet", "--out", file("link.mdb"), src()}, work).code, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(file("link.mdb")));
    EXPECT_EQ(std::filesystem::read_symlink(file("link.mdb")), target);
    EXPECT_TRUE(contains(dump({"--json", target.string()}, work).out, "\"№ 9\""));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 1);
}

// Ctrl-C or SIGTERM while the catalogue is written: the temporary file goes, the old catalogue stays.
TEST_F(Cli, ASignalInTheMiddleRemovesTheTemporaryFileAndKeepsTheOld) {
    ASSERT_EQ(build({"--quiet", "--out", file(), src()}, work).code, 0);
    const std::string before = readFile(file());
    std::string big = test::sourceHeaders().at("Ob") + "\n";
    for (int i = 0; i < 200000; ++i)
        big += ",Объявление номер " + std::to_string(i) + " с длинным текстом для объёма,,,,,\n";
    dir.write("src/Ob.csv", big);
    for (int signal : {SIGINT, SIGTERM}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string out = file(), source = src();
            ::execl(FBASE_BUILD, FBASE_BUILD, "--quiet", "--out", out.c_str(), source.c_str(), nullptr);
            ::_exit(127);
        }
        // Waits for the temporary file to appear, then signals.
        bool seen = false;
        for (int i = 0; i < 20000 && !seen; ++i) {
            for (const auto& e : std::filesystem::directory_iterator(dir.path()))
                seen = seen || contains(e.path().filename().string(), "fbase.mdb.tmp");
            if (!seen)
                ::usleep(500);
        }
        ASSERT_TRUE(seen) << "no temporary file seen";
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_FALSE(contains(e.path().filename().string(), ".tmp")) << e.path();
        EXPECT_EQ(readFile(file()), before);
    }
}
#endif

// What publishing would change: org has no Код in its source and is matched by
// content, BookThingCrossing by its numbers.
class Against : public Cli {
protected:
    Against() {
        test::writeSources(dir, "published-src",
                           {{"org", orgs({"Аптека", "Баня", "Вокзал", "Гимназия"})},
                            {"BookThingCrossing", crossings({{1, "Книга"}, {2, "Коляска"}, {3, "Санки"}})},
                            {"Ob",
                             "Тема,Дата,Категория,Контактное лицо,Адрес,Телефон,Описание\nЛодка,2024-03-01,,,,,\n"
                             "Гараж,2024-02-29,,,,,\n"}});
        EXPECT_EQ(build({"--quiet", "--out", published(), (dir.path() / "published-src").string()}, work).code, 0);
    }
    static std::string orgs(std::initializer_list<const char*> names) {
        std::string csv = test::sourceHeaders().at("org") + "\n";
        for (const char* n : names)
            csv += std::string(",") + n + ",,,,,,,\n";
        return csv;
    }
    static std::string crossings(std::initializer_list<std::pair<int, const char*>> rows) {
        std::string csv = test::sourceHeaders().at("BookThingCrossing") + "\n";
        for (const auto& [code, name] : rows)
            csv += std::to_string(code) + "," + name + ",,,,\n";
        return csv;
    }
    std::string published() const { return file("published.mdb"); }
    // The change lines for `org` and `BookThingCrossing` after the others, which stay as published.
    std::string changes(const std::string& org, const std::string& crossing) const {
        return "по сравнению с " + published() +
               ":\n"
               "  Ob: добавится 0, уйдёт 0, изменится 0 (было 2, станет 2; строки сопоставлены по содержимому)\n"
               "  org: " +
               org +
               "; строки сопоставлены по содержимому)\n"
               "  ServicePrice: добавится 0, уйдёт 0, изменится 0 (было 0, станет 0; строки сопоставлены по "
               "содержимому)\n"
               "  BookThingCrossing: " +
               crossing +
               "; строки сопоставлены по «Код»)\n"
               "  100Друзей: добавится 0, уйдёт 0, изменится 0 (было 0, станет 0; строки сопоставлены по «Код»)\n"
               "  МУПАТП: добавится 0, уйдёт 0, изменится 0 (было 0, станет 0; строки сопоставлены по содержимому)\n";
    }
    void writeNext(std::initializer_list<const char*> orgNames) {
        test::writeSources(dir, "next",
                           {{"org", orgs(orgNames)},
                            {"BookThingCrossing", crossings({{1, "Книга"}, {2, "Коляска детская"}, {4, "Лыжи"}})},
                            {"Ob",
                             "Категория,Тема,Контактное лицо,Адрес,Телефон,Дата,Описание\n,Лодка,,,,2024-03-01,\n"
                             ",Гараж,,,,2024-02-29 00:00,\n"}});
    }
};

TEST_F(Against, CountsRowsAddedRemovedAndChangedPerTable) {
    // Баня renamed, Вокзал gone, Дом культуры new; the same ads in another column order.
    writeNext({"Аптека", "Банный комплекс", "Гимназия", "Дом культуры", "Элеватор"});
    const auto r = build({"--quiet", "--against", published(), "--out", file(), (dir.path() / "next").string()}, work);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, changes("добавится 3, уйдёт 2, изменится 0 (было 4, станет 5",
                             "добавится 1, уйдёт 1, изменится 1 (было 3, станет 3"));
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(Against, RefusesToLoseMoreThanHalfOfATableUnlessForced) {
    struct Case {
        std::initializer_list<const char*> orgs;
        int code;
        std::string orgLine;
    };
    for (const auto& [names, code, orgLine] :
         {Case{{"Аптека", "Баня"}, 0, "добавится 0, уйдёт 2, изменится 0 (было 4, станет 2"},
          Case{{"Аптека"}, 2, "добавится 0, уйдёт 3, изменится 0 (было 4, станет 1"},
          Case{{}, 2, "добавится 0, уйдёт 4, изменится 0 (было 4, станет 0"}}) {
        std::filesystem::remove_all(dir.path() / "next");
        writeNext(names);
        ASSERT_EQ(build({"--quiet", "--out", file(), src()}, work).code, 0);
        const std::string before = readFile(file());
        const auto r =
            build({"--quiet", "--against", published(), "--out", file(), (dir.path() / "next").string()}, work);
        EXPECT_EQ(r.code, code) << orgLine;
        EXPECT_EQ(r.out, changes(orgLine, "добавится 1, уйдёт 1, изменится 1 (было 3, станет 3"));
        if (code == 0) {
            EXPECT_EQ(r.err, "");
            EXPECT_NE(readFile(file()), before);
            continue;
        }
        EXPECT_EQ(r.err, "fbase-build: таблица org потеряет больше половины строк: было 4, станет " +
                             std::to_string(names.size()) +
                             "\n"
                             "fbase-build: если так и задумано, запустите ещё раз с --force\n"
                             "fbase-build: каталог " +
                             file() + " не изменён\n");
        EXPECT_EQ(readFile(file()), before);

        const auto forced = build(
            {"--quiet", "--force", "--against", published(), "--out", file(), (dir.path() / "next").string()}, work);
        EXPECT_EQ(forced.out, r.out);
        // --force does not make a catalogue that every board refuses.
        if (names.size() == 0) {
            EXPECT_EQ(forced.code, 2);
            EXPECT_TRUE(contains(forced.err, "в таблице «org» нет ни одной строки")) << forced.err;
            EXPECT_EQ(readFile(file()), before);
            continue;
        }
        EXPECT_EQ(forced.code, 0) << forced.err;
        const auto json = dump({"--json", file()}, work).out;
        EXPECT_EQ(contains(json, "\"Аптека\""), names.size() > 0);
        EXPECT_FALSE(contains(json, "\"Вокзал\""));
    }
}

// Rows are counted as they are matched: renumbered rows are others, even when as many come as go.
TEST_F(Against, RefusesARenumberingThatTakesAsManyRowsAsItGives) {
    struct Case {
        const char* name;
        std::string crossing;
        int code;
        std::string line;  // of BookThingCrossing
    };
    for (const auto& [name, crossing, code, line] :
         {Case{"every number moved", crossings({{1001, "Книга"}, {1002, "Коляска"}, {1003, "Санки"}}), 2,
               "добавится 3, уйдёт 3, изменится 0 (было 3, станет 3"},
          Case{"two of three moved", crossings({{1, "Книга"}, {1002, "Коляска"}, {1003, "Санки"}}), 2,
               "добавится 2, уйдёт 2, изменится 0 (было 3, станет 3"},
          Case{"one of three moved", crossings({{1, "Книга"}, {2, "Коляска"}, {1003, "Санки"}}), 0,
               "добавится 1, уйдёт 1, изменится 0 (было 3, станет 3"}}) {
        test::writeSources(dir, "next",
                           {{"org", orgs({"Аптека", "Баня", "Вокзал", "Гимназия"})},
                            {"BookThingCrossing", crossing},
                            {"Ob",
                             "Тема,Дата,Категория,Контактное лицо,Адрес,Телефон,Описание\nЛодка,2024-03-01,,,,,\n"
                             "Гараж,2024-02-29,,,,,\n"}});
        const auto r =
            build({"--quiet", "--against", published(), "--out", file(), (dir.path() / "next").string()}, work);
        EXPECT_EQ(r.code, code) << name;
        EXPECT_EQ(r.out, changes("добавится 0, уйдёт 0, изменится 0 (было 4, станет 4", line)) << name;
        if (code == 0)
            continue;
        EXPECT_EQ(r.err,
                  "fbase-build: таблица BookThingCrossing потеряет больше половины строк: было 3, станет 3, "
                  "из опубликованных уйдёт " +
                      line.substr(std::string("добавится ").size(), 1) +
                      "\nfbase-build: если так и задумано, запустите ещё раз с --force\n"
                      "fbase-build: каталог " +
                      file() + " не изменён\n")
            << name;
        EXPECT_FALSE(std::filesystem::exists(file())) << name;
    }
}

// --list shows the rows themselves: number, column, what was and what will be.
TEST_F(Against, ListsTheChangedRows) {
    writeNext({"Аптека", "Банный комплекс", "Гимназия", "Дом культуры", "Элеватор"});
    const auto r =
        build({"--quiet", "--list", "--against", published(), "--out", file(), (dir.path() / "next").string()}, work);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(r.out.find("  МУПАТП")),
              "  МУПАТП: добавится 0, уйдёт 0, изменится 0 (было 0, станет 0; строки сопоставлены по содержимому)\n"
              "  org, Код 2: уйдёт: «Организация» «Баня»\n"
              "  org, Код 2: добавится: «Организация» «Банный комплекс»\n"
              "  org, Код 3: уйдёт: «Организация» «Вокзал»\n"
              "  org, Код 4: добавится: «Организация» «Дом культуры»\n"
              "  org, Код 5: добавится: «Организация» «Элеватор»\n"
              "  BookThingCrossing, Код 2, «Наименование»: «Коляска» → «Коляска детская»\n"
              "  BookThingCrossing, Код 3: уйдёт: «Наименование» «Санки»\n"
              "  BookThingCrossing, Код 4: добавится: «Наименование» «Лыжи»\n");
    const auto alone = build({"--list", "--out", file(), src()}, work);
    EXPECT_EQ(alone.code, 1);
    EXPECT_TRUE(contains(alone.err, "--list имеет смысл только вместе с --against")) << alone.err;
}

TEST_F(Against, APublishedCatalogueThatDoesNotOpenStopsTheBuild) {
    writeNext({"Аптека", "Баня", "Вокзал"});
    dir.write("other-pw", "другой пароль\n");
    for (const auto& target : {published(), (dir.path() / "absent.mdb").string(), dir.path().string()}) {
        const auto r = build({"--password-file", (dir.path() / "other-pw").string(), "--against", target, "--out",
                              file(), (dir.path() / "next").string()},
                             work);
        EXPECT_EQ(r.code, 2) << target;
        EXPECT_TRUE(contains(r.err, "не изменён")) << r.err;
        EXPECT_FALSE(contains(r.err, "другой пароль")) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file()));
    }
}

}  // namespace
}  // namespace fbase
