#pragma once
// RC4, the stream cipher of the Jet 4 header mask and of encoded pages.

#include <cstdint>
#include <span>

namespace jet {

// XORs `data` in place with the RC4 stream of `key` (symmetric: the same call encodes and decodes).
void rc4Apply(std::span<const std::uint8_t> key, std::span<std::uint8_t> data);

// Encoded databases: each page but the header is RC4'd with the key from the
// header XOR the page number.
void rc4Page(std::uint32_t databaseKey, std::uint32_t pageNumber, std::span<std::uint8_t> page);

}  // namespace jet
