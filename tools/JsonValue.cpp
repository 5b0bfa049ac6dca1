#include "JsonValue.h"

#include <charconv>
#include <cmath>

#include "platform/jet/Calendar.h"
#include "platform/jet/Format.h"

namespace fbase {

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    // Runs that need no escape, as most text is, go in whole.
    auto plain = [](unsigned char c) { return c >= 0x20 && c != '"' && c != '\\'; };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = i;
        while (run < text.size() && plain(static_cast<unsigned char>(text[run])))
            ++run;
        out.append(text.data() + i, run - i);
        if (run == text.size())
            break;
        i = run + 1;
        const auto c = static_cast<unsigned char>(text[run]);
        const char ch = text[run];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

void appendJsonValue(std::string& out, const jet::Value& value) {
    struct Visitor {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(bool v) const { out += v ? "true" : "false"; }
        void operator()(std::int64_t v) const {
            char buf[24];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
            out.append(buf, end);
        }
        // Singles widened to double, as JavaScript readers report them.
        void operator()(float v) const { (*this)(static_cast<double>(v)); }
        void operator()(double v) const { out += std::isfinite(v) ? jet::formatDouble(v) : "null"; }
        void operator()(jet::Currency v) const { appendJsonString(out, jet::formatCurrency(v)); }
        void operator()(jet::DateTime v) const {
            if (!jet::toCivil(v))
                out += "null";
            else
                appendJsonString(out, jet::formatDateTime(v));
        }
        void operator()(const std::string& v) const { appendJsonString(out, v); }
        void operator()(const jet::Bytes& v) const { appendJsonString(out, jet::base64(v)); }
        void operator()(const jet::Guid& v) const { appendJsonString(out, jet::formatGuid(v)); }
        void operator()(const jet::Numeric& v) const { appendJsonString(out, jet::formatNumeric(v)); }
    };
    std::visit(Visitor{out}, value);
}

}  // namespace fbase
