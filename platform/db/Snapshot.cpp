#include "Snapshot.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <atomic>
#include <numeric>
#include <string_view>

#include "DisplayText.h"
#include "DistinctTexts.h"
#include "Error.h"
#include "FoldedWords.h"
#include "KeyOrder.h"
#include "MatchPieces.h"
#include "TextOrder.h"
#include "platform/work/Work.h"

namespace db {

bool fits(FieldKind kind, jet::ColumnType type) {
    using T = jet::ColumnType;
    switch (kind) {
        case FieldKind::Any:
            return true;
        case FieldKind::Text:
            return type == T::Text || type == T::Memo;
        case FieldKind::Integer:
            return type == T::Byte || type == T::Integer || type == T::Long;
        case FieldKind::Currency:
            return type == T::Currency;
        case FieldKind::DateTime:
            return type == T::DateTime;
    }
    return false;
}

namespace {

QString u(const std::string& s) { return QString::fromStdString(s); }

int defaultWidth(const jet::Column& column) {
    switch (column.type) {
        case jet::ColumnType::Text:
            return std::max(1, column.size / 2);
        case jet::ColumnType::DateTime:
            return 18;
        case jet::ColumnType::Boolean:
            return 5;
        default:
            return 10;
    }
}

QString kindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return QCoreApplication::translate("db::Error", "текст");
        case FieldKind::Integer:
            return QCoreApplication::translate("db::Error", "целое число");
        case FieldKind::Currency:
            return QCoreApplication::translate("db::Error", "денежная сумма");
        case FieldKind::DateTime:
            return QCoreApplication::translate("db::Error", "дата и время");
        case FieldKind::Any:
            break;
    }
    return QCoreApplication::translate("db::Error", "любое значение");
}

}  // namespace

SnapshotBuilder::SnapshotBuilder(const QString& table, const std::vector<jet::Column>& columns, const FieldList& list,
                                 const QString& file)
    : s_(std::make_shared<Snapshot>()) {
    s_->table = table;
    s_->fileColumns = columns;
    for (const auto& c : columns)
        names_.push_back(u(c.name));
    FieldList defs = list;
    if (defs.isEmpty())
        for (const QString& name : names_)
            defs.append(FieldDef{name});
    for (const FieldDef& def : defs) {
        const int column = columnIndex(def.name);
        if (column < 0)
            throw Error(QCoreApplication::translate("db::Error", "В таблице «%1» файла «%2» нет столбца «%3».")
                            .arg(table, file, def.name)
                            .toStdString());
        const jet::Column& c = columns[size_t(column)];
        if (!fits(def.kind, c.type))
            throw Error(QCoreApplication::translate(
                            "db::Error", "Столбец «%3» таблицы «%1» файла «%2» хранит тип %4, а нужен тип «%5».")
                            .arg(table, file, def.name, QString::fromLatin1(jet::typeName(c.type)), kindName(def.kind))
                            .toStdString());
        Field f;
        f.def = def;
        f.type = c.type;
        f.column = column;
        f.displayWidth = def.displayWidth > 0 ? def.displayWidth : defaultWidth(c);
        s_->fields.append(f);
    }
    for (const Field& f : s_->fields)
        s_->columns.emplace_back(f.type);
}

int SnapshotBuilder::columnIndex(const QString& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return int(i);
    return -1;
}

void SnapshotBuilder::reserve(size_t rows) {
    for (auto& col : s_->columns)
        col.reserve(rows);
}

void SnapshotBuilder::add(jet::Row& row) {
    for (int f = 0; f < s_->fields.size(); ++f) {
        const size_t c = size_t(s_->fields[f].column);
        s_->columns[size_t(f)].append(c < row.size() ? std::move(row[c]) : jet::Value{});
    }
    ++s_->rows;
}

void SnapshotBuilder::append(SnapshotBuilder&& next) {
    for (size_t f = 0; f < s_->columns.size(); ++f)
        s_->columns[f].append(std::move(next.s_->columns[f]));
    s_->rows += next.s_->rows;
    next.s_->rows = 0;
}

void SnapshotBuilder::appendJoined(const std::vector<SnapshotBuilder*>& parts) {
    work::pieces(s_->columns.size(), [&](size_t f) {
        ColumnValues& column = s_->columns[f];
        for (SnapshotBuilder* part : parts)
            column.append(std::move(part->s_->columns[f]));
        column.shrink();
    });
    for (SnapshotBuilder* part : parts) {
        s_->rows += part->s_->rows;
        part->s_->rows = 0;
    }
}

std::shared_ptr<Snapshot> SnapshotBuilder::finish() {
    // Text grows as it comes, past its need; a search keeps few of the rows it reserved for.
    for (auto& col : s_->columns)
        col.shrink();
    s_->made_ = std::make_unique<Snapshot::Made[]>(size_t(s_->fields.size()));
    return std::move(s_);
}

namespace {

// Below this many distinct texts a piece costs more to hand to a thread than to fold at home.
constexpr size_t textsPerPart = 8192;
constexpr unsigned mostParts = 16;

// How many pieces `texts` distinct texts are folded in at once, flat or by words.
size_t foldPieces(size_t texts) {
    return std::clamp<size_t>(texts / textsPerPart, 1, std::min(work::cores(), mostParts));
}

// The forms of `texts`, in order, appended to `f`'s text with their starts. Many long texts (the
// ads' descriptions) are folded in pieces at once and joined.
void foldDistinct(const std::vector<std::string_view>& texts, MatchRule rule, FoldedText& f) {
    const size_t n = texts.size();
    const size_t count = foldPieces(n);
    auto begin = [&](size_t part) { return n * part / count; };
    // No more characters than bytes: each piece's buffer is sized once.
    auto foldPart = [&](size_t part, QString& text, std::vector<qsizetype>& start) {
        size_t bytes = 0;
        for (size_t i = begin(part); i < begin(part + 1); ++i)
            bytes += texts[i].size() + 1;
        text.reserve(qsizetype(bytes));
        start.reserve(begin(part + 1) - begin(part));
        for (size_t i = begin(part); i < begin(part + 1); ++i) {
            start.push_back(text.size());
            appendMatchFormOfUtf8(text, texts[i], rule);
            text += QChar(FoldedText::separator);
        }
    };
    f.start.reserve(n + 1);
    if (count == 1) {
        foldPart(0, f.text, f.start);
        return;
    }
    std::vector<QString> text(count);
    std::vector<std::vector<qsizetype>> start(count);
    work::pieces(count, [&](size_t part) {
        foldPart(part, text[part], start[part]);
        text[part].squeeze();
    });
    qsizetype size = 0;
    for (const QString& t : text)
        size += t.size();
    f.text.reserve(size);
    for (size_t part = 0; part < count; ++part) {
        const qsizetype offset = f.text.size();
        for (const qsizetype at : start[part])
            f.start.push_back(offset + at);
        f.text += text[part];
        text[part] = QString();  // each piece goes once joined
    }
}

}  // namespace

std::unique_ptr<FoldedText> foldColumn(const ColumnValues& column, MatchRule rule, Folding folding) {
    auto f = std::make_unique<FoldedText>();
    f->rule = rule;
    const int rows = column.size();
    f->value.assign(size_t(rows), FoldedText::null);
    auto add = [&](const QString& form) {
        f->start.push_back(f->text.size());
        f->text += form;
        f->text += QChar(FoldedText::separator);
        return std::uint32_t(f->start.size() - 1);
    };
    if (column.holdsText()) {
        // The distinct texts first, so that their forms go into one buffer of the right size.
        DistinctTexts distinct{size_t(rows)};
        for (int r = 0; r < rows; ++r)
            if (!column.isNull(r))
                f->value[size_t(r)] = distinct.add(column.text(r));
        if (folding != Folding::flat &&
            foldWords(distinct.texts(), rule, foldPieces(distinct.size()), folding == Folding::words, *f))
            return f;
        foldDistinct(distinct.texts(), rule, *f);
    } else {
        // Matching a field that is not text matches its display form.
        const QLocale locale;
        QHash<QString, std::uint32_t> seen;
        for (int r = 0; r < rows; ++r) {
            if (column.isNull(r))
                continue;
            const QString shown = displayText(column, r, locale);
            auto at = seen.constFind(shown);
            if (at == seen.constEnd())
                at = seen.insert(shown, add(matchForm(shown, rule)));
            f->value[size_t(r)] = *at;
        }
    }
    f->start.push_back(f->text.size());
    f->text.squeeze();
    f->start.shrink_to_fit();
    f->chars = size_t(f->text.size());
    return f;
}

QString FoldedText::form(std::uint32_t v) const {
    if (!coded())
        return flatForm(v).toString();
    QString out;
    for (std::uint32_t k = codeStart[v]; k < codeStart[size_t(v) + 1]; ++k)
        out += word(code[k]);
    return out;
}

const FoldedText& Snapshot::folded(int field, MatchRule rule) const {
    Made& made = made_[size_t(field)];
    const int k = rule.yoAsYe ? 1 : 0;
    std::call_once(made.foldedOnce[k], [&] { made.folded[k] = foldColumn(columns[size_t(field)], rule); });
    return *made.folded[k];
}

const TextRanks* Snapshot::ranks(int field, const QLocale& locale) const {
    Made& made = made_[size_t(field)];
    std::call_once(made.ranksOnce,
                   [&] { made.ranks = std::make_unique<TextRanks>(rankTexts(columns[size_t(field)], locale)); });
    return made.ranks->locale == locale ? made.ranks.get() : nullptr;
}

void Snapshot::reorder(std::vector<int> order, bool fileOrder) {
    for (auto& column : columns)
        column = column.permuted(order);
    if (fileOrder)
        fileRow = std::move(order);
    made_ = std::make_unique<Made[]>(size_t(fields.size()));
}

namespace {

// Values below which a search's rows are gathered on the calling thread.
constexpr size_t gatherAtOnce = 65536;

}  // namespace

std::shared_ptr<Snapshot> subset(const Snapshot& from, const FieldList& list, const std::vector<int>& rows,
                                 const QString& file) {
    SnapshotBuilder builder(from.table, from.fileColumns, list, file);
    Snapshot& s = *builder.s_;
    std::vector<size_t> source(s.columns.size());
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const auto held = std::find_if(from.fields.begin(), from.fields.end(),
                                       [&](const Field& f) { return f.column == s.fields[qsizetype(i)].column; });
        if (held == from.fields.end())
            return nullptr;
        source[i] = size_t(held - from.fields.begin());
    }
    // Rows picked across a large table cost a cache miss or two a value: the columns are
    // gathered at once, each on a thread, when there are enough of them to pay for it.
    auto gather = [&](size_t i) { s.columns[i] = from.columns[source[i]].permuted(rows); };
    if (rows.size() * s.columns.size() >= gatherAtOnce)
        work::pieces(s.columns.size(), gather);
    else
        for (size_t i = 0; i < s.columns.size(); ++i)
            gather(i);
    s.rows = int(rows.size());
    return builder.finish();
}

std::vector<int> matchingRows(const FoldedText& column, const QString& needle, const std::vector<int>* candidates,
                              MatchPlaces* places) {
    if (column.coded()) {
        if (places)
            *places = {};
        return matchingWordRows(column, needle, candidates);
    }
    const size_t forms = size_t(column.forms());
    // A needle holding the last one at `shift` begins no earlier than `shift` before where that began.
    const qsizetype shift = places && candidates && !places->needle.isEmpty() && places->at.size() == forms
                                ? needle.indexOf(places->needle)
                                : -1;
    std::vector<std::int32_t> at;
    if (places)
        at.assign(forms, -1);
    // Pieces may look at the same form at once: they find the same, and say so through atomics.
    auto formMatches = [&](std::uint32_t v) {
        const qsizetype from = shift >= 0 ? std::max<qsizetype>(0, places->at[v] - shift) : 0;
        const qsizetype found = shift >= 0 && places->at[v] < 0 ? -1 : findText(column.flatForm(v), needle, from);
        if (places)
            std::atomic_ref<std::int32_t>(at[v]).store(std::int32_t(found), std::memory_order_relaxed);
        return found >= 0;
    };
    const auto keep = [&] {
        if (places) {
            places->needle = needle;
            places->at = std::move(at);
        }
    };
    const size_t meanForm = forms ? size_t(column.text.size()) / forms : 0;
    if (candidates && candidates->size() < forms) {
        // Fewer rows than forms: each candidate's form is looked at once.
        std::vector<signed char> known(forms, -1);
        const size_t n = candidates->size();
        std::vector<int> out =
            gathered(n, piecesFor(n * (meanForm + 1), charsPerPiece), [&](size_t b, size_t e, std::vector<int>& o) {
                for (size_t i = b; i < e; ++i) {
                    const int r = (*candidates)[i];
                    const std::uint32_t v = column.value[size_t(r)];
                    if (v == FoldedText::null)
                        continue;
                    std::atomic_ref<signed char> k(known[v]);
                    signed char seen = k.load(std::memory_order_relaxed);
                    if (seen < 0) {
                        seen = formMatches(v) ? 1 : 0;
                        k.store(seen, std::memory_order_relaxed);
                    }
                    if (seen)
                        o.push_back(r);
                }
            });
        keep();
        return out;
    }
    std::vector<char> hit(forms, 0);
    // The forms cut where the text is, each piece a run of whole forms.
    const size_t textPieces = forms ? piecesFor(size_t(column.text.size()), charsPerPiece) : 1;
    auto firstForm = [&](size_t p) {
        if (p == 0 || forms == 0)
            return size_t(0);
        if (p >= textPieces)
            return forms;
        const qsizetype cut = qsizetype(size_t(column.text.size()) * p / textPieces);
        return size_t(std::lower_bound(column.start.begin(), column.start.end() - 1, cut) - column.start.begin());
    };
    auto lookAt = [&](size_t p) {
        const size_t first = firstForm(p), last = firstForm(p + 1);
        if (first >= last)
            return;
        if (needle.isEmpty() || needle.contains(QChar(FoldedText::separator))) {
            for (size_t v = first; v < last; ++v)
                hit[v] = formMatches(std::uint32_t(v));
            return;
        }
        // One pass over the piece's forms: the separator keeps a match inside one form.
        const QStringView all = QStringView(column.text).first(column.start[last]);
        qsizetype pos = column.start[first];
        auto formStart = column.start.begin() + qsizetype(first);
        while (true) {
            const qsizetype found = findText(all, needle, pos);
            if (found < 0)
                break;
            formStart = std::upper_bound(formStart, column.start.begin() + qsizetype(last), found) - 1;
            const size_t v = size_t(formStart - column.start.begin());
            hit[v] = 1;
            if (places)
                at[v] = std::int32_t(found - column.start[v]);
            pos = column.start[v + 1];
        }
    };
    if (textPieces > 1)
        work::pieces(textPieces, lookAt);
    else
        lookAt(0);
    auto matches = [&](int r) {
        const std::uint32_t v = column.value[size_t(r)];
        return v != FoldedText::null && hit[v];
    };
    keep();
    std::vector<int> out;
    if (candidates) {
        for (int r : *candidates)
            if (matches(r))
                out.push_back(r);
        return out;
    }
    for (int r = 0; r < column.rows(); ++r)
        if (matches(r))
            out.push_back(r);
    return out;
}

void sortRows(const Snapshot& snapshot, int field, std::vector<int>& rows) {
    const ColumnValues& col = snapshot.columns[size_t(field)];
    auto isNull = [&](int r) { return col.isNull(r); };
    // Nulls first, in the order they came.
    const auto firstValue = std::stable_partition(rows.begin(), rows.end(), isNull);
    if (col.holdsText()) {
        const QLocale locale;
        if (const TextRanks* ranks = snapshot.ranks(field, locale))
            orderByRank(*ranks, firstValue, rows.end());
        else
            orderText(col, firstValue, rows.end(), locale);
        return;
    }
    if (col.holdsIntegers()) {
        // By key, without a comparison a pair of rows; a column already in order, as codes mostly
        // are in the file, costs one look.
        orderRowsByKey(firstValue, rows.end(), [&](int r) { return col.storedInteger(r); });
        return;
    }
    std::stable_sort(firstValue, rows.end(), [&](int a, int b) { return col.compare(a, b) < 0; });
}

}  // namespace db
