#pragma once
// The rows of a data set as read at open: one packed column of values a field,
// never changed afterwards. Filters and orderings are views of row numbers over it.

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

#include "ColumnValues.h"
#include "Field.h"
#include "TextMatch.h"

namespace db {

// A text field folded for matching: every row's match form followed by a
// separator, in one buffer, so that a search over the whole column is one pass.
struct FoldedText {
    static constexpr char16_t separator = u'\0';
    MatchRule rule;
    QString text;
    std::vector<qsizetype> start;  // row r is text[start[r], start[r + 1] - 1); one more entry than rows
    std::vector<char> null;        // the row's value is null

    qsizetype length(int row) const { return start[row + 1] - start[row] - 1; }
    QStringView row(int r) const { return QStringView(text).mid(start[r], length(r)); }
};

struct Snapshot {
    QString table;
    QVector<Field> fields;
    int rows = 0;
    std::vector<ColumnValues> columns;     // one a field
    std::vector<jet::Column> fileColumns;  // the table's columns as the file holds them
    std::vector<int> fileRow;              // row r was row fileRow[r] of the file; empty: the same order

    // Made the first time a field is matched, then kept with the snapshot while the rule stays.
    const FoldedText& folded(int field, MatchRule rule) const;

private:
    friend class SnapshotBuilder;
    mutable std::vector<std::unique_ptr<FoldedText>> folded_;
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
std::vector<int> matchingRows(const FoldedText& column, const QString& needle,
                              const std::vector<int>* candidates = nullptr);

// `rows` reordered by the field: ascending, stable, nulls first; text by the default
// locale's collation ignoring case, everything else by value.
void sortRows(const Snapshot& snapshot, int field, std::vector<int>& rows);

}  // namespace db
