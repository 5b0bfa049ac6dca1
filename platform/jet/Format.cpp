#include "Format.h"

#include <charconv>
#include <cstdio>

#include "Calendar.h"

namespace jet {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

template <typename F>
std::string shortest(F v) {
    if (v == 0)
        return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

}  // namespace

std::string formatCurrency(Currency v) {
    const bool negative = v.scaled < 0;
    // Magnitude in unsigned arithmetic, so INT64_MIN has one too.
    const std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(v.scaled) : static_cast<std::uint64_t>(v.scaled);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", negative ? "-" : "", static_cast<unsigned long long>(m / 10000),
                  static_cast<unsigned long long>(m % 10000));
    return buf;
}

std::string formatDateTime(DateTime v) {
    const auto t = toCivil(v);
    if (!t)
        return "invalid";
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t->year, t->month, t->day, t->hour, t->minute,
                  t->second);
    return buf;
}

std::string formatGuid(const Guid& g) {
    const auto& b = g.bytes;
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3], b[2],
                  b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return buf;
}

std::string formatNumeric(const Numeric& v) {
    // 96-bit magnitude to decimal by repeated division.
    std::uint32_t w[3] = {v.magnitude[2], v.magnitude[1], v.magnitude[0]};  // most significant first
    std::string digits;
    while (w[0] || w[1] || w[2]) {
        std::uint64_t rem = 0;
        for (auto& word : w) {
            const std::uint64_t cur = (rem << 32) | word;
            word = static_cast<std::uint32_t>(cur / 10);
            rem = cur % 10;
        }
        digits.insert(digits.begin(), static_cast<char>('0' + rem));
    }
    if (digits.size() <= v.scale)
        digits.insert(0, v.scale + 1 - digits.size(), '0');
    if (v.scale > 0)
        digits.insert(digits.end() - v.scale, '.');
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (v.negative && !zero ? "-" : "") + digits;
}

std::string base64(const Bytes& v) {
    std::string out;
    out.reserve((v.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < v.size(); i += 3) {
        const std::uint32_t n = (static_cast<std::uint32_t>(v[i]) << 16) |
                                (i + 1 < v.size() ? static_cast<std::uint32_t>(v[i + 1]) << 8 : 0) |
                                (i + 2 < v.size() ? v[i + 2] : 0);
        out.push_back(kBase64[(n >> 18) & 63]);
        out.push_back(kBase64[(n >> 12) & 63]);
        out.push_back(i + 1 < v.size() ? kBase64[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < v.size() ? kBase64[n & 63] : '=');
    }
    return out;
}

std::optional<Bytes> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    Bytes out;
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

std::string formatDouble(double v) { return shortest(v); }
std::string formatSingle(float v) { return shortest(v); }

}  // namespace jet
