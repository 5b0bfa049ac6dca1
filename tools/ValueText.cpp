#include "ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Utf8.h"

namespace fbase {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Jet counts days from 1899-12-30.
constexpr std::int64_t kEpochShift = 25569;  // 1899-12-30 .. 1970-01-01

std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// Exactly `width` digits at text[at].
bool fixedDigits(std::string_view text, std::size_t at, std::size_t width, int& out) {
    if (at + width > text.size())
        return false;
    out = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (!isDigit(text[i]))
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

void appendPadded(std::string& out, int value, int width) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    for (int n = static_cast<int>(end - buf); n < width; ++n)
        out.push_back('0');
    out.append(buf, end);
}

// 96-bit magnitude of a Numeric, little-endian words.
using Words = std::array<std::uint32_t, 3>;

bool mulAdd(Words& w, std::uint32_t mul, std::uint32_t add) {
    std::uint64_t carry = add;
    for (auto& word : w) {
        const std::uint64_t v = static_cast<std::uint64_t>(word) * mul + carry;
        word = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    return carry == 0;
}

template <typename Int>
std::optional<Int> parseWhole(std::string_view s) {
    Int v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void badValue(std::string_view text, const char* expected) {
    throw CellError("«" + std::string(text) + "» — не " + expected);
}

}  // namespace

// ---- date-time ----

jet::DateTime fromCivil(const CivilTime& t) {
    const double day = static_cast<double>(
        daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) + kEpochShift);
    const double frac = (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0;
    // Before the epoch the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
    return {day >= 0 ? day + frac : day - frac};
}

std::optional<CivilTime> toCivil(jet::DateTime value) {
    const double v = value.days;
    // Years 0 to 9999; anything else is no date Access could have stored.
    if (!std::isfinite(v) || v < -693959.0 || v >= 2958466.0)
        return std::nullopt;
    const double whole = std::trunc(v);
    std::int64_t day = static_cast<std::int64_t>(whole);
    std::int64_t secs = std::llround(std::fabs(v - whole) * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        ++day;
    }
    CivilTime t;
    civilFromDays(day - kEpochShift, t.year, t.month, t.day);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

std::optional<jet::DateTime> parseDateTime(std::string_view text) {
    text = trimmed(text);
    CivilTime t;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !fixedDigits(text, 0, 4, t.year) ||
        !fixedDigits(text, 5, 2, t.month) || !fixedDigits(text, 8, 2, t.day))
        return std::nullopt;
    if (t.year < 100 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month))
        return std::nullopt;
    if (text.size() > 10) {
        if (text[10] != ' ' || (text.size() != 16 && text.size() != 19) || text[13] != ':' ||
            !fixedDigits(text, 11, 2, t.hour) || !fixedDigits(text, 14, 2, t.minute))
            return std::nullopt;
        if (text.size() == 19 && (text[16] != ':' || !fixedDigits(text, 17, 2, t.second)))
            return std::nullopt;
        if (t.hour > 23 || t.minute > 59 || t.second > 59)
            return std::nullopt;
    }
    return fromCivil(t);
}

// ---- currency ----

std::optional<jet::Currency> parseCurrency(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    int decimals = -1;  // -1: before the point
    bool anyDigit = false;
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;  // |INT64_MIN|
    for (char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!isDigit(c) || decimals == 4)
            return std::nullopt;
        const auto digit = static_cast<unsigned>(c - '0');
        if (magnitude > (kLimit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
        anyDigit = true;
        if (decimals >= 0)
            ++decimals;
    }
    if (!anyDigit)
        return std::nullopt;
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
        if (magnitude > kLimit / 10)
            return std::nullopt;
        magnitude *= 10;
    }
    if (magnitude > kLimit - (negative ? 0 : 1))
        return std::nullopt;
    const auto scaled = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return jet::Currency{scaled};
}

// ---- numeric ----

std::optional<jet::Numeric> parseNumeric(std::string_view text, std::uint8_t precision, std::uint8_t scale) {
    text = trimmed(text);
    jet::Numeric n;
    n.precision = precision;
    n.scale = scale;
    if (!text.empty() && text.front() == '-') {
        n.negative = true;
        text.remove_prefix(1);
    }
    int decimals = -1;
    int significant = 0;
    bool anyDigit = false;
    for (char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!isDigit(c) || (decimals >= 0 && decimals == scale))
            return std::nullopt;
        if (!mulAdd(n.magnitude, 10, static_cast<std::uint32_t>(c - '0')))
            return std::nullopt;
        anyDigit = true;
        if (significant > 0 || c != '0')
            ++significant;
        if (decimals >= 0)
            ++decimals;
    }
    if (!anyDigit)
        return std::nullopt;
    for (int d = decimals < 0 ? 0 : decimals; d < scale; ++d) {
        if (!mulAdd(n.magnitude, 10, 0))
            return std::nullopt;
        if (significant > 0)
            ++significant;
    }
    if (precision > 0 && significant > precision)
        return std::nullopt;
    return n;
}

// ---- replication id ----

// The first three groups are stored little-endian.
static constexpr int kGuidOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

std::optional<jet::Guid> parseGuid(std::string_view text) {
    text = trimmed(text);
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36)
        return std::nullopt;
    jet::Guid g;
    std::size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            if (text[at] != '-')
                return std::nullopt;
            ++at;
        }
        const int hi = hexValue(text[at]), lo = hexValue(text[at + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        g.bytes[static_cast<std::size_t>(kGuidOrder[i])] = static_cast<std::uint8_t>(hi * 16 + lo);
        at += 2;
    }
    return g;
}

// ---- binary ----

std::optional<jet::Bytes> fromBase64(std::string_view text) {
    text = trimmed(text);
    if (text.size() % 4 != 0)
        return std::nullopt;
    jet::Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int d;
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                d = 0;
                ++pad;
            } else {
                if (pad > 0)
                    return std::nullopt;
                const char* p = std::char_traits<char>::find(kBase64, 64, c);
                if (!p)
                    return std::nullopt;
                d = static_cast<int>(p - kBase64);
            }
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2)
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1)
            out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// ---- numbers ----

std::string formatDouble(double value) {
    if (value == 0)
        return "0";  // also -0, as JSON readers print it
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

namespace {

std::string formatFloat(float value) {
    if (value == 0)
        return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

template <typename F>
F parseReal(std::string_view text, const char* expected) {
    const std::string_view s = trimmed(text);
    F v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        badValue(text, expected);
    return v;
}

std::int64_t parseInteger(std::string_view text, std::int64_t min, std::int64_t max, const char* expected) {
    const auto v = parseWhole<std::int64_t>(trimmed(text));
    if (!v)
        badValue(text, expected);
    if (*v < min || *v > max)
        throw CellError("число " + std::to_string(*v) + " вне допустимых пределов (" + std::to_string(min) + " … " +
                        std::to_string(max) + ")");
    return *v;
}

}  // namespace

// ---- cells ----

jet::Value parseCell(const jet::Column& column, std::string_view text, bool quoted) {
    using jet::ColumnType;
    if (text.empty() && !quoted)
        return std::monostate{};
    switch (column.type) {
        case ColumnType::Text:
        case ColumnType::Memo: {
            const std::size_t limit = column.type == ColumnType::Text ? column.size / 2u : 0;
            if (limit > 0) {
                const std::size_t length = utf16Length(text);
                if (length > limit)
                    throw CellError("текст длиннее " + std::to_string(limit) + " знаков (" + std::to_string(length) +
                                    ")");
            }
            return std::string(text);
        }
        case ColumnType::Binary:
        case ColumnType::Ole: {
            auto bytes = fromBase64(text);
            if (!bytes)
                badValue(text, "двоичные данные в base64");
            if (column.type == ColumnType::Binary && column.size > 0 && bytes->size() > column.size)
                throw CellError("двоичное значение длиннее " + std::to_string(column.size) + " байт");
            return std::move(*bytes);
        }
        default:
            break;
    }
    if (text.empty())
        throw CellError(
            "пустой текст в кавычках не подходит столбцу этого типа; для пустого значения оставьте поле "
            "пустым без кавычек");
    switch (column.type) {
        case ColumnType::Boolean: {
            const std::string_view s = trimmed(text);
            if (s == "1" || s == "true" || s == "TRUE" || s == "True")
                return true;
            if (s == "0" || s == "false" || s == "FALSE" || s == "False")
                return false;
            badValue(text, "логическое значение (true или false)");
        }
        case ColumnType::Byte:
            return parseInteger(text, 0, 255, "целое число");
        case ColumnType::Integer:
            return parseInteger(text, -32768, 32767, "целое число");
        case ColumnType::Long:
            return parseInteger(text, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max(), "целое число");
        case ColumnType::Single:
            return parseReal<float>(text, "число (дробная часть — через точку)");
        case ColumnType::Double:
            return parseReal<double>(text, "число (дробная часть — через точку)");
        case ColumnType::Currency:
            if (auto v = parseCurrency(text))
                return *v;
            badValue(text, "денежная сумма (число с точкой и не больше четырёх знаков после неё, например 1500.50)");
        case ColumnType::DateTime:
            if (auto v = parseDateTime(text))
                return *v;
            badValue(text, "дата (ГГГГ-ММ-ДД или ГГГГ-ММ-ДД ЧЧ:ММ[:СС])");
        case ColumnType::RepId:
            if (auto v = parseGuid(text))
                return *v;
            badValue(text, "код репликации ({XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX})");
        case ColumnType::Numeric:
            if (auto v = parseNumeric(text, column.precision, column.scale))
                return *v;
            badValue(text, ("десятичное число с точностью " + std::to_string(column.precision) + " и " +
                            std::to_string(column.scale) + " знаками после точки")
                               .c_str());
        default:
            throw CellError("столбцы этого типа fbase-build не заполняет");
    }
}

std::string csvCell(const jet::Value& value, bool& quoted) {
    quoted = false;
    struct Visitor {
        bool& quoted;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return formatFloat(v); }
        std::string operator()(double v) const { return formatDouble(v); }
        std::string operator()(jet::Currency v) const { return formatCurrency(v); }
        std::string operator()(jet::DateTime v) const {
            const auto t = toCivil(v);
            if (!t)
                return formatDouble(v.days);  // no date: fbase-build will refuse it, visibly
            std::string out;
            appendPadded(out, t->year, 4);
            out.push_back('-');
            appendPadded(out, t->month, 2);
            out.push_back('-');
            appendPadded(out, t->day, 2);
            if (t->hour || t->minute || t->second) {
                out.push_back(' ');
                appendPadded(out, t->hour, 2);
                out.push_back(':');
                appendPadded(out, t->minute, 2);
                out.push_back(':');
                appendPadded(out, t->second, 2);
            }
            return out;
        }
        std::string operator()(const std::string& v) const {
            quoted = true;
            return v;
        }
        std::string operator()(const jet::Bytes& v) const {
            quoted = true;  // so that no bytes reads back as no bytes, not null
            return toBase64(v);
        }
        std::string operator()(const jet::Guid& v) const { return formatGuid(v); }
        std::string operator()(const jet::Numeric& v) const { return formatNumeric(v); }
    };
    return std::visit(Visitor{quoted}, value);
}

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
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
        void operator()(double v) const { out += std::isfinite(v) ? formatDouble(v) : "null"; }
        void operator()(jet::Currency v) const { appendJsonString(out, formatCurrency(v)); }
        void operator()(jet::DateTime v) const {
            if (!toCivil(v))
                out += "null";
            else
                appendJsonString(out, jet::formatDateTime(v));
        }
        void operator()(const std::string& v) const { appendJsonString(out, v); }
        void operator()(const jet::Bytes& v) const { appendJsonString(out, toBase64(v)); }
        void operator()(const jet::Guid& v) const { appendJsonString(out, formatGuid(v)); }
        void operator()(const jet::Numeric& v) const { appendJsonString(out, formatNumeric(v)); }
    };
    std::visit(Visitor{out}, value);
}

}  // namespace fbase
