#include "TextMatch.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace db {

QString matchForm(QString text, MatchRule rule) {
    QString folded = std::move(text).toCaseFolded();
    if (rule.yoAsYe)
        folded.replace(QChar(u'ё'), QChar(u'е'));  // Ё has folded to ё already
    return folded;
}

namespace {

// The case fold of each character below U+0800 that folds to one character, 0 for the others.
struct FoldTable {
    char16_t to[0x800];
    FoldTable() {
        for (char16_t c = 0; c < 0x800; ++c) {
            const QString folded = QString(QChar(c)).toCaseFolded();
            to[c] = folded.size() == 1 ? folded[0].unicode() : 0;
        }
    }
};

}  // namespace

void appendMatchFormOfUtf8(QString& out, std::string_view text, MatchRule rule) {
    static const FoldTable table;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    const qsizetype old = out.size();
    // No more characters than bytes; within a reserved capacity this does not reallocate.
    out.resize(old + qsizetype(size));
    char16_t* o = reinterpret_cast<char16_t*>(out.data()) + old;
    size_t i = 0, k = 0;
    while (i < size) {
        char16_t c;
        if (s[i] < 0x80) {
            c = s[i];
            i += 1;
        } else if (s[i] >= 0xC2 && s[i] < 0xE0 && i + 1 < size && (s[i + 1] & 0xC0) == 0x80) {
            c = char16_t(((s[i] & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else {
            break;  // a longer sequence or a broken one
        }
        char16_t folded = table.to[c];
        if (folded == 0 && c != 0)
            break;  // folds to more than one character
        if (rule.yoAsYe && folded == u'ё')
            folded = u'е';
        o[k++] = folded;
    }
    if (i < size) {
        // The whole text the way QString takes it.
        out.truncate(old);
        out += matchForm(QString::fromUtf8(text.data(), qsizetype(size)), rule);
        return;
    }
    out.truncate(old + qsizetype(k));
}

QString matchFormOfUtf8(std::string_view text, MatchRule rule) {
    QString out;
    appendMatchFormOfUtf8(out, text, rule);
    return out;
}

qsizetype findText(QStringView haystack, QStringView needle, qsizetype from) {
    const qsizetype n = needle.size(), size = haystack.size();
    if (from < 0 || from > size || n > size - from)
        return -1;
    if (n <= 1)
        return n == 0 ? from : haystack.indexOf(needle[0], from);
    const char16_t* h = haystack.utf16();
    const char16_t* w = needle.utf16();
    const size_t rest = size_t(n - 2) * sizeof(char16_t);
    qsizetype i = from;
#if defined(__SSE2__)
    // Eight places at a time: those whose first and last characters both fit are compared whole.
    const __m128i first = _mm_set1_epi16(short(w[0])), last = _mm_set1_epi16(short(w[n - 1]));
    for (; i + n - 1 + 8 <= size; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + n - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, last))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            const qsizetype at = i + bit / 2;
            if (std::memcmp(h + at + 1, w + 1, rest) == 0)
                return at;
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i + n <= size; ++i)
        if (h[i] == w[0] && h[i + n - 1] == w[n - 1] && std::memcmp(h + i + 1, w + 1, rest) == 0)
            return i;
    return -1;
}

}  // namespace db
