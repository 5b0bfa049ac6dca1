#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "TempDir.h"
#include "schema/CatalogueSchema.h"
#include "tools/CatalogueSource.h"
#include "tools/CommandLine.h"
#include "tools/JsonValue.h"

namespace fbase {
namespace {

jet::TableData emptyTable(const std::string& name) {
    for (const auto& t : schema::catalogueSchema())
        if (t.name == name)
            return t;
    ADD_FAILURE() << "no table " << name;
    return {};
}

// Rows as JSON arrays, one a line.
std::string rows(const jet::TableData& t) {
    std::string out;
    for (const auto& row : t.rows) {
        out += "[";
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c)
                out += ",";
            appendJsonValue(out, row[c]);
        }
        out += "]\n";
    }
    return out;
}

jet::TableData read(const std::string& name, const std::string& csv) {
    auto t = emptyTable(name);
    readTableCsv(t, csv, name + ".csv");
    return t;
}

const char* typeLabel(jet::ColumnType type) {
    switch (type) {
        case jet::ColumnType::Long:
            return "long";
        case jet::ColumnType::Text:
            return "text";
        case jet::ColumnType::DateTime:
            return "datetime";
        case jet::ColumnType::Currency:
            return "currency";
        default:
            return "other";
    }
}

TEST(CatalogueSchema, SixTablesWithTheirTypes) {
    std::string out;
    for (const auto& t : schema::catalogueSchema()) {
        out += t.name + ":";
        for (const auto& c : t.columns)
            out += " " + c.name + "/" + typeLabel(c.type) + "/" + std::to_string(c.size) + (c.autoIncrement ? "+" : "");
        out += "\n";
    }
    EXPECT_EQ(out,
              "Ob: Код/long/4+ Категория/text/510 Тема/text/510 Контактное лицо/text/510 Адрес/text/510 "
              "Телефон/text/510 Дата/datetime/8 Описание/text/510\n"
              "org: Код/long/4+ Телефон/text/510 Организация/text/510 Центр/База/Рынок/text/510 Улица/text/510 "
              "Дом/text/510 Официальный сайт/text/510 Электронная почта/text/510 Деятельность/text/510 "
              "Дополнительно/text/100\n"
              "ServicePrice: Код/long/4+ Связное/long/4 Услуга/text/510 Товар/text/510 Стоимость/currency/8 "
              "Дополнительно/text/510\n"
              "BookThingCrossing: Код/long/4 Наименование/text/510 Адрес/text/510 Телефон/text/510 "
              "Электронный ящик/text/510 Характеристика/text/510\n"
              "100Друзей: Код/long/4 Тымне/text/510 Ятебе/text/510 Телефон/text/510 Электронный ящик/text/510 "
              "Skype/text/510\n"
              "МУПАТП: Код/long/4+ НазваниеМаршрута/text/510 ГЭС/text/510 А/ст Падун/text/510 "
              "График работы/text/510\n");
}

TEST(ReadTableCsv, HeaderInAnyOrderAbsentColumnsNull) {
    const auto t = read("ServicePrice",
                        "\xEF\xBB\xBF"
                        "Стоимость,Услуга,Связное\r\n"
                        "1500.50,Стрижка,3\r\n"
                        ",\"\",4\r\n");
    EXPECT_EQ(rows(t),
              "[1,3,\"Стрижка\",null,\"1500.5000\",null]\n"
              "[2,4,\"\",null,null,null]\n");
}

TEST(ReadTableCsv, AutoincrementNumbersContinueAfterTheHighest) {
    const auto t = read("МУПАТП", "Код,НазваниеМаршрута\n,a\n7,b\n,c\n3,d\n");
    EXPECT_EQ(rows(t),
              "[8,\"a\",null,null,null]\n"
              "[7,\"b\",null,null,null]\n"
              "[9,\"c\",null,null,null]\n"
              "[3,\"d\",null,null,null]\n");
}

TEST(ReadTableCsv, PlainIntegerKeyStaysNullWhenAbsent) {
    const auto t = read("100Друзей", "Skype\nivan.petrov\n");
    EXPECT_EQ(rows(t), "[null,null,null,null,null,\"ivan.petrov\"]\n");
}

TEST(ReadTableCsv, HeaderOnlyOrEmptyFileGivesNoRows) {
    EXPECT_TRUE(read("org", "Организация\r\n").rows.empty());
    EXPECT_TRUE(read("org", "").rows.empty());
    EXPECT_TRUE(read("org", "\xEF\xBB\xBF").rows.empty());
}

struct BadCase {
    const char* name;
    const char* table;
    std::string csv;
    std::string message;  // exact
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ReadTableCsvError : public testing::TestWithParam<BadCase> {};

TEST_P(ReadTableCsvError, NamesFileLineAndColumn) {
    const auto& c = GetParam();
    try {
        read(c.table, c.csv);
        FAIL() << "accepted";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTableCsvError,
    testing::Values(
        BadCase{"unknown_column", "org", "Организация,Адрес\nx,y\n",
                "org.csv, строка 1, столбец 2 «Адрес»: в таблице org нет такого столбца"},
        BadCase{"column_twice", "org", "Улица,Дом,Улица\n",
                "org.csv, строка 1, столбец 3 «Улица»: столбец уже назван в поле 1"},
        BadCase{"text_too_long", "org", "Дом,Дополнительно\n1,ok\n2," + std::string(51, 'z') + "\n",
                "org.csv, строка 3, столбец 2 «Дополнительно»: текст длиннее 50 знаков (51)"},
        BadCase{"bad_date_after_multiline_text", "Ob", "Описание,Дата\n\"две\nстроки\",2024-01-01\n\"x\",31.12.2024\n",
                "Ob.csv, строка 4, столбец 2 «Дата»: «31.12.2024» — не дата (ГГГГ-ММ-ДД или ГГГГ-ММ-ДД ЧЧ:ММ[:СС])"},
        BadCase{"bad_money", "ServicePrice", "Услуга,Стоимость\nx,\"100,50\"\n",
                "ServicePrice.csv, строка 2, столбец 2 «Стоимость»: «100,50» — не денежная сумма (число с точкой и "
                "не больше четырёх знаков после неё, например 1500.50)"},
        BadCase{"field_count", "org", "Улица,Дом\nЛенина,1\nМира\n", "org.csv, строка 3: полей 1, а в заголовке 2"},
        BadCase{"duplicate_number", "org", "Код\n1\n2\n1\n",
                "org.csv, строка 4, столбец 1 «Код»: номер 1 уже есть в строке 2"},
        BadCase{"not_utf8", "org", "Улица\nМира\nЛен\xE8на\n",
                "org.csv, строка 3, позиция 4: текст не в кодировке UTF-8"},
        BadCase{"csv_syntax", "org", "Улица\n\"Мира\"1\n",
                "org.csv, строка 2, позиция 7: после закрывающей кавычки ожидалась запятая или конец строки"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadTableCsv, EveryColumnRuleNamesWhatTheHeaderLacks) {
    struct Case {
        const char* table;
        std::string csv;
        std::string message;  // exact; empty: accepted
    };
    for (const auto& [table, csv, message] : {
             Case{"org", "Организация,Телефон\nx,1\n",
                  "org.csv, строка 1: в заголовке нет столбцов «Центр/База/Рынок», «Улица», «Дом», «Официальный "
                  "сайт», «Электронная почта», «Деятельность», «Дополнительно»"},
             Case{"МУПАТП", "\n\nНазваниеМаршрута,ГЭС,График работы\n",
                  "МУПАТП.csv, строка 3: в заголовке нет столбца «А/ст Падун»"},
             // A plain integer key is data like any other column.
             Case{"100Друзей", "Тымне,Ятебе,Телефон,Электронный ящик,Skype\n",
                  "100Друзей.csv, строка 1: в заголовке нет столбца «Код»"},
             Case{"org", "", "org.csv: файл пуст; у пустой таблицы в файле одна строка — заголовок"},
             Case{"org", "\xEF\xBB\xBF\r\n", "org.csv: файл пуст; у пустой таблицы в файле одна строка — заголовок"},
             // The counter may be left to the build.
             Case{"МУПАТП", "НазваниеМаршрута,ГЭС,А/ст Падун,График работы\n", ""},
             Case{"МУПАТП", "А/ст Падун,Код,График работы,ГЭС,НазваниеМаршрута\n", ""},
         }) {
        auto t = emptyTable(table);
        try {
            readTableCsv(t, csv, std::string(table) + ".csv", HeaderColumns::Every);
            EXPECT_EQ(message, "") << csv;
        } catch (const SourceError& e) {
            EXPECT_EQ(std::string(e.what()), message) << csv;
        }
    }
}

struct FolderCase {
    const char* name;
    std::vector<std::string> remove;                       // table files taken out of a complete folder
    std::vector<std::pair<std::string, std::string>> add;  // files put in (a trailing '/': a folder)
    std::string message;                                   // exact, $ for the folder
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class ReadCatalogueFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(ReadCatalogueFolder, RefusesWhatWouldBuildAnEmptyOrLostTable) {
    const auto& c = GetParam();
    test::TempDir dir;
    test::writeSources(dir, "src");
    for (const auto& f : c.remove)
        std::filesystem::remove(dir.path() / "src" / tableFileName(f));
    for (const auto& [name, content] : c.add) {
        if (name.back() == '/')
            std::filesystem::create_directories(dir.path() / "src" /
                                                std::filesystem::path(std::u8string(name.begin(), name.end())));
        else
            dir.write("src/" + name, content);
    }
    std::string expected = c.message;
    const std::string folder = displayPath(dir.path() / "src");
    for (auto at = expected.find('$'); at != std::string::npos; at = expected.find('$', at + folder.size()))
        expected.replace(at, 1, folder);
    try {
        readCatalogue(dir.path() / "src");
        FAIL() << "accepted";
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCatalogueFolder,
    testing::Values(
        FolderCase{"missing_table",
                   {"ServicePrice"},
                   {},
                   "нет файла $/ServicePrice.csv для таблицы ServicePrice (у пустой таблицы в файле одна строка — "
                   "заголовок)"},
        FolderCase{"empty_folder",
                   {"Ob", "org", "ServicePrice", "BookThingCrossing", "100Друзей", "МУПАТП"},
                   {},
                   "нет файла $/Ob.csv для таблицы Ob (у пустой таблицы в файле одна строка — заголовок)\n"
                   "нет файла $/org.csv для таблицы org (у пустой таблицы в файле одна строка — заголовок)\n"
                   "нет файла $/ServicePrice.csv для таблицы ServicePrice (у пустой таблицы в файле одна строка — "
                   "заголовок)\n"
                   "нет файла $/BookThingCrossing.csv для таблицы BookThingCrossing (у пустой таблицы в файле одна "
                   "строка — заголовок)\n"
                   "нет файла $/100Друзей.csv для таблицы 100Друзей (у пустой таблицы в файле одна строка — "
                   "заголовок)\n"
                   "нет файла $/МУПАТП.csv для таблицы МУПАТП (у пустой таблицы в файле одна строка — заголовок)"},
        FolderCase{"letter_case",
                   {"org"},
                   {{"Org.csv", "Организация\n"}},
                   "$/Org.csv не относится ни к одной таблице; таблица org читается из файла org.csv (регистр букв и "
                   "расширение имеют значение)"},
        FolderCase{"cyrillic_letter_case",
                   {"МУПАТП"},
                   {{"мупатп.CSV", ""}},
                   "$/мупатп.CSV не относится ни к одной таблице; таблица МУПАТП читается из файла МУПАТП.csv "
                   "(регистр букв и расширение имеют значение)"},
        FolderCase{"beside_the_right_one",
                   {},
                   {{"ORG.csv", ""}},
                   "$/ORG.csv не относится ни к одной таблице; таблица org читается из файла org.csv (регистр букв и "
                   "расширение имеют значение)"},
        FolderCase{"other_extension",
                   {"org"},
                   {{"org.txt", ""}, {"readme.txt", ""}},
                   "нет файла $/org.csv для таблицы org; есть org.txt — переименуйте в org.csv"},
        FolderCase{"extension_added",
                   {"Ob"},
                   {{"Ob.csv.txt", ""}},
                   "нет файла $/Ob.csv для таблицы Ob; есть Ob.csv.txt — переименуйте в Ob.csv"},
        FolderCase{"stray_csv", {}, {{"orgs.csv", "Организация\nx\n"}}, "$/orgs.csv не относится ни к одной таблице"},
        FolderCase{"every_problem_at_once",
                   {"org", "100Друзей"},
                   {{"Org.csv", ""}, {"Друзья.csv", ""}},
                   "$/Org.csv не относится ни к одной таблице; таблица org читается из файла org.csv (регистр букв и "
                   "расширение имеют значение)\n"
                   "$/Друзья.csv не относится ни к одной таблице\n"
                   "нет файла $/100Друзей.csv для таблицы 100Друзей (у пустой таблицы в файле одна строка — "
                   "заголовок)"},
        FolderCase{"folder_for_a_file", {"Ob"}, {{"Ob.csv/", ""}}, "$/Ob.csv — это папка, а не файл CSV"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadCatalogueSources, HeaderOnlyFilesGiveEmptyTables) {
    test::TempDir dir;
    test::writeSources(dir, ".", {{"МУПАТП", "НазваниеМаршрута,ГЭС,А/ст Падун,График работы\n№ 3,\"6:05, 7:10\",,\n"}});
    const auto sources = readCatalogue(dir.path());
    ASSERT_EQ(sources.tables.size(), 6u);
    for (const auto& t : sources.tables)
        EXPECT_EQ(t.rows.size(), t.name == "МУПАТП" ? 1u : 0u) << t.name;
    EXPECT_EQ(rows(sources.tables[5]), "[1,\"№ 3\",\"6:05, 7:10\",null,null]\n");
    EXPECT_TRUE(sources.warnings.empty());
    EXPECT_EQ(readCatalogueSources(dir.path()).size(), 6u);
}

TEST(ReadCatalogueSources, ServiceOfNoOrganisationIsAWarningNamingItsLine) {
    test::TempDir dir;
    test::writeSources(dir, ".",
                       {{"org", test::sourceHeaders().at("org") + "\n,Аптека,,,,,,,\n,Баня,,,,,,,\n"},
                        {"ServicePrice",
                         "Услуга,Связное,Товар,Стоимость,Дополнительно\n"
                         "Парилка,2,,,\n"
                         "\"Две\nстроки\",7,,,\n"
                         "Без хозяина,,,,\n"
                         "Таблетки,1,,,\n"}});
    const auto sources = readCatalogue(dir.path());
    EXPECT_EQ(sources.tables[2].rows.size(), 4u);
    const std::string file = displayPath(dir.path() / "ServicePrice.csv");
    ASSERT_EQ(sources.warnings.size(), 2u);
    EXPECT_EQ(sources.warnings[0], file +
                                       ", строка 3, столбец 2 «Связное»: организации с кодом 7 нет в org.csv — "
                                       "услугу не покажет ни один экран");
    EXPECT_EQ(sources.warnings[1],
              file + ", строка 5, столбец 2 «Связное»: код организации не указан — услугу не покажет ни один экран");
}

TEST(ReadCatalogueSources, ErrorsNameTheFileItself) {
    test::TempDir dir;
    test::writeSources(dir, ".", {{"Ob", test::sourceHeaders().at("Ob") + "\n\"open\n"}});
    try {
        readCatalogueSources(dir.path());
        FAIL();
    } catch (const SourceError& e) {
        EXPECT_EQ(std::string(e.what()),
                  displayPath(dir.path() / "Ob.csv") + ", строка 2, позиция 1: кавычка поля не закрыта до конца файла");
    }
    EXPECT_THROW(readCatalogueSources(dir.path() / "absent"), SourceError);
}

}  // namespace
}  // namespace fbase

namespace fbase {
namespace {

// scripts/run.sh builds the board's demo catalogue from these; a slip in them
// would only show when the board starts.
TEST(DemoCatalogue, SourcesReadCleanly) {
    const auto sources = readCatalogue(VESTOGRAD_DEMO_DIR);
    EXPECT_TRUE(sources.warnings.empty());
    const auto& tables = sources.tables;
    std::map<std::string, std::size_t> counts;
    for (const auto& t : tables)
        counts[t.name] = t.rows.size();
    EXPECT_GE(counts["org"], 150u);
    EXPECT_GE(counts["ServicePrice"], 300u);
    EXPECT_GE(counts["Ob"], 100u);
    EXPECT_GE(counts["МУПАТП"], 12u);
    EXPECT_GE(counts["BookThingCrossing"], 40u);
    EXPECT_GE(counts["100Друзей"], 20u);
    // Every service belongs to an organisation that exists.
    std::set<std::int64_t> orgKeys;
    for (const auto& row : tables[1].rows)
        orgKeys.insert(std::get<std::int64_t>(row[0]));
    for (const auto& row : tables[2].rows)
        EXPECT_TRUE(orgKeys.count(std::get<std::int64_t>(row[1])));
    // The screens' quieter cases show on the demo too: ads dated with and without a
    // time of day, a few services without a price, a route missing one stop's times.
    std::set<bool> adHasTime;
    for (const auto& row : tables[0].rows) {
        const double days = std::get<jet::DateTime>(row[6]).days;
        adHasTime.insert(days != std::floor(days));
    }
    EXPECT_EQ(adHasTime.size(), 2u);
    std::size_t unpriced = 0;
    for (const auto& row : tables[2].rows)
        unpriced += jet::isNull(row[4]);
    EXPECT_GT(unpriced, 0u);
    EXPECT_LT(unpriced * 10, tables[2].rows.size());
    bool blankStop = false;
    for (const auto& row : tables[5].rows)
        blankStop = blankStop || jet::isNull(row[2]) || jet::isNull(row[3]);
    EXPECT_TRUE(blankStop);
}

}  // namespace
}  // namespace fbase
