#include "Text.h"

namespace jet {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char* putUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Walks the code units of stored text, either form, calling f(unit) for each.
template <typename F>
void forEachUnit(ByteSpan s, F&& f) {
    if (s.size() >= 2 && s[0] == 0xFF && s[1] == 0xFE) {
        bool compressed = true;
        std::size_t i = 2;
        while (i < s.size()) {
            if (s[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                f(static_cast<char16_t>(s[i]));
                ++i;
            } else if (i + 1 < s.size()) {
                f(static_cast<char16_t>(s[i] | (s[i + 1] << 8)));
                i += 2;
            } else {
                break;
            }
        }
        return;
    }
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        f(static_cast<char16_t>(s[i] | (s[i + 1] << 8)));
}

// Turns a stream of UTF-16 units into code points, pairing surrogates.
class Utf16Decoder {
public:
    template <typename Sink>
    void push(char16_t u, Sink&& sink) {
        if (high_) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                sink(0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) + (u - 0xDC00));
                high_ = 0;
                return;
            }
            sink(kReplacement);
            high_ = 0;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            high_ = u;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            sink(kReplacement);
        } else {
            sink(u);
        }
    }
    template <typename Sink>
    void finish(Sink&& sink) {
        if (high_)
            sink(kReplacement);
        high_ = 0;
    }

private:
    char16_t high_ = 0;
};

}  // namespace

std::string decodeText(ByteSpan stored) {
    // Decoded where there is room for the longest it can be, then copied at its exact size:
    // a text kept is never held with room to spare.
    thread_local std::string room;
    decodeTextInto(stored, room);
    return room;
}

void decodeTextInto(ByteSpan stored, std::string& out) {
    // Pure ASCII compressed text is the common case: one byte, one char.
    if (stored.size() >= 2 && stored[0] == 0xFF && stored[1] == 0xFE) {
        bool simple = true;
        for (std::size_t i = 2; i < stored.size() && simple; ++i)
            simple = stored[i] != 0 && stored[i] < 0x80;
        if (simple) {
            out.assign(reinterpret_cast<const char*>(stored.data()) + 2, stored.size() - 2);
            return;
        }
    }
    // One pass into room for the longest it can be: a stored byte gives at most three bytes
    // (a one-byte character two, a two-byte unit three, a pair of them four).
    out.resize(stored.size() * 3);
    char* const begin = out.data();
    char* p = begin;
    Utf16Decoder d;
    auto put = [&](char32_t c) { p = putUtf8(p, c); };
    forEachUnit(stored, [&](char16_t u) { d.push(u, put); });
    d.finish(put);
    out.resize(std::size_t(p - begin));
}

std::u16string utf8ToUtf16(std::string_view in) {
    std::u16string out;
    out.reserve(in.size());
    const auto bad = [] { throw Error("Текст не в кодировке UTF-8"); };
    for (std::size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        char32_t c = 0;
        std::size_t n = 0;
        if (b < 0x80) {
            c = b;
            n = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            n = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            n = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            n = 4;
        } else {
            bad();
        }
        if (i + n > in.size())
            bad();
        for (std::size_t k = 1; k < n; ++k) {
            const auto cb = static_cast<unsigned char>(in[i + k]);
            if ((cb & 0xC0) != 0x80)
                bad();
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 2 && c < 0x80) || (n == 3 && c < 0x800) || (n == 4 && c < 0x10000) || c > 0x10FFFF ||
            (c >= 0xD800 && c <= 0xDFFF))
            bad();
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += n;
    }
    return out;
}

std::vector<std::uint8_t> utf16Bytes(std::u16string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 2);
    for (char16_t u : text)
        appendU16(out, u);
    return out;
}

std::u16string foldedName(std::string_view utf8) {
    std::u16string u = utf8ToUtf16(utf8);
    for (auto& c : u) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0x0410 && c <= 0x042F))
            c = static_cast<char16_t>(c + 32);
        else if (c == 0x0401)
            c = 0x0451;  // Ё
    }
    return u;
}

namespace {

// Plain text starting with U+FEFF begins with FF FE and would read as the
// compressed form, so it is stored as compressed text that is one wide run.
std::vector<std::uint8_t> plainText(std::u16string_view text) {
    if (text.empty() || text[0] != 0xFEFF)
        return utf16Bytes(text);
    for (char16_t u : text)
        if ((u & 0xFF) == 0)
            throw Error("текст, который начинается со знака U+FEFF, нельзя сохранить со знаками вида U+xx00");
    std::vector<std::uint8_t> out{0xFF, 0xFE, 0x00};
    const auto units = utf16Bytes(text);
    out.insert(out.end(), units.begin(), units.end());
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodeText(std::u16string_view text, bool allowCompression) {
    // A unit fits the one-byte run when its high byte is zero. A unit whose low
    // byte is zero would read as a mode switch, so such text stays plain.
    const auto narrow = [](char16_t u) { return u != 0 && u < 0x100; };
    bool compressible = allowCompression && !text.empty();
    for (char16_t u : text)
        if ((u & 0xFF) == 0)
            compressible = false;
    if (!compressible)
        return plainText(text);

    std::vector<std::uint8_t> out{0xFF, 0xFE};
    out.reserve(text.size() + 8);
    bool compressed = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        const bool runNarrow = narrow(text[i]);
        while (j < text.size() && narrow(text[j]) == runNarrow)
            ++j;
        const std::size_t run = j - i;
        // A short narrow run between wide ones costs less kept wide than the two switches.
        const bool atEnd = j == text.size();
        const bool takeNarrow = runNarrow && (compressed || (atEnd ? run > 1 : run > 2));
        if (takeNarrow != compressed) {
            out.push_back(0);
            compressed = takeNarrow;
        }
        for (std::size_t k = i; k < j; ++k) {
            if (compressed) {
                out.push_back(static_cast<std::uint8_t>(text[k]));
            } else {
                appendU16(out, text[k]);
            }
        }
        i = j;
    }
    if (out.size() >= text.size() * 2)
        return plainText(text);
    return out;
}

}  // namespace jet
