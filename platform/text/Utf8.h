#pragma once
// Text from the layers below Qt: the schema's names, the catalogue's cells and messages are
// UTF-8 in plain C++ strings. Header only, on Qt Core alone, so every layer may take it.

#include <QString>
#include <string_view>

namespace strings {

// A null pointer gives a null QString, as a name that is not there.
inline QString utf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
inline QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace strings
