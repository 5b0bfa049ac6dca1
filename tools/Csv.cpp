#include "Csv.h"

#include "Utf8.h"

namespace fbase {

std::string_view stripBom(std::string_view data) {
    if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
    return data;
}

namespace {

class Parser {
public:
    explicit Parser(std::string_view data) : d_(data) {}

    std::vector<CsvRecord> run() {
        std::vector<CsvRecord> records;
        while (pos_ < d_.size()) {
            if (atLineEnd()) {  // an empty line
                skipLineEnd();
                continue;
            }
            CsvRecord record;
            record.line = line_;
            for (;;) {
                record.fields.push_back(field());
                if (pos_ >= d_.size()) break;
                if (d_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                skipLineEnd();
                break;
            }
            records.push_back(std::move(record));
        }
        return records;
    }

private:
    bool atLineEnd() const {
        return d_[pos_] == '\n' || (d_[pos_] == '\r' && pos_ + 1 < d_.size() && d_[pos_ + 1] == '\n');
    }
    void skipLineEnd() {
        pos_ += d_[pos_] == '\r' ? 2 : 1;
        newLine(pos_);
    }
    void newLine(std::size_t start) {
        ++line_;
        lineStart_ = start;
    }
    std::size_t columnAt(std::size_t at) const {
        return codePointsBefore(d_.substr(lineStart_), at - lineStart_) + 1;
    }
    [[noreturn]] void fail(std::size_t at, const std::string& why) const {
        throw CsvSyntaxError(line_, columnAt(at), why);
    }

    CsvField field() {
        CsvField f;
        f.line = line_;
        f.column = columnAt(pos_);
        if (pos_ < d_.size() && d_[pos_] == '"') {
            f.quoted = true;
            ++pos_;
            for (;;) {
                const std::size_t q = d_.find('"', pos_);
                if (q == std::string_view::npos)
                    throw CsvSyntaxError(f.line, f.column, "кавычка поля не закрыта до конца файла");
                for (std::size_t i = pos_; i < q; ++i)
                    if (d_[i] == '\n') newLine(i + 1);
                f.text.append(d_.substr(pos_, q - pos_));
                pos_ = q + 1;
                if (pos_ < d_.size() && d_[pos_] == '"') {
                    f.text.push_back('"');
                    ++pos_;
                    continue;
                }
                break;
            }
            if (pos_ < d_.size() && d_[pos_] != ',' && !atLineEnd())
                fail(pos_, "после закрывающей кавычки ожидалась запятая или конец строки");
            return f;
        }
        const std::size_t start = pos_;
        while (pos_ < d_.size()) {
            const char c = d_[pos_];
            if (c == ',' || c == '\n') break;
            if (c == '\r') {
                if (atLineEnd()) break;
                fail(pos_, "одиночный символ CR вне кавычек");
            }
            if (c == '"') fail(pos_, "кавычка внутри поля без кавычек (такое поле надо взять в кавычки)");
            ++pos_;
        }
        f.text.assign(d_.substr(start, pos_ - start));
        return f;
    }

    std::string_view d_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
};

}  // namespace

std::vector<CsvRecord> parseCsv(std::string_view data) { return Parser(data).run(); }

void appendCsvField(std::string& out, std::string_view text, bool quoted) {
    if (!quoted) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace fbase
