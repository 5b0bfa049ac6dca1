#pragma once
// Little-endian access to page bytes. Every read is checked against the span it
// reads from: a short or hostile file ends in Corrupt, never in a stray read.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "Error.h"

namespace jet {

using ByteSpan = std::span<const std::uint8_t>;

// The file is damaged or not what it claims to be. The message says what was
// wrong; the caller adds which file or table.
class Corrupt : public Error {
public:
    using Error::Error;
};

[[noreturn]] void throwCorrupt(const std::string& why);

inline void need(ByteSpan s, std::size_t offset, std::size_t size) {
    if (offset > s.size() || size > s.size() - offset)
        throwCorrupt("данные выходят за границу страницы");
}

inline std::uint8_t getU8(ByteSpan s, std::size_t off) {
    need(s, off, 1);
    return s[off];
}

inline std::uint16_t getU16(ByteSpan s, std::size_t off) {
    need(s, off, 2);
    return static_cast<std::uint16_t>(s[off] | (s[off + 1] << 8));
}

inline std::uint32_t getU24(ByteSpan s, std::size_t off) {
    need(s, off, 3);
    return static_cast<std::uint32_t>(s[off]) | (static_cast<std::uint32_t>(s[off + 1]) << 8) |
           (static_cast<std::uint32_t>(s[off + 2]) << 16);
}

inline std::uint32_t getU32(ByteSpan s, std::size_t off) {
    need(s, off, 4);
    return static_cast<std::uint32_t>(s[off]) | (static_cast<std::uint32_t>(s[off + 1]) << 8) |
           (static_cast<std::uint32_t>(s[off + 2]) << 16) | (static_cast<std::uint32_t>(s[off + 3]) << 24);
}

inline std::uint64_t getU64(ByteSpan s, std::size_t off) {
    need(s, off, 8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | s[off + static_cast<std::size_t>(i)];
    return v;
}

inline ByteSpan sub(ByteSpan s, std::size_t off, std::size_t size) {
    need(s, off, size);
    return s.subspan(off, size);
}

// Writing side: the writer builds pages in buffers it sized itself, so these
// only assert the layout arithmetic.
inline void putU8(std::uint8_t* p, std::uint8_t v) { p[0] = v; }
inline void putU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putU24(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void putU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void putU64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Appending to a growing byte vector.
inline void appendU8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }
inline void appendU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void appendU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void appendBytes(std::vector<std::uint8_t>& out, ByteSpan s) { out.insert(out.end(), s.begin(), s.end()); }

}  // namespace jet
