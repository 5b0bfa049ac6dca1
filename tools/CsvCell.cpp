#include "CsvCell.h"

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

[[noreturn]] void badValue(std::string_view text, const char* expected) {
    throw CellError("«" + std::string(text) + "» — не " + expected);
}

}  // namespace

// ---- date-time ----

std::optional<jet::DateTime> parseDateTime(std::string_view text) {
    text = trimmed(text);
    jet::CivilTime t;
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
    return jet::fromCivil(t);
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

std::optional<jet::Bytes> fromBase64(std::string_view text) { return jet::fromBase64(trimmed(text)); }

namespace {

void appendPadded(std::string& out, int value, int width) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    for (int n = static_cast<int>(end - buf); n < width; ++n)
        out.push_back('0');
    out.append(buf, end);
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
        std::string operator()(float v) const { return jet::formatSingle(v); }
        std::string operator()(double v) const { return jet::formatDouble(v); }
        std::string operator()(jet::Currency v) const { return formatCurrency(v); }
        std::string operator()(jet::DateTime v) const {
            const auto t = jet::toCivil(v);
            if (!t)
                return jet::formatDouble(v.days);  // no date: fbase-build will refuse it, visibly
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

}  // namespace fbase
