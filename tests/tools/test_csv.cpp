#include <gtest/gtest.h>

#include "tools/Csv.h"

namespace fbase {
namespace {

// Records as "line:field|field", quoted fields in quotes, records on lines.
std::string render(const std::vector<CsvRecord>& records) {
    std::string out;
    for (const auto& r : records) {
        out += std::to_string(r.line) + ":";
        for (std::size_t f = 0; f < r.fields.size(); ++f) {
            if (f)
                out += "|";
            out += r.fields[f].quoted ? "\"" + r.fields[f].text + "\"" : r.fields[f].text;
        }
        out += "\n";
    }
    return out;
}

struct ParseCase {
    const char* name;
    std::string input;
    std::string expected;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CsvParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, Records) { EXPECT_EQ(render(parseCsv(GetParam().input)), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    testing::Values(
        ParseCase{"crlf", "a,b\r\nc,d\r\n", "1:a|b\n2:c|d\n"},
        ParseCase{"lf_no_final_end", "a,b\nc,d", "1:a|b\n2:c|d\n"},
        ParseCase{"null_and_empty_text", ",\"\",x\n", "1:|\"\"|x\n"},
        ParseCase{"trailing_comma_is_a_field", "a,\n", "1:a|\n"},
        ParseCase{"quotes_doubled_commas_kept", "\"He said \"\"hi\"\", ok\",2\n", "1:\"He said \"hi\", ok\"|2\n"},
        ParseCase{"line_end_inside_quotes", "\"one\r\ntwo\nthree\",x\nnext\n", "1:\"one\r\ntwo\nthree\"|x\n4:next\n"},
        ParseCase{"empty_lines_skipped", "a\n\r\n\nb\n", "1:a\n4:b\n"},
        ParseCase{"cyrillic_and_apostrophe", "Ёлка,Д'Артаньян\n", "1:Ёлка|Д'Артаньян\n"},
        ParseCase{"spaces_are_data", " a , b \n", "1: a | b \n"}, ParseCase{"nothing", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::string input;
    std::size_t line, column;
    std::string messagePart;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class CsvSyntax : public testing::TestWithParam<ErrorCase> {};

TEST_P(CsvSyntax, ReportsWhere) {
    const auto& c = GetParam();
    try {
        parseCsv(c.input);
        FAIL() << "no error";
    } catch (const CsvSyntaxError& e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvSyntax,
                         testing::Values(
                             // Positions count characters, not bytes.
                             ErrorCase{"unclosed_quote", "a,b\nЖук,\"open\n\n", 2, 5, "не закрыта"},
                             ErrorCase{"quote_in_unquoted_field", "ab\"c\n", 1, 3, "без кавычек"},
                             ErrorCase{"text_after_closing_quote", "x\n\"ab\"cd,e\n", 2, 5, "после закрывающей"},
                             ErrorCase{"after_multiline_field", "\"a\nb\"x\n", 2, 3, "после закрывающей"},
                             ErrorCase{"bare_cr", "Щи\rборщ\n", 1, 3, "CR"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvWrite, QuotedFieldsReadBackUnchanged) {
    const std::vector<std::string> texts = {"", "plain", "with,comma", "\"quoted\"", "line\r\nend", "Ёж \"Колючий\""};
    std::string csv;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i)
            csv += ",";
        appendCsvField(csv, texts[i], true);
    }
    csv += kCsvLineEnd;
    const auto records = parseCsv(csv);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].fields.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(records[0].fields[i].text, texts[i]);
        EXPECT_TRUE(records[0].fields[i].quoted);
    }
}

TEST(CsvBom, Stripped) {
    EXPECT_EQ(stripBom("\xEF\xBB\xBF"
                       "a,b"),
              "a,b");
    EXPECT_EQ(stripBom("a,b"), "a,b");
}

}  // namespace
}  // namespace fbase
