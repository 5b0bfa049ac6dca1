// fbase-build and fbase-dump as an operator runs them: exit codes, messages,
// the catalogue file after a failed build, where the password comes from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "TempDir.h"

namespace fbase {
namespace {

using test::readFile;
using test::TempDir;

struct Result {
    int code = -1;
    std::string out, err;
};

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a tool in `cwd`, which is where it looks for vestograd.ini.
Result run(const char* program, const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    static int n = 0;
    const auto out = cwd / (".out" + std::to_string(++n));
    const auto err = cwd / (".err" + std::to_string(n));
    std::string cmd = "cd " + quote(cwd.string()) + " && " + quote(program);
    for (const auto& a : args)
        cmd += " " + quote(a);
    cmd += " >" + quote(out.string()) + " 2>" + quote(err.string());
    const int status = std::system(cmd.c_str());
    Result r;
#ifdef _WIN32
    r.code = status;
#else
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    r.out = readFile(out);
    r.err = readFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

Result build(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    return run(FBASE_BUILD, args, cwd);
}
Result dump(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
    return run(FBASE_DUMP, args, cwd);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Cli : public testing::Test {
protected:
    Cli() {
        dir.write("src/org.csv",
                  "Организация,Телефон,Дом\r\n"
                  "\"Ресторан «Д'Артаньян»\",48-22-11,45\r\n"
                  "\"\",,\"7а\"\r\n");
        dir.write("src/ServicePrice.csv", "Связное,Услуга,Стоимость\n1,\"Ужин, на двоих\",3600.5\n");
        dir.write("src/Ob.csv", "Тема,Дата\nЛодка,2024-03-01\n\"Гараж\nкирпичный\",2024-02-29 18:05\n");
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
    dir.write("src/org.csv", "Организация\nx\n");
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
        UsageCase{
            "build_unknown_option", true, {"--force", "--out", "x.mdb", "src"}, 1, "неизвестный параметр --force"},
        UsageCase{"build_missing_dir", true, {"--out", "x.mdb", "$DIR/absent"}, 2, "absent не найдена"},
        UsageCase{"build_unwritable", true, {"--out", "$DIR/no/such/dir/x.mdb", "src"}, 2, "x.mdb не изменён"},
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

    dir.write("src/org.csv", "Организация,Дополнительно\nОк,коротко\n\"Длинно\"," + std::string(51, 'z') + "\n");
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
    dir.write("work/vestograd.ini", "; board settings\n[General]\nDatabasePassword = \"Тайна 42\"\n");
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
    dir.write("work/ok/vestograd.ini", "DatabasePassword=\"" + twenty + "\"\n");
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
        dir.write("work/vestograd.ini", ini);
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

TEST_F(Cli, StrayCsvFilesAreReportedNotRead) {
    dir.write("src/Org.csv", "Организация\nx\n");
    const auto r = build({"--out", file(), src()}, work);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(contains(r.err, "Org.csv не относится ни к одной таблице — пропущен")) << r.err;
}

}  // namespace
}  // namespace fbase
