#pragma once
// Jet 4 text: UTF-16LE, or the compressed form (FF FE, then runs of one-byte
// characters and of two-byte characters, a 0x00 byte switching between them).
// In memory text is UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Bytes.h"

namespace jet {

// Stored text (either form) to UTF-8. Unpaired surrogates become U+FFFD.
std::string decodeText(ByteSpan stored);
// The same into `out`, whose buffer a reader reuses from row to row.
void decodeTextInto(ByteSpan stored, std::string& out);

// UTF-8 to UTF-16 code units. Throws Error on malformed UTF-8.
std::u16string utf8ToUtf16(std::string_view utf8);

// The stored form of `text`: compressed where that is allowed and shorter,
// plain UTF-16LE otherwise. Text starting with U+FEFF is always in the compressed
// form, as its plain form would read as that; with a character U+xx00 it has no
// form at all and throws Error.
std::vector<std::uint8_t> encodeText(std::u16string_view text, bool allowCompression);
// Plain UTF-16LE.
std::vector<std::uint8_t> utf16Bytes(std::u16string_view text);

// A name as Access compares names: without regard to case (Latin and Cyrillic letters).
std::u16string foldedName(std::string_view utf8);

}  // namespace jet
