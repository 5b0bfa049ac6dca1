#include "HeaderPage.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "Rc4.h"
#include "Text.h"

namespace jet {
namespace {

constexpr std::size_t kMaskStart = 0x18;
constexpr std::size_t kMaskSize = 128;
constexpr std::size_t kVersionOffset = 0x14;
constexpr std::size_t kEngineOffset = 0x04;
constexpr std::size_t kCodePageOffset = 0x3C;
constexpr std::size_t kKeyOffset = 0x3E;
constexpr std::size_t kPasswordOffset = 0x42;
constexpr std::size_t kPasswordBytes = 40;
constexpr std::size_t kSortOrderOffset = 0x6E;
constexpr std::size_t kCreatedOffset = 0x72;
constexpr std::array<std::uint8_t, 4> kMaskKey{0xC7, 0xDA, 0x39, 0x6B};

bool hasText(ByteSpan s, std::size_t off, std::string_view text) {
    return s.size() >= off + text.size() && std::memcmp(s.data() + off, text.data(), text.size()) == 0;
}

void applyHeaderMask(std::uint8_t* page) { rc4Apply(kMaskKey, std::span<std::uint8_t>(page + kMaskStart, kMaskSize)); }

}  // namespace

std::array<std::uint8_t, 4> passwordMask(double created) {
    // Whole days as a 32-bit integer; a date outside that range leaves no usable mask.
    std::int32_t days = 0;
    if (std::isfinite(created) && created > -2147483648.0 && created < 2147483648.0)
        days = static_cast<std::int32_t>(created);
    const auto u = static_cast<std::uint32_t>(days);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}

Header decodeHeader(ByteSpan raw) {
    if (raw.size() < kPageSize || raw[0] != 0x00)
        throw UnsupportedFormat("это не файл базы данных Access");
    if (hasText(raw, kEngineOffset, "Standard ACE DB"))
        throw UnsupportedFormat("формат ACE (Access 2007 и новее, accdb) не поддерживается, нужен Jet 4 (Access 2000)");
    if (hasText(raw, kEngineOffset, "MSISAM Database"))
        throw UnsupportedFormat("формат MSISAM (Microsoft Money) не поддерживается, нужен Jet 4 (Access 2000)");
    if (!hasText(raw, kEngineOffset, std::string_view("Standard Jet DB\0", 16)))
        throw UnsupportedFormat("это не файл базы данных Access");
    switch (raw[kVersionOffset]) {
        case 0x00:
            throw UnsupportedFormat("формат Jet 3 (Access 97) не поддерживается, нужен Jet 4 (Access 2000)");
        case 0x01:
            break;
        default:
            throw UnsupportedFormat("формат ACE (Access 2007 и новее) не поддерживается, нужен Jet 4 (Access 2000)");
    }

    std::array<std::uint8_t, kPageSize> page{};
    std::memcpy(page.data(), raw.data(), kPageSize);
    applyHeaderMask(page.data());
    const ByteSpan p(page);

    Header h;
    h.encodingKey = getU32(p, kKeyOffset);
    h.created = std::bit_cast<double>(getU64(p, kCreatedOffset));
    const auto mask = passwordMask(h.created);
    for (std::size_t i = 0; i + 1 < kPasswordBytes; i += 2) {
        const auto lo = static_cast<std::uint8_t>(p[kPasswordOffset + i] ^ mask[i % 4]);
        const auto hi = static_cast<std::uint8_t>(p[kPasswordOffset + i + 1] ^ mask[(i + 1) % 4]);
        const auto unit = static_cast<char16_t>(lo | (hi << 8));
        if (unit == 0)
            break;
        h.password.push_back(unit);
    }
    return h;
}

bool passwordAccepts(const Header& header, std::string_view given) {
    if (header.password.empty())
        return true;
    std::u16string g;
    try {
        g = utf8ToUtf16(given);
    } catch (const Error&) {
        return false;
    }
    // Compare without an early exit, so the time does not hint at the length of a matching prefix.
    unsigned diff = static_cast<unsigned>(g.size() ^ header.password.size());
    for (std::size_t i = 0; i < header.password.size(); ++i)
        diff |= static_cast<unsigned>(header.password[i] ^ (i < g.size() ? g[i] : 0));
    return diff == 0;
}

std::array<std::uint8_t, kPageSize> encodeHeader(const Header& h) {
    if (h.password.size() > kPasswordBytes / 2)
        throw Error("Пароль базы данных длиннее 20 знаков");
    std::array<std::uint8_t, kPageSize> page{};
    std::uint8_t* p = page.data();
    putU32(p, 0x00000100);
    std::memcpy(p + kEngineOffset, "Standard Jet DB", 15);
    p[kVersionOffset] = 0x01;
    // Fields Access writes into every Jet 4 header; their meaning is not documented.
    static constexpr std::uint8_t kPreamble[] = {0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00,
                                                 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                                 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
    std::memcpy(p + kMaskStart, kPreamble, sizeof kPreamble);
    putU16(p + kCodePageOffset, 1252);
    putU32(p + kKeyOffset, h.encodingKey);
    const auto mask = passwordMask(h.created);
    for (std::size_t i = 0; i < kPasswordBytes; ++i) {
        const std::size_t unit = i / 2;
        const char16_t c = unit < h.password.size() ? h.password[unit] : 0;
        const auto b = static_cast<std::uint8_t>(i % 2 == 0 ? c & 0xFF : c >> 8);
        p[kPasswordOffset + i] = static_cast<std::uint8_t>(b ^ mask[i % 4]);
    }
    putU32(p + kSortOrderOffset, 0x0409);  // General sort order
    putU64(p + kCreatedOffset, std::bit_cast<std::uint64_t>(h.created));
    putU32(p + 0x98, 0x0654);
    std::memcpy(p + 0x9C, "4.0", 3);
    putU16(p + 0xE00, 0x0110);
    putU16(p + 0xE02, 0x0123);
    for (std::size_t off = 0xE04; off < kPageSize; off += 2)
        putU16(p + off, 0x0100);
    applyHeaderMask(p);
    return page;
}

}  // namespace jet
