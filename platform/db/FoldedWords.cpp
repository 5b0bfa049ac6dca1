#include "FoldedWords.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "DistinctTexts.h"
#include "MatchPieces.h"
#include "platform/work/Work.h"

namespace db {

namespace {

// A word's look (a load and a mark) costs a few characters' in a flat pass: a piece has a
// quarter as many as a flat one.
constexpr size_t codesPerPiece = size_t(1) << 20;

// The distinct words of some forms, numbered as first seen, each followed by a separator in
// one buffer: open addressing, as DistinctTexts.
class WordTable {
public:
    WordTable() : slots_(1024), start_{0} {}

    std::uint32_t add(QStringView word) {
        const std::uint32_t hash =
            textHash(std::string_view(reinterpret_cast<const char*>(word.data()), size_t(word.size()) * 2));
        return slots_.find(
            hash, std::uint32_t(size()), [&](std::uint32_t n) { return same(this->word(n), word); },
            [&] {
                text_.append(word);
                text_.append(QChar(FoldedText::separator));
                start_.push_back(std::uint32_t(text_.size()));
            });
    }
    size_t size() const { return start_.size() - 1; }
    size_t chars() const { return size_t(text_.size()); }
    QStringView word(std::uint32_t w) const {
        return QStringView(text_).mid(start_[w], start_[size_t(w) + 1] - start_[w] - 1);
    }
    void moveInto(FoldedText& f) {
        text_.squeeze();
        start_.shrink_to_fit();
        f.words = std::move(text_);
        f.wordStart = std::move(start_);
    }

private:
    // Units alike: what a word is matched by, without QStringView's call a comparison.
    static bool same(QStringView a, QStringView b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0;
    }
    NumberedSlots slots_;
    QString text_;
    std::vector<std::uint32_t> start_;  // one more entry than words
};

// A share of the texts coded by its own words, numbered apart from the other shares'.
struct Piece {
    WordTable words;
    std::vector<std::uint32_t> code;
    std::vector<std::uint32_t> ends;  // form i's code ends at code[ends[i]]
    size_t chars = 0;
};

size_t codedBytes(size_t wordChars, size_t words, size_t codes, size_t forms) {
    return 2 * wordChars + 4 * (words + codes + forms) + 8 * forms;
}

std::uint64_t wordBit(std::uint32_t w) { return std::uint64_t(1) << (w % 64); }
size_t flatBytes(size_t chars, size_t forms) { return 2 * chars + sizeof(qsizetype) * forms; }

}  // namespace

bool foldWords(const std::vector<std::string_view>& texts, MatchRule rule, size_t pieces, bool always, FoldedText& f) {
    const size_t n = texts.size();
    const size_t count = std::max<size_t>(pieces, 1);
    auto begin = [&](size_t p) { return n * p / count; };
    std::vector<Piece> part(count);
    std::atomic<bool> givenUp{false};
    work::pieces(count, [&](size_t p) {
        Piece& piece = part[p];
        const size_t first = begin(p), last = begin(p + 1);
        size_t bytes = 0;
        for (size_t i = first; i < last; ++i)
            bytes += texts[i].size();
        piece.ends.reserve(last - first);
        piece.code.reserve(bytes / 8 + (last - first));
        // Looks on the way: soon, whether the code alone pays (it grows as the texts do), and a
        // little way in, whether the words too leave it under the flat text. Where not, the
        // rest is left, and the other pieces leave theirs.
        const size_t soon = first + 2048, later = first + std::max<size_t>((last - first) / 8, 8192);
        QString form;
        for (size_t i = first; i < last; ++i) {
            if (!always && i >= soon && (i == soon || i == later || i % 8192 == 0)) {
                const size_t forms = i - first;
                const size_t flat = flatBytes(piece.chars, forms);
                if (givenUp.load(std::memory_order_relaxed) || 2 * codedBytes(0, 0, piece.code.size(), forms) >= flat ||
                    (i >= later &&
                     codedBytes(piece.words.chars(), piece.words.size(), piece.code.size(), forms) >= flat)) {
                    givenUp.store(true, std::memory_order_relaxed);
                    return;
                }
            }
            form.clear();
            appendMatchFormOfUtf8(form, texts[i], rule);
            piece.chars += size_t(form.size()) + 1;
            const auto* c = reinterpret_cast<const char16_t*>(form.constData());
            const qsizetype m = form.size();
            for (qsizetype k = 0; k < m;) {
                const qsizetype from = k;
                while (k < m && !isWordSpace(c[k]))
                    ++k;
                while (k < m && isWordSpace(c[k]))
                    ++k;
                piece.code.push_back(piece.words.add(QStringView(c + from, k - from)));
            }
            piece.ends.push_back(std::uint32_t(piece.code.size()));
        }
    });
    if (givenUp.load())
        return false;
    // The first piece's words keep their numbers; the others' are looked up among them.
    WordTable& all = part[0].words;
    std::vector<std::vector<std::uint32_t>> renumber(count);
    for (size_t p = 1; p < count; ++p) {
        WordTable& words = part[p].words;
        renumber[p].resize(words.size());
        for (size_t w = 0; w < words.size(); ++w)
            renumber[p][w] = all.add(words.word(std::uint32_t(w)));
        words = WordTable();
    }
    size_t codes = 0, chars = 0;
    std::vector<size_t> offset(count);
    for (size_t p = 0; p < count; ++p) {
        offset[p] = codes;
        codes += part[p].code.size();
        chars += part[p].chars;
    }
    if (codes >= UINT32_MAX || all.chars() >= UINT32_MAX)
        return false;
    if (!always && 2 * codedBytes(all.chars(), all.size(), codes, n) >= flatBytes(chars, n))
        return false;
    f.text.clear();
    f.start.clear();
    if (count == 1) {
        f.code = std::move(part[0].code);
        f.code.shrink_to_fit();
    } else {
        f.code.resize(codes);
        work::pieces(count, [&](size_t p) {
            std::vector<std::uint32_t>& code = part[p].code;
            if (p == 0)
                std::copy(code.begin(), code.end(), f.code.begin() + qsizetype(offset[p]));
            else
                std::transform(code.begin(), code.end(), f.code.begin() + qsizetype(offset[p]),
                               [&](std::uint32_t w) { return renumber[p][w]; });
            code = {};
        });
    }
    f.codeStart.clear();
    f.codeStart.reserve(n + 1);
    f.codeStart.push_back(0);
    for (size_t p = 0; p < count; ++p)
        for (const std::uint32_t end : part[p].ends)
            f.codeStart.push_back(std::uint32_t(offset[p] + end));
    f.wordBits.assign(n, 0);
    work::pieces(count, [&](size_t p) {
        for (size_t v = begin(p); v < begin(p + 1); ++v)
            for (std::uint32_t k = f.codeStart[v]; k < f.codeStart[v + 1]; ++k)
                f.wordBits[v] |= wordBit(f.code[k]);
    });
    all.moveInto(f);
    f.chars = chars;
    return true;
}

namespace {

// The words holding `needle`, one that cannot reach past a word: one pass over the words'
// buffer, in pieces where it is long.
std::vector<char> wordsHolding(const FoldedText& c, const QString& needle) {
    const size_t words = size_t(c.wordCount());
    std::vector<char> marked(words, 0);
    const size_t size = size_t(c.words.size());
    const size_t count = words ? piecesFor(size, charsPerPiece) : 1;
    auto firstWord = [&](size_t p) {
        if (p == 0 || words == 0)
            return size_t(0);
        if (p >= count)
            return words;
        const auto cut = std::uint32_t(size * p / count);
        return size_t(std::lower_bound(c.wordStart.begin(), c.wordStart.end() - 1, cut) - c.wordStart.begin());
    };
    auto look = [&](size_t p) {
        const size_t first = firstWord(p), last = firstWord(p + 1);
        if (first >= last)
            return;
        // The needle holds no separator, so a match stays inside one word.
        const QStringView all = QStringView(c.words).first(c.wordStart[last]);
        qsizetype pos = c.wordStart[first];
        auto at = c.wordStart.begin() + qsizetype(first);
        while (true) {
            const qsizetype found = findText(all, needle, pos);
            if (found < 0)
                break;
            at = std::upper_bound(at, c.wordStart.begin() + qsizetype(last), std::uint32_t(found)) - 1;
            const size_t w = size_t(at - c.wordStart.begin());
            marked[w] = 1;
            pos = c.wordStart[w + 1];
        }
    };
    if (count > 1)
        work::pieces(count, look);
    else
        look(0);
    return marked;
}

}  // namespace

std::vector<int> matchingWordRows(const FoldedText& c, const QString& needle, const std::vector<int>* candidates) {
    const size_t forms = size_t(c.forms());
    const size_t meanCodes = forms ? c.code.size() / forms : 0, meanChars = forms ? c.chars / forms : 0;
    // Without a space before a non-space (or a separator) a needle cannot reach from one word
    // into the next: a form holds it exactly where one of its words does.
    bool spans = needle.contains(QChar(FoldedText::separator));
    for (qsizetype i = 0; i + 1 < needle.size() && !spans; ++i)
        spans = isWordSpace(needle[i].unicode()) && !isWordSpace(needle[i + 1].unicode());
    const bool fewRows = candidates && candidates->size() < forms;
    // A few rows are looked at by their text sooner than every word is.
    const bool byWords =
        !needle.isEmpty() && !spans && !(fewRows && candidates->size() * meanChars < size_t(c.words.size()));
    std::vector<char> marked;
    // A form with none of the bits of the marked words holds none of them; one with a bit that
    // only marked words have holds one.
    std::uint64_t markedBits = 0, exactBits = 0;
    if (byWords) {
        marked = wordsHolding(c, needle);
        std::uint64_t unmarkedBits = 0;
        for (size_t w = 0; w < marked.size(); ++w)
            (marked[w] ? markedBits : unmarkedBits) |= wordBit(std::uint32_t(w));
        if (markedBits == 0)
            return {};
        exactBits = markedBits & ~unmarkedBits;
    }
    // A form's text is put back together in each piece's buffer only for a needle that may span words.
    auto holds = [&](std::uint32_t v, QString& buffer) {
        if (needle.isEmpty())
            return true;
        const std::uint32_t* k = c.code.data() + c.codeStart[v];
        const std::uint32_t* end = c.code.data() + c.codeStart[size_t(v) + 1];
        if (byWords) {
            const std::uint64_t bits = c.wordBits[v] & markedBits;
            // Tested so that a form its bits tell takes no branch that goes either way.
            if ((bits & ~exactBits) == 0 || (bits & exactBits) != 0)
                return bits != 0;
            // Without a branch a word: where the match lies in a form is not to be foreseen.
            char any = 0;
            for (; k != end; ++k)
                any |= marked[*k];
            return any != 0;
        }
        buffer.clear();
        for (; k != end; ++k)
            buffer += c.word(*k);
        return findText(buffer, needle) >= 0;
    };
    // A form whose bits tell is one look; the others a look a word.
    const size_t perForm = byWords ? (markedBits == exactBits ? 2 : meanCodes + 1) : meanChars + 1;
    const size_t perPiece = byWords ? codesPerPiece : charsPerPiece;
    if (fewRows) {
        // Each candidate's form is looked at once.
        std::vector<signed char> known(byWords ? 0 : forms, -1);
        const size_t n = candidates->size();
        return gathered(n, piecesFor(n * perForm, perPiece), [&](size_t b, size_t e, std::vector<int>& o) {
            QString buffer;
            // Every row written, the next one over it unless this one is kept: no branch to foresee.
            o.resize(e - b);
            size_t kept = 0;
            for (size_t i = b; i < e; ++i) {
                const int r = (*candidates)[i];
                const std::uint32_t v = c.value[size_t(r)];
                if (v == FoldedText::null)
                    continue;
                bool hit;
                if (byWords) {
                    hit = holds(v, buffer);
                } else {
                    // Pieces may look at the same form at once: they find the same.
                    std::atomic_ref<signed char> k(known[v]);
                    signed char seen = k.load(std::memory_order_relaxed);
                    if (seen < 0) {
                        seen = holds(v, buffer) ? 1 : 0;
                        k.store(seen, std::memory_order_relaxed);
                    }
                    hit = seen;
                }
                o[kept] = r;
                kept += hit;
            }
            o.resize(kept);
        });
    }
    // Every form once, cut where the code is, each piece a run of whole forms.
    std::vector<char> hit(forms, 0);
    const size_t count = forms ? piecesFor(forms * perForm, perPiece) : 1;
    auto firstForm = [&](size_t p) {
        if (p == 0 || forms == 0)
            return size_t(0);
        if (p >= count)
            return forms;
        const auto cut = std::uint32_t(c.code.size() * p / count);
        return size_t(std::lower_bound(c.codeStart.begin(), c.codeStart.end() - 1, cut) - c.codeStart.begin());
    };
    auto look = [&](size_t p) {
        QString buffer;
        for (size_t v = firstForm(p), last = firstForm(p + 1); v < last; ++v)
            hit[v] = holds(std::uint32_t(v), buffer);
    };
    if (count > 1)
        work::pieces(count, look);
    else
        look(0);
    auto matches = [&](int r) {
        const std::uint32_t v = c.value[size_t(r)];
        return v != FoldedText::null && hit[v];
    };
    std::vector<int> out(candidates ? candidates->size() : size_t(c.rows()));
    size_t kept = 0;
    if (candidates) {
        for (int r : *candidates) {
            out[kept] = r;
            kept += matches(r);
        }
    } else {
        for (int r = 0; r < c.rows(); ++r) {
            out[kept] = r;
            kept += matches(r);
        }
    }
    out.resize(kept);
    return out;
}

}  // namespace db
