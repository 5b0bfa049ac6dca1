#pragma once
// Just enough JSON for the expected dumps beside the fixtures. Numbers keep
// their text so whole numbers and doubles compare exactly.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace jsontest {

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    std::string text;  // number as written, or the string
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    const Json& operator[](const std::string& key) const {
        auto it = fields.find(key);
        if (it == fields.end())
            throw std::runtime_error("no key " + key);
        return it->second;
    }
};

class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}
    Json parse() {
        Json v = value();
        space();
        if (i_ != s_.size())
            fail();
        return v;
    }

private:
    [[noreturn]] void fail() { throw std::runtime_error("bad JSON at " + std::to_string(i_)); }
    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    bool take(const char* word) {
        const std::string w(word);
        if (s_.compare(i_, w.size(), w) != 0)
            return false;
        i_ += w.size();
        return true;
    }
    static void putUtf8(std::string& out, unsigned c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    unsigned hex4() {
        if (i_ + 4 > s_.size())
            fail();
        const unsigned v = static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16));
        i_ += 4;
        return v;
    }
    std::string string() {
        if (s_[i_] != '"')
            fail();
        ++i_;
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size())
                fail();
            c = s_[i_++];
            switch (c) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    unsigned u = hex4();
                    if (u >= 0xD800 && u <= 0xDBFF && take("\\u"))
                        u = 0x10000 + ((u - 0xD800) << 10) + (hex4() - 0xDC00);
                    putUtf8(out, u);
                    break;
                }
                default:
                    out += c;
            }
        }
        if (i_ >= s_.size())
            fail();
        ++i_;
        return out;
    }
    Json value() {
        space();
        if (i_ >= s_.size())
            fail();
        Json v;
        const char c = s_[i_];
        if (c == '{') {
            v.kind = Json::Kind::Object;
            ++i_;
            space();
            if (s_[i_] == '}')
                return ++i_, v;
            for (;;) {
                space();
                std::string key = string();
                space();
                if (s_[i_++] != ':')
                    fail();
                v.fields[key] = value();
                space();
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (s_[i_++] != '}')
                    fail();
                return v;
            }
        }
        if (c == '[') {
            v.kind = Json::Kind::Array;
            ++i_;
            space();
            if (s_[i_] == ']')
                return ++i_, v;
            for (;;) {
                v.items.push_back(value());
                space();
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (s_[i_++] != ']')
                    fail();
                return v;
            }
        }
        if (c == '"') {
            v.kind = Json::Kind::String;
            v.text = string();
            return v;
        }
        if (take("null"))
            return v;
        if (take("true")) {
            v.kind = Json::Kind::Bool;
            v.boolean = true;
            return v;
        }
        if (take("false")) {
            v.kind = Json::Kind::Bool;
            return v;
        }
        v.kind = Json::Kind::Number;
        const std::size_t start = i_;
        while (i_ < s_.size() && std::string("+-.eE0123456789").find(s_[i_]) != std::string::npos)
            ++i_;
        if (i_ == start)
            fail();
        v.text = s_.substr(start, i_ - start);
        return v;
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

inline Json parse(const std::string& text) { return Parser(text).parse(); }

}  // namespace jsontest
