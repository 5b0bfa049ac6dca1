#include "Format.h"

#include <cmath>
#include <cstdio>

namespace jet {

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
    // Jet counts the whole days from 1899-12-30 and the fraction forward from
    // midnight even before that day: -1.25 is 1899-12-29 06:00.
    if (!std::isfinite(v.days) || std::fabs(v.days) > 3.0e6)
        return "invalid";
    long long days = static_cast<long long>(std::trunc(v.days));
    long long secs = std::llround(std::fabs(v.days - static_cast<double>(days)) * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        days += 1;
    }
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    long long z = days - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", y, m, d, secs / 3600, secs / 60 % 60,
                  secs % 60);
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
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((v.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < v.size(); i += 3) {
        const std::uint32_t n = (static_cast<std::uint32_t>(v[i]) << 16) |
                                (i + 1 < v.size() ? static_cast<std::uint32_t>(v[i + 1]) << 8 : 0) |
                                (i + 2 < v.size() ? v[i + 2] : 0);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < v.size() ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < v.size() ? kAlphabet[n & 63] : '=');
    }
    return out;
}

}  // namespace jet
