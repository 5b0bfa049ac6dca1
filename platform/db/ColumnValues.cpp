#include "ColumnValues.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "Error.h"
#include "platform/work/Work.h"

namespace db {

ColumnValues::Store ColumnValues::storeFor(jet::ColumnType type) {
    using T = jet::ColumnType;
    switch (type) {
        case T::Text:
        case T::Memo:
            return Store::Text;
        case T::Boolean:
        case T::Byte:
        case T::Integer:
        case T::Long:
        case T::Currency:
            return Store::Integer;
        case T::Single:
        case T::Double:
        case T::DateTime:
            return Store::Real;
        default:
            return Store::Values;
    }
}

// Whole numbers start in 32 bits and widen at the first that needs more.
ColumnValues::ColumnValues(jet::ColumnType type)
    : type_(type), store_(storeFor(type)), narrowed_(store_ == Store::Integer) {}

void ColumnValues::reserve(size_t rows) {
    null_.reserve(rows);
    switch (store_) {
        case Store::Text:
            end_.reserve(rows);
            break;
        case Store::Integer:
            if (narrowed_)
                narrow_.reserve(rows);
            else
                integers_.reserve(rows);
            break;
        case Store::Real:
            reals_.reserve(rows);
            break;
        case Store::Values:
            values_.reserve(rows);
            break;
    }
}

void ColumnValues::append(jet::Value&& value) {
    using T = jet::ColumnType;
    const bool null = jet::isNull(value);
    bool kept = true;
    switch (store_) {
        case Store::Text:
            if (compact_)
                expandEnds();
            if (null) {
                end_.push_back(end_.empty() ? 0 : end_.back());
            } else if (const auto* s = std::get_if<std::string>(&value)) {
                if (s->size() > std::numeric_limits<std::uint32_t>::max() - textSize())
                    throw Error(QCoreApplication::translate(
                                    "db::Error", "Текст одного столбца таблицы не помещается в память программы.")
                                    .toStdString());
                appendText(*s);
            } else {
                kept = false;
            }
            break;
        case Store::Integer: {
            std::int64_t x = 0;
            if (null)
                x = 0;
            else if (const auto* b = std::get_if<bool>(&value); b && type_ == T::Boolean)
                x = *b ? 1 : 0;
            else if (const auto* c = std::get_if<jet::Currency>(&value); c && type_ == T::Currency)
                x = c->scaled;
            else if (const auto* i = std::get_if<std::int64_t>(&value);
                     i && type_ != T::Boolean && type_ != T::Currency)
                x = *i;
            else
                kept = false;
            if (!kept)
                break;
            if (narrowed_ &&
                (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max()))
                widen();
            if (narrowed_)
                narrow_.push_back(std::int32_t(x));
            else
                integers_.push_back(x);
            break;
        }
        case Store::Real:
            if (null)
                reals_.push_back(0);
            else if (const auto* f = std::get_if<float>(&value); f && type_ == T::Single)
                reals_.push_back(*f);
            else if (const auto* d = std::get_if<double>(&value); d && type_ == T::Double)
                reals_.push_back(*d);
            else if (const auto* t = std::get_if<jet::DateTime>(&value); t && type_ == T::DateTime)
                reals_.push_back(t->days);
            else
                kept = false;
            break;
        case Store::Values:
            values_.push_back(std::move(value));
            break;
    }
    if (!kept) {
        toValues();
        values_.push_back(std::move(value));
    }
    null_.push_back(null);
}

void ColumnValues::append(ColumnValues&& next) {
    if (store_ != next.store_) {
        if (store_ != Store::Values)
            toValues();
        if (next.store_ != Store::Values)
            next.toValues();
    }
    null_.insert(null_.end(), next.null_.begin(), next.null_.end());
    switch (store_) {
        case Store::Text: {
            expandEnds();
            next.expandEnds();
            const size_t base = textSize();
            if (next.textSize() > std::numeric_limits<std::uint32_t>::max() - base)
                throw Error("Текст одного столбца таблицы не помещается в память программы.");
            end_.reserve(end_.size() + next.end_.size());
            for (const std::uint32_t end : next.end_)
                end_.push_back(std::uint32_t(base + end));
            // Its text follows in its own pieces, moved rather than copied; shrink() joins them.
            if (!next.text_.empty())
                pieces_.push_back(std::move(next.text_));
            for (std::string& piece : next.pieces_)
                pieces_.push_back(std::move(piece));
            break;
        }
        case Store::Integer:
            if (narrowed_ && next.narrowed_) {
                narrow_.insert(narrow_.end(), next.narrow_.begin(), next.narrow_.end());
                break;
            }
            widen();
            next.widen();
            integers_.insert(integers_.end(), next.integers_.begin(), next.integers_.end());
            break;
        case Store::Real:
            reals_.insert(reals_.end(), next.reals_.begin(), next.reals_.end());
            break;
        case Store::Values:
            values_.insert(values_.end(), std::make_move_iterator(next.values_.begin()),
                           std::make_move_iterator(next.values_.end()));
            break;
    }
    next = ColumnValues(type_);
}

size_t ColumnValues::textSize() const {
    if (compact_)
        return shortEnd_.empty() ? 0 : blockStart_.back() + shortEnd_.back();
    return end_.empty() ? 0 : end_.back();
}

void ColumnValues::compactEnds() {
    if (compact_ || end_.empty())
        return;
    const size_t rows = end_.size();
    std::vector<std::uint32_t> starts;
    starts.reserve((rows >> blockShift) + 1);
    for (size_t b = 0; b < rows; b += blockRows) {
        const std::uint32_t start = b ? end_[b - 1] : 0;
        if (end_[std::min(rows, b + blockRows) - 1] - start > 0xFFFF)
            return;  // long texts: their ends stay whole
        starts.push_back(start);
    }
    shortEnd_.resize(rows);
    for (size_t r = 0; r < rows; ++r)
        shortEnd_[r] = std::uint16_t(end_[r] - starts[r >> blockShift]);
    blockStart_ = std::move(starts);
    std::vector<std::uint32_t>().swap(end_);
    compact_ = true;
}

void ColumnValues::expandEnds() {
    if (!compact_)
        return;
    end_.resize(shortEnd_.size());
    for (size_t r = 0; r < end_.size(); ++r)
        end_[r] = blockStart_[r >> blockShift] + shortEnd_[r];
    std::vector<std::uint32_t>().swap(blockStart_);
    std::vector<std::uint16_t>().swap(shortEnd_);
    compact_ = false;
}

void ColumnValues::appendText(std::string_view s) {
    constexpr size_t kPiece = size_t(1) << 20;
    if (pieces_.empty() || pieces_.back().capacity() - pieces_.back().size() < s.size()) {
        pieces_.emplace_back();
        pieces_.back().reserve(std::max(kPiece, s.size()));
    }
    pieces_.back() += s;
    end_.push_back(std::uint32_t(textSize() + s.size()));
}

void ColumnValues::joinPieces() {
    if (pieces_.empty())
        return;
    std::string all;
    all.reserve(textSize());
    all += text_;
    std::string().swap(text_);
    // Each piece goes as soon as it is copied: the text is held about once, not twice.
    for (std::string& piece : pieces_) {
        all += piece;
        std::string().swap(piece);
    }
    pieces_.clear();
    pieces_.shrink_to_fit();
    text_ = std::move(all);
}

void ColumnValues::shrink() {
    null_.shrink_to_fit();
    joinPieces();
    text_.shrink_to_fit();
    end_.shrink_to_fit();
    if (store_ == Store::Text)
        compactEnds();
    integers_.shrink_to_fit();
    narrow_.shrink_to_fit();
    if (store_ == Store::Integer && !narrowed_ && std::all_of(integers_.begin(), integers_.end(), [](std::int64_t x) {
            return x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max();
        })) {
        narrow_.assign(integers_.begin(), integers_.end());
        std::vector<std::int64_t>().swap(integers_);
        narrowed_ = true;
    }
    reals_.shrink_to_fit();
    values_.shrink_to_fit();
}

void ColumnValues::toValues() {
    std::vector<jet::Value> values;
    values.reserve(null_.capacity());
    for (int r = 0; r < size(); ++r)
        values.push_back(value(r));
    store_ = Store::Values;
    values_.swap(values);
    std::string().swap(text_);
    std::vector<std::string>().swap(pieces_);
    std::vector<std::uint32_t>().swap(end_);
    std::vector<std::uint32_t>().swap(blockStart_);
    std::vector<std::uint16_t>().swap(shortEnd_);
    compact_ = false;
    std::vector<std::int64_t>().swap(integers_);
    std::vector<std::int32_t>().swap(narrow_);
    narrowed_ = false;
    std::vector<double>().swap(reals_);
}

std::string_view ColumnValues::text(int row) const {
    if (store_ != Store::Text)
        return {};
    if (compact_) {
        const size_t r = size_t(row), start = blockStart_[r >> blockShift];
        const size_t begin = start + (r & (blockRows - 1) ? shortEnd_[r - 1] : 0);
        return std::string_view(text_).substr(begin, start + shortEnd_[r] - begin);
    }
    const size_t begin = row ? end_[size_t(row) - 1] : 0;
    const size_t end = end_[size_t(row)];
    if (end <= text_.size())
        return std::string_view(text_).substr(begin, end - begin);
    if (begin == end)
        return {};
    // Still being built: the row lies whole in one piece.
    size_t start = text_.size();
    for (const std::string& piece : pieces_) {
        if (begin < start + piece.size())
            return std::string_view(piece).substr(begin - start, end - begin);
        start += piece.size();
    }
    return {};
}

std::optional<std::int64_t> ColumnValues::integer(int row) const {
    if (isNull(row))
        return std::nullopt;
    if (store_ == Store::Integer) {
        if (type_ == jet::ColumnType::Boolean || type_ == jet::ColumnType::Currency)
            return std::nullopt;
        return storedInteger(row);
    }
    if (store_ == Store::Values)
        if (const auto* x = std::get_if<std::int64_t>(&values_[size_t(row)]))
            return *x;
    return std::nullopt;
}

void ColumnValues::widen() {
    if (!narrowed_)
        return;
    integers_.assign(narrow_.begin(), narrow_.end());
    std::vector<std::int32_t>().swap(narrow_);
    narrowed_ = false;
}

jet::Value ColumnValues::value(int row) const {
    using T = jet::ColumnType;
    if (isNull(row))
        return {};
    switch (store_) {
        case Store::Text:
            return std::string(text(row));
        case Store::Integer: {
            const std::int64_t x = storedInteger(row);
            if (type_ == T::Boolean)
                return x != 0;
            if (type_ == T::Currency)
                return jet::Currency{x};
            return x;
        }
        case Store::Real: {
            const double x = reals_[size_t(row)];
            if (type_ == T::Single)
                return float(x);
            if (type_ == T::DateTime)
                return jet::DateTime{x};
            return x;
        }
        case Store::Values:
            break;
    }
    return values_[size_t(row)];
}

double ColumnValues::number(int row) const {
    return std::visit(
        [](const auto& x) -> double {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, bool>)
                return x ? 1 : 0;
            else if constexpr (std::is_same_v<X, std::int64_t> || std::is_same_v<X, float> || std::is_same_v<X, double>)
                return double(x);
            else if constexpr (std::is_same_v<X, jet::Currency>)
                return double(x.scaled) / 10000.0;
            else if constexpr (std::is_same_v<X, jet::DateTime>)
                return x.days;
            else
                return 0;
        },
        values_[size_t(row)]);
}

int ColumnValues::compare(int a, int b) const {
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
    switch (store_) {
        case Store::Text:
            return order(text(a), text(b));
        case Store::Integer:
            return order(storedInteger(a), storedInteger(b));
        case Store::Real:
            return order(reals_[size_t(a)], reals_[size_t(b)]);
        case Store::Values:
            break;
    }
    const jet::Value& x = values_[size_t(a)];
    const jet::Value& y = values_[size_t(b)];
    if (const auto* i = std::get_if<std::int64_t>(&x))
        if (const auto* j = std::get_if<std::int64_t>(&y))
            return order(*i, *j);
    if (const auto* i = std::get_if<jet::Currency>(&x))
        if (const auto* j = std::get_if<jet::Currency>(&y))
            return order(i->scaled, j->scaled);
    return order(number(a), number(b));
}

namespace {

// Below this many rows a piece costs more to hand to a thread than to copy at home.
constexpr size_t rowsPerPiece = 65536;

}  // namespace

ColumnValues ColumnValues::permuted(const std::vector<int>& order) const {
    ColumnValues out(type_);
    out.store_ = store_;
    out.narrowed_ = narrowed_;
    const size_t n = order.size();
    out.null_.resize(n);
    for (size_t i = 0; i < n; ++i)
        out.null_[i] = null_[size_t(order[i])];
    // Rows taken across a large column cost a cache miss or two each: a long order is copied in
    // pieces at once, each into its own part of the output.
    const size_t count = std::clamp<size_t>(n / rowsPerPiece, 1, work::cores());
    auto inPieces = [&](const auto& copy) {
        if (count == 1)
            return copy(size_t(0), n);
        work::pieces(count, [&](size_t p) { copy(n * p / count, n * (p + 1) / count); });
    };
    switch (store_) {
        case Store::Text: {
            out.end_.resize(n);
            inPieces([&](size_t b, size_t e) {
                for (size_t i = b; i < e; ++i)
                    out.end_[i] = std::uint32_t(text(order[i]).size());
            });
            std::uint32_t bytes = 0;  // no more than this column holds
            for (std::uint32_t& end : out.end_)
                end = bytes += end;
            out.text_.resize(bytes);
            inPieces([&](size_t b, size_t e) {
                for (size_t i = b; i < e; ++i) {
                    const std::string_view t = text(order[i]);
                    std::memcpy(out.text_.data() + (i ? out.end_[i - 1] : 0), t.data(), t.size());
                }
            });
            out.compactEnds();
            break;
        }
        case Store::Integer:
            if (narrowed_) {
                out.narrow_.resize(n);
                inPieces([&](size_t b, size_t e) {
                    for (size_t i = b; i < e; ++i)
                        out.narrow_[i] = narrow_[size_t(order[i])];
                });
                break;
            }
            out.integers_.resize(n);
            inPieces([&](size_t b, size_t e) {
                for (size_t i = b; i < e; ++i)
                    out.integers_[i] = integers_[size_t(order[i])];
            });
            break;
        case Store::Real:
            out.reals_.resize(n);
            inPieces([&](size_t b, size_t e) {
                for (size_t i = b; i < e; ++i)
                    out.reals_[i] = reals_[size_t(order[i])];
            });
            break;
        case Store::Values:
            out.values_.resize(n);
            inPieces([&](size_t b, size_t e) {
                for (size_t i = b; i < e; ++i)
                    out.values_[i] = values_[size_t(order[i])];
            });
            break;
    }
    return out;
}

}  // namespace db
