#pragma once
// The database definition page (page 0): format, encoding key, database
// password and creation date. 128 bytes from 0x18 are masked with a fixed RC4
// stream; the password is masked again with the creation date.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Bytes.h"

namespace jet {

inline constexpr std::size_t kPageSize = 4096;

struct Header {
    std::uint32_t encodingKey = 0;  // 0: pages are stored plain
    std::u16string password;        // empty: the file has none
    double created = 0;             // days since 1899-12-30
};

// Checks the format and unmasks the header. Throws UnsupportedFormat for Jet 3,
// ACE and anything that is not a Jet 4 file.
Header decodeHeader(ByteSpan page0);

// True when the file may be opened with `given`: it has no password, or the same one.
bool passwordAccepts(const Header& header, std::string_view given);

// The page as the writer stores it, masks applied.
std::array<std::uint8_t, kPageSize> encodeHeader(const Header& header);

// The date-derived mask of the password field: the creation date's whole days, four bytes repeated.
std::array<std::uint8_t, 4> passwordMask(double created);

}  // namespace jet
