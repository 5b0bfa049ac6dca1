#pragma once
// The rows of a data set as read at open: one packed column of values a field,
// never changed afterwards. Filters and orderings are views of row numbers over it.

#include <QLocale>
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "ColumnValues.h"
#include "Field.h"
#include "TextMatch.h"
#include "TextOrder.h"

namespace db {

// A field folded for matching: each distinct match form once, followed by a separator, in one
// buffer, and a row's value as an index into them. A search over the whole column is one pass
// over the distinct forms, and a field whose values repeat (kinds of activity) folds small.
//
// A text field whose forms are sentences of repeating words (the ads' descriptions) is coded
// by words instead, where that is clearly smaller: each distinct word once in `words`, and a
// form as the run of its words' numbers. A word is a run of non-space characters with the
// spaces after it (isWordSpace); a form's words put together are the form.
struct FoldedText {
    static constexpr char16_t separator = u'\0';
    static constexpr std::uint32_t null = UINT32_MAX;
    MatchRule rule;
    QString text;                          // flat: the forms
    std::vector<qsizetype> start;          // form v is text[start[v], start[v + 1] - 1); one more entry than forms
    QString words;                         // coded: the words, each followed by a separator
    std::vector<std::uint32_t> wordStart;  // word w is words[wordStart[w], wordStart[w + 1] - 1)
    std::vector<std::uint32_t> code;       // the forms' words, one form after another
    std::vector<std::uint32_t> codeStart;  // form v is code[codeStart[v], codeStart[v + 1]); empty when flat
    std::vector<std::uint64_t> wordBits;   // form v's words a bit each, word w's bit w % 64: most looks end there
    std::size_t chars = 0;                 // the forms' characters, a separator each: the flat text's size
    std::vector<std::uint32_t> value;      // row r's form, `null` for a null

    bool coded() const { return !codeStart.empty(); }
    int rows() const { return int(value.size()); }
    int forms() const { return int(coded() ? codeStart.size() : start.size()) - 1; }
    int wordCount() const { return int(wordStart.size()) - 1; }
    QStringView word(std::uint32_t w) const {
        return QStringView(words).mid(wordStart[w], wordStart[size_t(w) + 1] - wordStart[w] - 1);
    }
    QStringView flatForm(std::uint32_t v) const {
        return QStringView(text).mid(start[v], start[size_t(v) + 1] - start[v] - 1);
    }
    QString form(std::uint32_t v) const;
};

// The one space of the words a folded column is coded by: QChar::isSpace, without its call for
// the letters between Latin-1 and the first space past it.
inline bool isWordSpace(char16_t c) {
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    if (c < 0x1680)
        return c == 0x85 || c == 0xA0;
    return QChar::isSpace(char32_t(c));
}

enum class Folding {
    chosen,  // coded by words where that is clearly smaller, flat otherwise
    flat,
    words,  // a text field coded by words whatever its size; other fields flat
};

// `column` folded for matching under `rule`, as Snapshot::folded makes it.
std::unique_ptr<FoldedText> foldColumn(const ColumnValues& column, MatchRule rule, Folding folding = Folding::chosen);

struct Snapshot {
    QString table;
    QVector<Field> fields;
    int rows = 0;
    std::vector<ColumnValues> columns;     // one a field
    std::vector<jet::Column> fileColumns;  // the table's columns as the file holds them
    std::vector<int> fileRow;              // row r was row fileRow[r] of the file; empty: the same order

    // Made the first time a field is matched under the rule, then kept with the snapshot. Safe
    // from any thread: one thread makes it, the others wait for it.
    const FoldedText& folded(int field, MatchRule rule) const;
    // A text field's collation ranks under `locale`, made the first time the field is ordered and
    // kept for that locale, as folded() is; null for another locale than the one kept.
    const TextRanks* ranks(int field, const QLocale& locale) const;

    // Before the snapshot is shared: its rows reordered, row i becoming row order[i], and what
    // was made from the old order dropped. Without `fileOrder`, fileRow stays empty.
    void reorder(std::vector<int> order, bool fileOrder = true);

private:
    friend class SnapshotBuilder;
    struct Made {
        std::once_flag foldedOnce[2];  // by MatchRule::yoAsYe
        std::unique_ptr<FoldedText> folded[2];
        std::once_flag ranksOnce;
        std::unique_ptr<TextRanks> ranks;
    };
    mutable std::unique_ptr<Made[]> made_;
};

// A snapshot filled one row at a time, so that a table is never held twice while read.
class SnapshotBuilder {
public:
    // Checks the fields of `list` (every column when empty) against `columns`.
    // Throws db::Error naming the table and column.
    SnapshotBuilder(const QString& table, const std::vector<jet::Column>& columns, const FieldList& list,
                    const QString& file);
    // Index of the named column in the file's rows, -1 when absent.
    int columnIndex(const QString& name) const;
    void reserve(size_t rows);
    // Moves the values of the snapshot's fields out of `row`.
    void add(jet::Row& row);
    std::size_t rowCount() const { return size_t(s_->rows); }
    // Takes the rows of `next`, built with the same table, columns and fields, after these.
    void append(SnapshotBuilder&& next);
    // The same for each of `parts` in order, leaving them empty, and the text of every column
    // joined into one buffer: the columns at once, each on a thread of its own.
    void appendJoined(const std::vector<SnapshotBuilder*>& parts);
    std::shared_ptr<Snapshot> finish();

private:
    friend struct Snapshot;
    friend std::shared_ptr<Snapshot> subset(const Snapshot&, const FieldList&, const std::vector<int>&, const QString&);
    std::shared_ptr<Snapshot> s_;
    std::vector<QString> names_;
};

// Rows `rows` of `from`, in that order, as a snapshot of the fields of `list` (every column when
// empty): what reading the same file with that list and keeping those rows would give.
// Null when `from` does not hold one of those fields. Throws db::Error as SnapshotBuilder does.
std::shared_ptr<Snapshot> subset(const Snapshot& from, const FieldList& list, const std::vector<int>& rows,
                                 const QString& file);

// Rows (ascending) whose field contains `needle`, already in the column's match form: a null never
// matches, an empty needle matches every other row. With `candidates` (ascending) only
// those rows are looked at.
// With `places`, where each form first held the last needle is where a longer one is looked
// for from, and where each form first holds this one is left there for the next; a column
// coded by words looks at its words instead and leaves `places` empty.
std::vector<int> matchingRows(const FoldedText& column, const QString& needle,
                              const std::vector<int>* candidates = nullptr, MatchPlaces* places = nullptr);

// `rows` reordered by the field: ascending, stable, nulls first; text by the default
// locale's collation ignoring case (through the snapshot's ranks), everything else by value.
void sortRows(const Snapshot& snapshot, int field, std::vector<int>& rows);

}  // namespace db
