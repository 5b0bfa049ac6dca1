#pragma once
// UTF-8 checks the CSV reader needs: Jet text limits count UTF-16 code units.

#include <cstddef>
#include <optional>
#include <string_view>

namespace fbase {

// Offset of the first byte that is not well-formed UTF-8, or nullopt.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

// Length in UTF-16 code units of valid UTF-8 text (astral characters count two).
std::size_t utf16Length(std::string_view text);

// Characters (code points) in text[0, offset), for 1-based positions in messages.
std::size_t codePointsBefore(std::string_view text, std::size_t offset);

}  // namespace fbase
