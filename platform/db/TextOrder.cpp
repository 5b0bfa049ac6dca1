#include "TextOrder.h"

#include <QCollator>
#include <algorithm>
#include <exception>
#include <numeric>
#include <thread>

namespace db {

namespace {

// Below this many rows a piece costs more to hand to a thread than to sort at home.
constexpr size_t rowsPerPart = 16384;
constexpr unsigned mostParts = 4;

size_t partsFor(size_t rows, int asked) {
    if (asked > 0)
        return std::clamp<size_t>(size_t(asked), 1, std::max<size_t>(rows, 1));
    const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), mostParts));
    return std::clamp<size_t>(rows / rowsPerPart, 1, cores);
}

}  // namespace

void orderText(const ColumnValues& column, std::vector<int>::iterator first, std::vector<int>::iterator last,
               const QLocale& locale, int parts) {
    const size_t n = size_t(last - first);
    const size_t count = partsFor(n, parts);
    const std::vector<int> rows(first, last);
    // Position i of the run has its key in keys[part][i - begin(part)]; a sort key is made once
    // a row and compared many times. Positions tie-break equal keys, which keeps the order stable.
    auto begin = [&](size_t part) { return n * part / count; };
    std::vector<std::vector<QCollatorSortKey>> keys(count);
    std::vector<std::vector<int>> sorted(count);
    std::vector<std::exception_ptr> failures(count);
    auto work = [&](size_t part) {
        try {
            // A collator of its own: one is not to be shared between threads.
            QCollator collator(locale);
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            const size_t from = begin(part), to = begin(part + 1);
            auto& own = keys[part];
            own.reserve(to - from);
            for (size_t i = from; i < to; ++i) {
                const std::string_view text = column.text(rows[i]);
                own.push_back(collator.sortKey(QString::fromUtf8(text.data(), qsizetype(text.size()))));
            }
            auto& order = sorted[part];
            order.resize(to - from);
            std::iota(order.begin(), order.end(), int(from));
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                const int c = own[size_t(a) - from].compare(own[size_t(b) - from]);
                return c < 0 || (c == 0 && a < b);
            });
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (size_t part = 1; part < count; ++part)
            helpers.emplace_back(work, part);
        work(0);
    }
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);

    std::vector<const QCollatorSortKey*> key(n);
    for (size_t part = 0; part < count; ++part)
        for (size_t i = begin(part); i < begin(part + 1); ++i)
            key[i] = &keys[part][i - begin(part)];
    auto less = [&](int a, int b) {
        const int c = key[size_t(a)]->compare(*key[size_t(b)]);
        return c < 0 || (c == 0 && a < b);
    };
    // Pairs of neighbouring pieces merged until one is left.
    while (sorted.size() > 1) {
        std::vector<std::vector<int>> merged;
        for (size_t i = 0; i + 1 < sorted.size(); i += 2) {
            std::vector<int> both(sorted[i].size() + sorted[i + 1].size());
            std::merge(sorted[i].begin(), sorted[i].end(), sorted[i + 1].begin(), sorted[i + 1].end(), both.begin(),
                       less);
            merged.push_back(std::move(both));
        }
        if (sorted.size() % 2)
            merged.push_back(std::move(sorted.back()));
        sorted.swap(merged);
    }
    for (size_t i = 0; i < n; ++i)
        *(first + qsizetype(i)) = rows[size_t(sorted[0][i])];
}

}  // namespace db
