#include "Csv.h"

#include "Utf8.h"

namespace fbase {

std::string_view stripBom(std::string_view data) {
    if (data.substr(0, 3) == "\xEF\xBB\xBF")
        data.remove_prefix(3);
    return data;
}

bool CsvReader::next(CsvRecord& record) {
    while (pos_ < d_.size() && atLineEnd())
        skipLineEnd();  // empty lines
    if (pos_ >= d_.size())
        return false;
    record.line = line_;
    std::size_t count = 0;
    for (;;) {
        if (count == record.fields.size())
            record.fields.emplace_back();
        field(record.fields[count++]);
        if (pos_ >= d_.size())
            break;
        if (d_[pos_] == ',') {
            ++pos_;
            continue;
        }
        skipLineEnd();
        break;
    }
    record.fields.resize(count);
    return true;
}

bool CsvReader::atLineEnd() const {
    return d_[pos_] == '\n' || (d_[pos_] == '\r' && pos_ + 1 < d_.size() && d_[pos_ + 1] == '\n');
}

void CsvReader::skipLineEnd() {
    pos_ += d_[pos_] == '\r' ? 2 : 1;
    ++line_;
    lineStart_ = pos_;
}

void CsvReader::fail(std::size_t at, const std::string& why) const {
    // Positions count characters, as an editor shows them.
    throw CsvSyntaxError(line_, codePointsBefore(d_.substr(lineStart_), at - lineStart_) + 1, why);
}

void CsvReader::field(CsvField& f) {
    f.text.clear();
    f.line = line_;
    if (pos_ < d_.size() && d_[pos_] == '"') {
        f.quoted = true;
        const std::size_t startLine = line_, startAt = pos_;
        const std::size_t startLineStart = lineStart_;
        ++pos_;
        for (;;) {
            const std::size_t q = d_.find('"', pos_);
            if (q == std::string_view::npos) {
                line_ = startLine;
                lineStart_ = startLineStart;
                fail(startAt, "кавычка поля не закрыта до конца файла");
            }
            for (std::size_t i = pos_; i < q; ++i)
                if (d_[i] == '\n') {
                    ++line_;
                    lineStart_ = i + 1;
                }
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
        return;
    }
    f.quoted = false;
    const std::size_t start = pos_;
    while (pos_ < d_.size()) {
        const char c = d_[pos_];
        if (c == ',' || c == '\n')
            break;
        if (c == '\r') {
            if (atLineEnd())
                break;
            fail(pos_,
                 "одиночный символ CR вне кавычек: строки файла кончаются CRLF или LF, а не CR (так сохраняют старые "
                 "редакторы Mac)");
        }
        if (c == '"')
            fail(pos_, "кавычка внутри поля без кавычек (такое поле надо взять в кавычки)");
        ++pos_;
    }
    f.text.assign(d_.substr(start, pos_ - start));
}

std::vector<CsvRecord> parseCsv(std::string_view data) {
    std::vector<CsvRecord> records;
    CsvReader reader(data);
    CsvRecord record;
    while (reader.next(record))
        records.push_back(record);
    return records;
}

void appendCsvField(std::string& out, std::string_view text, bool quoted) {
    if (!quoted) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (char c : text) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace fbase
