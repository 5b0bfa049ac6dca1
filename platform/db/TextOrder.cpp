#include "TextOrder.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <string_view>

#include "DistinctTexts.h"
#include "platform/work/Work.h"

namespace db {

namespace {

// Below this many texts a piece costs more to hand to a thread than to key at home.
constexpr size_t textsPerPart = 4096;
constexpr unsigned mostParts = 16;

size_t partsFor(size_t texts, int asked) {
    if (asked > 0)
        return std::clamp<size_t>(size_t(asked), 1, std::max<size_t>(texts, 1));
    return std::clamp<size_t>(texts / textsPerPart, 1, std::min(work::cores(), mostParts));
}

// Output positions [size * cut / cuts, size * (cut + 1) / cuts) of the stable merge of `a` and
// `b` into `out`: the cuts of one merge can run at once.
template <class Less>
void mergeCut(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, std::vector<std::uint32_t>& out,
              size_t cut, size_t cuts, Less less) {
    // How many of the first `k` outputs come from `a`: ties go to `a`, as std::merge does.
    auto fromA = [&](size_t k) {
        size_t lo = k > b.size() ? k - b.size() : 0, hi = std::min(k, a.size());
        while (lo < hi) {
            const size_t i = (lo + hi) / 2;  // take a[0..i] and b[0..k-i-1]?
            if (less(b[k - i - 1], a[i]))
                hi = i;
            else
                lo = i + 1;
        }
        return lo;
    };
    const size_t size = out.size();
    const size_t first = size * cut / cuts, last = size * (cut + 1) / cuts;
    const size_t i0 = fromA(first), i1 = fromA(last);
    std::merge(a.begin() + qsizetype(i0), a.begin() + qsizetype(i1), b.begin() + qsizetype(first - i0),
               b.begin() + qsizetype(last - i1), out.begin() + qsizetype(first), less);
}

struct Ranked {
    std::vector<std::uint32_t> rank;  // a position of the rows ranked
    std::uint32_t count = 0;
};

// The ranks of the texts of `rows`, position by position.
Ranked rank(const ColumnValues& column, const std::vector<int>& rows, const QLocale& locale, int parts) {
    // A text is keyed once however many rows hold it: kinds and names repeat across a catalogue.
    std::vector<std::uint32_t> which(rows.size());
    DistinctTexts distinct(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        which[i] = distinct.add(column.text(rows[i]));
    const std::vector<std::string_view>& texts = distinct.texts();
    const size_t n = texts.size();
    const size_t count = partsFor(n, parts);
    // Text i has its key in keys[part][i - begin(part)]; a sort key is made once a text and
    // compared many times.
    auto begin = [&](size_t part) { return n * part / count; };
    std::vector<std::vector<QCollatorSortKey>> keys(count);
    std::vector<std::vector<std::uint32_t>> sorted(count);
    work::pieces(count, [&](size_t part) {
        // A collator of its own: one is not to be shared between threads.
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const size_t from = begin(part), to = begin(part + 1);
        auto& own = keys[part];
        own.reserve(to - from);
        for (size_t i = from; i < to; ++i)
            own.push_back(collator.sortKey(QString::fromUtf8(texts[i].data(), qsizetype(texts[i].size()))));
        auto& order = sorted[part];
        order.resize(to - from);
        std::iota(order.begin(), order.end(), std::uint32_t(from));
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return own[a - from].compare(own[b - from]) < 0; });
    });

    std::vector<const QCollatorSortKey*> key(n);
    for (size_t part = 0; part < count; ++part)
        for (size_t i = begin(part); i < begin(part + 1); ++i)
            key[i] = &keys[part][i - begin(part)];
    auto less = [&](std::uint32_t a, std::uint32_t b) { return key[a]->compare(*key[b]) < 0; };
    // Pairs of neighbouring pieces merged, until one is left; each merge is cut where its
    // output is, so the last ones do not fall to one thread.
    while (sorted.size() > 1) {
        const size_t pairs = sorted.size() / 2;
        const size_t cuts = std::max<size_t>(1, count / pairs);
        std::vector<std::vector<std::uint32_t>> merged(pairs);
        for (size_t pair = 0; pair < pairs; ++pair)
            merged[pair].resize(sorted[2 * pair].size() + sorted[2 * pair + 1].size());
        work::pieces(pairs * cuts, [&](size_t piece) {
            const size_t pair = piece / cuts, cut = piece % cuts;
            mergeCut(sorted[2 * pair], sorted[2 * pair + 1], merged[pair], cut, cuts, less);
        });
        if (sorted.size() % 2)
            merged.push_back(std::move(sorted.back()));
        sorted.swap(merged);
    }
    const std::vector<std::uint32_t>& order = sorted[0];
    // Where a text collates apart from the one before it, looked at in pieces; then counted up.
    std::vector<std::uint8_t> apart(n, 0);
    work::pieces(count, [&](size_t part) {
        for (size_t i = std::max<size_t>(begin(part), 1); i < begin(part + 1); ++i)
            apart[i] = key[order[i]]->compare(*key[order[i - 1]]) != 0;
    });
    // The keys go in the pieces that made them.
    work::pieces(count, [&](size_t part) { std::vector<QCollatorSortKey>().swap(keys[part]); });
    std::vector<std::uint32_t> rankOf(n);
    std::uint32_t r = 0;
    for (size_t i = 0; i < n; ++i) {
        r += apart[i];
        rankOf[order[i]] = r;
    }
    Ranked out;
    out.count = n ? r + 1 : 0;
    out.rank.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        out.rank[i] = rankOf[which[i]];
    return out;
}

// A counting sort: stable, and linear in the rows and the ranks.
template <class RankAt>
void sortByRank(std::vector<int>::iterator first, std::vector<int>::iterator last, std::uint32_t count, RankAt rankAt) {
    const size_t n = size_t(last - first);
    std::vector<std::uint32_t> next(size_t(count) + 1, 0);
    for (size_t i = 0; i < n; ++i)
        ++next[rankAt(i) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<int> out(n);
    for (size_t i = 0; i < n; ++i)
        out[next[rankAt(i)]++] = first[qsizetype(i)];
    std::copy(out.begin(), out.end(), first);
}

}  // namespace

TextRanks rankTexts(const ColumnValues& column, const QLocale& locale, int parts) {
    std::vector<int> rows;
    rows.reserve(size_t(column.size()));
    for (int r = 0; r < column.size(); ++r)
        if (!column.isNull(r))
            rows.push_back(r);
    Ranked ranked = rank(column, rows, locale, parts);
    TextRanks out;
    out.locale = locale;
    out.count = ranked.count;
    out.rank.assign(size_t(column.size()), 0);
    for (size_t i = 0; i < rows.size(); ++i)
        out.rank[size_t(rows[i])] = ranked.rank[i];
    return out;
}

void orderByRank(const TextRanks& ranks, std::vector<int>::iterator first, std::vector<int>::iterator last) {
    sortByRank(first, last, ranks.count, [&](size_t i) { return ranks.rank[size_t(first[qsizetype(i)])]; });
}

void orderText(const ColumnValues& column, std::vector<int>::iterator first, std::vector<int>::iterator last,
               const QLocale& locale, int parts) {
    const Ranked ranked = rank(column, std::vector<int>(first, last), locale, parts);
    sortByRank(first, last, ranked.count, [&](size_t i) { return ranked.rank[i]; });
}

}  // namespace db
