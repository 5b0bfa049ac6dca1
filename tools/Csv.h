#pragma once
// RFC 4180 CSV as fbase-build reads it and fbase-dump writes it.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fbase {

struct CsvField {
    std::string text;
    // An unquoted empty field is a null; a quoted one is empty text.
    bool quoted = false;
    std::size_t line = 0;  // where the field starts, 1-based
};

struct CsvRecord {
    std::size_t line = 0;
    std::vector<CsvField> fields;
};

class CsvSyntaxError : public std::runtime_error {
public:
    CsvSyntaxError(std::size_t line, std::size_t column, const std::string& what)
        : std::runtime_error(what), line_(line), column_(column) {}
    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }

private:
    std::size_t line_, column_;
};

// Drops a leading UTF-8 byte order mark.
std::string_view stripBom(std::string_view data);

// Reads UTF-8 text record by record. Records end with CRLF or LF; empty lines
// are skipped. Throws CsvSyntaxError for an unclosed quote, a quote inside an
// unquoted field, text after a closing quote or a bare CR.
class CsvReader {
public:
    explicit CsvReader(std::string_view data) : d_(data) {}
    // The next record into `record`, reusing its storage; false at the end.
    bool next(CsvRecord& record);

private:
    bool atLineEnd() const;
    void skipLineEnd();
    void field(CsvField& f);
    [[noreturn]] void fail(std::size_t at, const std::string& why) const;

    std::string_view d_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
};

// All records at once.
std::vector<CsvRecord> parseCsv(std::string_view data);

// Appends one field; quoted fields double their quotes.
void appendCsvField(std::string& out, std::string_view text, bool quoted);
inline constexpr std::string_view kCsvLineEnd = "\r\n";

}  // namespace fbase
