#pragma once
// Fields of a data set and the field lists that choose them.

#include <QString>
#include <QVector>
#include <Qt>

#include "platform/jet/Value.h"

namespace db {

// What a field takes from its column: a column of another type fails the opening.
enum class FieldKind {
    Any,      // whatever the column holds
    Text,     // text or memo
    Integer,  // byte, 16- or 32-bit whole numbers
    Currency,
    DateTime,
};

// Whether a column of `type` can stand behind a field of `kind`.
bool fits(FieldKind kind, jet::ColumnType type);

// One entry of a field list: which column, whether grids show it, how wide and how aligned.
struct FieldDef {
    QString name;          // the column's name, exactly as stored
    bool visible = true;   // shown as a grid column
    int displayWidth = 0;  // in characters; 0: a text's size, else the default
    Qt::Alignment alignment = Qt::AlignLeft;
    bool readOnly = false;
    FieldKind kind = FieldKind::Any;
};

// Empty: the data set has every column of its table, in the table's order, all shown.
using FieldList = QVector<FieldDef>;

// A field of an open data set: its definition and the column it reads.
struct Field {
    FieldDef def;
    jet::ColumnType type = jet::ColumnType::Text;
    int column = -1;       // index in the table's rows
    int displayWidth = 0;  // resolved: never 0
};

}  // namespace db
